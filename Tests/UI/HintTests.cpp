// The hint: the next tap of a proven win from the board as it stands, paid only when shown, and
// no hint (said so, free) when no win is left.
#include <gtest/gtest.h>

#include <set>

#include "Scenes/LevelData.h"
#include "Scripts/Flow/CoinPrices.h"
#include "Scripts/Flow/TutorialTip.h"
#include "Scripts/UI/HintButton.h"
#include "Tests/Flow/FlowFixture.h"

using namespace FlowTests;
using Strongbox::LevelModel;
using Strongbox::LevelOutcome;
using Strongbox::LevelState;

namespace {

// Three slots and a lock asking for 1: the three 0s merge into it; the 3 or the 4 first leaves
// no room for that merge.
LevelData DecoyLevel() { return TestLevels::TextLevel({".....34000....."}, 3, {1}); }

HintButton& Hint(FlowRun& run) { return *run.Control<HintButton>("HintButton"); }

// Taps Hint and steps until it shows a key or gives its answer; the hinted cell or none.
Grid* AskForHint(FlowRun& run) {
    run.Click("HintButton");
    for (int frame = 0; frame < 300 && Hint(run).CurrentPhase() != HintButton::Phase::Idle &&
                        Hint(run).CurrentPhase() != HintButton::Phase::Showing;
         ++frame)
        run.app.Frame(FlowRun::Step);
    return Hint(run).HintedCell();
}

}  // namespace

TEST(Hint, ItShowsTheNextTapOfAWinChargesForItAndFollowingItWins) {
    ServicesContext services;
    Store::SetString("coin", "40");
    FlowRun run(NoBundles, {DecoyLevel(), WinnableLevel()}, /*keepStore=*/true);
    run.Play();
    run.RunFor(0.5);
    std::set<int> zeros = {7, 8, 9};
    for (int hint = 0; hint < 2; ++hint) {
        Grid* cell = AskForHint(run);
        ASSERT_NE(cell, nullptr) << "hint " << hint << ": " << Hint(run).noticeText->text;
        EXPECT_EQ(cell->triggerKey->keyValue, 0) << "a decoy would lose the level";
        EXPECT_TRUE(Hint(run).marker->ActiveSelf());
        EXPECT_EQ(Store::GetString("coin"), std::to_string(40 - (hint + 1) * CoinPrices::Hint)) << "paid when shown";
        // The ring stands over the key, on the screen.
        const Vec3 key = Camera::Main()->WorldToScreenPoint(cell->GetTransform().Position());
        const Vec3 ring = Hint(run).marker->GetTransform().Position();
        EXPECT_LT(std::abs(ring.x - key.x), 40.0f);
        EXPECT_LT(std::abs(ring.y - key.y), 60.0f);
        zeros.erase(cell->positionX);
        run.Tap({cell->positionX, cell->positionZ});
        run.app.Frame(FlowRun::Step);
        EXPECT_FALSE(Hint(run).marker->ActiveSelf()) << "the tap ends the hint";
        run.RunFor(FlowRun::TapGap);
    }
    ASSERT_EQ(zeros.size(), 1u);
    run.Tap({*zeros.begin(), 16});
    ASSERT_TRUE(run.RunUntilShown(run.UI().winParent));
    EXPECT_EQ(run.Score().coin, 40.0 - 2 * CoinPrices::Hint);
    EXPECT_EQ(run.UI().winStarCount, 1) << "won with help";
}

TEST(Hint, NoWinLeftIsSaidAndCostsNothingAndAShortBalanceFloatsItsNotice) {
    ServicesContext services;
    Store::SetString("coin", "40");
    FlowRun run(NoBundles, {DecoyLevel()}, /*keepStore=*/true);
    run.Play();
    run.TapAll({{5, 16}, {6, 16}});
    run.RunFor(FlowRun::TapGap);
    EXPECT_EQ(AskForHint(run), nullptr);
    EXPECT_EQ(Hint(run).noticeText->text, HintButton::NoWinText);
    EXPECT_TRUE(Hint(run).notice->ActiveSelf());
    EXPECT_EQ(run.Score().coin, 40.0);

    run.Score().UpdateCoin(-30, "test");
    run.RunFor(2.5);
    run.Click("HintButton");
    EXPECT_EQ(Hint(run).noticeText->text, HintButton::NotEnoughText);
    EXPECT_EQ(Hint(run).CurrentPhase(), HintButton::Phase::Idle) << "no search for a hint nobody can pay";
}

// On a large shipped board: the search never takes more than its slice in a frame, and hints
// followed from the start win.
TEST(Hint, OnALargeBoardEachSliceIsBoundedAndFollowingTheHintsWins) {
    std::string error;
    const auto level = LoadLevelFile(std::string(STRONGBOX_SOURCE_DIR) + "/Assets/Levels/level_060.json", &error);
    ASSERT_TRUE(level) << error;
    const LevelModel model(*level);
    LevelState state = model.Start();
    int hints = 0;
    while (state.outcome == LevelOutcome::Playing && hints < 40) {
        HintSearch search(*level, state);
        size_t before = 0;
        HintSearch::Answer answer = HintSearch::Answer::Searching;
        while ((answer = search.Step()) == HintSearch::Answer::Searching) {
            EXPECT_LE(search.States() - before, HintSearch::SliceStates + 64) << "hint " << hints;
            before = search.States();
        }
        ASSERT_EQ(answer, HintSearch::Answer::Tap) << "hint " << hints;
        state = model.After(state, search.Key());
        ++hints;
    }
    EXPECT_EQ(state.outcome, LevelOutcome::Won) << hints << " hints followed";
    EXPECT_GE(hints, 6);
}

// The board the hint reads off the scene is the rules' own after the same taps, on shipped
// levels with walls, passive keys and locks: at every settled moment of their solutions.
TEST(Hint, TheBoardReadOffTheSceneIsTheRulesBoardAfterTheSameTaps) {
    for (const char* file : {"level_010.json", "level_025.json", "level_060.json"}) {
        std::string error;
        const auto level = LoadLevelFile(std::string(STRONGBOX_SOURCE_DIR) + "/Assets/Levels/" + file, &error);
        ASSERT_TRUE(level) << error;
        const LevelModel model(*level);
        FlowRun run(NoBundles, {*level});
        Store::SetInt(TutorialTip::ShownKey(level->stage), 1);  // no stage card over the board
        run.Play();
        run.RunFor(0.5);
        LevelState expected = model.Start();
        for (size_t i = 0; i + 1 < level->solution.size(); ++i) {
            const GridPosition tap = level->solution[i];
            run.Tap(tap);
            expected = model.After(expected, model.KeyAt(tap.x, tap.z));
            for (int frame = 0; frame < 600 && !GoalController::Instance->RowSettled(); ++frame) run.app.Frame(FlowRun::Step);
            run.RunFor(level->tapGap);
            const std::optional<LevelState> seen = HintButton::BoardNow(model);
            ASSERT_TRUE(seen) << file << " after tap " << i;
            EXPECT_TRUE(*seen == expected) << file << " after tap " << i << std::hex << ": board " << seen->onBoard << " / " << expected.onBoard
                                           << ", active " << seen->active << " / " << expected.active << ", row " << seen->row
                                           << " / " << expected.row << ", locks " << int(seen->goalsClaimed) << " / " << int(expected.goalsClaimed);
        }
    }
}
