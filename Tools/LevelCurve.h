#pragma once
// The shipped difficulty curve: the stages of the game with the band of difficulty scores each
// allows, the bundles of three levels, and the checks that keep the curve rising and saw-toothed.
//
//   std::vector<std::string> faults = LevelCurve::Check(scores);   // scores[i] is level i + 1
//   const LevelStage& stage = LevelCurve::StageOf(12);
//
// docs/levels.md shows the same bands; `strongbox levels docs` writes them there.
#include <string>
#include <vector>

#include "Tools/LevelDesign.h"

namespace Strongbox {

// What every level of a large-board stage must hold besides its band: the keys on its board, the
// taps of its recorded solution, the decisions along it, and how often the greedy bot may win.
// The campaign aims its boards at it; the curve check holds the shipped levels to it.
struct StageAim {
    int minKeys = 0, maxKeys = MaxBoardKeys;
    int minTaps = 0, maxTaps = MaxBoardKeys;
    int minDecisions = 0;
    double maxGreedyWinRate = 1.0;  // the share of the greedy bot's games it may win
};

struct LevelStage {
    const char* name;
    int firstLevel;
    int lastLevel;
    double minLoss;  // band of the curve's score (LevelCurve::ScoreOf)
    double maxLoss;
    const char* idea;  // what the stage teaches
    const char* tip;   // the line that teaches it, shown with the stage's first level
    StageAim aim{};
};

struct LevelCurvePoint {
    int level = 0;
    double score = 0.0;  // LevelCurve::ScoreOf
    bool hasTutorial = false;
    // What the stage's aim and its first level's tip are checked against (LevelCurve::PointOf);
    // a point without `board` is checked for its score alone.
    bool board = false;
    std::string stage, tip;
    int keys = 0, columns = 0, depth = 0;  // keys on the board; the columns and rows it spans
    LevelDifficulty difficulty;
};

class LevelCurve {
public:
    static constexpr int BundleSize = 3;
    // Every level after the tutorial must lose at least this often when played at random: a
    // level that any tap order wins holds no decision.
    static constexpr double MinDecisionLoss = 0.05;
    // As people play (LevelPlayer): a first try wins every level at least this often, and the
    // first stage's levels at least FirstStageFirstTryWin of the time.
    static constexpr double MinFirstTryWin = 0.25;
    static constexpr double FirstStageFirstTryWin = 0.90;

    static const std::vector<LevelStage>& Stages();
    static const LevelStage* StageOf(int level);
    static int LevelCount();
    // The first level on the large boards, graded by the bots rather than by random play.
    static constexpr int FirstBotGradedLevel = 40;
    // The largest board: the portrait screen shows 10 columns of readable keys, and 8 rows.
    static constexpr int MaxBoardColumns = 10;
    static constexpr int MaxBoardDepth = 8;
    // The curve's score of a level: the share of random tap orders that lose on the small boards
    // (before FirstBotGradedLevel), the player model's share of first tries lost
    // (LevelDifficulty::FirstTryLoss) on the large ones.
    static double ScoreOf(int level, const LevelDifficulty& difficulty);
    // The point of level `number` on the curve, with the figures measured for it.
    static LevelCurvePoint PointOf(int number, const LevelDesign& level, const LevelDifficulty& measured);
    // Names the level's stage in it, gives the stage's first level its tip, and a level without a
    // name its stage's name and place ("Late keys 4").
    static void Dress(LevelDesign& level, int number);
    // The shipped "levels" remote value: bundles of three in level order, "1_2_3,4_5_6,...".
    static std::string LevelsText(int levelCount);
    // The level play returns to after the last bundle.
    static int LoopStartLevel();
    // Empty when the curve holds: each level inside its stage's band and aim, each bundle rising,
    // each bundle starting below where the previous one ended, the tutorial on level 1 only, each
    // stage's tip on its first level only, no board beyond the largest.
    static std::vector<std::string> Check(const std::vector<LevelCurvePoint>& points);
};

}  // namespace Strongbox
