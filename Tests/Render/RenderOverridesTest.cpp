// What the environment may force on the world's drawing: numbers taken within what the renderer
// can draw, anything else ignored with a warning that names the variable.
#include <gtest/gtest.h>

#include <cstdlib>

#include "Engine/Log/Log.h"
#include "Engine/Platform/RenderOverrides.h"

namespace {

using Engine::Platform::RenderOverrides;
namespace Log = Engine::Log;

struct Environment {
    Environment(const char* name, const char* value) : name(name) { setenv(name, value, 1); }
    ~Environment() { unsetenv(name); }
    const char* name;
};

TEST(RenderOverridesTest, NumbersAreKeptInRangeAndAnythingElseIsIgnoredWithAWarning) {
    struct Case {
        const char* variable;
        const char* value;
        float scale;  // the settings that result from the defaults (1, 4 samples, layer on)
        int samples;
        bool layer;
        bool warned;
    } cases[] = {
        {"STRONGBOX_SCENE_SCALE", "0.75", 0.75f, 4, true, false},
        {"STRONGBOX_SCENE_SCALE", "0.1", 0.25f, 4, true, false},   // no smaller than a quarter
        {"STRONGBOX_SCENE_SCALE", "7", 1.0f, 4, true, false},
        {"STRONGBOX_SCENE_SCALE", "half", 1.0f, 4, true, true},
        {"STRONGBOX_SCENE_SCALE", "nan", 1.0f, 4, true, true},
        {"STRONGBOX_MSAA", "1", 1.0f, 1, true, false},
        {"STRONGBOX_MSAA", "-3", 1.0f, 4, true, false},           // not forced
        {"STRONGBOX_MSAA", "4x", 1.0f, 4, true, true},
        {"STRONGBOX_MSAA", "99999999999999999999", 1.0f, 1000000, true, false},  // no overflow
        {"STRONGBOX_STILL_LAYER", "0", 1.0f, 4, false, false},
        {"STRONGBOX_STILL_LAYER", "off", 1.0f, 4, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.variable) + "=" + c.value);
        const Environment set(c.variable, c.value);
        Log::Capture capture;
        const Engine::RenderSettings settings = RenderOverrides::FromEnvironment().Apply({});
        EXPECT_FLOAT_EQ(settings.sceneScale, c.scale);
        EXPECT_EQ(settings.antialiasing, c.samples);
        EXPECT_EQ(settings.stillLayer, c.layer);
        EXPECT_EQ(capture.Contains(Log::Level::Warning, c.variable), c.warned);
    }
}

TEST(RenderOverridesTest, TheModelsSettingsStandWhenNothingIsForcedButAreKeptDrawable) {
    Engine::RenderSettings wild;
    wild.sceneScale = 0.0f;
    wild.antialiasing = 0;
    wild.stillLayer = false;
    const Engine::RenderSettings settings = RenderOverrides{}.Apply(wild);
    EXPECT_FLOAT_EQ(settings.sceneScale, 0.25f);
    EXPECT_EQ(settings.antialiasing, 1);
    EXPECT_FALSE(settings.stillLayer);
}

}  // namespace
