// The loading screen's warm-up meets every shader and state variant a level draws with, so the
// graphics driver compiles none in play: the game runs from its own start with the measuring
// probe preloaded (it logs each function the software driver's JIT makes ready, in the same log
// as the game's scene lines), and level 1 plays itself through its win into level 2.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "Tests/Support/GameBinary.h"
#include "Tests/Support/TempFolder.h"
#include "Tests/Window/GameRun.h"

namespace {

#ifdef STRONGBOX_PROBE
constexpr const char* Probe = STRONGBOX_PROBE;
#else
constexpr const char* Probe = nullptr;
#endif

TEST(CompileInPlay, AStartedGameCompilesNoShaderWhileItsFirstLevelIsPlayed) {
    if (!Tests::GameBinary || !Probe) GTEST_SKIP() << "this build has no game binary or no probe";
    if (!Tests::HaveCommand("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
    Tests::TempFolder data;
    Tests::GameRun run(data);
    // The probe goes into the game alone, not into the X server the run starts; the driver's
    // disk cache is off, as on a first launch.
    const std::string script = "sh -c 'LD_PRELOAD=\"" + std::string(Probe) +
                               "\" STRONGBOX_TIMELINE_START=1 LP_NUM_THREADS=2 MESA_SHADER_CACHE_DISABLE=true exec \"$0\" \"$@\"'";
    ASSERT_EQ(run.Window("--autoplay --seconds 23", "", script), 0) << run.Log();

    std::istringstream log(run.Log());
    int before = 0;
    std::string inPlay;
    bool playing = false;
    for (std::string line; std::getline(log, line);) {
        if (line.find("scene Level 1 first presented") != std::string::npos) playing = true;
        if (line.find("probe: jit function") == std::string::npos) continue;
        if (playing) inPlay += line + "\n";
        else ++before;
    }
    ASSERT_TRUE(playing) << "level 1 never showed:\n" << run.Log();
    EXPECT_EQ(run.Logged("scene Level 2 first presented"), 1) << "level 1 was not played through";
    // The shaders made only on first use are for looks no shipped scene has.
    EXPECT_EQ(run.Logged("made now, on first use"), 0) << run.Log();
    if (before == 0) GTEST_SKIP() << "the driver compiles no shaders through the probe's JIT (not a software driver)";
    EXPECT_EQ(inPlay, "") << before << " made before play; in play:\n" << inPlay;
}

}  // namespace
