#pragma once
// Keeps the tutorial's own canvas (the hand and its caption, which sort above the interface)
// out of sight while a pop-up of the interface is open: the settings menu, the privacy panel or a
// result screen. It only fades the canvas; the tutorial goes on underneath.
//
//   auto* guard = tutorialCanvas->AddComponent<TutorialOverlayGuard>();
//   guard->group = tutorialCanvas->AddComponent<Engine::CanvasGroup>();
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Object.h"
#include "Engine/UI/CanvasGroup.h"

class TutorialOverlayGuard : public Engine::Component {
public:
    Engine::Ref<Engine::CanvasGroup> group;

    // True while the level's interface shows a pop-up over the board.
    static bool PopupOpen();

protected:
    void OnLateUpdate() override;
};
