// Filling a drawn sketch: its keys land on its '?' cells, placed to meet the aim.
#include <gtest/gtest.h>

#include <algorithm>

#include "Tests/Tools/LevelTestBoards.h"
#include "Tools/LevelGenerator.h"
#include "Tools/LevelScorer.h"

namespace Strongbox::Testing {
namespace {

// Goals 2 and 3 from the 1s and 2s; the 0 and the fourth 1 crowd the row.
constexpr const char* Sketch = "name: Sketch\ngoals: 2 3\nslots: 5\nkeys: 1 1 1 1 2 2 2 0\nmap:\n???\n???\n?o?\n";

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
    EXPECT_EQ(level->CellAt(6, 14)->state, GridStates::None);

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

// Out-of-range recipes once overflowed the heap or crashed; each is refused naming its option.
TEST(LevelGenerator, RefusesRecipesOutOfRangeNamingTheOption) {
    const struct {
        void (*change)(LevelRecipe&);
        const char* says;
    } cases[] = {
        {[](LevelRecipe& r) { r.chain = 1000; }, "--chain 1000 is outside 0..3"},
        {[](LevelRecipe& r) { r.width = 1000; }, "--width 1000"},
        {[](LevelRecipe& r) { r.goals = {3, 99}; }, "--goals value 99"},
        {[](LevelRecipe& r) { r.goals = {3, -5}; }, "--goals value -5"},
        {[](LevelRecipe& r) { r.floor = 100000; }, "--floor 100000"},
        {[](LevelRecipe& r) { r.decoys = 1000; }, "--decoys 1000"},
        {[](LevelRecipe& r) { r.goals = {5, 6, 7, 8}, r.chain = 3; }, "may ask for 108 keys"},
        {[](LevelRecipe& r) { r.width = 3, r.floor = 60; }, "do not fit a board 3 columns wide"},
    };
    for (const auto& c : cases) {
        LevelRecipe recipe;
        c.change(recipe);
        EXPECT_NE(LevelGenerator::RecipeProblem(recipe).find(c.says), std::string::npos)
            << c.says << ": " << LevelGenerator::RecipeProblem(recipe);
        EXPECT_FALSE(LevelGenerator::Generate(recipe, 7));
    }
    EXPECT_EQ(LevelGenerator::RecipeProblem(LevelRecipe{}), "");
}

// A sketch of more keys than the solver's set holds is refused whole, not cut at 64.
TEST(LevelGenerator, SketchOfMoreKeysThanTheToolsHoldIsRefused) {
    std::string keys, row;
    for (int i = 0; i < 65; ++i) keys += " 1";
    for (int i = 0; i < 13; ++i) row += "?";
    std::string error;
    const std::string text = "goals: 2 3\nslots: 5\nkeys:" + keys + "\nmap:\n" + row + "\n" + row + "\n" + row + "\n" + row + "\n" + row + "\n";
    EXPECT_FALSE(LevelAscii::Parse(text, &error));
    EXPECT_NE(error.find("65 keys"), std::string::npos) << error;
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
