#include "Tools/LevelCampaign.h"

#include <fmt/format.h>

#include <algorithm>
#include <numeric>

#include "Rules/LevelModel.h"
#include "Tools/LevelCurve.h"
#include "Tools/LevelGenerator.h"
#include "Tools/LevelLegibility.h"
#include "Tools/LevelRandom.h"

namespace Strongbox {

namespace {

constexpr uint64_t LevelSeedBase = 0x5742'0000ull;
constexpr uint64_t DailySeedBase = 0xDA11'0000'0000ull;
constexpr double DailyMinGrade = 0.25;
constexpr double DailyMaxGrade = 0.90;

// Where a level stands inside its stage, 0 at its first level and 1 at its last.
double Progress(int level, int first, int last) { return last > first ? double(level - first) / (last - first) : 0.0; }

int Lerp(int a, int b, double t) { return a + int((b - a) * t + 0.5); }

// Goal values for `count` locks between `low` and `high`, distinct unless `twins`.
std::vector<int> GoalValues(int count, int low, int high, bool twins, LevelRandom& random) {
    std::vector<int> values;
    for (int v = low; v <= high; ++v) values.push_back(v);
    for (size_t i = values.size(); i > 1; --i) std::swap(values[i - 1], values[random.Below(i)]);
    values.resize(std::min<size_t>(values.size(), size_t(count)));
    if (twins && values.size() >= 2) values[1] = values[0];
    std::sort(values.begin(), values.end());
    return values;
}

}  // namespace

CampaignRecipe LevelCampaign::RecipeOf(int level, uint64_t seed) {
    LevelRandom random(seed);
    CampaignRecipe r;
    // The stage's aim (LevelCurve::Stages): its keys, taps, decisions and the greedy bot's most
    // wins; its band of grades climbs from stage to stage.
    const LevelStage* stage = LevelCurve::StageOf(level);
    const StageAim aim = stage ? stage->aim : StageAim{};
    auto keys = [&](double t) { return Lerp(aim.minKeys, aim.maxKeys, t); };
    auto chains = [&](int longOnes) {
        r.chains.assign(r.goals.size(), 1);
        for (int i = 0; i < longOnes && i < int(r.chains.size()); ++i) r.chains[r.chains.size() - 1 - size_t(i)] = 2;
    };
    if (level < 52) {  // Four locks: four goals on the first large boards
        const double t = Progress(level, 40, 51);
        r.columns = Lerp(6, 7, t), r.rows = Lerp(4, 5, t), r.keys = keys(t);
        r.goals = GoalValues(4, 2, 6, false, random);
        chains(0);
        r.empty = random.Between(1, 3);
    } else if (level < 64) {  // Twin locks: two locks of one value
        const double t = Progress(level, 52, 63);
        r.columns = Lerp(7, 8, t), r.rows = 5, r.keys = keys(t);
        r.goals = GoalValues(random.Between(3, 4), 2, 6, true, random);
        chains(0);
        r.empty = random.Between(1, 3), r.clear = random.Between(0, 2);
    } else if (level < 79) {  // Long chains: a lock two merges up
        const double t = Progress(level, 64, 78);
        r.columns = 8, r.rows = Lerp(5, 6, t), r.keys = keys(t);
        r.goals = GoalValues(3, 3, 6, false, random);
        chains(1);
        r.empty = random.Between(1, 3), r.none = random.Between(0, 2);
    } else if (level < 94) {  // Wide vault: the full width of the screen
        const double t = Progress(level, 79, 93);
        r.columns = Lerp(9, 10, t), r.rows = 6, r.keys = keys(t);
        r.goals = GoalValues(random.Between(3, 4), 2, 6, random.Chance(0.3), random);
        chains(1);
        r.empty = random.Between(2, 4), r.clear = random.Between(0, 2), r.decoys = random.Between(0, 2);
    } else if (level < 109) {  // Late keys: a wall across the board
        const double t = Progress(level, 94, 108);
        r.columns = 10, r.rows = Lerp(6, 7, t), r.keys = keys(t);
        r.goals = GoalValues(random.Between(3, 4), 2, 6, random.Chance(0.3), random);
        chains(1);
        r.wallRow = true, r.empty = random.Between(0, 2), r.decoys = random.Between(1, 3);
    } else if (level < 124) {  // Glass and gaps: islands
        const double t = Progress(level, 109, 123);
        r.columns = 10, r.rows = 7, r.keys = keys(t);
        r.goals = GoalValues(4, 2, 6, random.Chance(0.3), random);
        chains(random.Between(1, 2));
        r.clear = random.Between(3, 6), r.none = random.Between(3, 6), r.empty = random.Between(1, 3);
        r.decoys = random.Between(1, 3);
    } else if (level < 139) {  // Short row: four slots on a large board
        const double t = Progress(level, 124, 138);
        r.columns = 10, r.rows = Lerp(7, 8, t), r.keys = keys(t);
        r.goals = GoalValues(random.Between(3, 4), 2, 6, random.Chance(0.3), random);
        chains(1);
        r.slots = 4;
        r.empty = random.Between(2, 4), r.clear = random.Between(0, 3), r.decoys = random.Between(1, 3);
    } else {  // Strongroom: everything together
        const double t = Progress(level, 139, 150);
        r.columns = 10, r.rows = 8, r.keys = keys(t);
        r.goals = GoalValues(4, 2, 7, random.Chance(0.4), random);
        chains(random.Between(1, 2));
        r.slots = random.Between(4, 5);
        r.wallRow = random.Chance(0.5);
        r.empty = random.Between(2, 4), r.clear = random.Between(1, 4), r.none = random.Between(1, 4);
        r.decoys = random.Between(2, 4);
    }
    r.minTaps = aim.minTaps, r.maxTaps = aim.maxTaps;
    r.minDecisions = aim.minDecisions, r.maxGreedyWinRate = aim.maxGreedyWinRate;
    if (stage) r.minGrade = stage->minLoss, r.maxGrade = stage->maxLoss, r.firstTryScored = true;
    return r;
}

LevelDesign LevelCampaign::Build(const CampaignRecipe& recipe, uint64_t seed) {
    LevelRandom random(seed);
    LevelDesign level;
    level.columns = DefaultColumns;
    level.rows = MinRows;
    level.mergeSlots = recipe.slots;
    level.goals = recipe.goals;

    const int left = (DefaultColumns - recipe.columns) / 2;
    std::vector<LevelCell> cells;
    for (int r = 0; r < recipe.rows; ++r)
        for (int c = 0; c < recipe.columns; ++c) cells.push_back({left + c, FrontRow - r, GridStates::Key, std::nullopt});
    // The walls stand behind the front row, where they keep keys waiting.
    std::vector<size_t> behind;
    for (size_t i = size_t(recipe.columns); i < cells.size(); ++i) behind.push_back(i);
    for (size_t i = behind.size(); i > 1; --i) std::swap(behind[i - 1], behind[random.Below(i)]);
    size_t next = 0;
    auto wall = [&](int count, GridStates kind) {
        for (int i = 0; i < count && next < behind.size(); ++i) cells[behind[next++]].state = kind;
    };
    if (recipe.wallRow && recipe.rows >= 4) {
        // Across the middle, with one gap: the keys behind it open only when the gap is reached.
        const int row = recipe.rows / 2;
        const int gap = random.Between(0, recipe.columns - 1);
        for (int c = 0; c < recipe.columns; ++c)
            if (c != gap) cells[size_t(row * recipe.columns + c)].state = GridStates::Empty;
        behind.erase(std::remove_if(behind.begin() + long(next), behind.end(),
                                    [&](size_t i) { return int(i) / recipe.columns == row; }),
                     behind.end());
    }
    wall(recipe.empty, GridStates::Empty);
    // Glass and gaps rise from the back row up a column, so that no key stands behind one: a key
    // there would look free while the flood of the tap before it stops at the glass. A run as
    // deep as the board parts the floor into islands.
    std::vector<int> columnsLeft(size_t(recipe.columns));
    std::iota(columnsLeft.begin(), columnsLeft.end(), 0);
    for (size_t i = columnsLeft.size(); i > 1; --i) std::swap(columnsLeft[i - 1], columnsLeft[random.Below(i)]);
    auto runs = [&](int count, GridStates kind) {
        while (count > 0 && !columnsLeft.empty()) {
            const int c = columnsLeft.back();
            columnsLeft.pop_back();
            const int length = std::min(count, random.Between(1, recipe.rows));
            for (int r = recipe.rows - 1; r >= recipe.rows - length; --r) cells[size_t(r * recipe.columns + c)].state = kind;
            count -= length;
        }
    };
    runs(recipe.clear, GridStates::Clear);
    runs(recipe.none, GridStates::None);

    // The keys: what the goals need, decoys above every goal, and surplus of needed values.
    std::vector<int> keys;
    for (size_t g = 0; g < recipe.goals.size(); ++g) LevelGenerator::KeysFor(recipe.goals[g], recipe.chains[g], random, keys);
    const std::vector<int> needed = keys;
    const int top = *std::max_element(recipe.goals.begin(), recipe.goals.end());
    for (int i = 0; i < recipe.decoys; ++i) keys.push_back(std::min(MaxKeyValue, top + 1 + int(random.Below(2))));
    while (int(keys.size()) < recipe.keys) keys.push_back(needed[random.Below(needed.size())]);

    // The front row's floor is filled first: an open front cell would let the keys behind it
    // look free through their column while the start-up test still finds a key farther on.
    std::vector<size_t> front, rest;
    for (size_t i = 0; i < cells.size(); ++i)
        if (cells[i].state == GridStates::Key) (cells[i].z == FrontRow ? front : rest).push_back(i);
    for (auto* part : {&front, &rest})
        for (size_t i = part->size(); i > 1; --i) std::swap((*part)[i - 1], (*part)[random.Below(i)]);
    std::vector<size_t> floor = front;
    floor.insert(floor.end(), rest.begin(), rest.end());
    for (size_t k = 0; k < keys.size() && k < floor.size(); ++k) cells[floor[k]].key = keys[k];
    level.cells = std::move(cells);
    return level;
}

std::string LevelCampaign::Miss(const CampaignRecipe& recipe, const LevelScore& score) {
    const LevelDifficulty& d = score.difficulty;
    if (!score.analysis.winnable) return "no win found";
    if (d.solutionLength < recipe.minTaps || d.solutionLength > recipe.maxTaps)
        return fmt::format("{} taps, not {}..{}", d.solutionLength, recipe.minTaps, recipe.maxTaps);
    if (d.decisions < recipe.minDecisions) return fmt::format("{} decisions, not {}", d.decisions, recipe.minDecisions);
    if (d.botRuns > 0 && double(d.greedyWins) / d.botRuns > recipe.maxGreedyWinRate)
        return fmt::format("the greedy bot wins {} of {}", d.greedyWins, d.botRuns);
    const double curve = recipe.firstTryScored ? LevelCurve::ScoreOf(LevelCurve::FirstBotGradedLevel, d) : d.Grade();
    if (curve < recipe.minGrade || curve > recipe.maxGrade)
        return fmt::format("{} {:.3f}, not {:.2f}..{:.2f}", recipe.firstTryScored ? "first-try loss" : "grade", curve, recipe.minGrade,
                           recipe.maxGrade);
    return "";
}

std::optional<LevelDesign> LevelCampaign::Make(int level, int* seedUsed, LevelScore* scored) {
    for (int attempt = 0; attempt < Tries; ++attempt) {
        const uint64_t seed = LevelSeedBase + uint64_t(level) * 1000 + uint64_t(attempt);
        const CampaignRecipe recipe = RecipeOf(level, seed);
        LevelDesign design = Build(recipe, seed);
        if (!design.Problems().empty()) continue;
        // The keys its stage holds: what the needed merges and the decoys came to.
        if (const LevelStage* stage = LevelCurve::StageOf(level);
            stage && (design.KeyCount() < stage->aim.minKeys || design.KeyCount() > stage->aim.maxKeys))
            continue;
        if (const LevelModel model(design); !LevelLegibility(model).Check().Ok()) continue;
        const LevelScore score = LevelScorer::Score(design);
        if (!Miss(recipe, score).empty()) continue;
        if (seedUsed) *seedUsed = attempt;
        if (scored) *scored = score;
        return design;
    }
    return std::nullopt;
}

std::vector<size_t> LevelCampaign::SawToothOrder(const std::vector<double>& grades) {
    std::vector<size_t> sorted(grades.size());
    std::iota(sorted.begin(), sorted.end(), size_t(0));
    std::stable_sort(sorted.begin(), sorted.end(), [&](size_t a, size_t b) { return grades[a] < grades[b]; });
    const size_t bundles = grades.size() / 3;
    if (bundles * 3 != grades.size()) return sorted;
    std::vector<size_t> order;
    for (size_t b = 0; b < bundles; ++b)
        for (size_t place = 0; place < 3; ++place) order.push_back(sorted[b + place * bundles]);
    return order;
}

CampaignRecipe LevelCampaign::DailyRecipe(int64_t day, int round) {
    LevelRandom random(DailySeedBase ^ uint64_t(day) ^ (uint64_t(round) << 40));
    CampaignRecipe r;
    // A mid-game board of its own band: about as hard as the wide vaults, quick to prove.
    r.columns = random.Between(7, 9), r.rows = random.Between(5, 6), r.keys = random.Between(22, 28);
    r.goals = GoalValues(random.Between(3, 4), 2, 6, random.Chance(0.25), random);
    r.chains.assign(r.goals.size(), 1);
    r.chains.back() = 2;
    r.slots = 5;
    r.empty = random.Between(1, 3), r.clear = random.Between(0, 2), r.none = random.Between(0, 2);
    r.decoys = random.Between(0, 2);
    r.minTaps = 12, r.maxTaps = 35, r.minDecisions = 2;
    // Its own band of grades: past the easy boards, short of the strongroom.
    r.minGrade = DailyMinGrade, r.maxGrade = DailyMaxGrade;
    return r;
}

std::optional<LevelDesign> LevelCampaign::Daily(int64_t day) {
    // Kept small so that a board the search cannot settle quickly is passed over, not waited on:
    // the device makes the puzzle while the player looks at the overlay.
    constexpr int DailyTries = 100;
    constexpr size_t DailyWinBudget = 20'000;
    constexpr int DailyBotRuns = 8;
    constexpr int TriesPerRecipe = 25;  // then the date's next recipe: some draws cannot be met
    for (int attempt = 0; attempt < DailyTries; ++attempt) {
        const CampaignRecipe recipe = DailyRecipe(day, attempt / TriesPerRecipe);
        LevelDesign design = Build(recipe, DailySeedBase + uint64_t(day) * 64 + uint64_t(attempt));
        if (!design.Problems().empty()) continue;
        const LevelModel model(design);
        if (!LevelLegibility(model).Check().Ok()) continue;
        LevelSolver solver(model);
        const std::vector<int> win = solver.AnyWin(DailyWinBudget);
        if (int(win.size()) < recipe.minTaps || int(win.size()) > recipe.maxTaps) continue;
        LevelDifficulty d;
        d.solutionLength = int(win.size());
        LevelSolver figures(model);
        d.decisions = figures.DecisionsWithin(win, LevelScorer::DoomBudget);
        LevelScorer::ScoreBots(model, d, DailyBotRuns, 0);  // the daily keeps the bots' grade in its own band
        if (d.decisions < recipe.minDecisions || d.Grade() < recipe.minGrade || d.Grade() > recipe.maxGrade) continue;
        design.solution = LevelScorer::TapsOf(model, win);
        design.tapGap = LevelScorer::TapGapFor(model, win);
        design.name = "Daily puzzle";
        design.stage = "Daily";
        design.difficulty = d;
        return design;
    }
    return std::nullopt;
}

}  // namespace Strongbox
