/*
 * Holds the stage table and measures a run of levels against it. A level goes through in order:
 * Dress writes its stage, tip and name from the table, PointOf boils the level and its measured
 * figures down to one point, and Check walks the points from level 1 up and reports broken rules
 * as text. Dress and Check both find the stage through StageOf, so an edit to the table changes
 * what is written and what is demanded together; levels dressed with an old stage name or tip then
 * fail. The table is the only shared state, built on first use and constant after that.
 */
#include "Tools/LevelCurve.h"

#include <fmt/format.h>

#include <algorithm>

namespace Strongbox {

namespace {

// The whole set: the tutorial and 49 bundles after it.
constexpr int ShippedLevels = 150;
constexpr int LoopStart = 4;  // the first bundle after the tutorial's: the finished game loops there

}  // namespace

// The level ranges must follow on from one another without a gap, and the last must end at
// ShippedLevels: StageOf returns null for a level in no range, and Check reports it. The first
// seven stages give no aim, so the StageAim defaults hold and only the MaxBoardKeys ceilings on
// keys and taps can fail. The bands drop from 0.50..0.69 to 0.05..0.35 at level 40 because ScoreOf
// changes its measure there, so scores on either side of that level don't compare directly.
const std::vector<LevelStage>& LevelCurve::Stages() {
    static const std::vector<LevelStage> stages = {
        {"First taps", 1, 3, 0.00, 0.30, "the tap (tutorial), merges that feed goals, two goals",
         "Tap a key: it walks to the row. Three of one value merge into the next."},
        {"Opening the floor", 4, 9, 0.10, 0.34, "passive keys freed by opening floor",
         "A key with a key in front of it waits: clear the way and it can walk."},
        {"Walls", 10, 15, 0.17, 0.41, "keys walled in by Empty, Clear and None cells",
         "Dark walls keep the keys behind them waiting; glass and gaps do not."},
        {"Three locks", 16, 21, 0.24, 0.48, "three goals", "Three locks now: each takes one key of its value."},
        {"Chains", 22, 27, 0.31, 0.55, "goal values that need chains of merges",
         "A lock's key can come from a merge, and that merge from another."},
        {"Decoys", 28, 33, 0.38, 0.62, "decoy keys, of values above every goal",
         "Not every key is needed: keys above every lock only fill the row."},
        {"Four slots", 34, 39, 0.50, 0.69, "a row of four merge slots", "The row is shorter: four slots. Merge before it fills."},
        {"Four locks", 40, 51, 0.05, 0.35, "four goals on the first large boards, 18 to 22 keys",
         "Four locks on a bigger board: plan which keys each lock needs.",
         {.minKeys = 18, .maxKeys = 22, .minTaps = 12, .maxTaps = 35, .minDecisions = 2}},
        {"Twin locks", 52, 63, 0.08, 0.40, "several locks of one value",
         "Two locks can ask for the same value: the first open one takes it.",
         {.minKeys = 20, .maxKeys = 24, .minTaps = 12, .maxTaps = 35, .minDecisions = 2}},
        {"Long chains", 64, 78, 0.12, 0.45, "a lock two merges above its keys",
         "Some locks need a key two merges up: nine small keys make it.",
         {.minKeys = 22, .maxKeys = 26, .minTaps = 14, .maxTaps = 35, .minDecisions = 3}},
        {"Wide vault", 79, 93, 0.15, 0.50, "boards the width of the screen, 25 to 32 keys",
         "The vault fills the screen: open the floor from the front to reach the back.",
         {.minKeys = 25, .maxKeys = 32, .minTaps = 15, .maxTaps = 35, .minDecisions = 3}},
        {"Late keys", 94, 108, 0.20, 0.55, "a wall across the board: keys that open only late",
         "A dark wall crosses the vault: the keys behind it open only through its gap.",
         {.minKeys = 28, .maxKeys = 36, .minTaps = 15, .maxTaps = 35, .minDecisions = 5, .maxGreedyWinRate = 0.5}},
        {"Glass and gaps", 109, 123, 0.25, 0.60, "Clear and None cells parting the floor into islands",
         "Glass and gaps split the floor into islands; each opens on its own.",
         {.minKeys = 30, .maxKeys = 38, .minTaps = 15, .maxTaps = 35, .minDecisions = 5, .maxGreedyWinRate = 0.25}},
        {"Short row", 124, 138, 0.26, 0.64, "four merge slots on a large board",
         "Four slots on a big board: tap into the row only what will merge.",
         {.minKeys = 32, .maxKeys = 40, .minTaps = 15, .maxTaps = 35, .minDecisions = 5, .maxGreedyWinRate = 0.25}},
        {"Strongroom", 139, 150, 0.30, 0.65, "everything together on boards of 10 x 8, up to 45 keys",
         "Everything together, in the biggest vaults. Take your time.",
         {.minKeys = 35, .maxKeys = 45, .minTaps = 15, .maxTaps = 35, .minDecisions = 5, .maxGreedyWinRate = 0.25}},
    };
    // The table is a function static, so the pointers StageOf hands out stay valid until the
    // program ends.
    return stages;
}

// Small boards return the recorded loss rate as it is; large ones round to four decimals, so 3
// wins in 7 first tries give 0.5714. A large board whose player model was never run scores 0,
// which lies under the lowest band of the large stages (0.05), so Check reports it.
double LevelCurve::ScoreOf(int level, const LevelDifficulty& difficulty) {
    return level < FirstBotGradedLevel ? difficulty.lossRate : std::round(10000.0 * difficulty.FirstTryLoss()) / 10000.0;
}

// The score comes from `measured`, not from the difficulty stored in the level, so fresh figures
// can be checked before they are recorded. Stage and tip are copied from the level, so Dress must
// have run before the point can pass CheckBoard.
LevelCurvePoint LevelCurve::PointOf(int number, const LevelDesign& level, const LevelDifficulty& measured) {
    LevelCurvePoint p{number, ScoreOf(number, measured), level.tutorial.has_value()};
    p.board = true;
    p.stage = level.stage, p.tip = level.tip;
    p.keys = level.KeyCount();
    // Width and depth are the span between the outermost cells, with gaps counted: x from 3 to 9
    // gives 7 columns. A level without cells keeps 0 for both, as minmax_element would return end
    // iterators that must not be dereferenced.
    if (!level.cells.empty()) {
        auto [left, right] = std::minmax_element(level.cells.begin(), level.cells.end(), [](auto& a, auto& b) { return a.x < b.x; });
        auto [back, front] = std::minmax_element(level.cells.begin(), level.cells.end(), [](auto& a, auto& b) { return a.z < b.z; });
        p.columns = right->x - left->x + 1, p.depth = front->z - back->z + 1;
    }
    p.difficulty = measured;
    return p;
}

namespace {

// What a board breaks of its stage's aim, its tip and the largest board.
void CheckBoard(const LevelCurvePoint& p, const LevelStage& stage, std::vector<std::string>& faults) {
    // Prefixes the level number, so each message can be read without its neighbours.
    auto fault = [&](std::string text) { faults.push_back(fmt::format("level {}: {}", p.level, text)); };
    const StageAim& aim = stage.aim;
    const LevelDifficulty& d = p.difficulty;
    if (p.stage != stage.name) fault(fmt::format("names stage \"{}\", not \"{}\"", p.stage, stage.name));
    // Compares two truths: the stage's first level must carry the stage's tip, and its other
    // levels must not.
    if ((p.level == stage.firstLevel) != (p.tip == stage.tip))
        fault(p.level == stage.firstLevel ? fmt::format("opens stage \"{}\" without its tip", stage.name)
                                          : std::string("repeats a tip: only a stage's first level teaches"));
    if (p.columns > LevelCurve::MaxBoardColumns || p.depth > LevelCurve::MaxBoardDepth)
        fault(fmt::format("a board of {} x {} cells; the screen holds {} x {}", p.columns, p.depth, LevelCurve::MaxBoardColumns,
                          LevelCurve::MaxBoardDepth));
    // Both ends of the key and tap ranges are allowed: with 18..22, 18 and 22 pass and 17 and 23
    // fail.
    if (p.keys < aim.minKeys || p.keys > aim.maxKeys) fault(fmt::format("{} keys, not {}..{}", p.keys, aim.minKeys, aim.maxKeys));
    if (d.solutionLength < aim.minTaps || d.solutionLength > aim.maxTaps)
        fault(fmt::format("a solution of {} taps, not {}..{}", d.solutionLength, aim.minTaps, aim.maxTaps));
    if (d.decisions < aim.minDecisions) fault(fmt::format("{} decisions, fewer than {}", d.decisions, aim.minDecisions));
    // Without bot games there is no rate to judge, and the test also keeps the division from a
    // zero divisor. Exactly the limit passes: at 0.25, 25 wins in 100 games are accepted and 26
    // are not.
    if (d.botRuns > 0 && double(d.greedyWins) / d.botRuns > aim.maxGreedyWinRate)
        fault(fmt::format("the greedy bot wins {} of {} games, more than {:.0f} %", d.greedyWins, d.botRuns, 100 * aim.maxGreedyWinRate));
}

}  // namespace

// Stage and tip are overwritten each time, so a level moved to another number loses its old tip; a
// name already present stays. Level 97 without a name becomes "Late keys 4", from 97 - 94 + 1. A
// number outside the table leaves the level untouched.
void LevelCurve::Dress(LevelDesign& level, int number) {
    const LevelStage* stage = StageOf(number);
    if (!stage) return;
    level.stage = stage->name;
    level.tip = number == stage->firstLevel ? stage->tip : "";
    if (level.name.empty()) level.name = fmt::format("{} {}", stage->name, number - stage->firstLevel + 1);
}

// Both ends of a range belong to the stage. Returns null for a number such as 0 or 151, so callers
// must test the pointer.
const LevelStage* LevelCurve::StageOf(int level) {
    for (const LevelStage& stage : Stages())
        if (level >= stage.firstLevel && level <= stage.lastLevel) return &stage;
    return nullptr;
}

int LevelCurve::LevelCount() { return ShippedLevels; }

// Six levels give "1,2_3,4_5_6": level 2 takes a comma to part it from the tutorial, and after
// that a comma comes wherever (level - 1) % 3 is 0. A count of 0 gives an empty text.
std::string LevelCurve::LevelsText(int levelCount) {
    std::string text;
    for (int level = 1; level <= levelCount; ++level) {
        // The tutorial stands alone, so no relaunch replays it; the bundles of three keep their places.
        if (level > 1) text += level == 2 || (level - 1) % BundleSize == 0 ? "," : "_";
        text += std::to_string(level);
    }
    return text;
}

// Level 4 opens an entry of LevelsText, since (4 - 1) % 3 is 0; a change to LoopStart must land on
// such a level too.
int LevelCurve::LoopStartLevel() { return LoopStart; }

// One pass gathers the faults of each level instead of stopping at the first. The peak rule looks
// back over the whole stage: at level 51 it compares levels 40 to 50 with it, and a tie is
// allowed.
std::vector<std::string> LevelCurve::Check(const std::vector<LevelCurvePoint>& points) {
    std::vector<std::string> faults;
    for (size_t i = 0; i < points.size(); ++i) {
        const LevelCurvePoint& p = points[i];
        // The rules below read points[i - 1] as the level before, so one misplaced level would
        // make the later comparisons meaningless; the check ends here.
        if (p.level != int(i) + 1) {
            faults.push_back(fmt::format("level {} stands at place {} of the curve", p.level, i + 1));
            return faults;
        }
        const LevelStage* stage = StageOf(p.level);
        if (!stage) {
            faults.push_back(fmt::format("level {} belongs to no stage", p.level));
            continue;
        }
        if (p.score < stage->minLoss || p.score > stage->maxLoss)
            faults.push_back(fmt::format("level {}: difficulty {:.3f} leaves the band {:.2f}..{:.2f} of stage \"{}\"", p.level,
                                         p.score, stage->minLoss, stage->maxLoss, stage->name));
        // This bites on levels 2 and 3, whose stage band starts at 0.00; the later small stages
        // start at 0.10 or more. Level 1 is exempt, as a tutorial need not hold a decision.
        if (p.level > 1 && p.level < FirstBotGradedLevel && p.score < MinDecisionLoss)
            faults.push_back(fmt::format("level {}: difficulty {:.3f}: nearly every tap order wins, no decision", p.level, p.score));
        if (p.board) CheckBoard(p, *stage, faults);
        // Applies to small boards as well once the player model has run on them; without its games
        // there is no win rate to test. Levels 1 to 3 must reach 0.90, the others 0.25.
        if (const LevelDifficulty& d = p.difficulty; d.playerGames > 0) {
            const double win = 1.0 - d.FirstTryLoss();
            const double least = p.level <= Stages().front().lastLevel ? FirstStageFirstTryWin : MinFirstTryWin;
            if (win < least)
                faults.push_back(fmt::format("level {}: a first try wins {:.0f} % of the time, under {:.0f} %", p.level, 100 * win, 100 * least));
        }
        // The large stages peak at their last level: it is the hardest of the stage.
        if (p.level >= FirstBotGradedLevel && p.level == stage->lastLevel && i + 1 >= size_t(stage->lastLevel - stage->firstLevel + 1))
            for (size_t j = i + 1 - size_t(stage->lastLevel - stage->firstLevel + 1); j < i; ++j)
                if (points[j].score > p.score)
                    faults.push_back(fmt::format("level {}: the last of stage \"{}\" at {:.3f} is not its hardest (level {} has {:.3f})",
                                                 p.level, stage->name, p.score, points[j].level, points[j].score));
        // Fails both ways: a tutorial on a later level, and level 1 without one.
        if (p.hasTutorial != (p.level == 1))
            faults.push_back(fmt::format("level {}: {}", p.level, p.hasTutorial ? "only level 1 has a tutorial" : "level 1 needs its tutorial"));

        // Place 0 opens a bundle (levels 1, 4, 7), so level 2 is still compared with level 1
        // though LevelsText parts them. Equal scores pass inside a bundle but not across its edge:
        // after 0.20, 0.24, 0.30 the next level must score below 0.30.
        const int place = (p.level - 1) % BundleSize;
        if (place > 0 && p.score < points[i - 1].score)
            faults.push_back(fmt::format("level {}: difficulty {:.3f} falls inside its bundle (level {} has {:.3f})", p.level, p.score,
                                         p.level - 1, points[i - 1].score));
        // The saw tooth: a new bundle opens easier than the last one closed.
        if (place == 0 && i > 0 && p.score >= points[i - 1].score)
            faults.push_back(fmt::format("level {}: a new bundle opens at {:.3f}, not below level {} ({:.3f})", p.level, p.score,
                                         p.level - 1, points[i - 1].score));
    }
    return faults;
}

}  // namespace Strongbox
