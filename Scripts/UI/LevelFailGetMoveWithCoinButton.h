#pragma once
// The coin twin of the continue button on the lose screen. Nothing in the game charges coins,
// so a tap does nothing; it only keeps its not-enough notice ready and listens to the balance.
#include "Core/UI/UIButton.h"
#include "Engine/Math/Math.h"
#include "Engine/Scene/Event.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/UI/Controls.h"

class LevelFailGetMoveWithCoinButton : public Core::UI::UIButton {
public:
    Engine::Ref<Engine::SceneObject> notEnoughText;
    Engine::Vec3 _notEnoughStartPos{0.0f};
    Engine::Ref<Engine::Button> button;
    Engine::Ref<Engine::Component> anim;
    bool isClicked = false;

    void CheckButtonInteractable() {}
    void ClickEvent() {}
    void ClickRewards() {}
    void MoveNotEnoughText();

protected:
    void OnEnable() override { isClicked = false; }
    void OnStart() override;
    void OnDestroy() override;
    void DoAction() override {}

private:
    Engine::Event<>::ListenerId coinListener_ = 0;
};
