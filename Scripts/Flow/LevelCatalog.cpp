#include "Scripts/Flow/LevelCatalog.h"

#include "Engine/Scene/App.h"

namespace LevelCatalog {

namespace {
std::function<bool(int)>& Playable() {
    static std::function<bool(int)> playable;
    return playable;
}
}  // namespace

void SetPlayable(std::function<bool(int level)> playable) { Playable() = std::move(playable); }

bool IsPlayable(int level) {
    if (level < 1) return false;
    if (Playable()) return Playable()(level);
    return Engine::App::HasCurrent() && Engine::App::Current().SceneCount() > level + 1;
}

}  // namespace LevelCatalog
