// The background music reaches the sound device in a level, and its stored switch silences it.
// The disk driver writes what the device mixed into a file (no window needed).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Tests/Screenshots/Shot.h"

namespace {

// The loudest 16-bit sample the device wrote in a second of level 5 (no sounds of its own
// before the first tap), with "isMusic" stored as given.
int LoudestSample(int music) {
    Tests::TempFolder data;
    std::ofstream(data / "prefs.json") << "{\"isMusic\": " << music << "}\n";
    const std::string samples = data / "audio.raw";
    const std::string command = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=\"" + samples + "\" \"" +
                                Tests::GameBinary + "\" --scene \"Level 5\" --data-dir \"" + data.Path() +
                                "\" --seconds 1 > /dev/null 2>&1";
    if (std::system(command.c_str()) != 0) return -1;
    std::ifstream file(samples, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    int loudest = 0;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const int16_t s = static_cast<int16_t>(static_cast<uint8_t>(bytes[i]) | static_cast<uint8_t>(bytes[i + 1]) << 8);
        loudest = std::max(loudest, std::abs(static_cast<int>(s)));
    }
    return loudest;
}

TEST(MusicShot, TheLoopPlaysInALevelAndItsSwitchSilencesIt) {
    if (!Tests::GameBinary) GTEST_SKIP() << "this build has no game binary";
    EXPECT_GT(LoudestSample(1), 1000) << "no music reached the device";
    EXPECT_EQ(LoudestSample(0), 0) << "the music played with its switch off";
}

}  // namespace
