#pragma once
// Which level numbers this run can play. The scene builders know which level files load and
// say so once at start-up; until they do, a level counts as playable when its scene is in the
// scene list (level n at position n + 1, so level 0 would be the loading scene and never is).
//
//   LevelCatalog::SetPlayable([](int level) { return LoadLevelFile(PathOf(level)).has_value(); });
//   if (!LevelCatalog::IsPlayable(level)) ...   // skipped with a warning instead of an empty scene
#include <functional>

namespace LevelCatalog {

void SetPlayable(std::function<bool(int level)> playable);  // empty: back to the scene-list rule
bool IsPlayable(int level);
// A level whose file turned bad after start-up: not playable for the rest of the run.
void Refuse(int level);

}  // namespace LevelCatalog
