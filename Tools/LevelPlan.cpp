#include "Tools/LevelPlan.h"

#include <fmt/format.h>

#include <algorithm>

#include "Tools/LevelCurve.h"

namespace Strongbox {

namespace {

// The curve aimed at: each bundle opens a little above the previous one's opening and climbs a
// step per level, so the curve rises over the game with a drop at each new bundle.
constexpr double FirstTarget = 0.08;
constexpr double BundleRise = 0.0375;
constexpr double StepInBundle = 0.06;
constexpr double Tolerance = 0.03;
constexpr double DecisionTarget = 0.75;
constexpr int ShortRowLevel = 25;

std::string GoalsText(const std::vector<int>& goals) {
    std::string text;
    for (size_t i = 0; i < goals.size(); ++i) text += fmt::format("{}{}", i ? " " : "", goals[i]);
    return text;
}

}  // namespace

double LevelPlan::TargetOf(int level) {
    const int bundle = (level - 1) / LevelCurve::BundleSize;
    const int place = (level - 1) % LevelCurve::BundleSize;
    return FirstTarget + BundleRise * bundle + StepInBundle * place;
}

std::string LevelPlan::DocsTables(const std::vector<LevelDesign>& levels) {
    std::string text = std::string(BeginMarker) + "\n\n";
    text += "### Stages and their bands\n\n";
    text += "| stage | levels | difficulty band | what it brings in |\n|---|---|---|---|\n";
    for (const LevelStage& stage : LevelCurve::Stages())
        text += fmt::format("| {} | {}–{} | {:.2f} – {:.2f} | {} |\n", stage.name, stage.firstLevel, stage.lastLevel, stage.minLoss,
                            stage.maxLoss, stage.idea);
    text += "\n### Shipped levels\n\n";
    text += "| level | name | goals | slots | keys | taps | difficulty | doomed first taps | decisions | tap gap (s) |\n";
    text += "|---|---|---|---|---|---|---|---|---|---|\n";
    for (size_t i = 0; i < levels.size(); ++i) {
        const LevelDesign& level = levels[i];
        const LevelDifficulty d = level.difficulty.value_or(LevelDifficulty{});
        text += fmt::format("| {} | {} | {} | {} | {} | {} | {:.3f} | {}/{} | {} | {:.1f} |\n", i + 1, level.name,
                            GoalsText(level.goals), level.mergeSlots, level.KeyCount(), d.solutionLength, d.lossRate,
                            d.doomedFirstTaps, d.firstTaps, d.decisions, level.tapGap);
    }
    text += "\n### Level order\n\n";
    text += fmt::format("- `levelsStr` (the default of the remote value \"levels\"):\n\n  ```\n  {}\n  ```\n\n",
                        LevelCurve::LevelsText(int(levels.size())));
    text += fmt::format("- `levelLoopStartLevel`: {}\n\n", LevelCurve::LoopStartLevel());
    text += std::string(EndMarker) + "\n";
    return text;
}

std::optional<std::string> LevelPlan::ReplaceGenerated(const std::string& document, const std::string& generated, std::string* error) {
    const size_t begin = document.find(BeginMarker);
    const size_t end = document.find(EndMarker);
    if (begin == std::string::npos || end == std::string::npos || end < begin) {
        if (error) *error = "the generated-part markers are missing";
        return std::nullopt;
    }
    size_t after = end + std::string(EndMarker).size();
    if (after < document.size() && document[after] == '\n') ++after;
    return document.substr(0, begin) + generated + document.substr(after);
}

// One line per level: what it brings in, as a recipe. Level 1, the tutorial, is drawn by hand.
struct PlanLine {
    int level;
    uint64_t seed;
    const char* name;
    std::vector<int> goals;
    int slots, width, chain, floor, empty, clear, none, decoys, surplus;
};

const std::vector<LevelPlanEntry>& LevelPlan::Entries() {
    static const std::vector<LevelPlanEntry> entries = [] {
        // clang-format off
        const std::vector<PlanLine> lines = {
            // level seed name                 goals         slots width chain floor empty clear none decoys surplus
            { 2, 1, "Three make one",          {2, 3},       5, 4, 1, 0, 0, 0, 0, 1, 1},
            { 3, 1, "Two locks",               {3, 4},       5, 4, 1, 0, 0, 0, 0, 1, 1},
            { 4, 1, "Open floor",              {2, 3},       5, 4, 1, 2, 0, 0, 0, 1, 2},
            { 5, 1, "Dig",                     {3, 4},       5, 4, 1, 1, 0, 0, 0, 2, 1},
            { 6, 1, "Deep rows",               {2, 4},       5, 4, 1, 2, 0, 0, 0, 2, 2},
            { 7, 1, "Walled in",               {2, 3},       5, 4, 1, 0, 2, 0, 0, 1, 1},
            { 8, 1, "Behind the wall",         {3, 4},       5, 5, 1, 0, 3, 0, 0, 1, 1},
            { 9, 1, "Wall and floor",          {3, 5},       5, 5, 1, 1, 2, 0, 0, 2, 1},
            {10, 1, "Clear path",              {2, 4},       5, 4, 1, 0, 0, 2, 0, 1, 1},
            {11, 1, "Glass",                   {3, 4},       5, 5, 1, 0, 0, 3, 0, 1, 1},
            {12, 1, "Clear and wall",          {2, 5},       5, 5, 1, 0, 1, 2, 0, 1, 1},
            {13, 1, "Nothing there",           {3, 4},       5, 4, 1, 0, 0, 0, 2, 1, 1},
            {14, 1, "Holes",                   {2, 4},       5, 5, 1, 0, 0, 1, 2, 1, 1},
            {15, 1, "Islands",                 {3, 5},       5, 5, 1, 0, 2, 0, 2, 2, 1},
            {16, 1, "Three locks",             {2, 3, 4},    5, 5, 1, 0, 0, 0, 0, 1, 1},
            {17, 1, "One, three, five",        {1, 3, 5},    5, 5, 1, 0, 1, 0, 0, 1, 1},
            {18, 1, "Split",                   {2, 4, 5},    5, 5, 1, 0, 0, 1, 1, 1, 1},
            {19, 1, "Chain",                   {3, 4},       5, 5, 2, 0, 0, 0, 0, 0, 1},
            {20, 1, "Long way up",             {2, 5},       5, 5, 2, 0, 1, 0, 0, 1, 1},
            {21, 1, "Chain and glass",         {3, 5},       5, 5, 2, 0, 0, 1, 1, 1, 1},
            {22, 1, "Three chains",            {2, 3, 5},    5, 5, 2, 0, 0, 0, 0, 1, 1},
            {23, 1, "High wall",               {3, 4, 6},    5, 6, 2, 0, 2, 0, 0, 1, 1},
            {24, 1, "High holes",              {2, 4, 6},    5, 6, 2, 0, 0, 0, 2, 1, 1},
            {25, 1, "Four slots",              {2, 3},       4, 4, 1, 0, 0, 0, 0, 1, 1},
            {26, 1, "Short row",               {3, 4},       4, 5, 1, 0, 1, 0, 0, 1, 1},
            {27, 1, "Short row, three locks",  {2, 4, 5},    4, 5, 1, 0, 0, 1, 0, 1, 1},
            {28, 1, "Decoys",                  {3, 4},       5, 5, 1, 0, 0, 0, 0, 3, 0},
            {29, 1, "Red herrings",            {2, 4, 5},    5, 5, 1, 0, 1, 0, 0, 3, 0},
            {30, 1, "Decoy chain",             {3, 5},       4, 5, 2, 0, 0, 0, 0, 2, 1},
            {31, 1, "Four locks",              {1, 2, 3, 4}, 5, 5, 1, 0, 0, 0, 0, 1, 1},
            {32, 1, "Four and a wall",         {2, 3, 4, 5}, 5, 5, 1, 0, 1, 0, 0, 1, 1},
            {33, 1, "Four and a chain",        {2, 3, 5, 6}, 5, 6, 2, 0, 0, 1, 0, 1, 1},
            {34, 1, "Four in four",            {1, 2, 3, 4}, 4, 5, 1, 0, 0, 0, 0, 1, 1},
            {35, 1, "Four in four, holes",     {2, 3, 4, 5}, 4, 5, 1, 0, 0, 0, 1, 1, 1},
            {36, 1, "Four in four, chains",    {2, 4, 5, 6}, 4, 6, 2, 0, 2, 0, 0, 1, 1},
            {37, 1, "Three slots",             {2, 3},       3, 4, 1, 0, 0, 0, 0, 1, 1},
            {38, 1, "Three slots, a wall",     {3, 4},       3, 4, 1, 0, 1, 0, 0, 1, 1},
            {39, 1, "Three slots, three locks",{2, 3, 4},    3, 5, 1, 0, 0, 0, 0, 1, 1},
            {40, 1, "Narrow",                  {2, 4},       3, 4, 1, 0, 1, 1, 0, 1, 1},
            {41, 1, "Narrow holes",            {3, 5},       3, 5, 1, 0, 0, 1, 1, 1, 1},
            {42, 1, "Narrow decoys",           {2, 3, 5},    3, 5, 1, 0, 0, 0, 0, 2, 1},
            {43, 1, "Tight chain",             {3, 4},       4, 5, 2, 0, 1, 0, 0, 1, 1},
            {44, 1, "Tight four",              {1, 2, 4, 5}, 4, 5, 1, 0, 0, 1, 0, 2, 1},
            {45, 1, "Tight glass",             {2, 4, 5},    3, 5, 1, 0, 0, 2, 1, 1, 1},
            {46, 1, "Mastery",                 {3, 5},       4, 5, 2, 0, 1, 1, 0, 1, 1},
            {47, 1, "Vault",                   {2, 4, 6},    4, 6, 2, 0, 2, 0, 1, 1, 1},
            {48, 1, "Deep vault",              {3, 4, 5, 6}, 5, 6, 2, 0, 1, 1, 1, 2, 1},
            {49, 1, "Combination",             {2, 5},       3, 5, 2, 0, 1, 0, 0, 1, 1},
            {50, 1, "Tumblers",                {2, 3, 6},    4, 6, 2, 0, 1, 1, 0, 2, 1},
            {51, 1, "Dial",                    {1, 3, 4, 6}, 4, 6, 2, 0, 2, 1, 0, 2, 1},
            {52, 1, "Lockpick",                {3, 6},       4, 5, 2, 0, 0, 2, 1, 1, 2},
            {53, 1, "Deadbolt",                {2, 4, 5},    3, 5, 2, 0, 1, 0, 1, 2, 1},
            {54, 1, "Key ring",                {2, 3, 5, 6}, 4, 6, 2, 0, 1, 1, 1, 2, 1},
            {55, 1, "Master key",              {4, 6},       4, 6, 2, 0, 2, 0, 0, 2, 2},
            {56, 1, "Tripwire",                {3, 5, 6},    3, 6, 2, 0, 1, 1, 1, 1, 1},
            {57, 1, "Strongroom",              {2, 4, 5, 7}, 5, 6, 2, 0, 2, 1, 1, 2, 1},
            {58, 1, "Night shift",             {3, 5, 7},    4, 6, 2, 0, 1, 2, 0, 2, 1},
            {59, 1, "Alarm",                   {2, 5, 6},    3, 6, 2, 0, 2, 0, 1, 2, 1},
            {60, 1, "Time lock",               {1, 3, 5, 7}, 4, 6, 2, 0, 1, 1, 1, 2, 2},
            {61, 1, "Bank",                    {4, 5, 7},    4, 6, 2, 0, 2, 1, 1, 2, 1},
            {62, 1, "The big one",             {3, 4, 6, 7}, 5, 7, 2, 0, 2, 1, 1, 2, 2},
            {63, 1, "Strongbox",               {2, 5, 6, 8}, 4, 7, 2, 0, 2, 2, 1, 2, 2},
        };
        // clang-format on
        std::vector<LevelPlanEntry> list;
        for (const PlanLine& line : lines) {
            LevelPlanEntry entry;
            entry.level = line.level;
            entry.seed = line.seed;
            LevelRecipe& r = entry.recipe;
            r.name = line.name;
            r.goals = line.goals;
            r.slots = line.slots;
            // Before the row shrinks (level 25 on), a chain level may get one more slot.
            r.slotsMax = line.level < ShortRowLevel && line.chain > 1 ? line.slots + 1 : line.slots;
            r.width = line.width;
            r.chain = line.chain;
            r.floor = line.floor;
            r.empty = line.empty;
            r.clear = line.clear;
            r.none = line.none;
            r.decoys = line.decoys;
            r.surplus = line.surplus;
            r.target = TargetOf(line.level);
            r.tolerance = Tolerance;
            // From the middle of the game on, the shortest win itself must pass a tap that dooms.
            r.needsDecision = r.target >= DecisionTarget;
            list.push_back(entry);
        }
        return list;
    }();
    return entries;
}

}  // namespace Strongbox
