/*
 * Drives a level scene's overlay, result screens and pop-ups. A result reported by the level
 * starts a routine that must first win the latch, then tells the level manager, waits, and shows
 * its screen; the win path goes on into a chain of coin tweens. Buying a continue closes the lose
 * screen and reopens the latch, so the same level can report again. Each pop-up's opening and
 * closing is passed to the level manager when there is one. Missing references are mostly skipped,
 * so a scene may lack parts.
 */
#include "Scripts/UI/UIManager.h"

#include "Core/Patterns/ClaimInstance.h"
#include "Engine/Input/Input.h"
#include "Engine/Services/PrivacyView.h"
#include "Engine/Time/Time.h"
#include "Engine/Tween/Tween.h"
#include "Scripts/Flow/ABManager.h"
#include "Scripts/Flow/DailyPuzzle.h"
#include "Scripts/Flow/LevelManager.h"
#include "Scripts/Flow/TutorialTip.h"
#include "Scripts/Flow/ScenesManager.h"
#include "Scripts/Flow/ScoreManager.h"
#include "Scripts/Flow/WinStars.h"
#include "Scripts/Gameplay/GoalController.h"
#include "Scripts/Gameplay/LevelStatus.h"
#include "Scripts/Services/AudioManager.h"
#include "Scripts/Services/VibrationManager.h"

using namespace Engine;

Ref<UIManager> UIManager::Instance;

namespace {
// Without a score manager the balance reads as 0, so the counter still gets a valid text.
double Coin() { return ScoreManager::Instance ? ScoreManager::Instance->coin : 0.0; }
}  // namespace

void UIManager::OnCreate() { MakeSingleton(); }

void UIManager::MakeSingleton() {
    // An instance that fails to claim the slot stops here, so it does not take over the privacy
    // opener.
    if (!Core::Patterns::ClaimInstance(Instance, *this)) return;
    // The publisher's privacy view shows as this scene's panel.
    Ref<UIManager> self = this;
    PrivacyView::SetOpener([self] {
        if (self) self->OpenPrivacyPanel();
    });
}

void UIManager::OnDestroy() {
    // Only the claimed instance clears the opener; a rejected duplicate being destroyed must leave
    // the live one's opener in place.
    if (Instance.Get() == this) PrivacyView::SetOpener(nullptr);
}

void UIManager::OnStart() {
    UpdateCoinSuddenly();
    UpdateLevelText();
    UpdateLevelBundleDots();
}

void UIManager::OnUpdate() {
    if (Input::KeyDown(Engine::Key::Escape)) HandleEscape();
}

void UIManager::Show(const ObjectRef& object, bool show) {
    if (object) object->SetActive(show);
}

// Resets what is shown, not the result state: the latch, usedHelp and winCountUpDone keep their
// values.
void UIManager::StartUpdates() {
    Show(winParent, false);
    Show(loseParent, false);
    Show(canvasGameplay, true);
    UpdateCoinSuddenly();
    UpdateLevelText();
}

void UIManager::UpdateLevelText() {
    // The daily puzzle stands outside the main levels: its pill names it, not their number.
    if (dailyInfoText) {
        // The date line is switched on and off with the daily puzzle, so an ordinary level hides
        // it.
        dailyInfoText->GetSceneObject().SetActive(static_cast<bool>(DailyPuzzle::Instance));
        if (DailyPuzzle::Instance) dailyInfoText->text = DailyPuzzle::Instance->InfoLine();
    }
    // With neither a daily puzzle nor a level manager, the label keeps the text it was laid out
    // with.
    if (levelText && DailyPuzzle::Instance)
        levelText->text = DailyText;
    else if (levelText && levelManager)
        levelText->text = LevelTextPrefix + std::to_string(levelManager->totalPlayedLevelToDisplay);
}

void UIManager::UpdateCoinSuddenly() {
    if (coinText) coinText->text = MoneyNoDecimalBeforeThousand(Coin());
}

// The target is the balance at the moment of the call, so the score manager must be updated first.
// With 120 passed in and a balance of 170, the text runs from 120 to 170 in half a second.
void UIManager::UpdateCoinTextInTime(double prevCoinValue) {
    if (!coinText) return;
    // Earlier runs are not stopped: while two run, both write the text and the newer one ends last.
    Ref<Text> text = coinText;
    Tweens::Value(static_cast<float>(prevCoinValue), static_cast<float>(Coin()), CoinCounterTime,
                  [text](float value) {
                      if (text) text->text = MoneyNoDecimalBeforeThousand(value);
                  },
                  coinText.Get());
}

void UIManager::UpdateLevelBundleDots() {
    // The daily puzzle belongs to no bundle.
    if (!ABManager::Instance || !ABManager::Instance->isLevelBundleSystemOn || DailyPuzzle::Instance) return;
    Show(levelBundleBarParent, true);
    const ScenesManager* scenes = ScenesManager::Instance.Get();
    // With no scenes manager or no current group the count is 0: the bar is shown, but no branch
    // below changes its dots.
    const int count = scenes && scenes->currentLevelGroup ? static_cast<int>(scenes->currentLevelGroup->levels.size()) : 0;
    const int stage = scenes ? scenes->groupLevelIndex : 0;
    // Takes pointers so that the brace lists name the member references without copying them.
    auto show = [](std::initializer_list<const ObjectRef*> objects) {
        for (const ObjectRef* o : objects) Show(*o, true);
    };
    // Fills add up with the zero-based stage: stage 0 lights the first dot, stage 1 adds the link
    // to the second and its dot, stage 2 the rest. Nothing is hidden here, so fills must start out
    // inactive.
    if (count == 3) {
        if (stage == 0) show({&levelBundleDotFillFirst});
        if (stage == 1) show({&levelBundleDotFillFirst, &levelBundleFillFirst, &levelBundleFillLeftSecond, &levelBundleDotFillSecond});
        if (stage == 2)
            show({&levelBundleDotFillFirst, &levelBundleFillFirst, &levelBundleFillLeftSecond, &levelBundleFillRightSecond,
                  &levelBundleDotFillSecond, &levelBundleFillThird, &levelBundleDotFillThird});
    } else if (count == 2) {
        // Two levels use the outer stations and drop the middle one, so stage 1 lights the third
        // dot, not the second.
        Show(levelBundleSecond, false);
        for (const ObjectRef* station : {&levelBundleFirst, &levelBundleThird})
            if (*station) (*station)->GetTransform().localPosition.x *= BundleTwoStationSpread;
        if (stage == 0) show({&levelBundleDotFillFirst});
        if (stage == 1) show({&levelBundleDotFillFirst, &levelBundleFillFirst, &levelBundleFillThird, &levelBundleDotFillThird});
    } else if (count == 1) {
        // A single level keeps only the middle station, with its own background and its dot
        // already lit.
        if (levelBundleSecondBG) levelBundleSecondBG->sprite = levelBundleSingleDotBG;
        for (const ObjectRef* o : {&levelBundleFirst, &levelBundleThird, &levelBundleFillLeftSecond, &levelBundleFillRightSecond})
            Show(*o, false);
        Show(levelBundleDotFillSecond, true);
    }
}

// Each call adds two more listeners. The routines run on this component, and each report starts a
// new one; the latch inside decides whether it goes any further.
void UIManager::Listen(LevelStatus& level) {
    levelStatus = &level;
    Ref<UIManager> self = this;
    level.winReported.AddListener([self] {
        if (self) self->StartRoutine(self->OpenWinScreen());
    });
    level.lossReported.AddListener([self] {
        if (self) self->StartRoutine(self->OpenLoseScreen());
    });
}

// Without a level there is no latch to win, so neither result screen opens.
bool UIManager::Latch(Result which) { return levelStatus && levelStatus->Latch(which); }

Routine UIManager::OpenWinScreen() {
    // Counted before the latch, so refused requests are included.
    if (levelStatus) ++levelStatus->winRequests;
    // The latch is taken before the first wait, so a loss reported during the delays below is
    // already refused.
    if (!Latch(Result::Won)) co_return;
    // How this win came about, before the completion moves the level on.
    const bool stageOfBundle = StageGoesOn();
    // Kept in a member because ShowWinWords reads it after both waits.
    winStarCount = WinStars::Count(WinStars::LostBefore(), usedHelp);
    co_await WaitSeconds{WinReportDelay};
    if (levelManager) {
        // The flag is set before LevelComplete runs, so code called from there already sees the
        // level as completed.
        levelManager->isLevelCompleted = true;
        levelManager->LevelComplete();
    }
    PlayWinParticle();
    VibrationManager::Pulse(HapticTypes::Success);
    AudioManager::Play(&AudioManager::winScreenSound);
    // The screen appears 0.5 + 1.0 = 1.5 seconds after the win was latched.
    co_await WaitSeconds{WinScreenDelay};
    ShowWinWords(stageOfBundle);
    Show(winParent, true);
    // Emptied so that no old number stands there during the 0.3 second hold before the count
    // starts.
    if (winScreenEarnedCoinText) winScreenEarnedCoinText->text.clear();
    if (levelManager) levelManager->PopUpOpened(winParent.Get());
    PlayWinScreenRealCoinAmountAnimation();
}

// Runs as nested tween callbacks: hold 0.3 s, count 0.5 s, grow 0.2 s, shrink 0.2 s, so
// winCountUpDone is set about 1.2 s after the call. If the group or the text is missing, or the
// text goes away midway, the flag stays false.
void UIManager::PlayWinScreenRealCoinAmountAnimation() {
    if (!winScreenCoinParent || !winScreenEarnedCoinText) return;
    // The group holds still for a moment (a scale to where it already is), then the coins count up
    // and the number pulses once.
    Transform& group = winScreenCoinParent->GetTransform();
    group.localScale = Vec3(1.0f);
    Ref<Text> text = winScreenEarnedCoinText;
    Tweens::Scale(group, Vec3(1.0f), CoinHoldTime).OnComplete([text] {
        if (!text) return;
        // The reward is read when the hold ends, not when the screen opens; without a score
        // manager it counts to 0.
        const float reward = ScoreManager::Instance ? static_cast<float>(ScoreManager::Instance->thisLevelReward) : 0.0f;
        Tweens::Value(0.0f, reward, CoinCountUpTime,
                      [text](float value) {
                          if (text) text->text = ::MoneyFormat::FixedDecimals(value, 0);
                      },
                      text.Get())
            .OnComplete([text] {
                if (!text) return;
                Transform& t = text->GetTransform();
                Tweens::Scale(t, Vec3(CoinPulseScale), CoinPulseTime).OnComplete([text] {
                    if (!text) return;
                    Tweens::Scale(text->GetTransform(), Vec3(1.0f), CoinPulseTime).OnComplete([] {
                        if (Instance) Instance->winCountUpDone = true;
                    });
                });
            });
    });
}

bool UIManager::StageGoesOn() {
    const ScenesManager* scenes = ScenesManager::Instance.Get();
    // True while a later stage exists: in a bundle of three, index 1 gives 2 < 3 and goes on,
    // index 2 gives 3 < 3 and is the last. A daily puzzle is never a stage.
    return !DailyPuzzle::Instance && ABManager::Instance && ABManager::Instance->isLevelBundleSystemOn && scenes &&
           scenes->currentLevelGroup &&
           scenes->groupLevelIndex + 1 < static_cast<int>(scenes->currentLevelGroup->levels.size());
}

void UIManager::ShowWinWords(bool stageOfBundle) {
    if (winTitleText) winTitleText->text = stageOfBundle ? StageCompleteText : LevelCompleteText;
    // Stars fill from the left: a count of 2 colours indices 0 and 1 as earned and index 2 as
    // missed.
    for (size_t i = 0; i < winStars.size(); ++i)
        if (winStars[i]) winStars[i]->color = static_cast<int>(i) < winStarCount ? starEarnedColor : starMissedColor;
    if (winStarsCaption) winStarsCaption->text = WinStars::Caption(winStarCount);
    const DailyPuzzle* daily = DailyPuzzle::Instance.Get();
    if (winRewardLabel) winRewardLabel->text = daily && daily->PaidBefore() ? ReplayRewardText : RewardText;
    // Outside the daily puzzle the note is set to an empty string, which removes any earlier text.
    if (winNoteText) winNoteText->text = daily ? daily->WinNote() : std::string();
}

void UIManager::PlayWinParticle() {
    AudioManager::Play(&AudioManager::winScreenSound);
    // Particle systems under an inactive parent are skipped.
    for (const auto& particles : winParticles)
        if (particles && particles->GetSceneObject().ActiveInHierarchy()) particles->Play();
}

Routine UIManager::OpenLoseScreen() {
    if (levelStatus) ++levelStatus->loseRequests;
    if (!Latch(Result::Lost)) co_return;
    // The failure is reported at once; only the screen waits the 0.85 seconds.
    if (levelManager) levelManager->LevelFail();
    co_await WaitSeconds{LoseScreenDelay};
    AudioManager::Play(&AudioManager::failScreenSound);
    Show(loseParent, true);
    if (levelManager) levelManager->PopUpOpened(loseParent.Get());
    Show(levelFailPopUpTapToContinueButton, false);
    // Decided when the screen opens, after the delay, so the offer reflects the board at that
    // moment. No goal controller means no offer.
    Show(continueOffer, GoalController::Instance && GoalController::Instance->CanAddSlot());
}

void UIManager::ContinueAfterLoss() {
    // Set before play resumes, because the next win reads it when counting its stars.
    usedHelp = true;
    CloseLoseScreen();
    // The latch opens again: the level can still be won, or lost once more.
    if (levelStatus) levelStatus->Reopen();
}

void UIManager::CloseLoseScreen() {
    if (levelManager) {
        // Both flags go back to the playing state before the pop-up is reported closed.
        levelManager->isGamePlayable = true;
        levelManager->isGameFinished = false;
        levelManager->PopUpClosed(loseParent.Get());
    }
    Show(loseParent, false);
    StartRoutine(MakeSureCloseLoseScreen());
}

Routine UIManager::MakeSureCloseLoseScreen() {
    // Three more passes, 0.1 s apart, in case something reopened the screen meanwhile.
    for (float elapsed = 0.0f; elapsed < CloseLoseRepeatTime; elapsed += CloseLoseRepeatStep) {
        // Closing is reported on each pass, even when the screen is already hidden, so PopUpClosed
        // must accept repeated calls for the same object.
        if (levelManager) levelManager->PopUpClosed(loseParent.Get());
        Show(loseParent, false);
        co_await WaitSeconds{CloseLoseRepeatStep};
    }
}

void UIManager::ChangeVisibilityOfSettingsMenu() {
    if (!settingsMenu) return;
    if (settingsMenu->ActiveInHierarchy()) {
        settingsMenu->SetActive(false);
        if (levelManager) levelManager->PopUpClosed(settingsMenu.Get());
    } else {
        settingsMenu->SetActive(true);
        if (levelManager) levelManager->PopUpOpened(settingsMenu.Get());
    }
}

void UIManager::AssignToggleSettings() {
    if (!levelManager) return;
    // Set without notifying, so showing the stored settings is not taken for the player flipping a
    // switch.
    if (audioToggle) audioToggle->SetIsOnWithoutNotify(levelManager->isAudio);
    if (vibrationToggle) vibrationToggle->SetIsOnWithoutNotify(levelManager->isVibration);
}

void UIManager::UpdateLevelDifficultyText(const std::string& difficultyText) {
    if (levelDifficultyText) levelDifficultyText->text = difficultyText;
}

void UIManager::OpenPrivacyPanel() {
    if (!privacyPanel) return;
    privacyPanel->SetActive(true);
    if (levelManager) levelManager->PopUpOpened(privacyPanel.Get());
}

void UIManager::ClosePrivacyPanel() {
    if (!privacyPanel) return;
    privacyPanel->SetActive(false);
    if (levelManager) levelManager->PopUpClosed(privacyPanel.Get());
}

// One press does one thing, topmost first: with the privacy panel open over the settings, the
// first press closes the panel and the second the menu.
void UIManager::HandleEscape() {
    // A stage's tip card stands over everything: Escape closes it, and nothing opens under it.
    if (TutorialTip* tip = TutorialTip::OpenCard()) {
        tip->Dismiss();
        return;
    }
    if (privacyPanel && privacyPanel->ActiveInHierarchy()) {
        ClosePrivacyPanel();
        return;
    }
    if (settingsMenu && settingsMenu->ActiveInHierarchy()) {
        ChangeVisibilityOfSettingsMenu();
        return;
    }
    // A result screen only blocks opening the menu; a panel or menu already open has been closed
    // above.
    const bool resultShown = (winParent && winParent->ActiveSelf()) || (loseParent && loseParent->ActiveSelf());
    if (!resultShown) ChangeVisibilityOfSettingsMenu();
}

std::string UIManager::MoneyFormat(double amount) { return ::MoneyFormat::OneDecimal(amount); }

std::string UIManager::MoneyNoDecimalBeforeThousand(double amount) {
    return ::MoneyFormat::NoDecimalBeforeThousand(amount);
}

std::string UIManager::MoneyNoDecimalEvenBiggerNumbers(double amount) { return ::MoneyFormat::NoDecimal(amount); }
