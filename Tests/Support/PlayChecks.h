#pragma once
// What must hold between any two frames of play, whatever the taps and however fast they come.
//
//   LevelRun run(level);
//   PlayChecks checks;                      // takes note of every key of the level and its worth
//   run.Frame();
//   const std::string broken = checks.AfterFrame(run.Now());
//   ASSERT_TRUE(broken.empty()) << broken;
//   RunChecked(run, checks, 2.0);           // or frame by frame, failing at the first broken one
//
// - Links run both ways: a cell or slot that holds a key is the cell that key points at, no key
//   is held twice, and a key in play is held by the cell or slot it points at.
// - No key is lost: each is on the board, in the row, merged into another (switched off), or
//   claimed by a lock.
// - Merges keep the worth: three keys of value k make one of k + 1, so with a key of value v
//   worth 3^v the keys in play and those claimed by locks are always worth what the level began with.
// AfterFrame follows the frames and checks two rules more:
// - The row is packed: an empty slot before a held one is a moment between a key leaving and
//   the row pass that follows, never a state that lasts.
// - A lost row flashes red once, as it starts the lose routine.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "Engine/Scene/App.h"
#include "Engine/Scene/SceneObject.h"
#include "Scenes/LevelData.h"
#include "Scripts/Board/Grid.h"
#include "Scripts/Board/GridManager.h"
#include "Scripts/Flow/LevelManager.h"
#include "Scripts/Gameplay/GoalController.h"
#include "Scripts/Gameplay/Key.h"
#include "Scripts/Gameplay/LevelStatus.h"
#include "Tests/Support/LevelRun.h"

namespace TestLevels {

class PlayChecks {
public:
    // Call once the level scene is built (LevelRun's constructor has run its first frame).
    PlayChecks() {
        for (Engine::SceneObject* root : Engine::App::Current().ActiveScene().Roots())
            for (Key* key : root->GetComponentsInChildren<Key>(true)) keys_.emplace_back(key);
        worth_ = Worth();
    }

    size_t KeyCount() const { return keys_.size(); }

    // The first broken rule, or an empty string.
    std::string Broken() const {
        // A key held by two cells points back at one of them at most, so the other fails here.
        auto check = [&](const Grid* cell, const char* what) -> std::string {
            const Key* key = cell->triggerKey.Get();
            if (!key) return {};
            if (key->triggerGrid.Get() != cell)
                return fmt::format("{} {} holds a key that points elsewhere", what, cell->Name());
            if (!key->GetSceneObject().ActiveInHierarchy())
                return fmt::format("{} {} holds a switched-off key", what, cell->Name());
            if (key->keyValue < LevelData::MinValue || key->keyValue > LevelData::MaxValue)
                return fmt::format("{} {} holds a key of value {}", what, cell->Name(), key->keyValue);
            return {};
        };
        if (GridManager::Instance)
            for (const auto& column : GridManager::Instance->allGrid)
                for (const auto& cell : column)
                    if (cell)
                        if (std::string broken = check(cell.Get(), "cell"); !broken.empty()) return broken;
        if (GoalController::Instance)
            for (const auto& slot : GoalController::Instance->mergeAllGrid)
                if (slot)
                    if (std::string broken = check(slot.Get(), "slot"); !broken.empty()) return broken;

        for (const Engine::Ref<Key>& ref : keys_) {
            if (!ref) return "a key of the level was destroyed";
            const Key* key = ref.Get();
            auto name = [key] { return fmt::format("key {} (value {})", key->Name(), key->keyValue); };
            if (key->goalFinish) continue;  // claimed by a lock
            if (!key->GetSceneObject().ActiveInHierarchy()) {
                if (!key->keyMergeOpen || key->triggerGrid)
                    return name() + " was switched off without a merge or a lock";
                continue;  // merged into another
            }
            if (!key->triggerGrid) return name() + " is in play but on no cell or slot";
            if (key->triggerGrid->triggerKey.Get() != key)
                return fmt::format("{} points at {}, which holds {}", name(), key->triggerGrid->Name(),
                                   key->triggerGrid->triggerKey ? "another key" : "no key");
        }
        if (const int64_t now = Worth(); now != worth_)
            return fmt::format("the keys are worth {} (3^value each); the level began with {}", now, worth_);
        return {};
    }

    // Broken() and the row's packing, for a frame that ended at scene time `now`.
    std::string AfterFrame(double now) {
        if (std::string broken = Broken(); !broken.empty()) return broken;
        // The row flashes red as it starts the lose routine, every time.
        if (const LevelStatus* status = LevelStatus::Instance.Get(); status && status->loseRequests > 1)
            return fmt::format("the row flashed red and asked for the lose screen {} times", status->loseRequests);
        if (!HasHole()) {
            holeSince_.reset();
            return {};
        }
        if (!holeSince_) holeSince_ = now;
        if (now - *holeSince_ > MaxHoleSeconds)
            return fmt::format("the row has had an empty slot before a held one since {:.3f} s", *holeSince_);
        return {};
    }

private:
    // Two merged keys free their slots 0.5 s before the merge's row pass, which comes 0.31 s
    // later still when the new key leaves for a lock; long frames add a little to each wait.
    static constexpr double MaxHoleSeconds = 1.5;

    static bool HasHole() {
        const GoalController* goals = GoalController::Instance.Get();
        if (!goals) return false;
        const int count = std::min(goals->mergeAreaCount, static_cast<int>(goals->mergeAllGrid.size()));
        bool empty = false;
        for (int i = 0; i < count; ++i) {
            const bool held = goals->mergeAllGrid[i] && goals->mergeAllGrid[i]->triggerKey;
            if (held && empty) return true;
            empty = empty || !held;
        }
        return false;
    }

    int64_t Worth() const {
        int64_t sum = 0;
        for (const Engine::Ref<Key>& key : keys_) {
            if (!key || !(key->goalFinish || key->GetSceneObject().ActiveInHierarchy())) continue;
            int64_t w = 1;
            for (int v = 0; v < key->keyValue; ++v) w *= 3;
            sum += w;
        }
        return sum;
    }

    std::vector<Engine::Ref<Key>> keys_;
    int64_t worth_ = 0;
    std::optional<double> holeSince_;
};

// Steps frame by frame, failing at the first frame that breaks a rule of play.
inline void RunChecked(LevelRun& run, PlayChecks& checks, double seconds) {
    const double until = run.Now() + seconds;
    while (run.Now() + 1e-6 < until) {
        run.Frame();
        const std::string broken = checks.AfterFrame(run.Now());
        ASSERT_TRUE(broken.empty()) << broken << " at " << run.Now() << " s";
    }
}

// Runs until the merge lock takes the input, at most a few seconds; returns that time.
inline double RunUntilMergeStarts(LevelRun& run, PlayChecks& checks) {
    for (int i = 0; i < 300 && LevelManager::Instance->isGamePlayable; ++i) RunChecked(run, checks, LevelRun::Step);
    return run.Now();
}

}  // namespace TestLevels
