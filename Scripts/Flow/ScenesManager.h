#pragma once
// Where the player is in the level order: the flat position `levelIndex` in
// ABManager::levelsList, the bundle being played and the stage within it. Stored at once on every
// change; restored at start-up, always rewound to the bundle's first stage; looped back to the
// bundle of `levelLoopStartLevel` after the last one. Level n is scene-list position n + 1.
//
// A position is a place in the list, not a level number: "1_2_3,1_2_3,4_5_6" plays all nine
// places. A level this run cannot play (its file missing or refused) stays in the list, so the
// positions of the others never move; it is passed over when play comes to it.
//
//   ScenesManager::Instance->LoadScene();     // the level of the current position
//   ScenesManager::Instance->JumpTo(4);       // the debug jump: play goes on from the fifth place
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
    // True when a later stage of the current bundle can be played: the shown number then stays.
    bool BundleGoesOn() const;
    // Puts the position at flat place `position`, its bundle and its stage, stores it and loads it.
    void JumpTo(int position);
    // The level number LoadScene would play now (after FindExistingLevel), or -1.
    int CurrentLevelNumber() const;
    // Restores the stored position (what the scene start does); public for tests.
    void RestorePosition();

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    int FirstPositionOf(int level) const;
    int GroupStart(int group) const;   // the first flat position of a group
    int GroupAt(int position) const;   // the group holding a flat position, or -1
    int LargestBundle() const;
    int PlayableStagesBefore(int stage) const;
    bool OnUnplayableLevel() const;
    // In memory only: the group matching levelIndex, looping past the end; true when it looped.
    bool Locate();
    void Advance();  // one place on, and into the next group after a group's last stage
    void LoopToStartGroup();
};
