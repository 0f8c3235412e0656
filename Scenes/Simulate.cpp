/*
 * Plays one level without a window and turns what it ended with into a result. SimulateLevel
 * builds the scene in its own App, then steps frames by hand, injecting each due tap just before
 * the frame that should see it. When the time is up, Report copies the state of the level's
 * managers into a SimulateResult while the scene still exists, and ToJson writes that as one line.
 * A win or loss does not end the run early.
 */
#include "Scenes/Simulate.h"

#include <cassert>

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
#include "Scripts/Gameplay/LevelStatus.h"
#include "Scripts/Input/SelectionManager.h"
#include "Scripts/UI/UIManager.h"

namespace Strongbox {

namespace {

// Reads what the level ended with, before the scene goes.
SimulateResult Report() {
    SimulateResult r;
    // A manager may be absent; its fields then keep their defaults, so without a LevelStatus the
    // outcome stays Undecided.
    if (LevelStatus::Instance) {
        r.resultAt = LevelStatus::Instance->resultTime;
        if (LevelStatus::Instance->result == LevelStatus::Result::Won) r.outcome = SimulateResult::Outcome::Won;
        if (LevelStatus::Instance->result == LevelStatus::Result::Lost) r.outcome = SimulateResult::Outcome::Lost;
    }
    if (SelectionManager::Instance) r.accepted = SelectionManager::Instance->count;
    if (GoalController* goals = GoalController::Instance.Get()) {
        // Slots beyond mergeAreaCount are not in use, and the min keeps the index inside the list
        // when that is shorter. An empty slot is still recorded, as nullopt, so positions in row
        // match slot numbers.
        const int used = std::min(goals->mergeAreaCount, static_cast<int>(goals->mergeAllGrid.size()));
        for (int i = 0; i < used; ++i) {
            const Grid* slot = goals->mergeAllGrid[i].Get();
            if (slot && slot->triggerKey)
                r.row.emplace_back(slot->triggerKey->keyValue);
            else
                r.row.emplace_back(std::nullopt);
        }
        for (const auto& goal : goals->allGoal) {
            if (!goal || !goal->active) continue;
            ++r.goalsTotal;
            if (goal->checkFinish) ++r.goalsClosed;
        }
    }
    if (GridManager* grid = GridManager::Instance.Get()) {
        r.reward = grid->GetReward();
        for (const auto& column : grid->allGrid)
            for (const auto& cell : column)
                if (cell && cell->triggerKey)
                    r.board.push_back({cell->positionX, cell->positionZ, cell->triggerKey->keyValue, cell->clickActive});
    }
    return r;
}

void Tap(GridPosition cell) {
    Engine::Camera* camera = Engine::Camera::Main();
    if (!camera) return;
    const Engine::Vec3 screen = camera->WorldToScreenPoint({float(cell.x), 0.0f, float(cell.z)});
    Engine::Input::InjectTap({screen.x, screen.y});
}

}  // namespace

std::string SimulateResult::ToJson() const {
    nlohmann::ordered_json j;
    j["outcome"] = outcome == Outcome::Won ? "won" : outcome == Outcome::Lost ? "lost" : "undecided";
    j["accepted"] = accepted;
    nlohmann::ordered_json slots = nlohmann::ordered_json::array();
    for (const auto& v : row) slots.push_back(v ? nlohmann::ordered_json(*v) : nlohmann::ordered_json(nullptr));
    j["row"] = std::move(slots);
    j["goalsClosed"] = goalsClosed;
    j["goalsTotal"] = goalsTotal;
    j["reward"] = reward;
    j["resultAt"] = resultAt ? nlohmann::ordered_json(*resultAt) : nlohmann::ordered_json(nullptr);
    nlohmann::ordered_json keys = nlohmann::ordered_json::array();
    for (const BoardKey& k : board) keys.push_back({{"x", k.x}, {"z", k.z}, {"value", k.value}, {"free", k.free}});
    j["board"] = std::move(keys);
    return j.dump();
}

SimulateResult SimulateLevel(const ::LevelData& level, const std::vector<GridPosition>& taps, double gap, double settle,
                             const std::vector<double>& frameSteps, const std::function<void()>& afterFrame) {
    assert(!Engine::App::HasCurrent() && "SimulateLevel makes its own App");
    Engine::AppOptions options;
    options.headless = true;
    Engine::App app(options);
    app.AddScene("Level", LevelScene::Builder(level));
    app.LoadScene(0);
    app.Frame(options.fixedStep);  // the scene is built and starts
    if (afterFrame) afterFrame();

    // A step out of range (only a caller that skipped the command's checks passes one) is
    // taken as the fixed step, so a run always moves on.
    size_t frame = 0;
    auto nextStep = [&] {
        if (frameSteps.empty()) return options.fixedStep;
        // The frame counter covers only the loop below, so the first listed step goes to the
        // loop's first frame, not to the start-up frame above.
        const double s = frameSteps[frame % frameSteps.size()];
        // NaN fails the comparison as well and so becomes the fixed step.
        return s > 0.0 && s <= MaxFrameStep ? s : options.fixedStep;
    };

    // Three taps 2.5 s apart put the last at 0.5 + 2.5 * 2 = 5.5 s, and a settle of 8 s ends the
    // run at 13.5 s; with no taps the settle counts from 0.5 s.
    const double last = taps.empty() ? FirstTapAt : FirstTapAt + gap * static_cast<double>(taps.size() - 1);
    const double end = last + settle;
    size_t next = 0;
    // A tap injected before a frame lands in that frame: each goes in before the first frame
    // at or after its time. The run ends with the last frame that does not pass `end`.
    constexpr double Slack = 1e-6;
    for (double step = nextStep(); app.SceneTime() + step < end + Slack; step = nextStep()) {
        const double frameTime = app.SceneTime() + step;
        // At most one tap goes in per frame. When gap is shorter than a frame, overdue taps follow
        // one by one in later frames, and those still waiting at the end are not played. Slack
        // absorbs the rounding in summed frame times.
        if (next < taps.size() && frameTime + Slack >= FirstTapAt + gap * static_cast<double>(next)) Tap(taps[next++]);
        app.Frame(step);
        ++frame;
        if (afterFrame) afterFrame();
    }
    return Report();
}

}  // namespace Strongbox
