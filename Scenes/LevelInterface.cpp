#include "Scenes/LevelInterface.h"

#include <functional>

#include <fmt/format.h>

#include "Engine/Render/Procedural.h"
#include "Engine/Scene/App.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Tween/Tween.h"
#include "Engine/UI/CanvasGroup.h"
#include "Scenes/Art/BoardVisual.h"
#include "Scenes/Art/BundleStageLabel.h"
#include "Scenes/Art/Effects.h"
#include "Scenes/Art/SwitchIcon.h"
#include "Scenes/Art/UiSkin.h"
#include "Scenes/DailyScene.h"
#include "Scenes/SaveNoticeView.h"
#include "Scenes/InterfaceKit.h"
#include "Scenes/LevelScene.h"
#include "Scenes/LevelData.h"
#include "Scripts/Flow/CoinPrices.h"
#include "Scripts/Flow/DailyPuzzle.h"
#include "Scripts/Flow/TutorialController.h"
#include "Scripts/Flow/TutorialTip.h"
#include "Scripts/Flow/TutorialOverlayGuard.h"
#include "Scripts/Gameplay/GoalController.h"
#include "Scripts/Services/GameSounds.h"
#include "Scripts/Services/MusicPlayer.h"
#include "Scripts/UI/CelebrationHurry.h"
#include "Scripts/UI/ContactUsButton.h"
#include "Scripts/UI/DelayedReveal.h"
#include "Scripts/UI/HintButton.h"
#include "Scripts/UI/LevelFailGetMoveButton.h"
#include "Scripts/UI/LevelFailGetMoveWithCoinButton.h"
#include "Scripts/UI/LevelFailTapToContinueButton.h"
#include "Scripts/UI/NextButton.h"
#include "Scripts/UI/NextButtonRewarded.h"
#include "Scripts/UI/PrivacyPolicyButton.h"
#include "Scripts/UI/RestartButton.h"
#include "Scripts/UI/SettingsButton.h"
#include "Scripts/UI/SettingsMenuToggle.h"
#include "Scripts/Services/OptimizationManager.h"
#include "Scripts/UI/UIManager.h"

namespace LevelInterface {

// The adjacent literals join into one string, and the blank lines part its three paragraphs.
// PrivacyPanel gives it a body of 780 by 880 units, so a longer text needs that size checked.
const char* const PrivacyText =
    "Strongbox keeps your progress, coins and settings on this device only.\n\n"
    "To improve the game we record anonymous play events: when a level starts, is won or is "
    "lost, with the level number and your coin balance. They contain no name, contact or "
    "location, and are never sold.\n\n"
    "Clearing the game's data removes everything it stored.";

namespace {

using namespace Engine;
using namespace Strongbox::Ui;
namespace Bar = Strongbox::Ui::BundleBar;

constexpr float TopInset = 70.0f;  // clear of a phone's status bar
constexpr const char* DailyTheme = "Daily";
constexpr float HintPulseScale = 0.82f;
constexpr float HintPulseTime = 0.4f;
constexpr float WinPanelHeight = 1040.0f;
constexpr float SkipDelay = 1.5f;  // the skip shows this long after the lose screen
// The lose panel stands between the top bar (pills, bundle dots and their line) and the locks,
// over the safe: the bar, the locks, the full row and the board all stay in view.
constexpr float LosePanelTop = 333.0f;
constexpr float LosePanelHeight = 460.0f;
constexpr float LoseRowBottom = 22.0f;  // the continue and the skip, side by side under the restart
constexpr float CloseButtonZone = 170.0f;  // a panel's close button and its margin, from the edge
constexpr float SettingsHeight = 950.0f;
constexpr float SettingsDesktopHeight = 1210.0f;  // with the keys' line and the Quit button
constexpr float HandPulseScale = 0.86f;
constexpr float HandPulseTime = 0.45f;
// Between the board's front row (16) and the merge row (18.88): where the caption sits.
constexpr float CaptionRowZ = 17.45f;

// Switches the element off and returns its object, so that hiding and storing fit in one
// statement. Children may still be added afterwards: WinScreen and LoseScreen hide their root
// first and fill it later.
SceneObject* Hidden(RectTransform* rect) {
    rect->GetSceneObject().SetActive(false);
    return &rect->GetSceneObject();
}

// Screen pixels per reference unit: particles live in screen space.
float PixelScale(const Canvas& canvas) { return canvas.ScaleFactor(); }

class Layout {
public:
    Layout(Scene& scene, const LevelData* level) : scene_(scene), level_(level) {}

    UIManager* Build() {
        SceneObject* host = scene_.FindObject("UIManager");
        canvas_ = MakeCanvas("Canvas", 5);
        if (!host) host = SceneObject::Create("UIManager");
        ui_ = host->GetComponent<UIManager>();
        if (!ui_) ui_ = host->AddComponent<UIManager>();
        ui_->canvas = &canvas_->GetSceneObject();

        // Each stage has its own music, the daily its own too.
        if (MusicPlayer::Instance)
            MusicPlayer::Instance->PlayTheme(DailyPuzzle::Instance ? DailyTheme : level_ ? level_->stage : MusicPlayer::StartTheme);
        Overlay();
        WinScreen();
        LoseScreen();
        SettingsMenu();
        PrivacyPanel();
        DressTutorialHand();
        TipCard();
        return ui_;
    }

private:
    Transform& Root() { return canvas_->GetTransform(); }

    // --- Gameplay overlay ---

    void Overlay() {
        RectTransform* overlay = Stretch(Root(), "CanvasGameplay");
        ui_->canvasGameplay = &overlay->GetSceneObject();
        Transform& t = overlay->GetTransform();

        RectTransform* shade = Element(t, "TopShade", Top, {1080.0f, 420.0f}, {0.0f, -210.0f}, Center);
        AddDecal(*shade, Pictures().vignette, Color::Black().WithAlpha(0.28f));
        // The vignette is dark at the bottom; turned over, it darkens the top edge.
        shade->GetTransform().localScale.y = -1.0f;

        Button* settings = MakeIconButton(t, "SettingsButton", Pictures().gear, UiColor::White, UiColor::Ink, TopLeft,
                                          132.0f, {44.0f, -TopInset});
        settings->GetSceneObject().AddComponent<SettingsButton>();
        DailyScene::AddButton(t);
        SaveNoticeView::Build(t);

        RectTransform* levelPill = Element(t, "LevelPill", Top, {280.0f, 118.0f}, {0.0f, -TopInset});
        AddImage(*levelPill, Pictures().pill, UiColor::Shade, true);
        RectTransform* levelText = Element(levelPill->GetTransform(), "LevelText", Center, {260.0f, 118.0f}, {0.0f, 2.0f});
        ui_->levelText = AddOutlinedText(*levelText, "Lv 1", 74.0f, UiColor::White);

        RectTransform* coinPill = Element(t, "CoinPill", TopRight, {310.0f, 104.0f}, {-44.0f, -TopInset - 7.0f});
        AddImage(*coinPill, Pictures().pill, UiColor::Shade, true);
        MakeCoin(coinPill->GetTransform(), "CoinIcon", Left, 112.0f, {-22.0f, 0.0f});
        RectTransform* coinText = Element(coinPill->GetTransform(), "CoinText", Right, {210.0f, 104.0f}, {-20.0f, 2.0f});
        ui_->coinText = AddOutlinedText(*coinText, "0", 64.0f, UiColor::White);

        BundleBarLayout(t);
        HintLayout(t);

        RectTransform* difficulty = Element(t, "LevelDifficulty", Top, {300.0f, 76.0f}, {0.0f, -TopInset - 230.0f});
        AddDecal(*difficulty, Pictures().pill, UiColor::Orange, true);
        RectTransform* difficultyText = Element(difficulty->GetTransform(), "Text", Center, {290.0f, 76.0f}, {0.0f, 2.0f});
        ui_->levelDifficultyText = AddOutlinedText(*difficultyText, "", 46.0f, UiColor::White);
        ui_->levelDifficultyParent = Hidden(difficulty);  // the levels carry no difficulty label yet

        // The daily's date and streak, where the main levels show their bundle bar.
        RectTransform* dailyInfo = Element(t, "DailyInfo", Top, {640.0f, 56.0f}, {0.0f, -TopInset - 134.0f});
        ui_->dailyInfoText = AddOutlinedText(*dailyInfo, "", 42.0f, UiColor::White);
        Hidden(dailyInfo);
    }

    // Under the coins: the hint, its price on its face; the ring it shows over the key to tap,
    // drawn over the board; and its notice, floating up from under the button. The tutorial's
    // level teaches its taps itself.
    void HintLayout(Transform& overlay) {
        if (!level_ || level_->tutorial) return;
        Button* button = MakeButton(overlay, "HintButton", fmt::format("Hint  {}", CoinPrices::Hint), UiColor::Blue,
                                    UiColor::BlueShadow, TopRight, {250.0f, 110.0f}, {-44.0f, -TopInset - 128.0f}, 46.0f);
        MakeCoin(button->GetTransform(), "Coin", Right, 44.0f, {-18.0f, 4.0f});
        if (Transform* label = button->GetTransform().Find("Label"))
            label->GetSceneObject().GetComponent<RectTransform>()->SetAnchoredPosition({-24.0f, 4.0f});
        auto* hint = button->GetSceneObject().AddComponent<HintButton>();
        hint->board = *level_;
        hint->solution = level_->solution;
        hint->price = CoinPrices::Hint;

        RectTransform* ring = Element(Root(), "HintMarker", Center, Vec2(150.0f), {0.0f, 0.0f});
        AddDecal(*ring, Pictures().ring, UiColor::Gold);
        Tweens::Scale(ring->GetTransform(), HintPulseScale, HintPulseTime).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
        hint->marker = Hidden(ring);

        RectTransform* notice = Element(overlay, "HintNotice", TopRight, {620.0f, 70.0f}, {-30.0f, -TopInset - 250.0f});
        hint->noticeText = AddOutlinedText(*notice, "", 46.0f, UiColor::White);
        hint->notice = Hidden(notice);
    }

    // Three stations; each carries its own half of the lines to its neighbours, so hiding the
    // middle one and pulling the outer two in still gives one joined bar.
    void BundleBarLayout(Transform& overlay) {
        RectTransform* bar = Element(overlay, "LevelBundleBar", Top, {3.0f * Bar::Spacing, 2.0f * Bar::DotRadius + 8.0f},
                                     {0.0f, -TopInset - 126.0f});  // just under the level pill
        ui_->levelBundleBarParent = Hidden(bar);
        ui_->levelBundleSingleDotBG = Pictures().stationSingle;
        Station first = MakeStation(bar->GetTransform(), "LevelBundleFirst", -Bar::Spacing, Pictures().stationFirst,
                                    false, true);
        Station second = MakeStation(bar->GetTransform(), "LevelBundleSecond", 0.0f, Pictures().stationSecond, true, true);
        Station third = MakeStation(bar->GetTransform(), "LevelBundleThird", Bar::Spacing, Pictures().stationThird,
                                    true, false);
        ui_->levelBundleFirst = first.root;
        ui_->levelBundleSecond = second.root;
        ui_->levelBundleThird = third.root;
        ui_->levelBundleDotFillFirst = first.dot;
        ui_->levelBundleDotFillSecond = second.dot;
        ui_->levelBundleDotFillThird = third.dot;
        ui_->levelBundleFillFirst = first.right;
        ui_->levelBundleFillLeftSecond = second.left;
        ui_->levelBundleFillRightSecond = second.right;
        ui_->levelBundleFillThird = third.left;
        ui_->levelBundleSecondBG = second.background;

        // Under the dots, and shown with them.
        RectTransform* caption = Element(bar->GetTransform(), "LevelBundleLabel", Bottom, {420.0f, 50.0f}, {0.0f, -2.0f}, Top);
        auto* label = caption->GetSceneObject().AddComponent<::Art::BundleStageLabel>();
        label->text = AddOutlinedText(*caption, "", 40.0f, UiColor::White);
        label->stations = {first.root, second.root, third.root};
        label->dots = {first.dot, second.dot, third.dot};
    }

    // What BundleBarLayout needs from a station it has made; left or right is null where no line
    // leaves on that side.
    struct Station {
        SceneObject* root = nullptr;
        SceneObject* dot = nullptr;
        SceneObject* left = nullptr;
        SceneObject* right = nullptr;
        Image* background = nullptr;
    };

    Station MakeStation(Transform& bar, const std::string& name, float x, std::shared_ptr<Sprite> picture, bool left,
                        bool right) {
        const float diameter = 2.0f * Bar::DotRadius;
        const Vec2 pictureSize(static_cast<float>(picture->texture->width), static_cast<float>(picture->texture->height));
        const float discLeft = left ? Bar::Spacing * 0.5f : Bar::DotRadius + 2.0f;
        Station s;
        RectTransform* root = Element(bar, name, Center, Vec2(diameter), {x, 0.0f});
        s.root = &root->GetSceneObject();
        // The picture's disc sits on the station; a lone-disc picture swapped in keeps its shape.
        RectTransform* bg = Element(root->GetTransform(), "Background", Center, pictureSize, {0.0f, 0.0f},
                                    Vec2(discLeft / pictureSize.x, 0.5f));
        s.background = AddDecal(*bg, picture, UiColor::Shade);
        s.background->preserveAspect = true;
        const Vec2 lineSize(Bar::Spacing * 0.5f, Bar::LineThickness - Bar::FillInset);
        if (left) {
            RectTransform* fill = Element(root->GetTransform(), "FillLeft", Center, lineSize, {0.0f, 0.0f}, Vec2(1.0f, 0.5f));
            AddDecal(*fill, nullptr, UiColor::Gold);
            s.left = Hidden(fill);
        }
        if (right) {
            RectTransform* fill = Element(root->GetTransform(), "FillRight", Center, lineSize, {0.0f, 0.0f}, Vec2(0.0f, 0.5f));
            AddDecal(*fill, nullptr, UiColor::Gold);
            s.right = Hidden(fill);
        }
        RectTransform* dot = Element(root->GetTransform(), "DotFill", Center, Vec2(diameter - 2.0f * Bar::FillInset), {0.0f, 0.0f});
        AddDecal(*dot, Pictures().circle, UiColor::Gold);
        s.dot = Hidden(dot);
        return s;
    }

    // --- Result screens ---

    RectTransform* Dimmed(const std::string& name) {
        RectTransform* screen = Stretch(Root(), name);
        RectTransform* dim = Stretch(screen->GetTransform(), "Dim");
        AddImage(*dim, nullptr, UiColor::Dim);  // takes every press: the board stays still
        return screen;
    }

    // A white card with a shadow and a title band; `anchor` is also where `position` is measured
    // from (the card's matching corner or edge).
    RectTransform* Panel(Transform& parent, Vec2 size, Vec2 position, const std::string& title, Vec2 anchor = Center) {
        RectTransform* shadow = Element(parent, "PanelShadow", anchor, size, position + Vec2(0.0f, -16.0f));
        AddDecal(*shadow, Pictures().panel, Color::Black().WithAlpha(0.25f), true);
        RectTransform* panel = Element(parent, "Panel", anchor, size, position);
        AddImage(*panel, Pictures().panel, UiColor::Panel, true);
        RectTransform* header = Element(panel->GetTransform(), "Header", Top, {size.x - 48.0f, 150.0f}, {0.0f, -24.0f});
        AddDecal(*header, Pictures().panel, UiColor::PanelHeader, true);
        RectTransform* titleRect = Element(header->GetTransform(), "Title", Center, {size.x - 80.0f, 150.0f}, {0.0f, 0.0f});
        AddText(*titleRect, title, 80.0f, UiColor::Ink);
        return panel;
    }

    void WinScreen() {
        // Celebration from both lower corners, up and inwards; it plays before the screen shows.
        for (ParticleSystem* confetti : ::Art::MakeWinConfetti(&Root())) ui_->winParticles.push_back(confetti);
        RectTransform* screen = Dimmed("WinParent");
        Transform& t = screen->GetTransform();
        ui_->winParent = Hidden(screen);

        RectTransform* panel = Panel(t, {860.0f, WinPanelHeight}, {0.0f, 40.0f}, UIManager::LevelCompleteText);
        Transform& p = panel->GetTransform();
        ui_->winTitleText = p.Find("Header/Title")->GetSceneObject().GetComponent<Text>();
        // Left to right: the stars earned are gold, the others grey (see WinStars).
        for (int i = -1; i <= 1; ++i) {
            const float size = i == 0 ? 190.0f : 150.0f;
            RectTransform* star = Element(p, "Star", Top, Vec2(size), {i * 170.0f, -190.0f - (i == 0 ? 0.0f : 30.0f)});
            ui_->winStars.push_back(AddDecal(*star, Pictures().star, UiColor::Gold));
        }
        ui_->starEarnedColor = UiColor::Gold;
        ui_->starMissedColor = UiColor::Track;
        RectTransform* caption = Element(p, "StarsCaption", Top, {760.0f, 64.0f}, {0.0f, -392.0f});
        ui_->winStarsCaption = AddText(*caption, "", 50.0f, UiColor::Ink);
        RectTransform* reward = Element(p, "RewardLabel", Center, {760.0f, 70.0f}, {0.0f, 10.0f});
        ui_->winRewardLabel = AddText(*reward, UIManager::RewardText, 54.0f, UiColor::Muted);
        RectTransform* coins = Element(p, "WinScreenCoinParent", Center, {420.0f, 150.0f}, {0.0f, -110.0f});
        ui_->winScreenCoinParent = &coins->GetSceneObject();
        MakeCoin(coins->GetTransform(), "Coin", Left, 130.0f, {20.0f, 0.0f});
        RectTransform* earned = Element(coins->GetTransform(), "WinScreenEarnedCoinText", Right, {240.0f, 150.0f},
                                        {-10.0f, 4.0f}, Center);
        earned->SetAnchoredPosition({-130.0f, 4.0f});
        ui_->winScreenEarnedCoinText = AddText(*earned, "", 110.0f, UiColor::GoldDark);
        // The daily's next date; empty for the main levels.
        RectTransform* note = Element(p, "WinNote", Bottom, {760.0f, 56.0f}, {0.0f, 276.0f});
        ui_->winNoteText = AddText(*note, "", 44.0f, UiColor::Muted);
        ui_->winNoteText->bold = false;

        Button* next = MakeButton(p, "NextButton", "Next", UiColor::Green, UiColor::GreenShadow, Bottom, {560.0f, 176.0f},
                                  {0.0f, 80.0f}, 80.0f);
        auto* nextButton = next->GetSceneObject().AddComponent<NextButton>();
        nextButton->nextButtonCoins = GameSounds::Get().nextLevelTap;
        nextButton->coins = GameSounds::Get().coinsCredited;
        nextButton->levelManager = ui_->levelManager;
        ui_->GetSceneObject().AddComponent<CelebrationHurry>()->next = nextButton;

        Button* rewarded = MakeButton(p, "NextButtonRewarded", "x3", UiColor::Orange, UiColor::OrangeShadow, Bottom,
                                      {280.0f, 140.0f}, {0.0f, 80.0f});
        auto* rewardedButton = rewarded->GetSceneObject().AddComponent<NextButtonRewarded>();
        rewardedButton->continueButtonSc = nextButton;
        rewarded->GetSceneObject().SetActive(false);  // no advertisement service to reward it
        nextButton->nextButtonRwSc = rewardedButton;

        // The coin burst at the button when it is tapped.
        const float px = PixelScale(*canvas_);
        RectTransform* burstAt = Element(t, "CoinBurst", Center, Vec2(10.0f), {0.0f, 0.0f});
        auto* burst = burstAt->GetSceneObject().AddComponent<ParticleSystem>();
        burst->screenSpace = true;
        burst->burstCount = 26;
        burst->duration = 0.1f;
        burst->startLifetime = 0.7f;
        burst->startSpeed = 900.0f * px;
        burst->startSize = 44.0f * px;
        burst->endSizeScale = 0.5f;
        burst->gravity = {0.0f, -1200.0f * px, 0.0f};
        burst->shapeRadius = 30.0f * px;
        burst->sprite = Pictures().circle;
        burst->startColor = UiColor::Gold;
        burst->seed = 9;
        nextButton->coinParticle = burst;
    }

    // The lose screen keeps its cause in view: a compact panel stands over the safe, under the
    // top bar and above the locks, and the dim fades out towards the bottom, where the locks,
    // the full merge row and the board are. Its first and
    // largest action is the restart; under it, the coin continue (when one slot more would help)
    // and, a moment later, the skip, which says what it does. All of them sit inside the panel,
    // clear of the board, where a hasty tap meant for a key would land.
    void LoseScreen() {
        RectTransform* screen = Stretch(Root(), "LoseParent");
        RectTransform* dim = Stretch(screen->GetTransform(), "Dim");
        AddImage(*dim, Pictures().vignette, UiColor::Dim.WithAlpha(0.92f));  // takes every press
        dim->GetTransform().localScale.y = -1.0f;  // dark at the top
        RectTransform* underDim = Stretch(screen->GetTransform(), "LightDim");
        AddDecal(*underDim, nullptr, UiColor::Dim.WithAlpha(0.22f));
        Transform& t = screen->GetTransform();
        ui_->loseParent = Hidden(screen);

        RectTransform* panel = Panel(t, {860.0f, LosePanelHeight}, {0.0f, -LosePanelTop}, "Out of Space!", Top);
        Transform& p = panel->GetTransform();
        Button* restart = MakeButton(p, "RestartButton", "Try Again", UiColor::Orange, UiColor::OrangeShadow, Top,
                                     {640.0f, 126.0f}, {0.0f, -180.0f}, 72.0f);
        restart->GetSceneObject().AddComponent<RestartButton>();

        // The advertisement's continue waits for an advertisement service: laid out, switched off.
        Button* getMove = MakeButton(p, "LevelFailGetMoveButton", "+ Space", UiColor::Green, UiColor::GreenShadow, Bottom,
                                     {380.0f, 112.0f}, {-200.0f, LoseRowBottom});
        auto* getMoveButton = getMove->GetSceneObject().AddComponent<LevelFailGetMoveButton>();
        getMoveButton->button = getMove;
        getMove->GetSceneObject().SetActive(false);

        Button* withCoin = MakeButton(p, "LevelFailGetMoveWithCoinButton", fmt::format("+1 slot  {}", CoinPrices::Continue),
                                      UiColor::Blue, UiColor::BlueShadow, Bottom, {380.0f, 112.0f}, {-200.0f, LoseRowBottom}, 54.0f);
        // The price's coin, at the label's right end.
        MakeCoin(withCoin->GetTransform(), "Coin", Right, 56.0f, {-22.0f, 4.0f});
        if (Transform* label = withCoin->GetTransform().Find("Label"))
            label->GetSceneObject().GetComponent<RectTransform>()->SetAnchoredPosition({-30.0f, 0.0f});
        auto* withCoinButton = withCoin->GetSceneObject().AddComponent<LevelFailGetMoveWithCoinButton>();
        withCoinButton->button = withCoin;
        withCoinButton->price = CoinPrices::Continue;
        withCoinButton->widenRow = RowWidener();
        getMoveButton->levelFailGetMoveWithCoinButton = withCoinButton;
        ui_->continueOffer = &withCoin->GetSceneObject();

        // Over the coin button, floating up from it when the balance cannot pay.
        RectTransform* notEnough = Element(p, "NotEnoughText", Bottom, {700.0f, 90.0f}, {-200.0f, LoseRowBottom + 120.0f});
        AddOutlinedText(*notEnough, "Not enough coins", 60.0f, UiColor::White);
        getMoveButton->notEnoughText = Hidden(notEnough);
        withCoinButton->notEnoughText = &notEnough->GetSceneObject();

        // Skipping is a choice, not a slip: it shows a moment after the screen, in a quiet grey.
        Button* skip = MakeButton(p, "LevelFailPopUpTapToContinueButton", "Skip level", ::Art::ButtonStyles::Grey.face,
                                  ::Art::ButtonStyles::Grey.lip, Bottom, {300.0f, 112.0f}, {220.0f, LoseRowBottom}, 52.0f);
        if (Transform* label = skip->GetTransform().Find("Label"))
            if (auto* labelText = label->GetSceneObject().GetComponent<Text>()) labelText->color = ::Art::ButtonStyles::Grey.label;
        skip->GetSceneObject().AddComponent<LevelFailTapToContinueButton>()->levelManager = ui_->levelManager;
        ui_->levelFailPopUpTapToContinueButton = &skip->GetSceneObject();
        auto* reveal = screen->GetSceneObject().AddComponent<DelayedReveal>();
        reveal->target = &skip->GetSceneObject();
        reveal->delay = SkipDelay;
    }

    // Opens the row's next slot pad on the tray: the tray is made again for the new count.
    std::function<void(int)> RowWidener() {
        return [](int slots) {
            SceneObject* row = App::Current().ActiveScene().FindObject("MergeRow");
            if (!row) return;
            if (Transform* tray = row->GetTransform().Find("Tray")) {
                tray->GetSceneObject().SetActive(false);
                SceneObject::Destroy(&tray->GetSceneObject());
            }
            ::Art::MakeRowTray(row, {::LevelScene::RowCentreX, 0.0f, GoalController::RowZ}, slots);
        };
    }

    // --- Settings and privacy ---

    RectTransform* SettingRow(Transform& panel, const std::string& name, const std::string& label,
                              std::shared_ptr<Sprite> icon, float y) {
        RectTransform* row = Element(panel, name, Top, {600.0f, 120.0f}, {0.0f, y});
        RectTransform* iconRect = Element(row->GetTransform(), "Icon", Left, Vec2(92.0f), {0.0f, 0.0f});
        AddDecal(*iconRect, std::move(icon), UiColor::Ink);
        RectTransform* text = Element(row->GetTransform(), "Label", Left, {300.0f, 120.0f}, {112.0f, 0.0f});
        AddText(*text, label, 56.0f, UiColor::Ink, TextAlign::Left);
        return row;
    }

    // The row's icon shows whether its switch is on.
    static void FollowSwitch(RectTransform& row, Toggle* toggle, std::shared_ptr<Sprite> on, std::shared_ptr<Sprite> off) {
        auto* icon = row.GetSceneObject().AddComponent<::Art::SwitchIcon>();
        icon->toggle = toggle;
        icon->image = row.GetTransform().Find("Icon")->GetSceneObject().GetComponent<Image>();
        icon->on = std::move(on);
        icon->off = std::move(off);
    }

    // A modal in the middle of the screen, under the top bar; on a desktop it also says how to
    // go fullscreen and offers a Quit.
    void SettingsMenu() {
        RectTransform* menu = Stretch(Root(), "SettingsMenu");
        ui_->settingsMenu = Hidden(menu);
        Transform& t = menu->GetTransform();
        RectTransform* backdrop = Stretch(t, "Backdrop");
        AddImage(*backdrop, nullptr, UiColor::Dim.WithAlpha(0.45f));
        backdrop->GetSceneObject().AddComponent<Button>()->onClick.AddListener([ui = Ref<UIManager>(ui_)] {
            if (ui) ui->ChangeVisibilityOfSettingsMenu();
        });

        const bool desktop = App::HasCurrent() && App::Current().QuitOffered();
        const Vec2 size(760.0f, desktop ? SettingsDesktopHeight : SettingsHeight);
        RectTransform* panel = Panel(t, size, {0.0f, -TopInset - 150.0f}, "Settings", Top);
        ui_->settingsPopUp = &panel->GetSceneObject();
        Transform& p = panel->GetTransform();
        // The title keeps clear of the close button in the header's right end, and as clear of
        // the left end, so it stands in the middle.
        if (Transform* title = p.Find("Header/Title"))
            title->GetSceneObject().GetComponent<RectTransform>()->sizeDelta.x = size.x - 2.0f * CloseButtonZone;

        Button* close = MakeIconButton(p, "SettingsCloseButton", Pictures().cross, UiColor::Ink.WithAlpha(0.08f), UiColor::Ink,
                                       TopRight, 96.0f, {-50.0f, -51.0f});
        close->onClick.AddListener([ui = Ref<UIManager>(ui_)] {
            if (ui) ui->ChangeVisibilityOfSettingsMenu();
        });

        RectTransform* sound = SettingRow(p, "SoundRow", "Sound", Pictures().speaker, -200.0f);
        ui_->audioToggle = Switch(sound->GetTransform(), "AudioToggle", &SettingsMenuToggle::ChangeAudio);
        FollowSwitch(*sound, ui_->audioToggle.Get(), Pictures().speaker, Pictures().speakerOff);
        RectTransform* music = SettingRow(p, "MusicRow", "Music", Pictures().note, -330.0f);
        Toggle* musicToggle = Switch(music->GetTransform(), "MusicToggle", &SettingsMenuToggle::ChangeMusic);
        musicToggle->SetIsOnWithoutNotify(MusicPlayer::MusicOn());
        FollowSwitch(*music, musicToggle, Pictures().note, Pictures().noteOff);
        RectTransform* vibration = SettingRow(p, "VibrationRow", "Vibration", Pictures().phone, -460.0f);
        ui_->vibrationToggle = Switch(vibration->GetTransform(), "VibrationToggle", &SettingsMenuToggle::ChangeVibration);
        FollowSwitch(*vibration, ui_->vibrationToggle.Get(), Pictures().phone, Pictures().phoneOff);
        RectTransform* shadows = SettingRow(p, "ShadowsRow", "Shadows", Pictures().circle, -590.0f);
        Toggle* shadowsToggle = Switch(shadows->GetTransform(), "ShadowsToggle", &SettingsMenuToggle::ChangeShadows);
        shadowsToggle->SetIsOnWithoutNotify(OptimizationManager::ShadowsOn());

        const float privacyAt = desktop ? 250.0f : 60.0f;
        Button* privacy = MakeButton(p, "PrivacyPolicyButton", "Privacy Policy", UiColor::Blue, UiColor::BlueShadow, Bottom,
                                     {600.0f, 140.0f}, {0.0f, privacyAt}, 60.0f);
        privacy->GetSceneObject().AddComponent<PrivacyPolicyButton>();
        Button* contact = MakeButton(p, "ContactUsButton", "Contact Us", UiColor::Blue, UiColor::BlueShadow, Bottom,
                                     {540.0f, 140.0f}, {0.0f, privacyAt}, 60.0f);
        contact->GetSceneObject().AddComponent<ContactUsButton>();
        contact->GetSceneObject().SetActive(false);  // contacting is not decided yet
        if (!desktop) return;

        // Under the last switch row, above the Privacy Policy button.
        RectTransform* keys = Element(p, "KeysHint", Top, {660.0f, 70.0f}, {0.0f, -730.0f});
        Text* hint = AddText(*keys, "F11: full screen    Esc: back", 44.0f, UiColor::Muted);
        hint->bold = false;
        Button* quit = MakeButton(p, "QuitButton", "Quit", UiColor::Orange, UiColor::OrangeShadow, Bottom, {600.0f, 140.0f},
                                  {0.0f, 60.0f}, 60.0f);
        // The quit step saves as the game closes.
        quit->onClick.AddListener([] {
            if (App::HasCurrent()) App::Current().RequestQuit();
        });
    }

    // Adds a switch at the row's right end with its own SettingsMenuToggle; change is the method
    // of that script to call when the switch turns.
    Toggle* Switch(Transform& row, const std::string& name, void (SettingsMenuToggle::*change)()) {
        Toggle* toggle = MakeSwitch(row, name, Right, {0.0f, 0.0f});
        auto* setting = toggle->GetSceneObject().AddComponent<SettingsMenuToggle>();
        setting->toggle = toggle;
        // The new value is not passed on; the script was given the toggle itself just above. The
        // Ref guards against a script that is already gone, and change is copied into the handler,
        // so it outlives this call.
        toggle->onValueChanged.AddListener([s = Ref<SettingsMenuToggle>(setting), change](bool) {
            // The inner brackets are needed because a call binds tighter than ->*.
            if (s) (s.Get()->*change)();
        });
        return toggle;
    }

    void PrivacyPanel() {
        RectTransform* screen = Dimmed("PrivacyPanel");
        ui_->privacyPanel = Hidden(screen);
        RectTransform* panel = Panel(screen->GetTransform(), {900.0f, 1400.0f}, {0.0f, 0.0f}, "Privacy");
        RectTransform* body = Element(panel->GetTransform(), "Body", Top, {780.0f, 880.0f}, {0.0f, -220.0f});
        Text* text = AddText(*body, PrivacyText, 46.0f, UiColor::Ink, TextAlign::Left);
        text->bold = false;
        Button* close = MakeButton(panel->GetTransform(), "PrivacyCloseButton", "Close", UiColor::Green, UiColor::GreenShadow,
                                   Bottom, {480.0f, 160.0f}, {0.0f, 70.0f});
        close->onClick.AddListener([ui = Ref<UIManager>(ui_)] {
            if (ui) ui->ClosePrivacyPanel();
        });
    }

    // --- Tutorial hand ---

    // The level builder's hand is a plain rectangle with its pivot on the fingertip; the picture
    // goes on top, fingertip on that pivot, with a gentle tapping pulse.
    void DressTutorialHand() {
        SceneObject* hand = scene_.FindObject("Hand");
        auto* rect = hand ? hand->GetComponent<RectTransform>() : nullptr;
        if (!rect) return;
        if (auto* plain = hand->GetComponent<Image>()) plain->color = Color::Clear();
        ui_->handParent = hand;
        constexpr Vec2 pictureSize(154.0f, 187.0f);
        constexpr Vec2 fingertip(::Art::HandTipX, ::Art::HandTipY);  // in the picture, 0..1
        RectTransform* pulse = Element(hand->GetTransform(), "Pulse", Center, pictureSize, {0.0f, 0.0f}, fingertip);
        pulse->GetTransform().localPosition = Vec3(0.0f);  // the parent's origin is its fingertip
        RectTransform* fill = Stretch(pulse->GetTransform(), "Fill");
        AddDecal(*fill, Pictures().hand, UiColor::White);
        Tweens::Scale(pulse->GetTransform(), HandPulseScale, HandPulseTime)
            .SetEase(Ease::InOutSine)
            .SetLoops(-1, LoopType::Yoyo);
        TutorialCaption(*hand);
    }

    // One short line per step in a dark pill, over the gap between the board's front row and the
    // merge row; it and the hand stay out of sight while a pop-up is open.
    void TutorialCaption(SceneObject& hand) {
        Transform* canvas = hand.GetTransform().Parent();
        SceneObject* host = scene_.FindObject("TutorialController");
        auto* tutorial = host ? host->GetComponent<TutorialController>() : nullptr;
        if (!canvas || !tutorial) return;
        // The longest caption keeps the pill's round ends clear on both sides.
        RectTransform* pill = Element(*canvas, "TutorialCaption", Center, {820.0f, 112.0f}, {0.0f, 0.0f});
        AddDecal(*pill, Pictures().pill, UiColor::Night.WithAlpha(0.88f), true);
        RectTransform* label = Element(pill->GetTransform(), "Text", Center, {700.0f, 112.0f}, {0.0f, 2.0f});
        tutorial->captionText = AddOutlinedText(*label, TutorialController::Captions[0], 54.0f, UiColor::White);
        tutorial->captionObject = Hidden(pill);
        tutorial->captionAt = {::LevelScene::RowCentreX, 0.0f, CaptionRowZ};
        pill->GetTransform().SetAsFirstSibling();  // drawn under the hand
        auto* guard = canvas->GetSceneObject().AddComponent<TutorialOverlayGuard>();
        guard->group = canvas->GetSceneObject().AddComponent<CanvasGroup>();
    }

    // --- A stage's first level: its name and tip, once ---

    // The tutorial level teaches with its own captions instead.
    void TipCard() {
        if (!level_ || level_->tip.empty() || level_->tutorial) return;
        RectTransform* screen = Dimmed("TipCard");
        auto* tip = SceneObject::Create("TutorialTip")->AddComponent<TutorialTip>();
        tip->stage = level_->stage;
        tip->tip = level_->tip;
        tip->card = Hidden(screen);
        // A tap anywhere closes it; the dim takes the press, so the board never sees it.
        Button* close = screen->GetTransform().Find("Dim")->GetSceneObject().AddComponent<Button>();
        close->pressedScale = 1.0f;  // the dim covers the screen: it does not shrink under the finger
        close->onClick.AddListener([t = Ref<TutorialTip>(tip)] {
            if (t) t->Dismiss();
        });
        RectTransform* panel = Panel(screen->GetTransform(), {900.0f, 640.0f}, {0.0f, 120.0f}, level_->stage);
        // The card lets presses through to the dim, so a tap on the card itself ("Tap to play") closes it.
        panel->GetSceneObject().GetComponent<Image>()->raycastTarget = false;
        tip->titleText = panel->GetTransform().Find("Header")->Find("Title")->GetSceneObject().GetComponent<Text>();
        RectTransform* body = Element(panel->GetTransform(), "Tip", Center, {780.0f, 250.0f}, {0.0f, -10.0f});
        tip->bodyText = AddText(*body, level_->tip, 54.0f, UiColor::Ink);
        tip->bodyText->bold = false;
        RectTransform* hint = Element(panel->GetTransform(), "TapToPlay", Bottom, {600.0f, 80.0f}, {0.0f, 50.0f});
        AddText(*hint, "Tap to play", 46.0f, UiColor::Muted);
    }

    Scene& scene_;
    const LevelData* level_ = nullptr;
    // Null until Build sets it, so Root must not be called earlier.
    Canvas* canvas_ = nullptr;
    UIManager* ui_ = nullptr;
};

}  // namespace

UIManager* Build(Scene& scene, const LevelData* level) { return Layout(scene, level).Build(); }

}  // namespace LevelInterface
