#pragma once
// What the `strongbox levels ...` commands do, once their arguments are read (Main/ reads them):
// each prints its report and returns the process exit code, 0 when all went well, 1 when a level
// failed a check or no board met the aim, 2 when a file could not be read or written.
//
//   return LevelsVerify({});                       // the shipped levels and their curve
//   return LevelsSolve("Tools/levels-src/level_004.txt");
#include <cstdint>
#include <string>
#include <vector>

#include "Tools/LevelGenerator.h"

namespace Strongbox {

// Proves `files` winnable and checks their records; no files: the shipped set and its curve.
int LevelsVerify(const std::vector<std::string>& files);
// The analysis of one level, a JSON file or an ASCII map.
int LevelsSolve(const std::string& path);
// A JSON level drawn as its ASCII map.
int LevelsAscii(const std::string& path);
// ASCII maps to level files with solution and scores; no sources: every map of Tools/levels-src.
int LevelsBuild(const std::vector<std::string>& sources);
// A new board from a recipe, as an ASCII map on stdout or in `out`.
int LevelsGenerate(const LevelRecipe& recipe, uint64_t seed, const std::string& out);
// A sketch's "keys:" placed on its '?' cells, as an ASCII map on stdout or in `out`.
int LevelsFill(const std::string& sketch, const LevelFillAim& aim, uint64_t seed, const std::string& out);
// Refills the planned levels' maps from their sketches, `jobs` at once (at most 64); no levels:
// all of them. The maps go to `out`, else to Tools/levels-src of the project in the current
// folder; a folder inside an installed game is refused.
int LevelsTune(const std::vector<int>& levels, int jobs, const std::string& out);
// Makes the large boards' maps (level 40 on) from the campaign's recipes, `jobs` at once; no
// levels: all of them, each whole stage ordered into its saw tooth.
int LevelsCampaign(const std::vector<int>& levels, int jobs);
// The next tap of a proven win from the settled board `taps` leave, as one JSON line.
int LevelsHint(const std::string& path, const std::vector<LevelTap>& taps);
// The predicted first-try win rate of every shipped level (LevelPlayer) beside its random-play
// loss: written as CSV to `csv`, as a table into the generated part of `docs` (both when not
// empty), and drawn by gnuplot into `png` (when not empty) from Tools/levels-curve.gp.
int LevelsCurve(const std::string& csv, const std::string& docs, const std::string& png, int jobs);
// The curve, the level table and the "levels" value; written into `write` when it is not empty.
int LevelsDocs(const std::string& write);

}  // namespace Strongbox
