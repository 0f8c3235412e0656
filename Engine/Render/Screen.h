#pragma once
// The size of the game area in pixels (the letterboxed viewport when there is a window).
namespace Engine::Screen {
int Width();
int Height();
}  // namespace Engine::Screen
