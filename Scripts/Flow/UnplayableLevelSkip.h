#pragma once
// What a level scene holds when its file turned bad after start-up (deleted, cut off, edited):
// instead of an empty scene until the game restarts, the level is refused for the rest of the
// run and play goes on to the next playable level, as it does at start-up.
//
//   LevelCatalog::Refuse(level);
//   SceneObject::Create("UnplayableLevel")->AddComponent<UnplayableLevelSkip>();
#include "Engine/Scene/Component.h"

class UnplayableLevelSkip : public Engine::Component {
protected:
    void OnStart() override;
};
