/*
 * Plays one level without a window from a list of cell taps and reports how it ended. RunSimulate
 * checks the arguments, loads the level and prints the result; SimulateLevel owns the App,
 * advances it in fixed steps and injects each tap when it falls due. Report then copies the state
 * out of the managers into plain values while the App is still alive. Bad arguments or an
 * unreadable level end with exit code 2 before an App is made, and a completed run returns 0
 * whether the level was won, lost or left undecided.
 */
#include "Scenes/Simulate.h"

#include <cassert>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "Engine/Input/Input.h"
#include "Engine/Render/Camera.h"
#include "Engine/Scene/App.h"
#include "Scenes/LevelScene.h"
#include "Scripts/Board/Grid.h"
#include "Scripts/Board/GridManager.h"
#include "Scripts/Gameplay/GoalController.h"
#include "Scripts/Gameplay/GoalSystem.h"
#include "Scripts/Gameplay/Key.h"
#include "Scripts/Input/SelectionManager.h"
#include "Scripts/UI/UIManager.h"

namespace Strongbox {

namespace {

constexpr const char* Usage =
    "usage: strongbox simulate --level FILE --taps \"X,Z;X,Z;...\" [--tap-gap S] [--settle S]\n";

// The longest --tap-gap or --settle: an hour of game time is far beyond any level's moves.
constexpr double MaxSeconds = 3600.0;

// Reads what the level ended with, before the scene goes.
SimulateResult Report() {
    SimulateResult r;
    // Each manager is tested on its own, so a missing one just leaves its fields at their
    // defaults; without a UIManager the outcome stays Undecided.
    if (UIManager::Instance) {
        r.resultAt = UIManager::Instance->resultTime;
        if (UIManager::Instance->result == UIManager::Result::Won) r.outcome = SimulateResult::Outcome::Won;
        if (UIManager::Instance->result == UIManager::Result::Lost) r.outcome = SimulateResult::Outcome::Lost;
    }
    if (SelectionManager::Instance) r.accepted = SelectionManager::Instance->count;
    if (GoalController* goals = GoalController::Instance.Get()) {
        // The smaller of the two limits keeps the loop inside the list: an area count of 7 with 5
        // slots reads 5.
        const int used = std::min(goals->mergeAreaCount, static_cast<int>(goals->mergeAllGrid.size()));
        for (int i = 0; i < used; ++i) {
            const Grid* slot = goals->mergeAllGrid[i].Get();
            // An empty slot is recorded as nullopt and not skipped, so an index into row is also
            // the slot's index.
            if (slot && slot->triggerKey)
                r.row.emplace_back(slot->triggerKey->keyValue);
            else
                r.row.emplace_back(std::nullopt);
        }
        for (const auto& goal : goals->allGoal) {
            // Goals that are missing or inactive count in neither number, so goalsClosed equal to
            // goalsTotal means that the active ones are done.
            if (!goal || !goal->active) continue;
            ++r.goalsTotal;
            if (goal->checkFinish) ++r.goalsClosed;
        }
    }
    if (GridManager* grid = GridManager::Instance.Get()) {
        r.reward = grid->GetReward();
        // Cells without a key are left out, and the order of the list is that of allGrid.
        for (const auto& column : grid->allGrid)
            for (const auto& cell : column)
                if (cell && cell->triggerKey)
                    r.board.push_back({cell->positionX, cell->positionZ, cell->triggerKey->keyValue, cell->clickActive});
    }
    return r;
}

void Tap(GridPosition cell) {
    Engine::Camera* camera = Engine::Camera::Main();
    // With no main camera the tap is dropped; SimulateLevel has already moved on to the next one
    // and does not repeat it.
    if (!camera) return;
    const Engine::Vec3 screen = camera->WorldToScreenPoint({float(cell.x), 0.0f, float(cell.z)});
    Engine::Input::InjectTap({screen.x, screen.y});
}

// A whole 32-bit number after white space; `p` moves past it. (sscanf's %d has no error for a
// number beyond an int: it is undefined, and in practice wraps "4294967302" round to 6.)
bool ReadInt(const char*& p, int& out) {
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would make
    // a good number look bad.
    errno = 0;
    const long long value = std::strtoll(p, &end, 10);
    // Covers no digits at all, a number beyond long long, and one that fits long long but not int:
    // 3000000000 sets no errno and is refused by the INT_MAX test. On failure neither p nor out is
    // changed.
    if (end == p || errno == ERANGE || value < INT_MIN || value > INT_MAX) return false;
    out = static_cast<int>(value);
    p = end;
    return true;
}

// Moves the caller's pointer and also returns it, so the result can be tested in the same
// expression. It stops at the terminating null, which is not a space. The cast matters because
// isspace is undefined for negative values, which a plain char can hold.
const char* SkipSpace(const char*& p) {
    while (std::isspace(static_cast<unsigned char>(*p))) ++p;
    return p;
}

// White space, then `c`; `p` moves past both.
bool Expect(const char*& p, char c) {
    // On a mismatch the white space has already been skipped; ParseTaps gives up at that point, so
    // p is not used again.
    if (*SkipSpace(p) != c) return false;
    ++p;
    return true;
}

// A finite time: "inf", "nan" or 1e300 seconds would make a run that never ends.
bool ParseSeconds(const std::string& flag, const std::string& text, bool allowZero, double& out, std::string& error) {
    char* end = nullptr;
    // Writes out even when the value is then refused, so a caller must stop on false. Text after
    // the number is an error too: for "2.5s" end stops at the s and not at the terminator.
    out = std::strtod(text.c_str(), &end);
    // strtod also takes "inf" and "nan"; the comparisons refuse both.
    if (text.empty() || *end != '\0' || !(out >= 0 && out <= MaxSeconds) || (!allowZero && out == 0)) {
        error = fmt::format("{} needs a number of seconds{} up to {}, got \"{}\"", flag, allowZero ? "" : " above 0",
                            MaxSeconds, text);
        return false;
    }
    return true;
}

}  // namespace

std::string SimulateResult::ToJson() const {
    // The ordered variant writes the keys in the order they are added here; the default json type
    // would sort them by name.
    nlohmann::ordered_json j;
    j["outcome"] = outcome == Outcome::Won ? "won" : outcome == Outcome::Lost ? "lost" : "undecided";
    j["accepted"] = accepted;
    nlohmann::ordered_json slots = nlohmann::ordered_json::array();
    for (const auto& v : row) slots.push_back(v ? nlohmann::ordered_json(*v) : nlohmann::ordered_json(nullptr));
    j["row"] = std::move(slots);
    j["goalsClosed"] = goalsClosed;
    j["goalsTotal"] = goalsTotal;
    j["reward"] = reward;
    // Null when neither the win nor the lose routine started during the run.
    j["resultAt"] = resultAt ? nlohmann::ordered_json(*resultAt) : nlohmann::ordered_json(nullptr);
    nlohmann::ordered_json keys = nlohmann::ordered_json::array();
    for (const BoardKey& k : board) keys.push_back({{"x", k.x}, {"z", k.z}, {"value", k.value}, {"free", k.free}});
    j["board"] = std::move(keys);
    return j.dump();
}

SimulateResult SimulateLevel(const ::LevelData& level, const std::vector<GridPosition>& taps, double gap, double settle) {
    assert(!Engine::App::HasCurrent() && "SimulateLevel makes its own App");
    Engine::AppOptions options;
    options.headless = true;
    Engine::App app(options);
    app.AddScene("Level", LevelScene::Builder(level));
    app.LoadScene(0);
    const double step = options.fixedStep;
    app.Frame(step);  // the scene is built and starts

    // Three taps with the default gap of 2.5 fall at 0.5, 3.0 and 5.5, so with a settle time of 8
    // the run ends at 13.5. The empty list is handled apart because size() - 1 is unsigned and
    // would wrap round to a huge number.
    const double last = taps.empty() ? FirstTapAt : FirstTapAt + gap * static_cast<double>(taps.size() - 1);
    const double end = last + settle;
    size_t next = 0;
    // A tap injected before a frame lands in that frame: each goes in before the first frame
    // at or after its time.
    constexpr double Slack = 1e-6;
    // Tests the time the next frame will reach, so a frame landing exactly on the end still runs.
    // The slack absorbs the rounding error of many added steps.
    while (app.SceneTime() + step < end + Slack) {
        const double frameTime = app.SceneTime() + step;
        // Due times are computed from the index and not summed up, so they do not drift. At most
        // one tap goes in per frame, which spreads taps over successive frames when the gap is
        // shorter than a step.
        if (next < taps.size() && frameTime + Slack >= FirstTapAt + gap * static_cast<double>(next)) Tap(taps[next++]);
        app.Frame(step);
    }
    return Report();
}

std::optional<std::vector<GridPosition>> ParseTaps(const std::string& text, std::string* error) {
    std::vector<GridPosition> taps;
    size_t start = 0;
    // For "6,16;5,16" (9 characters) start goes 0, 5, 10 and the loop ends, as 10 is beyond the
    // size. An empty text passes once, is skipped as blank and gives an empty list, not an error.
    while (start <= text.size()) {
        size_t stop = text.find(';', start);
        if (stop == std::string::npos) stop = text.size();
        const std::string part = text.substr(start, stop - start);
        start = stop + 1;
        if (part.find_first_not_of(" \t") == std::string::npos) continue;  // "a;;b" and a trailing ';'
        const char* p = part.c_str();
        int x = 0, z = 0;
        // Comparing with the true end of the part, and not just looking for a null, refuses
        // leftovers such as the x in "3,4x" and also a null character inside the text.
        if (!ReadInt(p, x) || !Expect(p, ',') || !ReadInt(p, z) || SkipSpace(p) != part.c_str() + part.size()) {
            if (error) *error = fmt::format("--taps: \"{}\" is not a cell \"X,Z\"", part);
            return std::nullopt;
        }
        taps.push_back({x, z});
    }
    return taps;
}

int RunSimulate(const std::vector<std::string>& args) {
    std::string levelPath, tapText, error;
    // Tells an absent --taps from an empty one: --taps "" is valid and runs the level without a
    // tap.
    bool haveTaps = false;
    double gap = DefaultTapGap, settle = DefaultSettle;
    auto fail = [](const std::string& message) {
        std::fprintf(stderr, "simulate: %s\n%s", message.c_str(), Usage);
        return 2;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            std::fputs(Usage, stdout);
            return 0;
        }
        if (a != "--level" && a != "--taps" && a != "--tap-gap" && a != "--settle")
            return fail(fmt::format("unknown argument \"{}\"", a));
        if (i + 1 >= args.size()) return fail(a + " needs a value");
        // Takes the next argument as it is, even if it looks like a flag, and steps past it. When
        // a flag is repeated, the last value wins.
        const std::string& value = args[++i];
        if (a == "--level") levelPath = value;
        if (a == "--taps") tapText = value, haveTaps = true;
        if (a == "--tap-gap" && !ParseSeconds(a, value, false, gap, error)) return fail(error);
        if (a == "--settle" && !ParseSeconds(a, value, true, settle, error)) return fail(error);
    }
    if (levelPath.empty()) return fail("--level FILE is required");
    if (!haveTaps) return fail("--taps \"X,Z;...\" is required");
    auto taps = ParseTaps(tapText, &error);
    if (!taps) return fail(error);
    auto level = LoadLevelFile(levelPath, &error);
    if (!level) return fail(error);

    const SimulateResult result = SimulateLevel(*level, *taps, gap, settle);
    std::printf("%s\n", result.ToJson().c_str());
    return 0;
}

}  // namespace Strongbox
