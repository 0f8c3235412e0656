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
        levelIndex = Store::GetInt("LevelIndex", 0);
        FindExistingLevel();
        // Only the stages that were played are taken back; one passed over as unplayable was not.
        Store::SetInt("groupLevelIndex", 0);
        Store::SetInt("totalPlayedLevel", std::max(1, played - PlayableStagesBefore(stage)));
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

int ScenesManager::PlayableStagesBefore(int stage) const {
    if (!currentLevelGroup) return stage;
    const auto& levels = currentLevelGroup->levels;
    const int end = std::min(stage, static_cast<int>(levels.size()));
    return static_cast<int>(std::count_if(levels.begin(), levels.begin() + std::max(0, end), LevelCatalog::IsPlayable));
}

// Gives the first match when a level is listed twice, and -1 when it is absent. It reads AB()
// unchecked, so callers must know the ABManager exists.
int ScenesManager::FirstPositionOf(int level) const {
    const auto& list = AB()->levelsList;
    auto it = std::find(list.begin(), list.end(), level);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

// The flat list is the groups one after another, so a position's group follows from the group
// sizes: a level named twice is two places, each in its own group.
int ScenesManager::GroupStart(int group) const {
    int start = 0;
    const auto& groups = AB()->groupedLevels;
    for (int g = 0; g < group && g < static_cast<int>(groups.size()); ++g)
        start += static_cast<int>(groups[g].levels.size());
    return start;
}

int ScenesManager::GroupAt(int position) const {
    int start = 0;
    const auto& groups = AB()->groupedLevels;
    for (size_t g = 0; g < groups.size(); ++g) {
        start += static_cast<int>(groups[g].levels.size());
        if (position < start) return static_cast<int>(g);
    }
    return -1;
}

std::pair<ScenesManager::Group, int> ScenesManager::FindLevelsByLevelIndex(int index) const {
    if (!AB() || index < 0 || index >= static_cast<int>(AB()->levelsList.size())) return {std::nullopt, -1};
    const int g = GroupAt(index);
    if (g < 0) return {std::nullopt, -1};
    return {AB()->groupedLevels[g], g};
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
    const bool looped = Locate();
    if (!BundlesOn())
        Store::SetInt("LevelIndex", levelIndex);
    else if (looped)
        Store::SetInt("groupLevelIndex", 0);
}

bool ScenesManager::Locate() {
    if (!BundlesOn()) {
        const int size = static_cast<int>(AB()->levelsList.size());
        if (levelIndex < size && levelIndex >= 0) return false;
        levelIndex = AB()->levelLoopStartLevel;  // a flat position in this mode
        if (levelIndex < 0 || levelIndex >= size) {
            // A loop start beyond the list would leave nothing to load, ever.
            Log::Warning("levelLoopStartLevel {} is not a position in the level list; looping to the first level",
                         levelIndex);
            levelIndex = 0;
        }
        return true;
    }
    auto [group, position] = FindLevelsByLevelIndex(levelIndex);
    if (group) {
        currentLevelGroup = group;
        currentLevelGroupIndex = position;
        return false;
    }
    LoopToStartGroup();
    return true;
}

void ScenesManager::LoopToStartGroup() {
    int start = FirstPositionOf(AB()->levelLoopStartLevel);
    if (start < 0) {
        // A loop-start level missing from the list would leave nowhere to go: start over.
        Log::Warning("levelLoopStartLevel {} is not in the level list; looping to the first bundle",
                     AB()->levelLoopStartLevel);
        start = 0;
    }
    auto [group, position] = FindLevelsByLevelIndex(start);
    currentLevelGroup = group;
    currentLevelGroupIndex = position;
    groupLevelIndex = 0;
    levelIndex = group ? GroupStart(position) : 0;
}

void ScenesManager::ResetLevelIndexToFirstGroupIndex() {
    if (currentLevelGroup && currentLevelGroupIndex >= 0) levelIndex = GroupStart(currentLevelGroupIndex);
}

void ScenesManager::Advance() {
    ++levelIndex;
    if (!BundlesOn()) return;
    ++groupLevelIndex;
    const int size = currentLevelGroup ? static_cast<int>(currentLevelGroup->levels.size()) : 0;
    if (groupLevelIndex >= size) {
        auto [group, position] = FindLevelsByLevelIndex(levelIndex);
        currentLevelGroup = group;
        currentLevelGroupIndex = position;
        groupLevelIndex = 0;
    }
}

bool ScenesManager::OnUnplayableLevel() const {
    const auto& list = AB()->levelsList;
    return levelIndex >= 0 && levelIndex < static_cast<int>(list.size()) && !LevelCatalog::IsPlayable(list[levelIndex]);
}

void ScenesManager::IncreaseLevelIndex() {
    Store::Batch advance;
    Advance();
    // A level this run cannot play is passed over at once, so the stored position and stage
    // stand on the next level that plays (or past the end, where the next load loops).
    const int size = AB() ? static_cast<int>(AB()->levelsList.size()) : 0;
    for (int passed = 0; AB() && passed < size && OnUnplayableLevel(); ++passed) {
        Log::Warning("level {} cannot be played; skipping to the next level", AB()->levelsList[levelIndex]);
        Advance();
    }
    Store::SetInt("LevelIndex", levelIndex);
    if (BundlesOn()) Store::SetInt("groupLevelIndex", groupLevelIndex);
}

bool ScenesManager::BundleGoesOn() const {
    if (!BundlesOn() || !currentLevelGroup) return false;
    const auto& levels = currentLevelGroup->levels;
    for (size_t stage = static_cast<size_t>(std::max(0, groupLevelIndex + 1)); stage < levels.size(); ++stage)
        if (LevelCatalog::IsPlayable(levels[stage])) return true;
    return false;
}

void ScenesManager::JumpTo(int position) {
    levelIndex = position;
    if (BundlesOn() && AB()) {
        auto [group, g] = FindLevelsByLevelIndex(position);
        if (group) {
            currentLevelGroup = group;
            currentLevelGroupIndex = g;
            groupLevelIndex = position - GroupStart(g);
        }
    }
    Store::Batch jump;
    Store::SetInt("LevelIndex", levelIndex);
    if (BundlesOn()) Store::SetInt("groupLevelIndex", groupLevelIndex);
    LoadScene();
}

int ScenesManager::CurrentLevelNumber() const {
    if (!AB()) return -1;
    if (!BundlesOn()) {
        // Without bundles no group is current: the flat position names the level.
        const auto& list = AB()->levelsList;
        return levelIndex >= 0 && levelIndex < static_cast<int>(list.size()) ? list[levelIndex] : -1;
    }
    if (!currentLevelGroup || currentLevelGroup->levels.empty()) return -1;
    // A stage beyond a shorter bundle plays the bundle's first level.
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
        groupLevelIndex = 0;
        Store::SetInt("groupLevelIndex", 0);
    }
    int level = CurrentLevelNumber();
    // A level that cannot be played (no file, a file the game refuses) is passed over in memory
    // only: the stored position is not rewritten because a level is missing, so a file that
    // comes back plays again; the next win stores the position that was played.
    const int tries = AB() ? 2 * static_cast<int>(AB()->levelsList.size()) : 0;
    for (int skipped = 0; level >= 0 && !LevelCatalog::IsPlayable(level) && skipped < tries; ++skipped) {
        Log::Warning("level {} cannot be played; skipping to the next level", level);
        Advance();
        Locate();
        level = CurrentLevelNumber();
    }
    if (level < 0 || !LevelCatalog::IsPlayable(level)) {
        Log::Error("no level to load at position {}", levelIndex);
        return;
    }
    App::Current().LoadScene(level + 1);
}
