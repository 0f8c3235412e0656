#include "Scenes/DebugMenu.h"

#include "Engine/Scene/SceneObject.h"
#include "Scenes/InterfaceKit.h"
#include "Scripts/Debug/DebugCoin.h"
#include "Scripts/Debug/DebugConsole.h"
#include "Scripts/Debug/DebugGoToLevel.h"
#include "Scripts/Debug/FPSDebugger.h"
#include "Scripts/UI/TabController.h"

namespace DebugMenu {

namespace {

using namespace Engine;
using namespace Strongbox::Ui;

// Under the coin counter, clear of the bundle bar and of the Daily button under the settings
// button on the other side: a tester's menu never takes the taps of the game's own buttons.
constexpr Vec2 MenuPosition{-24.0f, -345.0f};  // under the coin pill and the hint button
constexpr Vec2 MenuSize{300.0f, 390.0f};
constexpr Color Backing = Color::FromHex(0x000000a0);

}  // namespace

void Build(Scene& scene) {
    SceneObject* overlay = scene.FindObject("CanvasGameplay");
    if (!overlay) return;
    Transform& parent = overlay->GetTransform();
    RectTransform* menu = Element(parent, "DebugMenu", TopRight, MenuSize, MenuPosition);
    AddImage(*menu, Pictures().panel, Backing, true);
    menu->GetSceneObject().AddComponent<DebugConsole>();
    Transform& m = menu->GetTransform();

    RectTransform* fps = Element(m, "FPSDebugger", Top, {270.0f, 90.0f}, {0.0f, -14.0f});
    Text* fpsText = AddText(*fps, "", 34.0f, UiColor::White, TextAlign::Left);
    fpsText->bold = false;
    fps->GetSceneObject().AddComponent<FPSDebugger>()->debugText = fpsText;

    Button* coinButton = MakeButton(m, "DebugCoin", "+1000", UiColor::Gold, UiColor::GoldDark, Top, {270.0f, 80.0f},
                                    {0.0f, -112.0f}, 44.0f);
    auto* coin = coinButton->GetSceneObject().AddComponent<DebugCoin>();
    coin->giveAmount = CoinGrant;
    coinButton->onClick.AddListener([coin = Ref<DebugCoin>(coin)] {
        if (coin) coin->ClickEvent();
    });

    RectTransform* fieldRect = Element(m, "DebugLevelField", TopLeft, {160.0f, 80.0f}, {15.0f, -210.0f});
    AddImage(*fieldRect, Pictures().pill, UiColor::White, true);
    auto* field = fieldRect->GetSceneObject().AddComponent<InputField>();
    field->characterLimit = 12;
    field->pressedScale = 1.0f;
    RectTransform* typed = Element(fieldRect->GetTransform(), "Text", Center, {140.0f, 80.0f}, {0.0f, 2.0f});
    field->textComponent = AddText(*typed, "", 40.0f, UiColor::Ink);

    Button* goButton = MakeButton(m, "DebugGoToLevel", "Go", UiColor::Green, UiColor::GreenShadow, TopRight,
                                  {100.0f, 80.0f}, {-15.0f, -210.0f}, 44.0f);
    auto* jump = goButton->GetSceneObject().AddComponent<DebugGoToLevel>();
    jump->levelText = field->textComponent;
    RectTransform* message = Element(m, "DebugMessage", Top, {270.0f, 60.0f}, {0.0f, -310.0f});
    jump->messageText = AddText(*message, "", 32.0f, UiColor::GoldLight);
    goButton->onClick.AddListener([jump = Ref<DebugGoToLevel>(jump)] {
        if (jump) jump->GoToLevel();
    });

    // The menu draws in front of the rest of the overlay.
    auto* tabs = overlay->AddComponent<TabController>();
    tabs->tabCount = parent.ChildCount() - 1;
    tabs->SetTabFront(&menu->GetSceneObject());
}

}  // namespace DebugMenu
