#pragma once
// Saves what the back buffer holds (call before swapping): PNG for a ".png" path, else BMP.
//
//   SaveScreenshot("build/screenshots/frame.png", drawableWidth, drawableHeight);
#include <string>

namespace Engine::Platform {

bool SaveScreenshot(const std::string& path, int width, int height);

}  // namespace Engine::Platform
