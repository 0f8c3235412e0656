/*
 * Builds the inputs the benchmarks run on: a synthetic full board, the shipped levels read from
 * disk, and an App already holding a level scene. Shipped levels come in two forms, the game's
 * LevelData and the tools' LevelDesign, both found through the same path function. A file that
 * fails to load prints its error and aborts, so no benchmark measures a missing level.
 */
#include "Bench/BenchLevels.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "Scenes/LevelScene.h"
#include "Scenes/PlayableLevel.h"
#include "Tools/LevelCurve.h"
#include "Tools/LevelFile.h"

namespace Bench {

namespace {
constexpr int BoardColumns = 14;
constexpr int LastKeyRow = 10;
constexpr int KeyValues = 10;
}  // namespace

LevelData FullBoard() {
    LevelData level;
    level.fileName = "full board";
    level.columns = BoardColumns;
    level.rows = LevelData::MinRows;
    level.mergeSlots = 5;
    level.goals = {1, 2};
    for (int z = 0; z <= LevelData::LastPlayedRow; ++z) {
        for (int x = 0; x < BoardColumns; ++x) {
            LevelCell cell;
            cell.x = x;
            cell.z = z;
            const bool wall = z == LevelData::LastPlayedRow - 2 && (x == 3 || x == 10);
            cell.state = wall ? GridStates::Empty : GridStates::Key;
            // Counts back from the front row of keys: row 10 gets 0, row 9 gets 1, row 1 gets 9,
            // and row 0 wraps round to 0 again. Rows past LastKeyRow, the walls' row included,
            // keep no key.
            if (z <= LastKeyRow) cell.key = (LastKeyRow - z) % KeyValues;
            level.cells.push_back(cell);
        }
    }
    return level;
}

std::vector<GridPosition> FullBoardTaps() {
    // All six keys have value 0, so each run of three makes one merge.
    return {{4, LastKeyRow}, {5, LastKeyRow}, {6, LastKeyRow}, {7, LastKeyRow}, {8, LastKeyRow}, {9, LastKeyRow}};
}

std::string ShippedLevelPath(int number) {
    return fmt::format("{}/Assets/{}", STRONGBOX_SOURCE_DIR, LevelFileName(number));
}

LevelData ShippedLevel(int number) {
    std::string error;
    auto level = LoadLevelFile(ShippedLevelPath(number), &error);
    if (!level) {
        std::fprintf(stderr, "bench: %s\n", error.c_str());
        std::abort();
    }
    return *level;
}

std::vector<Strongbox::LevelDesign> ShippedDesigns() {
    std::vector<Strongbox::LevelDesign> levels;
    for (int n = 1; n <= Strongbox::LevelCurve::LevelCount(); ++n) {
        std::string error;
        auto level = Strongbox::LevelFile::Read(ShippedLevelPath(n), &error);
        if (!level) {
            std::fprintf(stderr, "bench: %s\n", error.c_str());
            std::abort();
        }
        levels.push_back(*level);
    }
    return levels;
}

Strongbox::LevelDesign LargestShippedDesign(int* number) {
    const std::vector<Strongbox::LevelDesign> levels = ShippedDesigns();
    size_t largest = 0;
    // Later levels win ties through >=, and index i holds level i + 1.
    for (size_t i = 0; i < levels.size(); ++i)
        if (levels[i].KeyCount() >= levels[largest].KeyCount()) largest = i;
    if (number) *number = int(largest) + 1;
    return levels[largest];
}

std::string ReadFile(const std::string& path) {
    // Binary mode keeps the bytes as stored, so the text's size is the file's.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "bench: cannot read %s\n", path.c_str());
        std::abort();
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

LevelApp::LevelApp(const LevelData& level, Kind kind) : app_(std::make_unique<Engine::App>()) {
    if (kind == Kind::Board) {
        app_->AddScene("Level", LevelScene::Builder(level));
    } else {
        // Captures the level by value, so the builder does not depend on the caller's object
        // staying alive.
        app_->AddScene("Level", [level](Engine::Scene& scene) { PlayableLevel::Build(scene, level); });
    }
    app_->LoadScene(0);
    Frame();
}

void LevelApp::Settle(double seconds) { app_->RunFor(seconds); }

}  // namespace Bench
