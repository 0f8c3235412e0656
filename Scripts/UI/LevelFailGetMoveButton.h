#pragma once
// The continue entry point of the lose screen: when an advertisement's reward is granted
// (RewardedComplete), the lose screen closes and play resumes in the same level. A tap of its
// own does nothing; requesting the advertisement is the publisher's service.
#include "Core/UI/UIButton.h"
#include "Engine/Math/Math.h"
#include "Engine/Routine/Routine.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/UI/Controls.h"

class LevelFailGetMoveWithCoinButton;

class LevelFailGetMoveButton : public Core::UI::UIButton {
public:
    static constexpr float RewardDelay = 0.5f;
    static constexpr float NoticeRise = 150.0f;
    static constexpr float NoticeTime = 2.0f;

    Engine::Ref<Engine::SceneObject> notEnoughText;
    Engine::Vec3 _notEnoughStartPos{0.0f};
    Engine::Ref<Engine::Button> button;
    Engine::Ref<Engine::Component> anim;
    Engine::Ref<Engine::SceneObject> costGO;
    Engine::Ref<Engine::SceneObject> rwGO;
    Engine::Ref<Engine::SceneObject> moveText;
    Engine::Ref<LevelFailGetMoveWithCoinButton> levelFailGetMoveWithCoinButton;
    bool isClicked = false;

    void RewardedComplete() { ClickRewards(); }
    void ClickRewards();
    Engine::Routine GiveRewardsInTime();
    void MoveNotEnoughText();
    void OnRewardedButtonTapped() {}
    void ClickEvent() {}

    // Shows the not-enough notice at `start` and floats it up, hiding it at the top.
    static void FloatNotice(Engine::SceneObject* notice, Engine::Vec3 start);

protected:
    void DoAction() override {}
};
