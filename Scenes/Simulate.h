#pragma once
// One level played headless on the simulated clock, tap by tap, to its outcome: what
// `strongbox simulate` runs (Main/), and what tools and tests call to replay many tap orders.
//
//   SimulateResult r = SimulateLevel(level, {{6, 16}, {5, 16}}, 2.5, 8.0);
//   if (r.outcome == SimulateResult::Outcome::Won) ...
// It makes its own App, so no other App may exist while it runs. (`::LevelData` is the game's
// level record of Scenes/LevelData.h.)
//
// Each tap goes the player's way: the centre of cell (x, 0, z) is projected through the main
// camera and injected as a tap, which the tap selection casts against the cells. The first tap
// comes 0.5 s after the scene starts, then one every `gap` seconds; the run ends `settle`
// seconds after the last tap.
//
// Frames last 1/60 s, or the seconds listed in `frameSteps`, the list repeating: a device's
// uneven pace ({0.025, 0.033, 0.083}). `afterFrame`, when given, runs after every frame (the
// tests check the rules of play there).
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Scenes/LevelData.h"
#include "Rules/GridPosition.h"

namespace Strongbox {

struct SimulateResult {
    enum class Outcome { Won, Lost, Undecided };
    struct BoardKey {
        int x = 0;
        int z = 0;
        int value = 0;
        bool free = false;  // its cell takes a tap
    };

    Outcome outcome = Outcome::Undecided;
    int accepted = 0;                     // keys taken by taps
    std::vector<std::optional<int>> row;  // value held by each slot in use, in slot order
    int goalsClosed = 0;
    int goalsTotal = 0;
    int reward = 0;
    std::optional<double> resultAt;  // scene time at which the win or lose routine started
    std::vector<BoardKey> board;     // keys still on board cells

    // The one-line JSON report of the command.
    std::string ToJson() const;
};

constexpr double FirstTapAt = 0.5;
constexpr double DefaultTapGap = 2.5;
constexpr double DefaultSettle = 8.0;

// The longest frame a run takes: a window never passes more than a tenth of a second, and a
// frame much longer would only skip what a player sees.
constexpr double MaxFrameStep = 1.0;

SimulateResult SimulateLevel(const ::LevelData& level, const std::vector<GridPosition>& taps,
                             double gap = DefaultTapGap, double settle = DefaultSettle,
                             const std::vector<double>& frameSteps = {},
                             const std::function<void()>& afterFrame = {});

}  // namespace Strongbox
