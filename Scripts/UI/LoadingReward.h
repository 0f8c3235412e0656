#pragma once
// An icon that shows a reward, a loading spinner or a ticket, in the scene (a sprite renderer)
// or on the canvas (an image). It registers with the scene's LoadingRewardIconManager on its
// first frame and keeps a quarter-second check loop running while enabled (the loop checks
// nothing yet: what picks the picture is still open).
//
//   icon->UpdateIcon(icon->rewardIcon, true);   // shows the picture; the multiplier button too
//   icon->StartIconRotation();                   // a slow endless spin about z
//   icon->StopIconRotation();                    // back to rest: 30 degrees about z, or none
#include <memory>

#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Render/Texture.h"
#include "Engine/Routine/Routine.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/UI/Graphic.h"

class LoadingRewardIconManager;
class ScoreManager;

class LoadingReward : public Engine::Component {
public:
    static constexpr float CheckInterval = 0.25f;
    static constexpr float SpinTime = 3.0f;     // seconds per whole turn
    static constexpr float RestAngleZ = 30.0f;  // with isRotateOnZ

    using SpritePtr = std::shared_ptr<Engine::Sprite>;

    Engine::Ref<Engine::SpriteRenderer> spriteRenderer;
    Engine::Ref<Engine::Image> image;
    SpritePtr rewardIcon, loadingIcon, ticketIcon;
    bool isRotateOnZ = false;
    bool isInGameSprite = false;
    Engine::Ref<Engine::SceneObject> multiplierParentButton;

    void UpdateIcon(SpritePtr icon, bool setActive);
    void StartIconRotation();
    void StopIconRotation();
    void UpdateIconImmediately() {}

    bool IsChecking() const { return static_cast<bool>(_iconCheckRoutine); }

protected:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Routine IconCheckLoop();
    void StopLoop();

    Engine::Ref<LoadingRewardIconManager> _loadingRewardIconManager;
    Engine::Ref<ScoreManager> _scoreManager;
    Engine::RoutineHandle _iconCheckRoutine;
    const Engine::WaitSeconds _waitTime{CheckInterval};
    bool started_ = false;
};
