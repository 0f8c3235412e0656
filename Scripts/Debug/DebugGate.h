#pragma once
// The debug menu's one rule: its pieces stay hidden (their objects switched off, and with them
// everything under them) unless the remote flag "isShowDebugMenu" is on. Applied once, when the
// piece starts; a later change of the flag neither shows nor hides it. No ABManager: hidden.
#include "Engine/Scene/SceneObject.h"
#include "Scripts/Flow/ABManager.h"

namespace DebugGate {

inline bool MenuShown() { return ABManager::Instance && ABManager::Instance->isShowDebugMenu; }

// True when the object stays.
inline bool Apply(Engine::SceneObject& object) {
    if (MenuShown()) return true;
    object.SetActive(false);
    return false;
}

}  // namespace DebugGate
