#include "Scripts/Flow/ScenesManager.h"

#include "Core/Patterns/ClaimInstance.h"
#include <algorithm>

#include "Engine/Log/Log.h"
#include "Engine/Scene/App.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Store/Store.h"
#include "Scripts/Flow/LevelCatalog.h"

using namespace Engine;

Ref<ScenesManager> ScenesManager::Instance;

namespace {
const ABManager* AB() { return ABManager::Instance.Get(); }
bool BundlesOn() { return AB() && AB()->isLevelBundleSystemOn; }
}  // namespace

void ScenesManager::OnCreate() { MakeSingleton(); }

void ScenesManager::MakeSingleton() { Core::Patterns::ClaimInstance(Instance, *this, Core::Patterns::Keep::AcrossScenes); }

void ScenesManager::OnStart() { RestorePosition(); }

void ScenesManager::RestorePosition() {
    _aBManager = ABManager::Instance;
    Store::Batch restore;
    if (BundlesOn()) {
        // The stages of an unfinished bundle are taken back: a new run resumes at its first stage.
        const int played = std::max(1, Store::GetInt("totalPlayedLevel", 1));
        const int stored = Store::GetInt("groupLevelIndex", 0);
        // A stage is within a bundle and never more than the levels played.
        const int stage = std::clamp(stored, 0, std::min(played - 1, LargestBundle() - 1));
        if (stage != stored)
            Log::Warning("store: \"groupLevelIndex\" is {}; no bundle has that stage, so it reads {}", stored, stage);
        Store::SetInt("groupLevelIndex", 0);
        Store::SetInt("totalPlayedLevel", played - stage);
        levelIndex = Store::GetInt("LevelIndex", 0);
        FindExistingLevel();
        ResetLevelIndexToFirstGroupIndex();
    } else {
        levelIndex = Store::GetInt("LevelIndex", 0);
    }
}

int ScenesManager::LargestBundle() const {
    size_t largest = 1;
    if (AB())
        for (const auto& group : AB()->groupedLevels) largest = std::max(largest, group.levels.size());
    return static_cast<int>(largest);
}

int ScenesManager::FirstPositionOf(int level) const {
    const auto& list = AB()->levelsList;
    auto it = std::find(list.begin(), list.end(), level);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

std::pair<ScenesManager::Group, int> ScenesManager::FindLevelsByLevelIndex(int index) const {
    if (!AB() || AB()->levelsList.empty()) return {std::nullopt, -1};
    const auto& list = AB()->levelsList;
    const int largest = *std::max_element(list.begin(), list.end());
    if (index >= largest || index < 0 || index >= static_cast<int>(list.size())) return {std::nullopt, -1};
    const int number = list[index];
    const auto& groups = AB()->groupedLevels;
    for (size_t g = 0; g < groups.size(); ++g) {
        const auto& levels = groups[g].levels;
        if (std::find(levels.begin(), levels.end(), number) != levels.end()) return {groups[g], static_cast<int>(g)};
    }
    return {std::nullopt, -1};
}

std::pair<ScenesManager::Group, int> ScenesManager::FindLevelsByLevel(int level) const {
    if (!AB() || AB()->levelsList.empty()) return {std::nullopt, -1};
    const auto& list = AB()->levelsList;
    if (level >= *std::max_element(list.begin(), list.end())) return {std::nullopt, -1};
    const auto& groups = AB()->groupedLevels;
    for (size_t g = 0; g < groups.size(); ++g) {
        const auto& levels = groups[g].levels;
        if (std::find(levels.begin(), levels.end(), level) != levels.end()) return {groups[g], static_cast<int>(g)};
    }
    return {std::nullopt, -1};
}

void ScenesManager::FindExistingLevel() {
    if (!AB()) return;
    if (!BundlesOn()) {
        const int size = static_cast<int>(AB()->levelsList.size());
        if (levelIndex >= size || levelIndex < 0) {
            levelIndex = AB()->levelLoopStartLevel;  // a flat position in this mode
            if (levelIndex < 0 || levelIndex >= size) {
                // A loop start beyond the list would leave nothing to load, ever.
                Log::Warning("levelLoopStartLevel {} is not a position in the level list; looping to the first level",
                             levelIndex);
                levelIndex = 0;
            }
        }
        Store::SetInt("LevelIndex", levelIndex);
        return;
    }
    auto [group, position] = FindLevelsByLevelIndex(levelIndex);
    if (group) {
        currentLevelGroup = group;
        currentLevelGroupIndex = position;
        return;
    }
    LoopToStartGroup();
}

void ScenesManager::LoopToStartGroup() {
    int start = FirstPositionOf(AB()->levelLoopStartLevel);
    if (start < 0) {
        // A loop-start level missing from the list would leave nowhere to go: start over.
        Log::Warning("levelLoopStartLevel {} is not in the level list; looping to the first bundle",
                     AB()->levelLoopStartLevel);
        start = 0;
    }
    levelIndex = start;
    auto [group, position] = FindLevelsByLevelIndex(levelIndex);
    if (!group && !AB()->groupedLevels.empty()) {
        group = AB()->groupedLevels.front();
        position = 0;
    }
    currentLevelGroup = group;
    currentLevelGroupIndex = position;
    groupLevelIndex = 0;
    if (currentLevelGroup && !currentLevelGroup->levels.empty())
        levelIndex = std::max(0, FirstPositionOf(currentLevelGroup->levels[0]));
    Store::SetInt("groupLevelIndex", 0);
}

void ScenesManager::ResetLevelIndexToFirstGroupIndex() {
    if (currentLevelGroup && !currentLevelGroup->levels.empty())
        levelIndex = std::max(0, FirstPositionOf(currentLevelGroup->levels[0]));
}

void ScenesManager::IncreaseLevelIndex() {
    ++levelIndex;
    Store::SetInt("LevelIndex", levelIndex);
    if (!BundlesOn()) return;
    ++groupLevelIndex;
    const int size = currentLevelGroup ? static_cast<int>(currentLevelGroup->levels.size()) : 0;
    if (groupLevelIndex >= size) {
        auto [group, position] = FindLevelsByLevelIndex(levelIndex);
        currentLevelGroup = group;
        currentLevelGroupIndex = position;
        groupLevelIndex = 0;
    }
    Store::SetInt("groupLevelIndex", groupLevelIndex);
}

int ScenesManager::CurrentLevelNumber() const {
    if (!AB()) return -1;
    if (!BundlesOn()) {
        // Without bundles no group is current: the flat position names the level.
        const auto& list = AB()->levelsList;
        return levelIndex >= 0 && levelIndex < static_cast<int>(list.size()) ? list[levelIndex] : -1;
    }
    if (!currentLevelGroup || currentLevelGroup->levels.empty()) return -1;
    // A stage beyond a shorter bundle (after a debug jump) plays the bundle's first level.
    const int stage = groupLevelIndex >= 0 && groupLevelIndex < static_cast<int>(currentLevelGroup->levels.size())
                          ? groupLevelIndex
                          : 0;
    return currentLevelGroup->levels[stage];
}

void ScenesManager::LoadScene() {
    Store::Batch position;
    FindExistingLevel();
    if (BundlesOn() && currentLevelGroup &&
        (groupLevelIndex < 0 || groupLevelIndex >= static_cast<int>(currentLevelGroup->levels.size()))) {
        groupLevelIndex = 0;  // only a debug jump leaves the stage outside its bundle
        Store::SetInt("groupLevelIndex", 0);
    }
    int level = CurrentLevelNumber();
    // A level that cannot be played (no scene, a file the game refuses) is skipped, so the
    // stored position never brings the player back to an empty scene.
    const int tries = AB() ? static_cast<int>(AB()->levelsList.size()) : 0;
    for (int skipped = 0; level >= 0 && !LevelCatalog::IsPlayable(level) && skipped < tries; ++skipped) {
        Log::Warning("level {} cannot be played; skipping to the next level", level);
        IncreaseLevelIndex();
        FindExistingLevel();
        level = CurrentLevelNumber();
    }
    if (level < 0 || !LevelCatalog::IsPlayable(level)) {
        Log::Error("no level to load at position {}", levelIndex);
        return;
    }
    App::Current().LoadScene(level + 1);
}
