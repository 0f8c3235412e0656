#pragma once
// The interface of a level scene: the gameplay overlay (level text "Lv " and the number, coin
// counter, bundle dots, settings button), the win screen with its particles and coin count-up,
// the lose screen, the settings menu with its two switches and the in-game privacy panel.
// One per level scene; every reference is laid out by the scene builder.
//
//   StartRoutine(UIManager::Instance->OpenWinScreen());   // hosted by the caller (the goals)
//   UIManager::Instance->UpdateCoinTextInTime(previous);  // the counter runs to the new balance
//
// The level's win and loss come from its LevelStatus, which the interface listens to (Listen);
// only the first result of a scene opens a screen (the level's result latch), so a loss
// reported after a win, or a second loss, does nothing and reports nothing.
// It talks both ways with LevelManager and ScoreManager: see their headers for why.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Render/ParticleSystem.h"
#include "Engine/Render/Texture.h"
#include "Engine/Routine/Routine.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/UI/Controls.h"
#include "Engine/UI/Graphic.h"
#include "Scripts/Gameplay/LevelStatus.h"
#include "Scripts/UI/MoneyFormat.h"

class LevelManager;

class UIManager : public Engine::Component {
public:
    using Result = LevelStatus::Result;

    // Timings of the result screens, in seconds of scaled time.
    static constexpr float WinReportDelay = 0.5f;
    static constexpr float WinScreenDelay = 1.0f;
    static constexpr float LoseScreenDelay = 0.85f;
    static constexpr float CoinCounterTime = 0.5f;
    static constexpr float CoinHoldTime = 0.3f;
    static constexpr float CoinCountUpTime = 0.5f;
    static constexpr float CoinPulseScale = 1.3f;
    static constexpr float CoinPulseTime = 0.2f;
    static constexpr float CloseLoseRepeatTime = 0.3f;
    static constexpr float CloseLoseRepeatStep = 0.1f;
    static constexpr float BundleTwoStationSpread = 0.5f;
    static constexpr const char* LevelTextPrefix = "Lv ";
    static constexpr const char* DailyText = "Daily";
    static constexpr const char* StageCompleteText = "Stage complete";
    static constexpr const char* LevelCompleteText = "Level complete";
    static constexpr const char* RewardText = "Reward";
    static constexpr const char* ReplayRewardText = "No coins for a replay";

    template <class T>
    using Ref = Engine::Ref<T>;
    using ObjectRef = Ref<Engine::SceneObject>;

    static Ref<UIManager> Instance;
    Ref<Engine::Text> levelText;
    Ref<Engine::Text> coinText;
    ObjectRef loseParent;
    ObjectRef levelFailPopUpTapToContinueButton;
    ObjectRef settingsMenu;
    Ref<Engine::Toggle> audioToggle;
    Ref<Engine::Toggle> vibrationToggle;
    ObjectRef winParent;
    std::vector<Ref<Engine::ParticleSystem>> winParticles;
    Ref<Engine::Image> winScreenEmoji;
    ObjectRef winScreenEmojiParent;
    std::vector<std::shared_ptr<Engine::Sprite>> winScreenEmojies;
    ObjectRef canvas;
    ObjectRef canvasGameplay;
    ObjectRef settingsPopUp;
    ObjectRef levelDifficultyParent;
    Ref<Engine::Text> levelDifficultyText;
    ObjectRef levelBundleBarParent;
    ObjectRef levelBundleFirst;
    ObjectRef levelBundleSecond;
    ObjectRef levelBundleThird;
    ObjectRef levelBundleDotFillFirst;
    ObjectRef levelBundleDotFillSecond;
    ObjectRef levelBundleDotFillThird;
    ObjectRef levelBundleFillFirst;
    ObjectRef levelBundleFillLeftSecond;
    ObjectRef levelBundleFillRightSecond;
    ObjectRef levelBundleFillThird;
    Ref<Engine::Image> levelBundleSecondBG;
    std::shared_ptr<Engine::Sprite> levelBundleSingleDotBG;
    Ref<Engine::Text> winScreenEarnedCoinText;
    ObjectRef winScreenCoinParent;
    ObjectRef handParent;

    // The in-game panel that shows the privacy text (opened through the privacy view).
    ObjectRef privacyPanel;

    // The lose screen's coin continue: shown only when one slot more would help.
    ObjectRef continueOffer;
    // The win screen's words: the title ("Stage complete" inside a bundle, else "Level
    // complete"), three stars with their caption, the reward's label and a note (the daily's
    // next date).
    Ref<Engine::Text> winTitleText;
    std::vector<Ref<Engine::Image>> winStars;
    Ref<Engine::Text> winStarsCaption;
    Ref<Engine::Text> winRewardLabel;
    Ref<Engine::Text> winNoteText;
    Engine::Color starEarnedColor = Engine::Color::FromHex(0xFFC83Dff);
    Engine::Color starMissedColor = Engine::Color::FromHex(0xD5D9E3ff);
    // The daily's line under its pill: its date and the streak.
    Ref<Engine::Text> dailyInfoText;
    // Help was bought in this level (a hint or a continue): its win earns one star.
    bool usedHelp = false;
    int winStarCount = 0;
    // The win screen has counted its coins up and pulsed: the celebration is at rest.
    bool winCountUpDone = false;

    // The level whose result the screens show: its latch lets only the first result of the
    // scene open a screen, and it counts how often each routine was started.
    Ref<LevelStatus> levelStatus;
    // The level's bookkeeper: the screens report the result and the open pop-ups to it and show
    // its number and switches. The level builder sets it; without one the screens report nothing.
    Ref<LevelManager> levelManager;

    // The money-notation tables.
    static constexpr const std::array<double, ::MoneyFormat::SuffixCount>& keys = ::MoneyFormat::keys;
    static constexpr const std::array<const char*, ::MoneyFormat::SuffixCount>& values = ::MoneyFormat::values;

    void MakeSingleton();
    // Opens the win or the lose screen when the level reports its result (the level builder
    // hands the level in).
    void Listen(LevelStatus& level);
    void StartUpdates();
    void UpdateLevelText();
    void UpdateCoinSuddenly();
    void UpdateCoinTextInTime(double prevCoinValue);
    void UpdateLevelBundleDots();
    Engine::Routine OpenWinScreen();
    Engine::Routine OpenLoseScreen();
    void PlayWinScreenRealCoinAmountAnimation();
    void PlayWinParticle();
    void CloseLoseScreen();
    // A continue was bought: the lose screen closes, play goes on and a later result may open
    // its screen again; the win that follows counts as helped.
    void ContinueAfterLoss();
    // The win screen shows the words of this win (see the fields above).
    void ShowWinWords(bool stageOfBundle);
    Engine::Routine MakeSureCloseLoseScreen();
    void ChangeVisibilityOfSettingsMenu();
    void AssignToggleSettings();
    void UpdateLevelDifficultyText(const std::string& difficultyText);

    // The privacy panel, registered as a pop-up while open.
    void OpenPrivacyPanel();
    void ClosePrivacyPanel();
    // Escape: closes an open stage tip card, else the top pop-up of the settings (privacy panel,
    // then menu), else opens the settings menu while no result screen is up.
    void HandleEscape();

    static std::string MoneyFormat(double amount);
    static std::string MoneyNoDecimalBeforeThousand(double amount);
    static std::string MoneyNoDecimalEvenBiggerNumbers(double amount);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    bool Latch(Result which);
    // Whether the level being won is a stage with more of its bundle to come (read before the
    // completion moves the position on).
    static bool StageGoesOn();
    static void Show(const ObjectRef& object, bool show);
};
