#pragma once
// The game's flow on the simulated clock, for the flow and interface tests: the long-lived
// managers made from remote values (as the start-up scenes make them), and a scene list whose
// level scenes are small text boards built the way the game builds a level.
//
//   FlowRun run(R"({"levels": "1_2_3", "is_level_bundle_system_on": true})");
//   run.Play();          // the level of the saved position is loaded and started
//   run.WinLevel();      // three taps; returns once the win screen is up
//   run.PressNext();     // the next-level button; returns once the next level has started
//
// Every level is WinnableLevel() unless the constructor is given others. The run holds its own
// ServicesContext (every service fresh, and gone with the run) unless `keepStore` is set: then
// the test holds the context, seeds the store before the run and reads it after the run quits.
#include <optional>
#include <string>
#include <vector>

#include "Engine/Scene/App.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Services/Analytics.h"
#include "Engine/Services/RemoteConfig.h"
#include "Engine/Services/ServicesContext.h"
#include "Engine/Store/Store.h"
#include "Engine/UI/Controls.h"
#include "Scenes/PlayableLevel.h"
#include "Scenes/StartupScenes.h"
#include "Scripts/Flow/LevelManager.h"
#include "Scripts/Flow/ScenesManager.h"
#include "Scripts/Flow/ScoreManager.h"
#include "Scripts/UI/UIManager.h"
#include "Tests/Support/LevelRun.h"

namespace FlowTests {

using namespace Engine;

// Three keys of value 0 on the front row and one lock asking for 1: three taps merge them into
// the key that opens it. Worth 1 coin.
inline LevelData WinnableLevel() { return TestLevels::TextLevel({".....000......"}, 3, {1}); }
inline const std::vector<GridPosition> WinningTaps = {{5, 16}, {6, 16}, {7, 16}};
// Two slots and two different keys: the second tap fills the row with nothing to merge.
inline LevelData LosingLevel() { return TestLevels::TextLevel({"......01......"}, 2, {5}); }
inline const std::vector<GridPosition> LosingTaps = {{6, 16}, {7, 16}};

class FlowRun {
public:
    static constexpr double Step = 1.0 / 60.0;
    static constexpr double TapGap = 2.5;
    static constexpr double ResultTimeout = 15.0;

    explicit FlowRun(const std::string& remoteJson, std::vector<LevelData> levels = {}, bool keepStore = false) {
        if (!keepStore) services_.emplace();
        Analytics::ClearReports();
        RemoteConfig::LoadFromText(remoteJson);
        if (levels.empty()) levels.assign(6, WinnableLevel());
        app.AddScene("Start", [](Scene&) { StartupScenes::BuildPersistentManagers(); });
        app.AddScene("GameScene", [](Scene&) {});
        for (size_t i = 0; i < levels.size(); ++i)
            app.AddScene("Level " + std::to_string(i + 1),
                         [level = levels[i]](Scene& scene) { PlayableLevel::Build(scene, level); });
        app.LoadScene(0);
        app.Frame(Step);  // the managers are made and the saved position restored
    }
    ~FlowRun() { RemoteConfig::Clear(); }

private:
    std::optional<ServicesContext> services_;  // made before the app and gone after it

public:
    App app;

    double Now() { return app.SceneTime(); }
    void RunFor(double seconds) {
        const double end = Now() + seconds;
        while (Now() + 1e-6 < end) app.Frame(Step);
    }
    // The level scene of the current position, started.
    void Play() {
        ScenesManager::Instance->LoadScene();
        app.Frame(Step);
    }
    int Level() { return app.ActiveScene().BuildIndex() - 1; }

    void Tap(GridPosition cell) {
        const Vec3 p = Camera::Main()->WorldToScreenPoint({float(cell.x), 0.0f, float(cell.z)});
        Input::InjectTap({p.x, p.y});
        app.Frame(Step);
    }
    void TapAll(const std::vector<GridPosition>& taps) {
        RunFor(0.5 - Now());
        for (size_t i = 0; i < taps.size(); ++i) {
            if (i > 0) RunFor(TapGap);
            Tap(taps[i]);
        }
    }
    // Steps until `screen` shows; false after the timeout.
    bool RunUntilShown(const Ref<SceneObject>& screen) {
        for (double waited = 0; waited < ResultTimeout; waited += Step) {
            if (screen && screen->ActiveInHierarchy()) return true;
            app.Frame(Step);
        }
        return false;
    }
    bool WinLevel() {
        TapAll(WinningTaps);
        return RunUntilShown(UI().winParent);
    }
    bool LoseLevel() {
        TapAll(LosingTaps);
        return RunUntilShown(UI().loseParent);
    }

    // A control of the scene by its object's name (inactive ones included).
    template <class T = Button>
    T* Control(const std::string& name) {
        SceneObject* o = app.ActiveScene().FindObject(name);
        return o ? o->GetComponent<T>() : nullptr;
    }
    void Click(const std::string& name) {
        Button* button = Control(name);
        ASSERT_NE(button, nullptr) << name;
        button->Click();
    }
    // The next-level button, and the 2 s until the next level has loaded and started.
    void PressNext() {
        Click("NextButton");
        RunFor(2.0);
        app.Frame(Step);
    }

    UIManager& UI() { return *UIManager::Instance; }
    LevelStatus& Status() { return *LevelStatus::Instance; }
    LevelManager& Levels() { return *LevelManager::Instance; }
    ScenesManager& Scenes() { return *ScenesManager::Instance; }
    ScoreManager& Score() { return *ScoreManager::Instance; }

    static std::vector<std::string> Events() {
        std::vector<std::string> out;
        for (const auto& r : Analytics::Reports()) out.push_back(r.event + " " + std::to_string(r.level));
        return out;
    }
    static std::string Param(const Analytics::Report& report, const std::string& name) {
        for (const auto& [key, value] : report.params)
            if (key == name) return std::holds_alternative<int>(value) ? std::to_string(std::get<int>(value))
                                                                       : std::get<std::string>(value);
        return "(none)";
    }
};

inline constexpr const char* Bundles = R"({"levels": "1_2_3,4_5,6", "levelLoopStartLevel": 4,
                                           "is_level_bundle_system_on": true})";
inline constexpr const char* NoBundles = R"({"levels": "1_2_3,4_5,6", "levelLoopStartLevel": 0,
                                             "is_level_bundle_system_on": false})";

}  // namespace FlowTests
