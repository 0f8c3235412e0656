#pragma once
// A component that binds itself to the interface button on its own scene object: a click calls
// DoAction(), from creation to destruction.
//
//   class PlayButton : public Core::UI::UIButton {
//   protected:
//       void DoAction() override { StartGame(); }
//   };
//
// Without a button on the object the creation step fails with NullReferenceError
// "Button component not found!" and nothing is bound.
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Event.h"

namespace Engine { class Button; }

namespace Core::UI {

class UIButton : public Engine::Component {
protected:
    void OnCreate() override;
    virtual void InitializeDependencies();
    void OnDestroy() override;
    virtual void DestroySafely();
    virtual void ListenEvents();
    virtual void UnsubscribeFromEvents();
    virtual void DoAction() = 0;

    Engine::Button* _button = nullptr;

private:
    Engine::Event<>::ListenerId _listener = 0;
};

}  // namespace Core::UI
