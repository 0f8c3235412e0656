#include "Tools/LevelGenerator.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <fmt/format.h>

#include "Rules/LevelModel.h"
#include "Tools/LevelRandom.h"
#include "Tools/LevelCurve.h"
#include "Tools/LevelLegibility.h"
#include "Tools/LevelPlayer.h"
#include "Tools/LevelScorer.h"
#include "Rules/LevelSolver.h"

namespace Strongbox {

namespace {

constexpr double DirectStepShare = 0.3;  // share of lower merge steps that are a ready key instead
constexpr int TuningPlayouts = 500;  // a cheaper sample while tuning; candidates are then scored in full
constexpr size_t TuningStateLimit = 200000;
constexpr int BoardColumns = 14;
constexpr int MinWidth = 3;
constexpr double ValueChangeShare = 0.25;
constexpr int TapsPerGoal = 3;
constexpr int MaxChain = 3;  // 27 base keys a goal: more would not fit the solver's 64 keys
constexpr int MaxTries = 100000;
constexpr int MaxSteps = 1000000;

// Empty when `value` lies in [low, high]; else the message naming the option.
std::string Range(const char* option, double value, double low, double high) {
    if (value >= low && value <= high) return "";
    return fmt::format("{} {} is outside {}..{}", option, value, low, high);
}

// The defaults describe a board without a proven win: it counts as lost every time.
struct Scored {
    bool winnable = false;
    double lossRate = 1.0;
};

// The player model's first tries are a sample: a fill keeps this much room above the curve's floor.
constexpr double FirstTryMargin = 0.05;

// A board that does not play as it reads is no candidate, however it scores.
bool Legible(const LevelModel& model) { return LevelLegibility(model).Check().Ok(); }

Scored Rate(const LevelDesign& level) {
    const LevelModel model(level);
    if (!Legible(model)) return {};
    LevelSolver solver(model, TuningStateLimit);
    const auto win = solver.CanWin(model.Start());
    if (!win.value_or(false)) return {};
    const int losses = LevelScorer::RandomLosses(model, TuningPlayouts, LevelScorer::DefaultSeed);
    return {true, double(losses) / TuningPlayouts};
}

// How far a filled board is from its aim: 0 when it meets it exactly.
struct FillFit {
    double miss = 1e9;
    double lossRate = 0.0;
    bool meets = false;
};

FillFit FitOf(const LevelDesign& level, const LevelFillAim& aim, int playouts) {
    constexpr double UnwinnableMiss = 100.0;
    constexpr double ShortfallMiss = 0.25;  // per missing decision, doomed first tap or tap
    const LevelModel model(level);
    FillFit fit;
    if (!Legible(model)) {
        fit.miss = UnwinnableMiss;
        return fit;
    }
    LevelSolver solver(model, TuningStateLimit);
    const LevelAnalysis analysis = solver.Analyse();
    if (!analysis.complete || !analysis.winnable) {
        fit.miss = UnwinnableMiss;
        return fit;
    }
    fit.lossRate = double(LevelScorer::RandomLosses(model, playouts, LevelScorer::DefaultSeed)) / playouts;
    // A board that people lose nearly every first try is no fill, whatever random play makes of it.
    if (LevelPlayer::FirstTryWinRate(model) < LevelCurve::MinFirstTryWin + FirstTryMargin) {
        fit.miss = UnwinnableMiss / 2;
        return fit;
    }
    const int shortfall = std::max(0, aim.minDecisions - analysis.decisions) +
                          std::max(0, aim.minDoomedFirstTaps - analysis.doomedFirstTaps) +
                          std::max(0, aim.minSolutionLength - int(analysis.solution.size()));
    fit.miss = std::abs(fit.lossRate - aim.target) + ShortfallMiss * shortfall;
    fit.meets = shortfall == 0 && std::abs(fit.lossRate - aim.target) <= aim.tolerance;
    return fit;
}

// A sketch's fill value as the key of a cell.
std::optional<int> KeyOf(int value) { return value == NoKey ? std::nullopt : std::optional<int>(value); }

}  // namespace

std::optional<LevelDesign> LevelGenerator::Fill(const LevelSource& sketch, const LevelFillAim& aim, uint64_t seed,
                                                LevelDesign* nearest) {
    assert(sketch.blanks.size() == sketch.fill.size());
    if (!AimProblem(aim).empty()) return std::nullopt;
    LevelDesign base = sketch.level;
    std::vector<size_t> blankCells;
    for (const LevelTap& blank : sketch.blanks)
        for (size_t i = 0; i < base.cells.size(); ++i)
            if (base.cells[i].x == blank.x && base.cells[i].z == blank.z) blankCells.push_back(i);

    LevelRandom random(seed);
    double nearestMiss = 1e9;
    const bool trace = std::getenv("STRONGBOX_TUNE_TRACE") != nullptr;
    for (int attempt = 0; attempt < aim.tries; ++attempt) {
        std::vector<int> keys = sketch.fill;
        for (size_t i = keys.size(); i > 1; --i) std::swap(keys[i - 1], keys[random.Below(i)]);
        LevelDesign level = base;
        for (size_t i = 0; i < blankCells.size(); ++i) level.cells[blankCells[i]].key = KeyOf(keys[i]);
        FillFit fit = FitOf(level, aim, TuningPlayouts);
        for (int step = 0; step < aim.steps && !fit.meets && blankCells.size() > 1; ++step) {
            const size_t a = random.Below(blankCells.size()), b = random.Below(blankCells.size());
            LevelCell& ca = level.cells[blankCells[a]];
            LevelCell& cb = level.cells[blankCells[b]];
            if (ca.key == cb.key) continue;
            std::swap(ca.key, cb.key);
            const FillFit tried = FitOf(level, aim, TuningPlayouts);
            if (tried.miss < fit.miss)
                fit = tried;
            else
                std::swap(ca.key, cb.key);
        }
        // The full sample decides.
        const FillFit full = FitOf(level, aim, LevelScorer::DefaultPlayouts);
        if (trace) std::fprintf(stderr, "  shuffle %d: score %.3f, miss %.3f\n", attempt, full.lossRate, full.miss);
        if (full.meets) return level;
        if (nearest && full.miss < nearestMiss) {
            nearestMiss = full.miss;
            *nearest = level;
        }
    }
    return std::nullopt;
}

void LevelGenerator::KeysFor(int value, int merges, LevelRandom& random, std::vector<int>& keys, bool top) {
    if (merges <= 0 || value <= 0) {
        keys.push_back(std::max(value, 0));
        return;
    }
    // A lock itself is always fed by a merge; further down, some steps are a ready key.
    if (!top && random.Chance(DirectStepShare)) {
        keys.push_back(value);
        return;
    }
    for (int i = 0; i < 3; ++i) KeysFor(value - 1, merges - 1, random, keys, false);
}

std::vector<int> LevelGenerator::NeededKeys(const LevelRecipe& recipe, uint64_t seed) {
    LevelRandom random(seed ^ 0x5EEDull);
    std::vector<int> keys;
    for (int goal : recipe.goals) KeysFor(goal, recipe.chain, random, keys);
    return keys;
}

LevelDesign LevelGenerator::Build(const LevelRecipe& recipe, uint64_t seed) {
    LevelRandom random(seed);
    std::vector<int> keys = NeededKeys(recipe, seed);
    const int lowest = *std::min_element(keys.begin(), keys.end());
    const int highest = *std::max_element(recipe.goals.begin(), recipe.goals.end());
    std::vector<int> needed = keys;
    for (int i = 0; i < recipe.surplus; ++i) keys.push_back(needed[random.Below(needed.size())]);
    for (int i = 0; i < recipe.decoys; ++i) {
        // A decoy's value is one that neither a goal nor the recipe's keys use, when there is one.
        std::vector<int> unused;
        for (int v = std::max(0, lowest - 1); v <= std::min(MaxKeyValue, highest + 1); ++v)
            if (std::find(needed.begin(), needed.end(), v) == needed.end() &&
                std::find(recipe.goals.begin(), recipe.goals.end(), v) == recipe.goals.end())
                unused.push_back(v);
        keys.push_back(unused.empty() ? random.Between(lowest, highest) : unused[random.Below(unused.size())]);
    }

    const int specials = recipe.floor + recipe.empty + recipe.clear + recipe.none;
    const int cellCount = int(keys.size()) + specials;
    const int width = std::max(1, recipe.width);
    const int depth = (cellCount + width - 1) / width;
    const int left = (BoardColumns - width) / 2;

    // Cells from the front row backwards.
    std::vector<LevelCell> cells;
    for (int r = 0; r < depth; ++r)
        for (int c = 0; c < width; ++c) cells.push_back({left + c, FrontRow - r, GridStates::Key, std::nullopt});
    std::vector<GridStates> kinds;
    for (int i = 0; i < recipe.floor; ++i) kinds.push_back(GridStates::Key);
    for (int i = 0; i < recipe.empty; ++i) kinds.push_back(GridStates::Empty);
    for (int i = 0; i < recipe.clear; ++i) kinds.push_back(GridStates::Clear);
    for (int i = 0; i < recipe.none; ++i) kinds.push_back(GridStates::None);
    const int spare = depth * width - cellCount;  // the back row's leftover cells become floor
    std::vector<size_t> order(cells.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    for (size_t i = order.size(); i > 1; --i) std::swap(order[i - 1], order[random.Below(i)]);
    // Spare cells go to the back row; the specials to random places.
    std::vector<bool> used(cells.size(), false);
    for (int i = 0; i < spare; ++i) used[cells.size() - 1 - size_t(i)] = true;
    size_t next = 0;
    for (GridStates kind : kinds) {
        while (used[order[next]]) ++next;
        cells[order[next]].state = kind;
        used[order[next]] = true;
    }
    for (size_t i = keys.size(); i > 1; --i) std::swap(keys[i - 1], keys[random.Below(i)]);
    size_t k = 0;
    for (size_t i = 0; i < cells.size(); ++i)
        if (!used[i]) cells[i].key = keys[k++];

    LevelDesign level;
    level.name = recipe.name;
    level.columns = BoardColumns;
    level.rows = MinRows;
    level.mergeSlots = recipe.slots;
    level.goals = recipe.goals;
    level.cells = cells;
    return level;
}

std::string LevelGenerator::RecipeProblem(const LevelRecipe& recipe) {
    if (recipe.goals.size() < size_t(MinGoals) || recipe.goals.size() > size_t(MaxGoals))
        return fmt::format("--goals needs {} to {} values, got {}", MinGoals, MaxGoals, recipe.goals.size());
    for (int goal : recipe.goals)
        if (goal < 0 || goal > MaxKeyValue) return fmt::format("--goals value {} is outside 0..{}", goal, MaxKeyValue);
    const std::string ranges[] = {
        Range("--slots", recipe.slots, MinMergeSlots, MaxMergeSlots),
        recipe.slotsMax ? Range("--slots-max", recipe.slotsMax, recipe.slots, MaxMergeSlots) : "",
        // The tuner widens a board by one column either side of this.
        Range("--width", recipe.width, 1, BoardColumns - 1),
        Range("--chain", recipe.chain, 0, MaxChain),
        Range("--floor", recipe.floor, 0, BoardColumns * MinRows),
        Range("--empty", recipe.empty, 0, BoardColumns * MinRows),
        Range("--clear", recipe.clear, 0, BoardColumns * MinRows),
        Range("--none", recipe.none, 0, BoardColumns * MinRows),
        Range("--decoys", recipe.decoys, 0, MaxBoardKeys),
        Range("--surplus", recipe.surplus, 0, MaxBoardKeys),
        Range("--target", recipe.target, 0, 1),
        Range("--tolerance", recipe.tolerance, 0, 1),
        Range("--tries", recipe.tries, 1, MaxTries),
        Range("--steps", recipe.steps, 0, MaxSteps),
    };
    for (const std::string& problem : ranges)
        if (!problem.empty()) return problem;
    // Every goal from 3^chain keys at most, plus surplus and decoys: all on one 64-bit set.
    int most = recipe.surplus + recipe.decoys;
    for (size_t g = 0; g < recipe.goals.size(); ++g) {
        int base = 1;
        for (int step = 0; step < recipe.chain; ++step) base *= 3;
        most += base;
    }
    if (most > MaxBoardKeys)
        return fmt::format("--chain {} with {} goals, --surplus {} and --decoys {} may ask for {} keys; the tools handle at most {}",
                           recipe.chain, recipe.goals.size(), recipe.surplus, recipe.decoys, most, MaxBoardKeys);
    // The narrowest board the tuner may try must hold every cell in rows 0..16.
    const int cells = most + recipe.floor + recipe.empty + recipe.clear + recipe.none;
    const int narrowest = std::max(MinWidth, recipe.width - 1);
    if (cells > narrowest * MinRows)
        return fmt::format("{} cells do not fit a board {} columns wide and {} rows deep: widen --width or use fewer "
                           "--floor/--empty/--clear/--none cells",
                           cells, narrowest, MinRows);
    return "";
}

std::string LevelGenerator::AimProblem(const LevelFillAim& aim) {
    const std::string ranges[] = {
        Range("--target", aim.target, 0, 1),
        Range("--tolerance", aim.tolerance, 0, 1),
        Range("--decisions", aim.minDecisions, 0, MaxBoardKeys),
        Range("--doomed", aim.minDoomedFirstTaps, 0, MaxBoardKeys),
        Range("--taps", aim.minSolutionLength, 0, MaxBoardKeys),
        Range("--tries", aim.tries, 1, MaxTries),
        Range("--steps", aim.steps, 0, MaxSteps),
    };
    for (const std::string& problem : ranges)
        if (!problem.empty()) return problem;
    return "";
}

std::optional<LevelDesign> LevelGenerator::Generate(const LevelRecipe& recipe, uint64_t seed) {
    if (!RecipeProblem(recipe).empty()) return std::nullopt;
    LevelRandom seeds(seed);
    std::optional<LevelCandidate> best;
    auto distance = [&](double loss) { return std::abs(loss - recipe.target); };
    const bool trace = std::getenv("STRONGBOX_TUNE_TRACE") != nullptr;
    for (int attempt = 0; attempt < recipe.tries; ++attempt) {
        LevelRandom knobs(seeds.Next());
        LevelRecipe variant = recipe;
        variant.decoys = knobs.Between(0, recipe.decoys);
        variant.surplus = knobs.Between(0, recipe.surplus);
        variant.width = std::clamp(recipe.width + knobs.Between(-1, 1), MinWidth, BoardColumns);
        variant.slots = knobs.Between(recipe.slots, std::max(recipe.slots, recipe.slotsMax));
        LevelDesign level = Build(variant, seeds.Next());
        // A recipe with more keys than the board holds (a long --chain) builds rows off the
        // board, which the solver cannot take: such a candidate is no board at all.
        if (!level.Problems().empty()) continue;
        const int lowestValue = std::max(0, *std::min_element(recipe.goals.begin(), recipe.goals.end()) - recipe.chain - 1);
        const int highestValue = *std::max_element(recipe.goals.begin(), recipe.goals.end());
        Scored score = Rate(level);
        LevelRandom moves(seeds.Next());
        for (int step = 0; step < recipe.steps && distance(score.lossRate) > recipe.tolerance / 2; ++step) {
            // Swap two cells' contents (kind and key), or give one key another value; keep the
            // change if the level stays winnable and its score comes closer to the target.
            LevelDesign trial = level;
            const size_t a = moves.Below(trial.cells.size()), b = moves.Below(trial.cells.size());
            if (moves.Chance(ValueChangeShare)) {
                // Never a goal's own value: a goal is to be reached by merging.
                const int value = moves.Between(lowestValue, highestValue);
                if (!trial.cells[a].key || std::count(recipe.goals.begin(), recipe.goals.end(), value)) continue;
                trial.cells[a].key = value;
            } else {
                if (a == b) continue;
                std::swap(trial.cells[a].state, trial.cells[b].state);
                std::swap(trial.cells[a].key, trial.cells[b].key);
            }
            const Scored tried = Rate(trial);
            if (tried.winnable && (!score.winnable || distance(tried.lossRate) < distance(score.lossRate))) {
                level = std::move(trial);
                score = tried;
            }
        }
        if (trace) std::fprintf(stderr, "  attempt %d: %s, score %.3f\n", attempt, score.winnable ? "winnable" : "not winnable", score.lossRate);
        if (!score.winnable || distance(score.lossRate) > 2 * recipe.tolerance) continue;
        const LevelScore full = LevelScorer::Score(level);
        if (trace) std::fprintf(stderr, "    decisions %d\n", full.difficulty.decisions);
        if (recipe.needsDecision && full.difficulty.decisions == 0) continue;
        // Every goal is fed by a merge: at least three taps a goal.
        if (full.difficulty.solutionLength < TapsPerGoal * int(recipe.goals.size())) continue;
        if (distance(full.difficulty.lossRate) > recipe.tolerance) continue;
        if (!best || distance(full.difficulty.lossRate) < distance(best->lossRate)) best = LevelCandidate{level, full.difficulty.lossRate};
        if (best && distance(best->lossRate) <= recipe.tolerance / 3) break;
    }
    if (!best) return std::nullopt;
    return best->level;
}

}  // namespace Strongbox
