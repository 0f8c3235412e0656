/*
 * Adds a scene that plays the day's puzzle, and the button that leads into or out of it. When the
 * scene loads, `Build` asks `maker` for the level of `DailyPuzzle::today`, copies its solution and
 * tap gap into a new `DailyPuzzle` and lets `PlayableLevel` build the rest. `maker` must be set
 * before `Register` runs, or no scene is added.
 */
#include "Scenes/DailyScene.h"

#include "Engine/Log/Log.h"
#include "Engine/Scene/SceneObject.h"
#include "Scenes/InterfaceKit.h"
#include "Scenes/PlayableLevel.h"
#include "Scripts/Flow/DailyButton.h"
#include "Scripts/Flow/DailyPuzzle.h"
#include "Scripts/Flow/ScenesManager.h"

namespace DailyScene {

Maker maker;

namespace {

using namespace Strongbox::Ui;

constexpr float ButtonSize = 132.0f;
constexpr Engine::Vec2 ButtonPosition{44.0f, -230.0f};  // under the settings gear

void Build(Engine::Scene& scene) {
    const int64_t day = DailyPuzzle::today;
    // An unset maker, a day of 0 or less and a maker that finds no level all end in the fallback
    // below, before any object is created.
    std::optional<LevelData> level = maker && day > 0 ? maker(day) : std::nullopt;
    if (!level) {
        // Nothing to play today: back to the main levels, where the player was.
        Engine::Log::Warning("daily puzzle: no level for day {}", day);
        if (ScenesManager::Instance) ScenesManager::Instance->LoadScene();
        return;
    }
    // Before the level's managers start, so that they report to the daily puzzle.
    DailyPuzzle* daily = Engine::SceneObject::Create("DailyPuzzle")->AddComponent<DailyPuzzle>();
    daily->day = day;
    daily->solution = level->solution;
    daily->tapGap = level->tapGap;
    DailyPuzzle::Instance = daily;
    PlayableLevel::Build(scene, *level);
}

}  // namespace

void Register(Engine::App& app, const std::function<Engine::SceneBuilder(Engine::SceneBuilder)>& wrap) {
    if (maker) app.AddScene(DailyPuzzle::SceneName, wrap ? wrap(Build) : Engine::SceneBuilder(Build));
}

// Both buttons take the same spot and size (about 211 x 106), so the early return ensures at most
// one is made, with "Back" taking precedence.
void AddButton(Engine::Transform& overlay) {
    const Engine::Vec2 size{ButtonSize * 1.6f, ButtonSize * 0.8f};
    if (DailyBackButton::Offered()) {
        Engine::Button* back = MakeButton(overlay, "DailyBackButton", "Back", UiColor::Orange, UiColor::OrangeShadow,
                                          TopLeft, size, ButtonPosition, 46.0f);
        back->GetSceneObject().AddComponent<DailyBackButton>();
        return;
    }
    if (!DailyButton::Offered()) return;
    Engine::Button* button =
        MakeButton(overlay, "DailyButton", "Daily", UiColor::Orange, UiColor::OrangeShadow, TopLeft, size, ButtonPosition, 46.0f);
    button->GetSceneObject().AddComponent<DailyButton>();
}

}  // namespace DailyScene
