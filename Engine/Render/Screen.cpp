/*
 * Forwards each size query to the current App and stores nothing.
 */
#include "Engine/Render/Screen.h"

#include "Engine/Scene/App.h"

namespace Engine::Screen {

int Width() { return App::Current().ScreenWidth(); }
int Height() { return App::Current().ScreenHeight(); }

}  // namespace Engine::Screen
