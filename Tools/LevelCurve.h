#pragma once
// The shipped difficulty curve: the stages of the game with the band of difficulty scores each
// allows, the bundles of three levels, and the checks that keep the curve rising and saw-toothed.
//
//   std::vector<std::string> faults = LevelCurve::Check(scores);   // scores[i] is level i + 1
//   const LevelStage& stage = LevelCurve::StageOf(12);
//
// docs/levels.md shows the same bands; `strongbox levels docs` writes them there.
#include <string>

#include "Tools/LevelDesign.h"
#include <vector>

namespace Strongbox {

struct LevelStage {
    const char* name;
    int firstLevel;
    int lastLevel;
    double minLoss;  // band of the curve's score (LevelCurve::ScoreOf)
    double maxLoss;
    const char* idea;  // what the stage teaches
    const char* tip;   // the line that teaches it, shown with the stage's first level
};

struct LevelCurvePoint {
    int level = 0;
    double score = 0.0;  // LevelCurve::ScoreOf
    bool hasTutorial = false;
};

class LevelCurve {
public:
    static constexpr int BundleSize = 3;
    // Every level after the tutorial must lose at least this often when played at random: a
    // level that any tap order wins holds no decision.
    static constexpr double MinDecisionLoss = 0.05;

    static const std::vector<LevelStage>& Stages();
    static const LevelStage* StageOf(int level);
    static int LevelCount();
    // The first level on the large boards, graded by the bots rather than by random play.
    static constexpr int FirstBotGradedLevel = 40;
    // The curve's score of a level: the share of random tap orders that lose on the small boards
    // (before FirstBotGradedLevel), the bots' grade (LevelDifficulty::Grade) on the large ones.
    static double ScoreOf(int level, const LevelDifficulty& difficulty);
    // Names the level's stage in it, gives the stage's first level its tip, and a level without a
    // name its stage's name and place ("Late keys 4").
    static void Dress(LevelDesign& level, int number);
    // The shipped "levels" remote value: bundles of three in level order, "1_2_3,4_5_6,...".
    static std::string LevelsText(int levelCount);
    // The level play returns to after the last bundle.
    static int LoopStartLevel();
    // Empty when the curve holds: each level inside its stage's band, each bundle rising, each
    // bundle starting below where the previous one ended, the tutorial on level 1 only.
    static std::vector<std::string> Check(const std::vector<LevelCurvePoint>& points);
};

}  // namespace Strongbox
