// Filling a drawn sketch: its keys land on its '?' cells, placed to meet the aim.
#include <gtest/gtest.h>

#include <algorithm>

#include "Tests/Tools/LevelTestBoards.h"
#include "Tools/LevelGenerator.h"
#include "Tools/LevelScorer.h"

namespace Strongbox::Testing {
namespace {

// Goals 2 and 3 from the 1s and 2s; the 0 and the fourth 1 crowd the row.
constexpr const char* Sketch = "name: Sketch\ngoals: 2 3\nslots: 5\nkeys: 1 1 1 1 2 2 2 0\nmap:\n???\n?o?\n???\n";

LevelSource SketchSource() {
    std::string error;
    auto sketch = LevelAscii::Parse(Sketch, &error);
    EXPECT_TRUE(sketch) << error;
    return sketch.value_or(LevelSource{});
}

TEST(LevelGenerator, FillPlacesTheSketchKeysAndMeetsItsAim) {
    const LevelSource sketch = SketchSource();
    LevelFillAim aim;
    aim.target = 0.2;
    aim.tolerance = 0.05;
    aim.minDecisions = 1;
    aim.minSolutionLength = 6;
    const auto level = LevelGenerator::Fill(sketch, aim, 3);
    ASSERT_TRUE(level);

    // The drawn cells stay as drawn; the blanks hold exactly the sketch's keys.
    std::vector<int> placed;
    for (const LevelTap& blank : sketch.blanks) placed.push_back(level->CellAt(blank.x, blank.z)->key.value_or(NoKey));
    std::vector<int> keys = sketch.fill;
    std::sort(placed.begin(), placed.end());
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(placed, keys);
    EXPECT_EQ(level->CellAt(6, 15)->state, GridStates::None);

    const LevelScore score = LevelScorer::Score(*level);
    ASSERT_TRUE(score.analysis.winnable);
    EXPECT_NEAR(score.difficulty.lossRate, aim.target, aim.tolerance);
    EXPECT_GE(score.difficulty.decisions, aim.minDecisions);
    EXPECT_GE(score.difficulty.solutionLength, aim.minSolutionLength);
    // The same seed fills the same way.
    EXPECT_EQ(LevelAscii::Format(*LevelGenerator::Fill(sketch, aim, 3)), LevelAscii::Format(*level));
}

TEST(LevelGenerator, FillOffersTheNearestPlacementWhenNoneMeetsTheAim) {
    LevelFillAim aim;
    aim.target = 0.2;
    aim.minDoomedFirstTaps = 9;  // more than the board has first taps
    aim.tries = 2;
    aim.steps = 10;
    LevelDesign nearest;
    EXPECT_FALSE(LevelGenerator::Fill(SketchSource(), aim, 3, &nearest));
    EXPECT_EQ(nearest.KeyCount(), 8);
}

// A long chain asks for more keys than the board's rows hold: once that wrote past the board and
// crashed the solver; now such a candidate is passed over and no board comes of it.
TEST(LevelGenerator, ARecipeWithMoreKeysThanTheBoardHoldsGivesNoBoard) {
    LevelRecipe recipe;
    recipe.chain = 10;
    recipe.tries = 1;
    recipe.steps = 0;
    EXPECT_FALSE(LevelGenerator::Generate(recipe, 1));
}

}  // namespace
}  // namespace Strongbox::Testing
