/*
 * Turns a level number into a target on the difficulty curve and joins it with a hand-kept table,
 * one line per level, into plan entries that are built once and looked up by level. Apart from
 * that, it writes Markdown tables from the stages, the given levels and the daily puzzles, framed
 * by a begin and an end marker. The replacing step finds the same two markers in an existing
 * document and swaps the part they enclose, so the generated text has to carry both or the next
 * replacement fails.
 */
#include "Tools/LevelPlan.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>

#include "Tools/LevelCampaign.h"
#include "Tools/LevelCurve.h"
#include "Tools/LevelFile.h"

namespace Strongbox {

namespace {

// The curve aimed at: each bundle opens a little above the previous one's opening and climbs a
// step per level, so the curve rises over the game with a drop at each new bundle. From the
// tight rows on (bundle 11) the row itself makes random play lose more often, so the curve
// climbs more gently there and its steps shrink.
constexpr double FirstTarget = 0.12;
// Kept smaller than StepInBundle, which is what makes the drop: the second level of a bundle lies
// 0.05 above its opening, while the next bundle opens only 0.035 above it.
constexpr double BundleRise = 0.035;
constexpr double StepInBundle = 0.05;
// Bundles count from 0 here, so 11 is the twelfth bundle.
constexpr int TightRowBundle = 11;
// The opening of the first tight bundle, set on its own and not carried on from the gentler
// formula: bundle 10 opens at 0.12 + 10 * 0.035 = 0.47, and bundle 11 would have opened at 0.505.
constexpr double TightRowTarget = 0.55;
// Larger than one TightStepInBundle but smaller than two, so from here on the drop at a new bundle
// needs bundles of at least three levels.
constexpr double TightBundleRise = 0.0375;
constexpr double TightStepInBundle = 0.025;
constexpr double Tolerance = 0.02;
constexpr int FillTries = 5;

std::string GoalsText(const std::vector<int>& goals) {
    std::string text;
    for (size_t i = 0; i < goals.size(); ++i) text += fmt::format("{}{}", i ? " " : "", goals[i]);
    return text;
}

// The daily puzzles the docs show: the first four weeks of 2026.
constexpr int64_t DocsFirstDay = 20'454;  // 2026-01-01, days since 1970-01-01
constexpr int DocsDays = 28;

std::string DateOf(int64_t day) {
    // Reads the day as a count from the Unix epoch in the system clock's calendar, so no time zone
    // can shift the printed date.
    const std::chrono::year_month_day date{std::chrono::sys_days{std::chrono::days{day}}};
    return fmt::format("{:04}-{:02}-{:02}", int(date.year()), unsigned(date.month()), unsigned(date.day()));
}

// "18–22", or "18" when both ends agree.
std::string Span(int low, int high) { return low == high ? fmt::format("{}", low) : fmt::format("{}–{}", low, high); }

// Size of the box around a level's cells, which may be smaller than the design's own grid.
struct Board {
    int columns = 0, depth = 0;
};

// Looks at cells of every state, not just those with keys, and expects at least one cell, since
// the starting bounds are only placeholders.
Board BoardOf(const LevelDesign& level) {
    int minX = 99, maxX = -1, minZ = 99, maxZ = -1;
    for (const LevelCell& c : level.cells)
        minX = std::min(minX, c.x), maxX = std::max(maxX, c.x), minZ = std::min(minZ, c.z), maxZ = std::max(maxZ, c.z);
    // Both bounds are inclusive, hence the + 1: cells in columns 2 to 6 make 5 columns.
    return {maxX - minX + 1, maxZ - minZ + 1};
}

// A minimum of 0 keys marks a stage without an aim and prints as a dash. The greedy limit is a
// share of games, so 1.0 rules nothing out and is left unsaid, while 0.4 reads as 40 %.
std::string AimText(const StageAim& aim) {
    if (aim.minKeys == 0) return "—";
    std::string text = fmt::format("{} keys, {} taps, ≥ {} decisions", Span(aim.minKeys, aim.maxKeys), Span(aim.minTaps, aim.maxTaps),
                                   aim.minDecisions);
    if (aim.maxGreedyWinRate < 1.0) text += fmt::format(", greedy bot ≤ {:.0f} %", 100 * aim.maxGreedyWinRate);
    return text;
}

// Each stage's levels together: the share of each bot's games won, and the spans of keys, taps
// and decisions.
std::string StageSummary(const std::vector<LevelDesign>& levels) {
    std::string text = "\n### The bots by stage\n\n";
    text += "The share of each bot's games won over the stage's levels, and the spans of its keys, solution taps and "
            "decisions.\n\n";
    text += "| stage | levels | greedy | cautious | look-ahead | keys | taps | decisions |\n|---|---|---|---|---|---|---|---|\n";
    for (const LevelStage& stage : LevelCurve::Stages()) {
        // Wins and games are summed over the stage before dividing, so a level with more bot games
        // weighs more than it would in an average of per-level rates.
        int games = 0, greedy = 0, cautious = 0, lookAhead = 0;
        // Each span starts inverted, low end 99 and high end 0, so the first value sets both ends;
        // this holds for values from 0 to 99.
        int keys[2] = {99, 0}, taps[2] = {99, 0}, decisions[2] = {99, 0};
        // Level numbers start at 1 and the vector at 0. The second bound lets a stage reach past
        // the levels given, and then only its existing levels count.
        for (int n = stage.firstLevel; n <= stage.lastLevel && n <= int(levels.size()); ++n) {
            const LevelDesign& level = levels[size_t(n - 1)];
            const LevelDifficulty d = level.difficulty.value_or(LevelDifficulty{});
            games += d.botRuns, greedy += d.greedyWins, cautious += d.cautiousWins, lookAhead += d.lookAheadWins;
            auto widen = [](int (&span)[2], int value) { span[0] = std::min(span[0], value), span[1] = std::max(span[1], value); };
            widen(keys, level.KeyCount()), widen(taps, d.solutionLength), widen(decisions, d.decisions);
        }
        // Skips a stage with no bot games, which also keeps the share below from dividing by zero.
        if (games == 0) continue;
        auto share = [&](int wins) { return fmt::format("{:.0f} %", 100.0 * wins / games); };
        text += fmt::format("| {} | {}–{} | {} | {} | {} | {} | {} | {} |\n", stage.name, stage.firstLevel, stage.lastLevel, share(greedy),
                            share(cautious), share(lookAhead), Span(keys[0], keys[1]), Span(taps[0], taps[1]),
                            Span(decisions[0], decisions[1]));
    }
    return text;
}

std::string DailySample() {
    std::string text = "\n### The daily puzzle\n\n";
    text += fmt::format("The puzzles of the first {} days of 2026, as the device makes them (`LevelCampaign::Daily`). Bots: "
                        "games won of the games played (greedy / cautious / look-ahead).\n\n",
                        DocsDays);
    text += "| date | goals | board | keys | taps | bots | decisions | grade |\n|---|---|---|---|---|---|---|---|\n";
    for (int64_t day = DocsFirstDay; day < DocsFirstDay + DocsDays; ++day) {
        // Makes each puzzle anew, so the table follows the generator's present behaviour and not
        // stored results.
        const std::optional<LevelDesign> level = LevelCampaign::Daily(day);
        if (!level) {
            // The blank cells keep this row at the eight columns of the header.
            text += fmt::format("| {} | no puzzle | | | | | | |\n", DateOf(day));
            continue;
        }
        const LevelDifficulty d = level->difficulty.value_or(LevelDifficulty{});
        const Board board = BoardOf(*level);
        text += fmt::format("| {} | {} | {} × {} | {} | {} | {}/{}/{} of {} | {} | {:.3f} |\n", DateOf(day), GoalsText(level->goals),
                            board.columns, board.depth, level->KeyCount(), d.solutionLength, d.greedyWins, d.cautiousWins,
                            d.lookAheadWins, d.botRuns, d.decisions, d.Grade());
    }
    return text;
}

}  // namespace

// Levels count from 1, so level - 1 splits into the bundle and the place within it, both from 0.
// Place 2 of bundle 3 gives 0.12 + 3 * 0.035 + 2 * 0.05 = 0.325; place 2 of bundle 12 gives 0.55 +
// 0.0375 + 2 * 0.025 = 0.6375.
double LevelPlan::TargetOf(int level) {
    const int bundle = (level - 1) / LevelCurve::BundleSize;
    const int place = (level - 1) % LevelCurve::BundleSize;
    if (bundle < TightRowBundle) return FirstTarget + BundleRise * bundle + StepInBundle * place;
    return TightRowTarget + TightBundleRise * (bundle - TightRowBundle) + TightStepInBundle * place;
}

std::string LevelPlan::SketchName(int level) { return "sketches/" + LevelFile::NameFor(level) + ".txt"; }

// Returns nullptr for a level without a plan line, such as level 1. The pointer leads into the
// static list of Entries, so it stays valid and the caller must not free it.
const LevelPlanEntry* LevelPlan::EntryOf(int level) {
    for (const LevelPlanEntry& entry : Entries())
        if (entry.level == level) return &entry;
    return nullptr;
}

// Takes the levels in play order, because the index alone gives each its number: levels[0] is
// printed and scored as level 1. The text begins with BeginMarker and ends with EndMarker and one
// newline, the shape ReplaceGenerated counts on.
std::string LevelPlan::DocsTables(const std::vector<LevelDesign>& levels) {
    std::string text = std::string(BeginMarker) + "\n\n";
    text += "### Stages and their bands\n\n";
    text += fmt::format("Before level {} the band is of the random-play loss rate; from it on, of the player model's first-try loss.\n\n",
                        LevelCurve::FirstBotGradedLevel);
    text += "| stage | levels | band | aim of each level | what it brings in | its tip |\n|---|---|---|---|---|---|\n";
    for (const LevelStage& stage : LevelCurve::Stages())
        text += fmt::format("| {} | {}–{} | {:.2f} – {:.2f} | {} | {} | {} |\n", stage.name, stage.firstLevel, stage.lastLevel,
                            stage.minLoss, stage.maxLoss, AimText(stage.aim), stage.idea, stage.tip);
    text += StageSummary(levels);
    text += "\n### Shipped levels\n\n";
    text += "Bots: games won of the games played (greedy / cautious / look-ahead). Proof: `exhaustive` (the whole "
            "search, the shortest solution) or `recorded` (the recorded solution wins; doomed first taps and "
            "decisions are lower bounds).\n\n";
    text += "| level | name | goals | slots | board | keys | taps | proof | random loss | bots | first try won | decisions | grade | "
            "curve | doomed first taps | tap gap (s) |\n";
    text += "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n";
    for (size_t i = 0; i < levels.size(); ++i) {
        const LevelDesign& level = levels[i];
        const LevelDifficulty d = level.difficulty.value_or(LevelDifficulty{});
        const Board board = BoardOf(level);
        const int number = int(i) + 1;
        // The arguments must stay in the order of the 16 header columns. The board, the bots and
        // the doomed first taps each fill several placeholders within one cell.
        text += fmt::format("| {} | {} | {} | {} | {} × {} | {} | {} | {} | {:.3f} | {}/{}/{} of {} | {:.0f} % | {} | {:.3f} | {:.3f} | {}/{} | {:.1f} |\n",
                            number, level.name, GoalsText(level.goals), level.mergeSlots, board.columns, board.depth,
                            level.KeyCount(), d.solutionLength, d.exhaustive ? "exhaustive" : "recorded", d.lossRate,
                            d.greedyWins, d.cautiousWins, d.lookAheadWins, d.botRuns, 100.0 * (1.0 - d.FirstTryLoss()), d.decisions, d.Grade(),
                            LevelCurve::ScoreOf(number, d), d.doomedFirstTaps, d.firstTaps, level.tapGap);
    }
    text += DailySample();
    text += "\n### Level order\n\n";
    text += fmt::format("- `levelsStr` (the default of the remote value \"levels\"):\n\n  ```\n  {}\n  ```\n\n",
                        LevelCurve::LevelsText(int(levels.size())));
    text += fmt::format("- `levelLoopStartLevel`: {}\n\n", LevelCurve::LoopStartLevel());
    text += std::string(EndMarker) + "\n";
    return text;
}

// Keeps the text before the first BeginMarker and after the first EndMarker, and puts the
// generated text in place of the rest, markers included. When a marker is absent or the two stand
// in the wrong order it returns nullopt; the error pointer may be null.
std::optional<std::string> LevelPlan::ReplaceGenerated(const std::string& document, const std::string& generated, std::string* error) {
    const size_t begin = document.find(BeginMarker);
    const size_t end = document.find(EndMarker);
    if (begin == std::string::npos || end == std::string::npos || end < begin) {
        if (error) *error = "the generated-part markers are missing";
        return std::nullopt;
    }
    size_t after = end + std::string(EndMarker).size();
    // The generated text ends with its own newline, so the old one goes too; otherwise every run
    // would add a blank line after the marker.
    if (after < document.size() && document[after] == '\n') ++after;
    return document.substr(0, begin) + generated + document.substr(after);
}

// One line per level: the seed of its fill and what the fill must hold besides the target.
struct PlanLine {
    int level;
    uint64_t seed;
    int decisions;     // states along the shortest win where some tap dooms the level
    // A lower bound like its neighbours; 0 asks for none, and every line below uses 0.
    int doomedFirstTaps;
    int taps;          // the shortest win at least this long: no goal key to shortcut the merges
};

// The list is built on the first call and shared by all later ones, so references and pointers
// into it stay good until the program ends.
const std::vector<LevelPlanEntry>& LevelPlan::Entries() {
    static const std::vector<LevelPlanEntry> entries = [] {
        // clang-format off
        const std::vector<PlanLine> lines = {
            // level seed decisions doomed taps
            { 2,  1, 1, 0,  6},
            { 3,  2, 1, 0,  6},
            { 4,  1, 1, 0,  6},
            { 5,  1, 1, 0,  6},
            { 6,  1, 1, 0,  6},
            { 7,  2, 1, 0,  6},
            { 8,  1, 1, 0,  6},
            { 9,  1, 1, 0,  6},
            {10,  1, 2, 0,  6},
            {11,  1, 2, 0,  6},
            {12,  2, 2, 0,  6},
            {13,  1, 2, 0,  6},
            {14,  3, 2, 0,  6},
            {15,  1, 2, 0,  6},
            {16,  1, 2, 0,  9},
            {17,  1, 2, 0,  9},
            {18,  1, 2, 0,  9},
            {19,  1, 2, 0,  9},
            {20, 20, 2, 0,  9},
            {21,  3, 2, 0,  9},
            {22,  1, 3, 0,  6},
            {23,  1, 3, 0,  6},
            {24,  1, 3, 0,  6},
            {25,  2, 3, 0,  9},
            {26,  6, 3, 0,  9},
            {27,  1, 3, 0,  9},
            {28,  1, 2, 0,  6},
            {29,  1, 3, 0,  9},
            {30, 10, 3, 0,  6},
            {31,  1, 3, 0,  9},
            {32,  1, 3, 0,  9},
            {33, 15, 3, 0,  9},
            {34,  5, 3, 0,  6},
            {35,  1, 3, 0,  6},
            {36,  8, 3, 0,  7},
            {37, 13, 3, 0,  6},
            {38,  3, 3, 0,  6},
            {39,  1, 3, 0,  7},
        };
        // clang-format on
        std::vector<LevelPlanEntry> list;
        for (const PlanLine& line : lines) {
            LevelPlanEntry entry;
            entry.level = line.level;
            entry.seed = line.seed;
            // The target comes from the curve and not from the table, so a change to the curve
            // constants moves the aim of every entry while its seed stays as it was.
            entry.aim.target = TargetOf(line.level);
            entry.aim.tolerance = Tolerance;
            entry.aim.minDecisions = line.decisions;
            entry.aim.minDoomedFirstTaps = line.doomedFirstTaps;
            entry.aim.minSolutionLength = line.taps;
            entry.aim.tries = FillTries;
            list.push_back(entry);
        }
        return list;
    }();
    return entries;
}

}  // namespace Strongbox
