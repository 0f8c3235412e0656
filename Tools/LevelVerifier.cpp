/*
 * Compares a level with what the tools measure from it now, and fills those measurements into a
 * level being built. Both paths check the level's own data and then its legibility before they
 * score it. Verify collects faults and goes on while later checks still have something to work on,
 * whereas Record stops at the first problem. Verify scores with the recorded playout count and
 * seed, so that recorded and measured figures come from the same sample.
 */
#include "Tools/LevelVerifier.h"

#include <fmt/format.h>

#include <algorithm>

#include "Rules/LevelModel.h"
#include "Rules/LevelSolver.h"
#include "Tools/LevelLegibility.h"

namespace Strongbox {

namespace {
// Record copies this many taps into the tutorial, so the tutorial must have room for them.
constexpr size_t TutorialTaps = 4;
// The scores are replayed with the recorded number of playouts; a count far beyond what the
// tools record (a hand-edited file) would run for hours.
constexpr int MaxReplayedPlayouts = 100 * LevelScorer::DefaultPlayouts;
}

std::string LevelVerifier::LegibilityProblem(const LevelDesign& level) {
    const LevelModel model(level);
    const LegibilityReport report = LevelLegibility(model).Check();
    // A fault found outranks an unfinished check. An unfinished check is reported as a problem
    // too, since the boards it did not reach are unproven.
    if (report.fault) return "it does not play as it reads: " + report.fault->Text(model);
    if (!report.complete)
        return fmt::format("the legibility check gave up after {} settled boards: a key behind glass or a gap may break the picture",
                           report.boards);
    return "";
}

LevelVerdict LevelVerifier::Verify(const LevelDesign& level, int number) {
    LevelVerdict verdict;
    verdict.number = number;
    verdict.faults = level.Problems();
    // The model is built from this data, so nothing below runs while it has problems.
    if (!verdict.faults.empty()) return verdict;
    // Without this check the random playouts would have to pick from an empty list of keys.
    if (const LevelModel start(level); start.TappableKeys(start.Start()).empty()) {
        verdict.faults.push_back("no key is free at the start: the level could never be played");
        return verdict;
    }
    // A legibility problem does not stop the run: the scores can still be measured, so their
    // faults are listed as well.
    if (std::string problem = LegibilityProblem(level); !problem.empty()) verdict.faults.push_back(std::move(problem));

    const LevelDifficulty recorded = level.difficulty.value_or(LevelDifficulty{});
    const int playouts = level.difficulty ? recorded.playouts : LevelScorer::DefaultPlayouts;
    // The limit is 100 times the default of 2000, so 200000 recorded playouts are still replayed
    // and 200001 are refused before any scoring.
    if (playouts > MaxReplayedPlayouts) {
        verdict.faults.push_back(fmt::format("the scores record {} playouts; the tools replay at most {}", playouts, MaxReplayedPlayouts));
        return verdict;
    }
    const uint64_t seed = level.difficulty ? recorded.seed : LevelScorer::DefaultSeed;
    verdict.score = LevelScorer::Score(level, playouts, seed);
    const LevelScore& score = verdict.score;
    auto fault = [&](std::string text) { verdict.faults.push_back(std::move(text)); };

    // Asked before winnable, because an analysis that gave up says nothing about whether the level
    // can be won.
    if (!score.analysis.complete) {
        fault(fmt::format("the search gave up after {} states: the board is too large to prove", score.analysis.states));
        return verdict;
    }
    if (!score.analysis.winnable) {
        fault("not winnable");
        return verdict;
    }

    const LevelModel model(level);
    LevelSolver solver(model);
    const auto keys = LevelScorer::KeysOf(model, level.solution);
    // An empty solution also converts to an empty list of keys, so it is named here before the
    // replay, which would only say that it does not win.
    if (level.solution.empty()) {
        fault("no recorded solution");
    } else if (!keys) {
        fault("the recorded solution taps a cell that holds no key");
    } else {
        // On a large board the analysis adopts the recorded order when it wins, so the length test
        // below can only fail on a board that was searched whole.
        const auto outcome = solver.Replay(*keys);
        if (!outcome)
            fault("the recorded solution taps a key that is not tappable at that moment");
        else if (*outcome != LevelOutcome::Won)
            fault("the recorded solution does not win");
        else if (keys->size() != score.analysis.solution.size())
            fault(fmt::format("the recorded solution has {} taps; the shortest has {}", keys->size(), score.analysis.solution.size()));
    }

    // The decision count depends on the order followed, and two shortest wins may differ in it. On
    // a board searched whole it is therefore counted again along the recorded order before the
    // comparison.
    LevelDifficulty measured = score.difficulty;
    if (keys) {
        // A large board's figures were already taken along the recorded solution.
        if (score.analysis.exhaustive) measured.decisions = solver.DecisionsAlong(*keys);
        // Comparing the two doubles exactly works because TapGapFor gives multiples of 0.5, which
        // binary floating point holds without rounding.
        const double gap = LevelScorer::TapGapFor(model, *keys);
        if (level.tapGap != gap) fault(fmt::format("recorded tap gap {} s; the solution needs {} s", level.tapGap, gap));
    }
    if (!level.difficulty)
        fault("no recorded difficulty");
    else if (!(recorded == measured))
        fault(fmt::format("recorded difficulty {:.4f} ({} of {} lost, doomed first taps {}/{}, decisions {}, {} taps) differs from "
                          "the measured {:.4f} ({} lost, doomed first taps {}/{}, decisions {}, {} taps)",
                          recorded.lossRate, recorded.losses, recorded.playouts, recorded.doomedFirstTaps, recorded.firstTaps,
                          recorded.decisions, recorded.solutionLength, measured.lossRate, measured.losses,
                          measured.doomedFirstTaps, measured.firstTaps, measured.decisions, measured.solutionLength));

    if (level.tutorial) {
        // The size is tested first, so that std::equal does not read past the end of a short
        // solution.
        const bool follows = level.solution.size() >= TutorialTaps &&
                             std::equal(level.tutorial->begin(), level.tutorial->end(), level.solution.begin());
        if (!follows) fault("the tutorial's four cells are not the solution's first four taps");
    }
    return verdict;
}

bool LevelVerifier::Record(LevelDesign& level, bool tutorial, std::string* error) {
    if (auto problems = level.Problems(); !problems.empty()) {
        if (error) *error = problems.front();
        return false;
    }
    if (std::string problem = LegibilityProblem(level); !problem.empty()) {
        if (error) *error = problem;
        return false;
    }
    const LevelScore score = LevelScorer::Score(level);
    if (!score.analysis.complete || !score.analysis.winnable) {
        if (error) *error = score.analysis.complete ? "not winnable" : "the board is too large to prove";
        return false;
    }
    // The level is changed only from here on. The refusal of a short tutorial below comes after
    // these fields are set, so on false the caller should drop the level, as LevelsBuild does.
    level.solution = score.solution;
    level.difficulty = score.difficulty;
    level.tapGap = score.tapGap;
    // Clears a tutorial the level already had, so that one built without the flag does not keep
    // it.
    level.tutorial.reset();
    if (tutorial) {
        if (level.solution.size() < TutorialTaps) {
            if (error) *error = "the tutorial needs a solution of at least four taps";
            return false;
        }
        level.tutorial.emplace();
        std::copy(level.solution.begin(), level.solution.begin() + TutorialTaps, level.tutorial->begin());
    }
    return true;
}

}  // namespace Strongbox
