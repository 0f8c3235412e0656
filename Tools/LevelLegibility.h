#pragma once
// Whether a level plays as it reads. A player sees a key as free exactly when it can leave now:
// it stands in the front row, or a lane of open floor joins it to the front row, or nothing that
// blocks (a key, an Empty cell) stands anywhere ahead in its column. The game's own rules decide
// differently (the start-up test looks only at the farthest cell ahead; a tap's flood wakes the
// keys bordering the floor joined to the tapped cell, and stops at glass), so a level is fit to
// ship only when the two agree at the start and after every settled move of any play.
//
//   LevelModel model(level);
//   LegibilityReport report = LevelLegibility(model).Check();
//   if (report.fault) puts(report.fault->Text(model).c_str());
//       // "key 2 at (6, 14) stays blocked after the taps 6,16: nothing blocks its column ahead ..."
//
// Where no key stands behind glass, a gap or a missing cell, the picture and the rules can only
// part at the start: a key whose column ahead is clear then has an open lane straight ahead, so
// every key a player sees free is one the flood of the freeing tap reaches, and every key the
// flood wakes borders a lane. Such a board is proven by its start alone; any other is searched
// over every settled board its taps can reach.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Rules/LevelModel.h"

namespace Strongbox {

// One key whose look and rules disagree, and the taps (keys, from the start) that lead there.
struct LegibilityFault {
    int key = -1;
    std::vector<int> taps;
    bool looksFree = false;  // true: it looks free but stays blocked; false: it looks blocked but may be tapped
    std::string why;         // what the player sees, and what the rules did
    std::string Text(const LevelModel& model) const;
};

struct LegibilityReport {
    std::optional<LegibilityFault> fault;
    bool complete = true;  // false: the search met its budget before every board was seen
    bool searched = false;  // false: proven by the start alone (no key behind glass or a gap)
    size_t boards = 0;      // settled boards looked at
    bool Ok() const { return complete && !fault; }
};

class LevelLegibility {
public:
    // Settled boards a check looks at before it gives up; the shipped small boards need far fewer.
    static constexpr size_t DefaultBudget = 2'000'000;

    explicit LevelLegibility(const LevelModel& model);

    // The keys on the board a player sees as free.
    uint64_t LooksFree(const LevelState& state) const;
    // The first key of this settled board whose look and rules disagree (its `taps` left empty).
    std::optional<LegibilityFault> FaultIn(const LevelState& state) const;
    // True when some key stands behind glass, a gap or a missing cell in its column: only then
    // can a later board break the picture when the start does not.
    bool SeesThroughGaps() const { return seeThrough_; }
    // The start, then every settled board the level's taps can reach (or, without see-through
    // keys, the start alone).
    LegibilityReport Check(size_t budget = DefaultBudget) const;
    // The search over every reachable settled board, even where the start alone would prove it.
    LegibilityReport CheckEveryBoard(size_t budget = DefaultBudget) const;

private:
    enum class Kind : uint8_t { Missing, None, Floor, Clear, Empty };
    Kind KindAt(int x, int z) const;
    int Index(int x, int z) const { return z * columns_ + x; }
    int OnBoardKeyAt(const LevelState& state, int x, int z) const;
    std::string Reason(const LevelState& state, int key, bool looksFree) const;

    const LevelModel& model_;
    int columns_ = 0, rows_ = 0;
    std::vector<Kind> kinds_;
    std::vector<int> keyOfCell_;
    bool seeThrough_ = false;
};

}  // namespace Strongbox
