// The curve checks: bands per stage, rising bundles, the saw tooth, the tutorial.
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "Tools/LevelCurve.h"
#include "Tools/LevelFile.h"
#include "Tools/LevelPlan.h"

namespace Strongbox::Testing {
namespace {

// Tests the difficulty curve and the level plan behind it. LevelCurve::Check gets two lists of
// points, one built from planned targets and one read from the shipped level files. Each list must
// pass unspoiled; then a copy with one value changed must bring up the matching fault. A level's
// point sits at index level - 1, so both lists have to start at level 1 and have no gaps.
std::vector<LevelCurvePoint> PlannedCurve() {
    std::vector<LevelCurvePoint> points;
    for (int level = 1; level <= LevelPlan::Entries().back().level; ++level)
        points.push_back({level, level == 1 ? 0.0 : LevelPlan::TargetOf(level), level == 1});
    return points;
}

bool Mentions(const std::vector<std::string>& faults, const std::string& fragment) {
    for (const std::string& fault : faults)
        if (fault.find(fragment) != std::string::npos) return true;
    return false;
}

TEST(LevelCurve, PlannedTargetsHoldTheCurve) {
    EXPECT_EQ(LevelCurve::Check(PlannedCurve()), std::vector<std::string>{});
}

TEST(LevelCurve, FlagsEachWayOfLeavingTheCurve) {
    // Level 5 sits in the bundle 4_5_6, so a loss rate of 0.05 drops it under level 4. Level 7
    // opens the next bundle and has to start below level 6, which 0.40 does not.
    const struct {
        int level;
        double lossRate;
        const char* says;
    } cases[] = {
        {39, 0.99, "leaves the band"},
        {5, 0.05, "falls inside its bundle"},
        {7, 0.40, "not below level 6"},
        {2, 0.01, "no decision"},
    };
    for (const auto& c : cases) {
        std::vector<LevelCurvePoint> points = PlannedCurve();
        points[size_t(c.level - 1)].score = c.lossRate;
        EXPECT_TRUE(Mentions(LevelCurve::Check(points), c.says)) << c.level << " " << c.says;
    }
    std::vector<LevelCurvePoint> points = PlannedCurve();
    points[0].hasTutorial = false;
    EXPECT_TRUE(Mentions(LevelCurve::Check(points), "needs its tutorial"));
}

// The shipped levels with their recorded figures, as the curve check sees them.
std::vector<LevelCurvePoint> ShippedCurve() {
    std::vector<LevelCurvePoint> points;
    for (int n = 1; n <= LevelCurve::LevelCount(); ++n) {
        std::string error;
        const auto level = LevelFile::Read(std::string(STRONGBOX_SOURCE_DIR) + "/Assets/Levels/" + LevelFile::NameFor(n) + ".json", &error);
        // EXPECT, because a fatal ASSERT returns without a value and would not compile in a
        // function that returns one. The loop goes on, so the next line has to check again before
        // it reads the optionals.
        EXPECT_TRUE(level && level->difficulty) << n << ": " << error;
        if (level && level->difficulty) points.push_back(LevelCurve::PointOf(n, *level, *level->difficulty));
    }
    return points;
}

// A large board is held to its stage's aim, and each stage's idea to the tip on its first level.
TEST(LevelCurve, FlagsABoardThatMissesItsStagesAim) {
    const std::vector<LevelCurvePoint> shipped = ShippedCurve();
    // A level that fails to load is left out and shifts all later ones, so index level - 1 is
    // right only when the count is full.
    ASSERT_EQ(int(shipped.size()), LevelCurve::LevelCount());
    EXPECT_EQ(LevelCurve::Check(shipped), std::vector<std::string>{});
    const struct {
        int level;
        void (*change)(LevelCurvePoint&);
        const char* says;
    } cases[] = {
        {120, [](LevelCurvePoint& p) { p.difficulty.greedyWins = p.difficulty.botRuns / 2; }, "the greedy bot wins"},
        {100, [](LevelCurvePoint& p) { p.difficulty.decisions = 4; }, "4 decisions, fewer than 5"},
        {130, [](LevelCurvePoint& p) { p.keys = 41; }, "41 keys, not 32..40"},
        {85, [](LevelCurvePoint& p) { p.difficulty.solutionLength = 14; }, "14 taps, not 15..35"},
        {150, [](LevelCurvePoint& p) { p.columns = 11; }, "the screen holds 10 x 8"},
        {52, [](LevelCurvePoint& p) { p.tip.clear(); }, "without its tip"},
        {53, [](LevelCurvePoint& p) { p.tip = LevelCurve::StageOf(53)->tip; }, "repeats a tip"},
        {64, [](LevelCurvePoint& p) { p.stage = "Twin locks"; }, "not \"Long chains\""},
    };
    for (const auto& c : cases) {
        std::vector<LevelCurvePoint> points = shipped;
        c.change(points[size_t(c.level - 1)]);
        const std::vector<std::string> faults = LevelCurve::Check(points);
        const bool named = std::any_of(faults.begin(), faults.end(), [&](const std::string& f) {
            // The number with its colon ties the fault to the changed level: "level 15: " cannot
            // match a message about level 150, and a neighbour's fault does not count.
            return f.starts_with(fmt::format("level {}: ", c.level)) && f.find(c.says) != std::string::npos;
        });
        EXPECT_TRUE(named) << c.level << " " << c.says << "\n" << fmt::format("{}", fmt::join(faults, "\n"));
    }
}

TEST(LevelCurve, LevelsTextGroupsBundlesOfThree) {
    EXPECT_EQ(LevelCurve::LevelsText(7), "1,2_3,4_5_6,7");
    const std::string shipped = LevelCurve::LevelsText(LevelCurve::LevelCount());
    EXPECT_EQ(shipped.substr(0, 12), "1,2_3,4_5_6,") << "the tutorial stands alone";
    // The count is n / 3 only when the last bundle is full: 9 levels make 3 commas, but the 7
    // above make 3 as well, although 7 / 3 is 2.
    EXPECT_EQ(std::count(shipped.begin(), shipped.end(), ','), LevelCurve::LevelCount() / 3);
    EXPECT_NE(LevelCurve::StageOf(LevelCurve::LoopStartLevel()), nullptr);
}

// The small boards are planned fills of sketches; from the first bot-graded level on, the campaign
// makes the boards.
TEST(LevelPlan, PlanCoversEverySmallBoardAfterTheTutorialOnceAimingAtItsTarget) {
    std::vector<int> levels;
    for (const LevelPlanEntry& entry : LevelPlan::Entries()) {
        levels.push_back(entry.level);
        EXPECT_EQ(entry.aim.target, LevelPlan::TargetOf(entry.level)) << entry.level;
        EXPECT_GE(entry.aim.minDecisions, 1) << entry.level << ": every level holds a decision";
    }
    std::vector<int> expected;
    for (int level = 2; level <= 2 + int(levels.size()) - 1; ++level) expected.push_back(level);
    // With n entries the plan runs from level 2 to n + 1, so bot grading starts at n + 2. The
    // ordered comparison below also catches a gap, a repeat or a swapped pair.
    EXPECT_EQ(int(levels.size()) + 2, LevelCurve::FirstBotGradedLevel);
    EXPECT_EQ(levels, expected);
}

TEST(LevelPlan, DocsTablesReplaceOnlyTheGeneratedPart) {
    const std::string document = std::string("intro\n") + LevelPlan::BeginMarker + "\nold\n" + LevelPlan::EndMarker + "\noutro\n";
    const auto updated = LevelPlan::ReplaceGenerated(document, "new\n");
    ASSERT_TRUE(updated);
    // Both marker lines go with the old text, so a new text that is to be replaced again later
    // must bring its own markers.
    EXPECT_EQ(*updated, "intro\nnew\noutro\n");
    EXPECT_FALSE(LevelPlan::ReplaceGenerated("no markers", "new\n"));
}

}  // namespace
}  // namespace Strongbox::Testing
