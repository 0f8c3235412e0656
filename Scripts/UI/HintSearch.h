#pragma once
// The next tap of a proven win from a settled board, found by the rules' hint search a slice at
// a time, so no frame waits for it (also on a build without threads): each Step adds at most
// about `SliceStates` settled states to what the search remembers, and it gives up after
// `MostStates`.
//
//   HintSearch search(board, now);                  // the level and its board as it stands
//   while (search.Step() == HintSearch::Answer::Searching) {}   // one Step a frame in play
//   if (search.Step() == HintSearch::Answer::Tap) point at board's key search.Key();
//
// Its first Step tries the level's recorded win, which answers at once while the board is still
// on its way; otherwise each Step goes on with the search (Rules/LevelHintSolver.h) where the
// last one stopped. Most boards are answered within the first slice.
#include <cstddef>
#include <memory>
#include <vector>

#include "Rules/LevelHintSolver.h"
#include "Rules/LevelModel.h"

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
    std::unique_ptr<Strongbox::LevelModel> model_;
    std::unique_ptr<Strongbox::HintSolver> solver_;
    Strongbox::LevelState state_;
    std::vector<int> knownWin_;
    bool triedKnownWin_ = false;
    Answer answer_ = Answer::Searching;
    int key_ = -1;
};
