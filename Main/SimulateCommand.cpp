// `strongbox simulate`: one level, headless, printed as one JSON line (Scenes/Simulate.h).
#include <cstdio>

#include <fmt/format.h>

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
    std::vector<double> frameSteps;  // empty: 1/60 s
};

// "S1,S2,...": the seconds of each frame, the list repeating; each above 0 and at most
// MaxFrameStep, blanks around the numbers allowed.
bool ReadFrameSteps(const std::string& text, std::vector<double>& out, std::string& error) {
    std::vector<double> steps;
    size_t start = 0;
    while (start <= text.size()) {
        size_t stop = text.find(',', start);
        if (stop == std::string::npos) stop = text.size();
        std::string part = text.substr(start, stop - start);
        start = stop + 1;
        const size_t first = part.find_first_not_of(" \t"), last = part.find_last_not_of(" \t");
        part = first == std::string::npos ? std::string() : part.substr(first, last - first + 1);
        double s = 0;
        if (!ReadSeconds(part, MaxFrameStep, false, s)) {
            error = fmt::format("--frame-steps needs seconds above 0 up to {} for each frame, got \"{}\"", MaxFrameStep,
                                part);
            return false;
        }
        steps.push_back(s);
    }
    out = std::move(steps);
    return true;
}

void Declare(OptionList& o, SimulateArgs& a) {
    o.Path("--level", "FILE", "the level file", a.level)
        .Taps("--taps", "the cells tapped, in order", a.taps)
        .Seconds("--tap-gap", "seconds between taps", a.gap, MaxSeconds, false)
        .Seconds("--settle", "seconds the run goes on after the last tap", a.settle, MaxSeconds)
        .Value("--frame-steps", "S1,S2,...", "seconds of each frame, the list repeating (default 1/60)",
               [&a](const std::string& v, std::string& error) { return ReadFrameSteps(v, a.frameSteps, error); })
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
    const SimulateResult result = SimulateLevel(*level, a.taps, a.gap, a.settle, a.frameSteps);
    std::printf("%s\n", result.ToJson().c_str());
    return ExitOk;
}

}  // namespace

Command SimulateCommand() {
    return MakeCommand<SimulateArgs>("simulate", "one level, headless, on the simulated clock; prints a JSON outcome", Declare, Run);
}

}  // namespace Strongbox
