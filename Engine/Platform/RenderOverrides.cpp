/*
 * Turns environment variables into optional overrides and lays them over the renderer's settings.
 * Unset or unreadable variables leave the struct's "not forced" defaults, which Apply() passes
 * over.
 */
#include "Engine/Platform/RenderOverrides.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Engine/Log/Log.h"

namespace Engine::Platform {

namespace {

// The number a variable holds, or nothing (with a warning) when it holds something else.
template <typename T>
bool ReadNumber(const char* name, T& value) {
    const char* text = std::getenv(name);
    if (!text || !*text) return false;
    char* end = nullptr;
    const double read = std::strtod(text, &end);
    // Trailing characters ("2x") are refused, and so are "inf" and "nan", which strtod itself
    // accepts.
    if (end == text || *end != '\0' || !std::isfinite(read)) {
        Log::Warning("{}=\"{}\" is not a number; it is ignored", name, text);
        return false;
    }
    // Clamping comes before the cast because converting a double beyond int's range is undefined.
    // For an int the fraction is dropped: 0.5 gives 0.
    value = static_cast<T>(std::clamp(read, -1e6, 1e6));
    return true;
}

}  // namespace

RenderOverrides RenderOverrides::FromEnvironment() {
    RenderOverrides o;
    if (float scale = 0.0f; ReadNumber("STRONGBOX_SCENE_SCALE", scale)) o.sceneScale = std::clamp(scale, 0.0f, 1.0f);
    if (int samples = 0; ReadNumber("STRONGBOX_MSAA", samples)) o.samples = std::max(0, samples);
    if (int layer = 0; ReadNumber("STRONGBOX_STILL_LAYER", layer)) o.stillLayer = layer != 0;
    return o;
}

RenderSettings RenderOverrides::Apply(RenderSettings settings) const {
    if (sceneScale > 0.0f) settings.sceneScale = sceneScale;
    if (samples > 0) settings.antialiasing = samples;
    if (stillLayer >= 0) settings.stillLayer = stillLayer != 0;
    // The limits hold for unforced settings too; a forced scale of 0.1 ends up as 0.25.
    settings.sceneScale = std::clamp(settings.sceneScale, 0.25f, 1.0f);
    settings.antialiasing = std::max(1, settings.antialiasing);
    return settings;
}

}  // namespace Engine::Platform
