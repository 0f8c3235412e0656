#include "Scripts/UI/CelebrationHurry.h"

#include "Engine/Input/Input.h"
#include "Engine/Time/Time.h"
#include "Scripts/Gameplay/GoalController.h"
#include "Scripts/Gameplay/LevelStatus.h"
#include "Scripts/UI/NextButton.h"
#include "Scripts/UI/UIManager.h"

using namespace Engine;

CelebrationHurry::Phase CelebrationHurry::CurrentPhase() const {
    if (next && next->isClicked) return Phase::Leaving;
    const UIManager* ui = UIManager::Instance.Get();
    const LevelStatus* level = ui ? ui->levelStatus.Get() : nullptr;
    const auto result = level ? level->result : LevelStatus::Result::None;
    if (result == LevelStatus::Result::Won && ui->winCountUpDone) return Phase::AtRest;
    const GoalController* goals = GoalController::Instance.Get();
    const bool won = result == LevelStatus::Result::Won || (goals && goals->AllLocksClaimed());
    return won && result != LevelStatus::Result::Lost ? Phase::Celebrating : Phase::Play;
}

void CelebrationHurry::OnUpdate() {
    const Phase phase = CurrentPhase();
    if (phase != phase_) {
        phase_ = phase;
        phaseFrame_ = Time::FrameCount();
        SetHurry(false);  // a tap hurries to the end of its own stretch; the next one asks anew
    }
    const bool hurriable = phase_ == Phase::Celebrating || phase_ == Phase::Leaving;
    // The press of the frame the phase began in is the one that began it.
    if (hurriable && !hurrying_ && Input::RawPointerDown() && Time::FrameCount() > phaseFrame_) SetHurry(true);
}

void CelebrationHurry::SetHurry(bool on) {
    if (on == hurrying_) return;
    hurrying_ = on;
    Time::SetScale(on ? HurryScale : 1.0f);
}

void CelebrationHurry::OnDestroy() { SetHurry(false); }
