#include "Scripts/Debug/AutoPlayer.h"

#include "Engine/Input/Input.h"
#include "Engine/Log/Log.h"
#include "Engine/Render/Camera.h"
#include "Engine/Scene/App.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Time/Time.h"
#include "Engine/UI/Controls.h"
#include "Scripts/Flow/DailyPuzzle.h"
#include "Scripts/Flow/LevelManager.h"
#include "Scripts/Flow/TutorialTip.h"
#include "Scripts/UI/NextButton.h"
#include "Scripts/UI/RestartButton.h"
#include "Scripts/UI/UIManager.h"

using namespace Engine;

namespace {

bool Shown(const Ref<SceneObject>& screen) { return screen && screen->ActiveInHierarchy(); }

// The button component of type T under a screen, as an interface press would reach it.
template <class T>
Button* ButtonOf(const Ref<SceneObject>& screen) {
    // Searches by the game's own component type, then takes the Button on the same object, so
    // other buttons under the screen are not picked up.
    T* component = screen ? screen->GetComponentInChildren<T>() : nullptr;
    return component ? component->template GetComponent<Button>() : nullptr;
}

// The stage's tip card while it is up: it takes a tap of its own before the board sees any.
TutorialTip* OpenTipCard() {
    SceneObject* host = SceneObject::Find("TutorialTip");
    TutorialTip* tip = host ? host->GetComponent<TutorialTip>() : nullptr;
    return tip && tip->Open() ? tip : nullptr;
}

}  // namespace

void AutoPlayer::OnCreate() { GetSceneObject().MarkPersistent(); }

// A new level scene is a new LevelManager: its play starts over.
void AutoPlayer::OnUpdate() {
    if (!LevelManager::Instance || LevelManager::Instance == playing_) return;
    playing_ = LevelManager::Instance;
    if (routine_) StopRoutine(routine_);
    const int level = App::Current().ActiveScene().BuildIndex() - 1;  // level n is at position n + 1
    if (level != attemptsLevel_) {
        attemptsLevel_ = level;
        attempts_ = 0;
    }
    ++attempts_;
    // The daily puzzle is made from the date, not read from a file: it carries its own solution.
    Solution solution = DailyPuzzle::Instance ? Solution{DailyPuzzle::Instance->solution, DailyPuzzle::Instance->tapGap}
                        : solutionOf          ? solutionOf(level)
                                              : Solution{};
    if (solution.taps.empty()) {
        Log::Warning("autoplay: level {} has no recorded solution; waiting here", level);
        return;
    }
    routine_ = StartRoutine(PlayLevel(level, std::move(solution)));
}

void AutoPlayer::Tap(GridPosition cell) {
    Camera* camera = Camera::Main();
    if (!camera) return;
    const Vec3 screen = camera->WorldToScreenPoint({static_cast<float>(cell.x), 0.0f, static_cast<float>(cell.z)});
    Input::InjectTap({screen.x, screen.y});
}

Routine AutoPlayer::PlayLevel(int level, Solution solution) {
    const double gap = solution.tapGap > 0.0 ? solution.tapGap : DefaultTapGap;
    co_await WaitSeconds{FirstTapAt};
    for (size_t i = 0; i < solution.taps.size(); ++i) {
        if (i > 0) co_await WaitSeconds{gap};
        // A player closes the card first (it refuses a tap in its first moments), then plays on.
        while (TutorialTip* tip = OpenTipCard()) {
            tip->Dismiss();
            co_await NextFrame{};
        }
        Tap(solution.taps[i]);
    }
    const double giveUpAt = Time::Now() + ResultTimeout;
    while (Time::Now() < giveUpAt) {
        UIManager* ui = UIManager::Instance.Get();
        if (ui && Shown(ui->winParent)) break;
        if (ui && Shown(ui->loseParent)) break;
        co_await NextFrame{};
    }
    UIManager* ui = UIManager::Instance.Get();
    if (ui && Shown(ui->winParent)) {
        ++levelsWon;
        co_await WaitSeconds{ReadWinScreen};
        if (Button* next = ButtonOf<NextButton>(ui->winParent)) next->Click();
        co_return;
    }
    ++levelsLost;
    if (ui && Shown(ui->loseParent) && attempts_ < MaxAttempts) {
        Log::Warning("autoplay: level {} was lost; restarting it", level);
        co_await WaitSeconds{ReadLoseScreen};
        if (Button* restart = ButtonOf<RestartButton>(ui->loseParent)) restart->Click();
        co_return;
    }
    Log::Error("autoplay: level {} did not end in a win; stopping here", level);
}
