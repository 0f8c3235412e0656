/*
 * Decides whether a level number can be played from two function-local statics, a predicate and a
 * set of refused levels. Refusals are checked first, so they overrule the predicate until
 * SetPlayable clears them.
 */
#include "Scripts/Flow/LevelCatalog.h"

#include <set>

#include "Engine/Scene/App.h"

namespace LevelCatalog {

namespace {
std::function<bool(int)>& Playable() {
    static std::function<bool(int)> playable;
    return playable;
}

std::set<int>& Refused() {
    static std::set<int> refused;
    return refused;
}
}  // namespace

void SetPlayable(std::function<bool(int level)> playable) {
    Playable() = std::move(playable);
    Refused().clear();
}

void Refuse(int level) { Refused().insert(level); }

bool IsPlayable(int level) {
    if (level < 1 || Refused().count(level) > 0) return false;
    if (Playable()) return Playable()(level);
    // Level 6 sits at position 7, so it needs at least 8 scenes.
    return Engine::App::HasCurrent() && Engine::App::Current().SceneCount() > level + 1;
}

}  // namespace LevelCatalog
