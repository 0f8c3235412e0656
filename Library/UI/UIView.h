#pragma once
// A view bound to a presentable object: it redraws (UpdateView) at once on Setup and on every
// OnUpdatedEvent of the object, until the view is destroyed or bound to another object.
//
//   class CoinView : public Core::UI::UIView<Wallet> {
//   protected:
//       void UpdateView() override { text->text = Format(GetBoundObject()->coins); }
//   };
//   view->Setup(wallet);
//
// A new Setup unbinds the previous object first, so only the last bound object reaches the view.
// A destroyed view leaves no listener behind on its object, and an object destroyed before its
// view is never touched again by it (the view keeps the object's alive token).
#include <memory>

#include "Engine/Scene/Component.h"
#include "Library/UI/IPresentable.h"

namespace Core::UI {

template <class T>
class UIView : public Engine::Component {
public:
    virtual void Setup(T* obj) {
        UnsubscribeFromEvents();
        _boundObject = obj;
        if (!obj) return;
        auto* presentable = static_cast<IPresentable*>(obj);
        _boundAlive = presentable->AliveToken();
        _listener = presentable->OnUpdatedEvent.AddListener([this] { UpdateView(); });
        UpdateView();
    }
    T* GetBoundObject() const { return BoundObjectAlive() ? _boundObject : nullptr; }

protected:
    virtual void UpdateView() = 0;
    virtual void DestroySafely() { UnsubscribeFromEvents(); }
    virtual void UnsubscribeFromEvents() {
        if (BoundObjectAlive()) static_cast<IPresentable*>(_boundObject)->OnUpdatedEvent.RemoveListener(_listener);
        _boundObject = nullptr;
        _boundAlive.reset();
    }
    void OnDestroy() override { DestroySafely(); }

    T* _boundObject = nullptr;

private:
    bool BoundObjectAlive() const { return _boundObject && _boundAlive && *_boundAlive; }

    std::shared_ptr<const bool> _boundAlive;
    Engine::Event<>::ListenerId _listener = 0;
};

}  // namespace Core::UI
