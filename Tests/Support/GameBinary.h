#pragma once
// What every test that runs the real game binary needs: where the binary is (nullptr when this
// build has none), whether a helper program is installed, the X server to run it under, and the
// folder its screenshots stay in for people to look at.
//
//   if (!Tests::GameBinary) GTEST_SKIP() << "this build has no game binary";
//   if (!Tests::HaveCommand("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
//   const std::string shot = Tests::ScreenshotPath("level.bmp");   // build/screenshots/level.bmp
#include <cstdlib>
#include <filesystem>
#include <string>

namespace Tests {

#ifdef STRONGBOX_BINARY
inline constexpr const char* GameBinary = STRONGBOX_BINARY;
#else
inline constexpr const char* GameBinary = nullptr;
#endif

// A screen large enough for the game's default window.
inline constexpr const char* Xvfb = "xvfb-run -a -s \"-screen 0 1280x1400x24\"";

inline bool HaveCommand(const std::string& name) {
    return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

// build/screenshots, beside the binary (made when missing).
inline std::filesystem::path ScreenshotFolder() {
    const std::filesystem::path folder = std::filesystem::path(GameBinary).parent_path() / "screenshots";
    std::filesystem::create_directories(folder);
    return folder;
}
inline std::string ScreenshotPath(const std::string& name) { return (ScreenshotFolder() / name).string(); }

}  // namespace Tests
