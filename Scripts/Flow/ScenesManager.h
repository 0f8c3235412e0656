#pragma once
// Where the player is in the level order: the flat position `levelIndex` in
// ABManager::levelsList, the bundle being played and the stage within it. Stored at once on every
// change; restored at start-up, always rewound to the bundle's first stage; looped back to the
// bundle of `levelLoopStartLevel` after the last one. Level n is scene-list position n + 1.
#include <optional>
#include <utility>

#include "Engine/Scene/Component.h"
#include "Scripts/Flow/ABManager.h"

class ScenesManager : public Engine::Component {
public:
    using Group = std::optional<ABManager::Levels>;

    static Engine::Ref<ScenesManager> Instance;

    Engine::Ref<ABManager> _aBManager;
    Group currentLevelGroup;
    int currentLevelGroupIndex = -1;
    int groupLevelIndex = 0;
    int levelIndex = 0;

    void MakeSingleton();
    // The group holding the level at flat position `index`, and its position; (empty, -1) when
    // none does or the position is past the end.
    std::pair<Group, int> FindLevelsByLevelIndex(int index) const;
    // The group holding the level number `level`.
    std::pair<Group, int> FindLevelsByLevel(int level) const;
    void FindExistingLevel();
    void ResetLevelIndexToFirstGroupIndex();
    void IncreaseLevelIndex();
    void LoadScene();
    // The level number LoadScene would play now (after FindExistingLevel), or -1.
    int CurrentLevelNumber() const;
    // Restores the stored position (what the scene start does); public for tests.
    void RestorePosition();

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    int FirstPositionOf(int level) const;
    int LargestBundle() const;
    void LoopToStartGroup();
};
