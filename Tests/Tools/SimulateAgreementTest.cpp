// The rules model against the real game: each shipped level's recorded solution must win in
// `strongbox simulate`, and a sample of tap orders that lose in the model must lose there too.
// Skipped while the binary is not built, or while its simulate says "not built yet".
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "Tools/LevelFile.h"
#include "Rules/LevelModel.h"
#include "Tools/LevelRandom.h"
#include "Tools/LevelScorer.h"

namespace Strongbox::Testing {
namespace {

namespace fs = std::filesystem;

// Room after the last tap for its walk, a chain of merges, the lock's flight and the finish (3.5 s).
constexpr double SettleSeconds = 10.0;
constexpr int LosingOrdersPerLevel = 2;
constexpr int RandomOrderTries = 200;
constexpr uint64_t LosingOrderSeed = 77;

struct Simulated {
    int exitCode = 0;
    std::string output;
};

#ifdef STRONGBOX_BINARY
Simulated RunSimulate(const std::string& file, const std::vector<LevelTap>& taps, double gap) {
    std::string tapText;
    for (size_t i = 0; i < taps.size(); ++i) tapText += (i ? ";" : "") + std::to_string(taps[i].x) + "," + std::to_string(taps[i].z);
    const std::string command = std::string("\"") + STRONGBOX_BINARY + "\" simulate --level \"" + file + "\" --taps \"" + tapText +
                                "\" --tap-gap " + std::to_string(gap) + " --settle " + std::to_string(SettleSeconds) + " 2>&1";
    Simulated result;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) return {-1, "popen failed"};
    std::array<char, 4096> buffer;
    while (fgets(buffer.data(), int(buffer.size()), pipe.get())) result.output += buffer.data();
    const int status = pclose(pipe.release());
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// The outcome field of simulate's one JSON line ("won", "lost" or "undecided").
std::string OutcomeOf(const Simulated& run) {
    const size_t start = run.output.find('{');
    if (start == std::string::npos) return "no JSON: " + run.output;
    const auto json = nlohmann::json::parse(run.output.substr(start), nullptr, false);
    if (json.is_discarded() || !json.contains("outcome")) return "unreadable: " + run.output;
    return json["outcome"].get<std::string>();
}
#endif

std::vector<fs::path> ShippedFiles() {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(fs::path(STRONGBOX_SOURCE_DIR) / "Assets" / "Levels"))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

TEST(SimulateAgreement, RecordedSolutionsWinAndModelLossesLoseInTheGame) {
#ifndef STRONGBOX_BINARY
    GTEST_SKIP() << "the game binary is not part of this build";
#else
    for (const fs::path& path : ShippedFiles()) {
        std::string error;
        const auto level = LevelFile::Read(path.string(), &error);
        ASSERT_TRUE(level) << error;
        const Simulated won = RunSimulate(path.string(), level->solution, level->tapGap);
        if (won.exitCode == 2 && won.output.find("not built yet") != std::string::npos) GTEST_SKIP() << "simulate is not built yet";
        EXPECT_EQ(OutcomeOf(won), "won") << path.filename() << " with its solution, tap gap " << level->tapGap;

        // Orders that fill the row in the model: the game must show the lose screen. (Orders that
        // only run out of tappable keys leave the game undecided, so they are not sampled.)
        const LevelModel model(*level);
        LevelRandom seeds(LosingOrderSeed);
        int sampled = 0;
        for (int i = 0; i < RandomOrderTries && sampled < LosingOrdersPerLevel; ++i) {
            LevelOutcome outcome = LevelOutcome::Playing;
            const std::vector<int> order = LevelScorer::RandomOrder(model, seeds.Next(), &outcome);
            if (outcome != LevelOutcome::StuckRow) continue;
            ++sampled;
            const Simulated lost = RunSimulate(path.string(), LevelScorer::TapsOf(model, order), LevelScorer::TapGapFor(model, order));
            EXPECT_EQ(OutcomeOf(lost), "lost") << path.filename() << " with a losing order of " << order.size() << " taps";
        }
    }
#endif
}

}  // namespace
}  // namespace Strongbox::Testing
