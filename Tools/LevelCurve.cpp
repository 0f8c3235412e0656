/*
 * Holds the fixed table of difficulty bands and tests a list of measured scores against it. The
 * stage lookup scans that table, and the check asks the lookup for the band of each level in turn.
 * The check also compares each score with the one before it, so the points have to come in level
 * order, without gaps, from level 1.
 */
#include "Tools/LevelCurve.h"

#include <fmt/format.h>

namespace Strongbox {

namespace {

// The whole planned set (Tools/LevelPlan.cpp): the tutorial and twenty bundles after it.
constexpr int ShippedLevels = 63;
constexpr int LoopStart = 4;  // the first bundle after the tutorial's: the finished game loops there

}  // namespace

const std::vector<LevelStage>& LevelCurve::Stages() {
    // Built once, at the first call, then shared by reference. The level ranges join without gaps
    // up to ShippedLevels, so a level past 63 also needs a stage.
    static const std::vector<LevelStage> stages = {
        {"First taps", 1, 3, 0.00, 0.30, "the tap (tutorial), merges that feed goals, two goals"},
        {"Opening the floor", 4, 9, 0.10, 0.34, "passive keys freed by opening floor"},
        {"Walls", 10, 15, 0.17, 0.41, "keys walled in by Empty, Clear and None cells"},
        {"Three locks", 16, 21, 0.24, 0.48, "three goals"},
        {"Chains", 22, 27, 0.31, 0.55, "goal values that need chains of merges"},
        {"Decoys", 28, 33, 0.38, 0.62, "decoy keys, of values above every goal"},
        {"Four slots", 34, 39, 0.50, 0.69, "a row of four merge slots"},
        {"Four locks", 40, 45, 0.57, 0.76, "four goals"},
        {"Three slots", 46, 51, 0.65, 0.84, "a row of three merge slots"},
        {"Mastery", 52, 63, 0.72, 0.99, "everything together: walls, chains, decoys, short rows"},
    };
    return stages;
}

const LevelStage* LevelCurve::StageOf(int level) {
    for (const LevelStage& stage : Stages())
        if (level >= stage.firstLevel && level <= stage.lastLevel) return &stage;
    // Level 0 and levels past the last stage end here, so callers have to test for null.
    return nullptr;
}

int LevelCurve::LevelCount() { return ShippedLevels; }

std::string LevelCurve::LevelsText(int levelCount) {
    std::string text;
    for (int level = 1; level <= levelCount; ++level) {
        // The separator goes before each level but the first. Level 4 gives (4 - 1) % 3 == 0,
        // hence a comma; seven levels read "1_2_3,4_5_6,7".
        if (level > 1) text += (level - 1) % BundleSize == 0 ? "," : "_";
        text += std::to_string(level);
    }
    return text;
}

int LevelCurve::LoopStartLevel() { return LoopStart; }

std::vector<std::string> LevelCurve::Check(const std::vector<LevelCurvePoint>& points) {
    std::vector<std::string> faults;
    for (size_t i = 0; i < points.size(); ++i) {
        const LevelCurvePoint& p = points[i];
        if (p.level != int(i) + 1) {
            faults.push_back(fmt::format("level {} stands at place {} of the curve", p.level, i + 1));
            // The comparisons below take points[i - 1] as the level before. One misplaced entry
            // breaks that for the rest, so the check ends here.
            return faults;
        }
        const LevelStage* stage = StageOf(p.level);
        if (!stage) {
            faults.push_back(fmt::format("level {} belongs to no stage", p.level));
            continue;
        }
        if (p.lossRate < stage->minLoss || p.lossRate > stage->maxLoss)
            faults.push_back(fmt::format("level {}: difficulty {:.3f} leaves the band {:.2f}..{:.2f} of stage \"{}\"", p.level,
                                         p.lossRate, stage->minLoss, stage->maxLoss, stage->name));
        if (p.level > 1 && p.lossRate < MinDecisionLoss)
            faults.push_back(fmt::format("level {}: difficulty {:.3f}: nearly every tap order wins, no decision", p.level, p.lossRate));
        if (p.hasTutorial != (p.level == 1))
            faults.push_back(fmt::format("level {}: {}", p.level, p.hasTutorial ? "only level 1 has a tutorial" : "level 1 needs its tutorial"));

        // Level 5 has place 1: it may equal level 4 but not fall below it. Level 4 has place 0 and
        // must stay strictly below level 3. A place above 0 means i is at least 1, so points[i -
        // 1] exists.
        const int place = (p.level - 1) % BundleSize;
        if (place > 0 && p.lossRate < points[i - 1].lossRate)
            faults.push_back(fmt::format("level {}: difficulty {:.3f} falls inside its bundle (level {} has {:.3f})", p.level, p.lossRate,
                                         p.level - 1, points[i - 1].lossRate));
        // The saw tooth: a new bundle opens easier than the last one closed.
        if (place == 0 && i > 0 && p.lossRate >= points[i - 1].lossRate)
            faults.push_back(fmt::format("level {}: a new bundle opens at {:.3f}, not below level {} ({:.3f})", p.level, p.lossRate,
                                         p.level - 1, points[i - 1].lossRate));
    }
    return faults;
}

}  // namespace Strongbox
