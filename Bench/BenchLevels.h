#pragma once
// Levels and running level scenes for the benchmarks.
//
//   LevelData board = Bench::FullBoard();           // 14 x 17 cells, 154 keys
//   Strongbox::LevelDesign big = Bench::LargestShippedDesign();   // the most keys of the campaign
//   Bench::LevelApp run(board);                     // an App with the level scene built
//   run.Settle();                                   // start-up routines and tweens are over
//   for (auto _ : state) run.Frame();
#include <memory>
#include <string>
#include <vector>

#include "Engine/Scene/App.h"
#include "Rules/GridPosition.h"
#include "Scenes/LevelData.h"
#include "Tools/LevelDesign.h"

namespace Bench {

constexpr double Step = 1.0 / 60.0;

// The biggest board a level file of the usual width holds: 14 columns, rows 0..10 full of keys
// (one value per row, so three taps along row 10 merge), rows 11..16 open floor with two walls.
LevelData FullBoard();
// Six taps along the front row of keys of FullBoard: two merges.
std::vector<GridPosition> FullBoardTaps();
// A shipped level (Assets/Levels/level_NNN.json); aborts when it does not load.
LevelData ShippedLevel(int number);
std::string ShippedLevelPath(int number);
std::string ReadFile(const std::string& path);
// Every shipped level as the level tools read it, in order; aborts when one does not load.
std::vector<Strongbox::LevelDesign> ShippedDesigns();
// The shipped level with the most keys (the last of them on a tie), and its number.
Strongbox::LevelDesign LargestShippedDesign(int* number = nullptr);

// An App that plays one level scene on the fixed step.
class LevelApp {
public:
    enum class Kind { Board, Playable };  // LevelScene alone, or with the coins and the screens
    explicit LevelApp(const LevelData& level, Kind kind = Kind::Board);

    Engine::App& App() { return *app_; }
    void Frame() { app_->Frame(Step); }
    // Runs the scene past its start-up (cells registering, keys rising, the input lock).
    void Settle(double seconds = 3.0);

private:
    std::unique_ptr<Engine::App> app_;
};

}  // namespace Bench
