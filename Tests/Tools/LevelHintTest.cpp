// Hints from the solver mid-level: the next tap of a proven win from any settled board.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <memory>

#include "Tests/Tools/LevelTestBoards.h"
#include "Rules/LevelHint.h"
#include "Tools/LevelScorer.h"

namespace Strongbox::Testing {
namespace {

// Plays the hints from the board `taps` leave to the end of the level.
LevelOutcome FollowHints(const LevelModel& model, const std::vector<int>& taps, const std::vector<int>& knownWin = {}) {
    std::optional<LevelState> state = SettledAfter(model, taps);
    EXPECT_TRUE(state);
    while (state && state->outcome == LevelOutcome::Playing) {
        const LevelHint hint = HintFrom(model, *state, knownWin);
        if (hint.answer != LevelHint::Answer::Tap) break;
        EXPECT_TRUE(model.CanTap(*state, hint.key));
        state = model.After(*state, hint.key);
    }
    return state ? state->outcome : LevelOutcome::NoMoves;
}

TEST(LevelHint, FollowingTheHintsFromABoardWithAWinWins) {
    // A small board by the search alone, from the start and from half-way along its solution; the
    // largest by its recorded win, from the start, half-way, and with its first taps swapped.
    for (int number : {12, 150}) {
        const LevelDesign level = ShippedDesign(number);
        const LevelModel model(level);
        const std::vector<int> solution = *LevelScorer::KeysOf(model, level.solution);
        const std::vector<int> known = number == 150 ? solution : std::vector<int>{};
        EXPECT_EQ(FollowHints(model, {}, known), LevelOutcome::Won) << "level " << number;
        const std::vector<int> half(solution.begin(), solution.begin() + long(solution.size() / 2));
        EXPECT_EQ(FollowHints(model, half, known), LevelOutcome::Won) << "level " << number;
    }
    const LevelDesign level = ShippedDesign(150);
    const LevelModel model(level);
    std::vector<int> swapped = *LevelScorer::KeysOf(model, level.solution);
    std::swap(swapped[0], swapped[1]);
    swapped.resize(2);
    // In the game's terms, cells: the recorded solution's next cell along it.
    const std::vector<GridPosition> firstTwo(level.solution.begin(), level.solution.begin() + 2);
    EXPECT_EQ(HintAfterTaps(model, firstTwo, level.solution).cell, level.solution[2]);
    if (SettledAfter(model, swapped)) {
        EXPECT_EQ(FollowHints(model, swapped, *LevelScorer::KeysOf(model, level.solution)), LevelOutcome::Won);
    }
}

TEST(LevelHint, SaysWhenNoWinRemainsOrTheLevelIsOver) {
    // A 5 that never merges takes a slot for good: after it the three 2s no longer fit the row.
    const LevelModel model(Board("goals: 1 3\nslots: 3\nleft: 0\nmap:\n12225\n"));
    EXPECT_EQ(HintFrom(model, model.Start()).answer, LevelHint::Answer::Tap);
    const LevelState doomed = model.After(model.Start(), KeyAt(model, 4, 16));
    // The known win no longer wins from the doomed board, so the search answers.
    const std::vector<int> known = {KeyAt(model, 0, 16), KeyAt(model, 1, 16), KeyAt(model, 2, 16), KeyAt(model, 3, 16)};
    EXPECT_EQ(HintFrom(model, doomed, known).answer, LevelHint::Answer::NoWin);
    LevelState over = model.After(doomed, KeyAt(model, 1, 16));
    over = model.After(over, KeyAt(model, 2, 16));
    EXPECT_EQ(over.outcome, LevelOutcome::StuckRow);
    EXPECT_EQ(HintFrom(model, over).answer, LevelHint::Answer::Over);
    EXPECT_FALSE(SettledAfter(model, {KeyAt(model, 4, 16), KeyAt(model, 4, 16)}));  // a key taps once
    EXPECT_EQ(HintAfterTaps(model, {{4, 16}, {4, 16}}).answer, LevelHint::Answer::Refused);
    EXPECT_EQ(HintAfterTaps(model, {{9, 9}}).answer, LevelHint::Answer::Refused);
}

#ifdef STRONGBOX_BINARY
struct CommandRun {
    int exitCode = 0;
    std::string output;
};

CommandRun Hint(const std::string& level, const std::string& taps) {
    const std::string command = std::string("\"") + STRONGBOX_BINARY + "\" levels hint \"" + STRONGBOX_SOURCE_DIR + "/Assets/Levels/" + level +
                                "\" --taps \"" + taps + "\" 2>&1";
    CommandRun run;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::array<char, 4096> buffer;
    while (pipe && fgets(buffer.data(), int(buffer.size()), pipe.get())) run.output += buffer.data();
    const int status = pclose(pipe.release());
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}
#endif

TEST(LevelHint, TheCommandPrintsTheNextCellAsJsonAndNamesARefusedTap) {
#ifndef STRONGBOX_BINARY
    GTEST_SKIP() << "the game binary is not part of this build";
#else
    const LevelDesign level = ShippedDesign(150);
    const std::string first = std::to_string(level.solution[0].x) + "," + std::to_string(level.solution[0].z);
    const CommandRun hinted = Hint("level_150.json", first);
    ASSERT_EQ(hinted.exitCode, 0) << hinted.output;
    const auto json = nlohmann::json::parse(hinted.output, nullptr, false);
    ASSERT_FALSE(json.is_discarded()) << hinted.output;
    EXPECT_EQ(json["win"], "proven");
    EXPECT_EQ(json["hint"]["x"], level.solution[1].x);
    EXPECT_EQ(json["hint"]["z"], level.solution[1].z);

    const CommandRun refused = Hint("level_150.json", first + ";" + first);
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_NE(refused.output.find("tap 2 (" + first + ") was taken already"), std::string::npos) << refused.output;
#endif
}

}  // namespace
}  // namespace Strongbox::Testing
