// The testers' debug menu on a real level overlay: hidden unless the remote flag is on, the coin
// grant, the level field's reading of what was typed, the jump and its refusals, and the frame
// counter's rounding.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "Engine/Log/Log.h"
#include "Engine/UI/RectTransform.h"
#include "Scripts/Debug/DebugGoToLevel.h"
#include "Scripts/Debug/FPSDebugger.h"
#include "Scripts/Flow/DailyPuzzle.h"
#include "Tests/Flow/FlowFixture.h"

using namespace FlowTests;

namespace {

constexpr const char* DebugOn = R"({"levels": "1_2_3,4_5,6", "levelLoopStartLevel": 4,
    "is_level_bundle_system_on": true, "isShowDebugMenu": true})";
constexpr const char* DebugOff = R"({"levels": "1_2_3,4_5,6", "levelLoopStartLevel": 4,
    "is_level_bundle_system_on": true, "isShowDebugMenu": false})";

// The screen point at the middle of a control, where a finger or the mouse presses it.
Vec2 CentreOf(FlowRun& run, const std::string& name) {
    SceneObject* o = run.app.ActiveScene().FindObject(name);
    EXPECT_NE(o, nullptr) << name;
    if (!o) return {};
    Vec3 corners[4];
    o->GetComponent<RectTransform>()->WorldCorners(corners);
    const Vec3 centre = (corners[0] + corners[2]) * 0.5f;
    return {centre.x, centre.y};
}

TEST(DebugMenu, ShownOnlyWithTheRemoteFlagAndThenGrantsCoins) {
    for (bool on : {false, true}) {
        FlowRun run(on ? DebugOn : DebugOff);
        run.Play();
        run.RunFor(0.1);
        SceneObject* menu = run.app.ActiveScene().FindObject("DebugMenu");
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->ActiveInHierarchy(), on);
        // A press where the grant button is reaches it only while the menu shows.
        Input::InjectTap(CentreOf(run, "DebugCoin"));
        run.RunFor(0.1);
        EXPECT_EQ(run.Score().coin, on ? 1000.0 : 0.0);
        EXPECT_EQ(Store::GetString("coin", "0"), on ? "1000" : "0");
    }
}

// The menu stands clear of the game's own buttons: a tap on Daily reaches Daily.
TEST(DebugMenu, ATapOnTheDailyButtonReachesItWithTheMenuShown) {
    FlowRun run(DebugOn);
    run.app.AddScene(DailyPuzzle::SceneName, [](Scene&) {});
    DailyPuzzle::today = 20000;
    Store::SetInt(LevelManager::TotalPlayedLevelKey, 2);  // past the tutorial: Daily is offered
    run.Play();
    run.RunFor(0.1);
    ASSERT_TRUE(run.app.ActiveScene().FindObject("DebugMenu")->ActiveInHierarchy());
    ASSERT_NE(run.Control("DailyButton"), nullptr);
    Input::InjectTap(CentreOf(run, "DailyButton"));
    run.RunFor(0.1);
    EXPECT_EQ(run.app.ActiveScene().Name(), DailyPuzzle::SceneName);
    DailyPuzzle::today = 0;
}

// A tester's session, the way the window passes it on, on the game's own clock: a press on the
// grant, a press on the level field, "ab 5" typed, a press on Go; one press a frame.
TEST(DebugMenu, ATesterGrantsCoinsThenTypesALevelAndJumpsToIt) {
    FlowRun run(DebugOn);
    Log::Capture log;
    run.Play();
    run.RunFor(0.5);
    Input::InjectTap(CentreOf(run, "DebugCoin"));
    run.RunFor(0.2);
    Input::InjectTap(CentreOf(run, "DebugLevelField"));
    run.RunFor(0.2);
    ASSERT_TRUE(run.Control<InputField>("DebugLevelField")->IsFocused()) << "a press on the field takes the keys";
    Input::InjectText("ab 5");
    run.RunFor(0.2);
    Input::InjectTap(CentreOf(run, "DebugGoToLevel"));
    run.RunFor(0.5);

    EXPECT_EQ(Store::GetString("coin", "0"), "1000");
    EXPECT_EQ(log.Count(Log::Level::Info, "debug jump to level 5"), 1);
    EXPECT_FALSE(log.Contains(Log::Level::Error, "Failed to parse"));
    EXPECT_EQ(run.Level(), 5);
    const std::vector<std::string> events = FlowRun::Events();
    EXPECT_EQ(events.size(), 2u) << "the jump started another level";
    for (const std::string& e : events) EXPECT_EQ(e.rfind("level_started", 0), 0u) << e;
}

TEST(DebugMenu, TheLevelFieldKeepsOnlyTheDigitsOfWhatWasTyped) {
    struct Case {
        const char* typed;
        std::optional<int> level;
    };
    const Case cases[] = {
        {"12", 12},
        {"ab 12", 12},
        {"\xE2\x80\x8B" "12", 12},  // an invisible character in front
        {"1a2 ", 12},
        {"-5", 5},
        {"2147483647", 2147483647},
        {"2147483648", std::nullopt},
        {"abc", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DebugGoToLevel::ParseLevel(DebugGoToLevel::CleanInput(c.typed)), c.level) << c.typed;
}

TEST(DebugMenu, TheJumpLoadsTheTypedLevelsPositionAndRefusalsChangeNothing) {
    FlowRun run(DebugOn);
    run.Play();
    run.RunFor(0.1);
    auto* field = run.Control<InputField>("DebugLevelField");
    ASSERT_NE(field, nullptr);
    struct Refusal {
        const char* typed;
        const char* logged;
    };
    for (const Refusal& r : {Refusal{"only letters", "Failed to parse the cleaned input: "},
                             Refusal{"99999999999", "Failed to parse the cleaned input: 99999999999"},
                             Refusal{"0", "no level 0"}, Refusal{"7", "no level 7"}}) {
        Log::Capture capture;
        field->SetText(r.typed);
        run.Click("DebugGoToLevel");
        run.RunFor(0.1);
        EXPECT_EQ(run.Level(), 1) << r.typed;
        EXPECT_EQ(run.Scenes().levelIndex, 0) << r.typed;
        EXPECT_TRUE(capture.Contains(Log::Level::Error, r.logged) || capture.Contains(Log::Level::Warning, r.logged))
            << r.typed;
        EXPECT_FALSE(run.app.ActiveScene().FindObject("DebugMessage")->GetComponent<Text>()->text.empty());
    }
    {
        Log::Capture capture;
        field->SetText("abc");
        run.Click("DebugGoToLevel");
        ASSERT_EQ(capture.Lines().size(), 1u);
        EXPECT_EQ(capture.Lines()[0].text, "Failed to parse the cleaned input: ") << "nothing after it";
    }
    // After a jump play goes on in order from the chosen level: 5, then 6, then the loop to 4.
    field->SetText("Lv 5");
    run.Click("DebugGoToLevel");
    run.RunFor(0.2);
    EXPECT_EQ(run.Scenes().levelIndex, 4);
    EXPECT_EQ(run.Scenes().groupLevelIndex, 1);
    std::vector<int> played;
    for (int i = 0; i < 3; ++i) {
        played.push_back(run.Level());
        ASSERT_TRUE(run.WinLevel());
        run.PressNext();
    }
    EXPECT_EQ(played, (std::vector<int>{5, 6, 4}));
}

TEST(DebugMenu, TheFrameCounterRoundsToTheNearestEvenWholeRate) {
    FPSDebugger counter;
    struct Case {
        float fps;
        const char* shown;
    };
    for (const Case& c : {Case{60.0f, "FPS: 60\nLevel 3"}, Case{59.5f, "FPS: 60\nLevel 3"}, Case{58.5f, "FPS: 58\nLevel 3"}}) {
        counter.frameDeltaTimeArray.fill(1.0f / c.fps);
        EXPECT_EQ(counter.Reading("Level 3"), c.shown) << c.fps;
    }

    FlowRun run(DebugOn);
    run.Play();
    run.RunFor(1.0);  // 50 frames and more at 1/60 s
    EXPECT_EQ(run.app.ActiveScene().FindObject("FPSDebugger")->GetComponent<Text>()->text, "FPS: 60\nLevel 1");
}

}  // namespace
