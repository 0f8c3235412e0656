#pragma once
// Test fixtures for the core game: boards drawn as text, and a level scene running on the
// simulated clock.
//
//   LevelData level = TextLevel({"_0_",     // row 16, the front row (x = 0, 1, 2)
//                                "_1#"},    // row 15
//                               3, {1});     // merge slots, goals
//   LevelRun run(level);                     // built and started; SceneTime() == 0
//   run.RunUntil(0.35);
//   run.Tap(1, 16);                          // through the camera, the sphere cast and the cell
//   run.RunFor(2.0);
//   EXPECT_EQ(run.Row(), (std::vector<int>{0, -1, -1}));
//
// Frames last 1/60 s unless the run is given the seconds of each frame, a list that repeats
// (a device's pace: `LevelRun run(level, {0.025, 0.033, 0.083});`).
//
// Boards are drawn in the one board notation (Scenes/LevelBoardText.h): '.' no cell, '_' free
// floor (Key), '#' Empty, '~' Clear, 'o' None, '0'..'9' a key of that value on floor, 'X' a key
// of value 10; the first line is the front row, the first character column 0.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Input/Input.h"
#include "Engine/Render/Camera.h"
#include "Engine/Scene/App.h"
#include "Engine/Scene/SceneObject.h"
#include "Scenes/LevelBoardText.h"
#include "Scenes/LevelData.h"
#include "Scenes/LevelScene.h"
#include "Scripts/Board/Grid.h"
#include "Scripts/Board/GridManager.h"
#include "Scripts/Gameplay/GoalController.h"
#include "Scripts/Gameplay/GoalSystem.h"
#include "Scripts/Gameplay/Key.h"
#include "Scripts/Gameplay/LevelStatus.h"
#include "Scripts/Input/SelectionManager.h"
#include "Scripts/UI/UIManager.h"

namespace TestLevels {

inline LevelData TextLevel(const std::vector<std::string>& rowsFromFront, int mergeSlots, std::vector<int> goals,
                           int columns = 14) {
    LevelData level;
    level.fileName = "test";
    level.columns = columns;
    level.rows = LevelData::MinRows;
    level.mergeSlots = mergeSlots;
    level.goals = std::move(goals);
    std::string error;
    auto cells = LevelBoardText::Parse(rowsFromFront, 0, LevelData::LastPlayedRow, &error);
    EXPECT_TRUE(cells) << error;
    if (cells) level.cells = std::move(*cells);
    return level;
}

class LevelRun {
public:
    static constexpr double Step = 1.0 / 60.0;

    explicit LevelRun(const LevelData& level, std::vector<double> frameSteps = {Step})
        : app_(std::make_unique<Engine::App>()), steps_(std::move(frameSteps)) {
        if (steps_.empty()) steps_.push_back(Step);
        app_->AddScene("Level", LevelScene::Builder(level));
        app_->LoadScene(0);
        app_->Frame(Step);
    }

    Engine::App& App() { return *app_; }
    double Now() const { return app_->SceneTime(); }
    void Frame() { app_->Frame(steps_[frame_++ % steps_.size()]); }
    void RunFor(double seconds) { RunUntil(Now() + seconds); }
    // Steps until the first frame at or after scene time t.
    void RunUntil(double t) {
        while (Now() + 1e-6 < t) Frame();
    }

    // Before the cells register (0.01 s) they are looked up in the scene.
    Grid* Cell(int x, int z) const {
        Grid* registered = GridManager::Instance ? GridManager::Instance->At(x, z) : nullptr;
        return registered ? registered : FindCell(x, z);
    }
    Key* KeyAt(int x, int z) const {
        Grid* cell = Cell(x, z);
        return cell ? cell->triggerKey.Get() : nullptr;
    }
    Grid* Slot(int i) const { return GoalController::Instance->mergeAllGrid[i].Get(); }
    GoalController& Goals() const { return *GoalController::Instance; }
    GoalSystem& Goal(int i) const { return *GoalController::Instance->allGoal[i]; }
    UIManager& UI() const { return *UIManager::Instance; }
    LevelStatus& Status() const { return *LevelStatus::Instance; }
    SelectionManager& Selection() const { return *SelectionManager::Instance; }

    // A tap on the centre of a cell, the player's way: pressed in the next frame, released in
    // the one after.
    void Tap(int x, int z) {
        Press(x, z);
        Frame();
        Frame();
    }
    // The same tap, left for the next frame to take.
    void Press(int x, int z) {
        const Engine::Vec3 p = Engine::Camera::Main()->WorldToScreenPoint({float(x), 0.0f, float(z)});
        Engine::Input::InjectTap({p.x, p.y});
    }
    // Straight to the cell's tap handler.
    void Click(int x, int z) { Cell(x, z)->ObjectClick(); }

    // Values held by the slots in use, -1 for an empty slot.
    std::vector<int> Row() const {
        std::vector<int> out;
        for (int i = 0; i < GoalController::Instance->mergeAreaCount; ++i) {
            const Grid* slot = Slot(i);
            out.push_back(slot->triggerKey ? slot->triggerKey->keyValue : -1);
        }
        return out;
    }
    bool AllReady() const {
        for (int i = 0; i < GoalController::Instance->mergeAreaCount; ++i)
            if (const Grid* slot = Slot(i); slot->triggerKey && !slot->triggerKey->keyReady) return false;
        return true;
    }

private:
    static Grid* FindCell(int x, int z) {
        for (Engine::SceneObject* root : Engine::App::Current().ActiveScene().Roots())
            for (Grid* g : root->GetComponentsInChildren<Grid>(true))
                if (!g->forwardGrid && g->positionX == x && g->positionZ == z) return g;
        return nullptr;
    }
    std::unique_ptr<Engine::App> app_;
    std::vector<double> steps_;
    size_t frame_ = 0;
};

}  // namespace TestLevels
