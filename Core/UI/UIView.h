#pragma once
// A view bound to a presentable object: it redraws (UpdateView) at once on Setup and on every
// OnUpdatedEvent of the object, until the view is destroyed.
//
//   class CoinView : public Core::UI::UIView<Wallet> {
//   protected:
//       void UpdateView() override { text->text = Format(GetBoundObject()->coins); }
//   };
//   view->Setup(wallet);
//
// Setup again binds the new object without unbinding the previous one; destruction unbinds only
// the last bound object.
#include "Core/UI/IPresentable.h"
#include "Engine/Scene/Component.h"

namespace Core::UI {

template <class T>
class UIView : public Engine::Component {
public:
    virtual void Setup(T* obj) {
        _boundObject = obj;
        _listener = static_cast<IPresentable*>(obj)->OnUpdatedEvent.AddListener([this] { UpdateView(); });
        UpdateView();
    }
    T* GetBoundObject() const { return _boundObject; }

protected:
    virtual void UpdateView() = 0;
    virtual void DestroySafely() { UnsubscribeFromEvents(); }
    virtual void UnsubscribeFromEvents() {
        if (_boundObject) static_cast<IPresentable*>(_boundObject)->OnUpdatedEvent.RemoveListener(_listener);
    }
    void OnDestroy() override { DestroySafely(); }

    T* _boundObject = nullptr;

private:
    Engine::Event<>::ListenerId _listener = 0;
};

}  // namespace Core::UI
