#pragma once
// The next tap of a proven win from a settled board, found by the rules' solver a slice at a
// time, so no frame waits for it (also on a build without threads): each Step adds at most
// `SliceStates` settled states to what the search remembers, and it gives up after `MostStates`.
//
//   HintSearch search(board, now);                  // the level and its board as it stands
//   while (search.Step() == HintSearch::Answer::Searching) {}   // one Step a frame in play
//   if (search.Step() == HintSearch::Answer::Tap) point at board's key search.Key();
//
// Its first slice asks the rules' hint (Rules/LevelHint.h) with a slice's budget: the level's
// recorded win, when the board is still on its way, answers at once, and so does a small board.
// Otherwise it proves a win from the board (or that none is left) a slice at a time, then asks
// the taps in the solver's own order which one keeps the win; those were mostly proven on the way.
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "Rules/LevelModel.h"
#include "Rules/LevelSolver.h"

class HintSearch {
public:
    static constexpr size_t SliceStates = 3'000;   // a few milliseconds on the largest boards
    static constexpr size_t MostStates = 600'000;  // about two seconds of slices

    enum class Answer { Searching, Tap, NoWin, GaveUp, Over };

    // `knownWin`: keys of a win from the start (the level's recorded solution), or none.
    HintSearch(const LevelBoard& board, const Strongbox::LevelState& state, std::vector<int> knownWin = {});

    Answer Step();
    Answer Current() const { return answer_; }
    // The key to tap (the model's numbering: LevelModel::Keys), once the answer is Tap.
    int Key() const { return key_; }
    size_t States() const { return solver_->StatesSeen(); }
    const Strongbox::LevelModel& Model() const { return *model_; }

private:
    struct Child {
        int key;
        Strongbox::LevelState next;
        int promise;
    };
    void ListChildren();

    std::unique_ptr<Strongbox::LevelModel> model_;
    std::unique_ptr<Strongbox::LevelSolver> solver_;
    Strongbox::LevelState state_;
    std::vector<int> knownWin_;
    bool askedRules_ = false;
    bool rootWins_ = false;
    std::vector<Child> children_;
    size_t child_ = 0;
    Answer answer_ = Answer::Searching;
    int key_ = -1;
};
