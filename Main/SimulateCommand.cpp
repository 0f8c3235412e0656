// `strongbox simulate`: one level, headless, printed as one JSON line (Scenes/Simulate.h).
#include <cstdio>

#include "Main/CommandList.h"
#include "Scenes/LevelData.h"
#include "Scenes/Simulate.h"

namespace Strongbox {

namespace {

// The longest --tap-gap or --settle: an hour of game time is far beyond any level's moves.
constexpr double MaxSeconds = 3600.0;

struct SimulateArgs {
    std::string level;
    std::vector<GridPosition> taps;
    double gap = DefaultTapGap;
    double settle = DefaultSettle;
};

void Declare(OptionList& o, SimulateArgs& a) {
    o.Path("--level", "FILE", "the level file", a.level)
        .Taps("--taps", "the cells tapped, in order", a.taps)
        .Seconds("--tap-gap", "seconds between taps", a.gap, MaxSeconds, false)
        .Seconds("--settle", "seconds the run goes on after the last tap", a.settle, MaxSeconds)
        .Required("--level")
        .Required("--taps");
}

int Run(SimulateArgs& a) {
    std::string error;
    auto level = LoadLevelFile(a.level, &error);
    if (!level) {
        std::fprintf(stderr, "strongbox simulate: %s\n", error.c_str());
        return ExitUsage;
    }
    const SimulateResult result = SimulateLevel(*level, a.taps, a.gap, a.settle);
    std::printf("%s\n", result.ToJson().c_str());
    return ExitOk;
}

}  // namespace

Command SimulateCommand() {
    return MakeCommand<SimulateArgs>("simulate", "one level, headless, on the simulated clock; prints a JSON outcome", Declare, Run);
}

}  // namespace Strongbox
