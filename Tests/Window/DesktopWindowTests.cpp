// A desktop window behaves like one: it cannot be shrunk past use, Esc in fullscreen first
// leaves fullscreen, and the settings menu offers a Quit and names F11 where a player looks.
// The menu's own row icons show when a switch is off.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include <cmath>
#include <optional>
#include <string>

#include "Engine/Input/Input.h"
#include "Engine/Platform/WindowFit.h"
#include "Engine/Scene/App.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Controls.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/RectTransform.h"
#include "Scenes/InterfaceKit.h"
#include "Scenes/LevelData.h"
#include "Scenes/PlayableLevel.h"
#include "Scripts/UI/UIManager.h"
#include "Tests/Screenshots/Shot.h"

namespace {

using Engine::SceneObject;
using Engine::Vec2;
using Engine::Vec3;

TEST(DesktopWindow, NeverShrinksPastUseNorPastTheFirstWindow) {
    using Engine::Platform::MinimumWindowSize;
    struct Case {
        Vec2 opened, smallest;
    } cases[] = {
        {{540, 1170}, {320, 693}},  // a roomy desktop: the usable floor
        {{472, 1024}, {320, 693}},  // a 1080-high laptop
        {{300, 650}, {300, 650}},   // a tiny display: never more than it fitted
    };
    for (const Case& c : cases) EXPECT_EQ(MinimumWindowSize(c.opened), c.smallest) << c.opened.x << "x" << c.opened.y;
}

// A level laid out in-process at the window's size, as a desktop window or as a browser tab.
class LevelInWindow {
public:
    explicit LevelInWindow(bool desktop) {
        app.SetQuitOffered(desktop);
        std::string error;
        level = LoadLevelFile(std::string(STRONGBOX_SOURCE_DIR) + "/Assets/Levels/level_003.json", &error);
        EXPECT_TRUE(level) << error;
        {
            Engine::BuildScope build;
            PlayableLevel::Build(app.ActiveScene(), *level);
        }
        app.RunFor(0.5);
        ui = UIManager::Instance.Get();
        ui->ChangeVisibilityOfSettingsMenu();
        app.StepFrames(1);
    }
    SceneObject* Find(const std::string& path) {
        Engine::Transform* t = ui->settingsMenu->GetTransform().Find(path);
        return t ? &t->GetSceneObject() : nullptr;
    }
    // The screen middle of an element.
    static Vec2 Middle(SceneObject& o) {
        Vec3 c[4];
        o.GetComponent<Engine::RectTransform>()->WorldCorners(c);
        return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    }
    void Tap(SceneObject& o) {
        Engine::Input::InjectTap(Middle(o));
        app.StepFrames(2);
    }

    Engine::App app{{1.0 / 60.0, 540, 1170, true}};
    std::optional<LevelData> level;
    UIManager* ui = nullptr;
};

TEST(DesktopWindow, SettingsOfferAQuitThatEndsTheGameAndNameF11OnlyOnTheDesktop) {
    {
        LevelInWindow tab(false);
        EXPECT_FALSE(tab.Find("Panel/QuitButton"));
        EXPECT_FALSE(tab.Find("Panel/KeysHint"));
    }
    LevelInWindow window(true);
    SceneObject* quit = window.Find("Panel/QuitButton");
    SceneObject* hint = window.Find("Panel/KeysHint");
    ASSERT_TRUE(quit && hint);
    EXPECT_NE(hint->GetComponent<Engine::Text>()->text.find("F11"), std::string::npos);
    // The keys' line stands in a space of its own, clear of every switch row and button.
    const auto box = [](SceneObject& o) {
        Vec3 c[4];
        o.GetComponent<Engine::RectTransform>()->WorldCorners(c);
        return std::array<float, 4>{std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y), std::max(c[0].x, c[2].x),
                                    std::max(c[0].y, c[2].y)};
    };
    const auto line = box(*hint);
    for (const char* other : {"Panel/SoundRow", "Panel/MusicRow", "Panel/VibrationRow", "Panel/ShadowsRow",
                              "Panel/PrivacyPolicyButton", "Panel/QuitButton"}) {
        SceneObject* o = window.Find(other);
        ASSERT_TRUE(o) << other;
        const auto b = box(*o);
        EXPECT_TRUE(line[2] <= b[0] || b[2] <= line[0] || line[3] <= b[1] || b[3] <= line[1]) << "the keys' line overlaps " << other;
    }
    // Centred on the screen, and the title centred on the panel.
    SceneObject* panel = window.Find("Panel");
    EXPECT_NEAR(LevelInWindow::Middle(*panel).x, 270.0f, 1.0f);
    EXPECT_NEAR(LevelInWindow::Middle(*window.Find("Panel/Header/Title")).x, 270.0f, 1.0f);
    EXPECT_FALSE(window.app.QuitRequested());
    window.Tap(*quit);
    EXPECT_TRUE(window.app.QuitRequested());
}

TEST(DesktopWindow, SoundMusicAndVibrationIconsShowWhenTheirSwitchIsOff) {
    LevelInWindow level(true);
    namespace Ui = Strongbox::Ui;
    struct Row {
        const char* row;
        const char* toggle;
        std::shared_ptr<Engine::Sprite> on, off;
    } rows[] = {
        {"Panel/SoundRow", "Panel/SoundRow/AudioToggle", Ui::Pictures().speaker, Ui::Pictures().speakerOff},
        {"Panel/MusicRow", "Panel/MusicRow/MusicToggle", Ui::Pictures().note, Ui::Pictures().noteOff},
        {"Panel/VibrationRow", "Panel/VibrationRow/VibrationToggle", Ui::Pictures().phone, Ui::Pictures().phoneOff},
    };
    for (const Row& r : rows) {
        Engine::Image* icon = level.Find(std::string(r.row) + "/Icon")->GetComponent<Engine::Image>();
        auto* toggle = level.Find(r.toggle)->GetComponent<Engine::Toggle>();
        ASSERT_TRUE(toggle->IsOn()) << r.row;
        EXPECT_EQ(icon->sprite, r.on) << r.row;
        level.Tap(toggle->GetSceneObject());  // a player's tap switches it off
        EXPECT_FALSE(toggle->IsOn()) << r.row;
        EXPECT_EQ(icon->sprite, r.off) << r.row;
        toggle->SetIsOnWithoutNotify(true);  // as the stored setting is applied at a level's start
        level.app.StepFrames(1);
        EXPECT_EQ(icon->sprite, r.on) << r.row;
    }
}

// Esc in fullscreen gives the window back; F11 went there. (The game sees no Esc then, so the
// menu stays shut: the pump keeps the key.)
TEST(DesktopWindow, EscapeInFullscreenLeavesFullscreenFirst) {
    SKIP_WITHOUT_WINDOW();
    if (!Tests::HaveCommand("xdotool")) GTEST_SKIP() << "xdotool is not installed";
    Tests::Shot shot("window-escape-fullscreen");
    const std::string keys = "xdotool search --sync --onlyvisible --name \"^Strongbox$\" key F11 sleep 0.5 key Escape";
    ASSERT_TRUE(shot.TakeWhile(keys, "--scene \"Level 3\" --seconds 2.5", "1920x1080x24")) << shot.Log();
    EXPECT_EQ(shot.LogLines("fullscreen on"), 1);
    EXPECT_EQ(shot.LogLines("fullscreen off"), 1);
}

}  // namespace
