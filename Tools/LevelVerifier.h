#pragma once
// Checks that a level file still says what the level is: playable data that reads as it plays
// (LevelLegibility), winnable, its recorded
// solution winning in the rules model, its recorded scores and tap gap the ones measured now.
//
//   LevelVerdict verdict = LevelVerifier::Verify(level, LevelFile::NumberOf(path));
//   for (const std::string& fault : verdict.faults) report(fault);
//
// The curve over the whole set is LevelCurve::Check on the verdicts' scores.
#include <string>
#include <vector>

#include "Tools/LevelDesign.h"
#include "Tools/LevelScorer.h"

namespace Strongbox {

struct LevelVerdict {
    int number = 0;   // level number from the file name, 0 when it has none
    LevelScore score;  // measured now
    std::vector<std::string> faults;
    bool Ok() const { return faults.empty(); }
};

class LevelVerifier {
public:
    static LevelVerdict Verify(const LevelDesign& level, int number);
    // Fills in what the tools record: solution, scores, tap gap, and the tutorial for level 1.
    // False (with `error`) when the level cannot be won.
    // Empty when the level reads as it plays at every settled board (LevelLegibility); otherwise
    // which key breaks the picture, after which taps, and why.
    static std::string LegibilityProblem(const LevelDesign& level);
    static bool Record(LevelDesign& level, bool tutorial, std::string* error = nullptr);
};

}  // namespace Strongbox
