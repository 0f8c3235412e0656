#pragma once
// The daily puzzle's scene and its button on the level overlay.
//
//   DailyScene::maker = [](int64_t day) { return MakeDailyLevel(day); };   // Main sets it
//   DailyScene::Register(app);            // the "Daily" scene, when a maker is set
//   DailyScene::AddButton(overlay);       // in the overlay's builder: "Daily", or "Back" inside it
//
// The scene asks the maker for the level of DailyPuzzle::today when it loads, so the puzzle is
// made on the device from the date; a date without a level leaves the main levels as they are.
#include <cstdint>
#include <functional>
#include <optional>

#include "Engine/Scene/App.h"
#include "Scenes/LevelData.h"

namespace Engine { class Transform; }

namespace DailyScene {

// Makes the level of a day (days since 1970-01-01), proven winnable; nullopt when it cannot.
using Maker = std::function<std::optional<LevelData>(int64_t day)>;
extern Maker maker;

// `wrap`, when given, wraps the scene's builder (the game's scene list adds what a first scene makes).
void Register(Engine::App& app, const std::function<Engine::SceneBuilder(Engine::SceneBuilder)>& wrap = {});
void AddButton(Engine::Transform& overlay);

}  // namespace DailyScene
