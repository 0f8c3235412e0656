#pragma once
// What the environment may force on the world's drawing, for measuring and for tests: the
// world's scale (STRONGBOX_SCENE_SCALE, 0.25 to 1), its samples (STRONGBOX_MSAA, 1 for none)
// and the still layer (STRONGBOX_STILL_LAYER=0 draws the whole world every frame). Read once
// when the renderer starts; a value that does not read as a number is ignored with a warning.
//
//   const RenderOverrides overrides = RenderOverrides::FromEnvironment();
//   const RenderSettings settings = overrides.Apply(renderSystem.settings);
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Engine/Log/Log.h"
#include "Engine/Render/RenderSystem.h"

namespace Engine::Platform {

struct RenderOverrides {
    float sceneScale = 0.0f;  // > 0: forced
    int samples = 0;          // > 0: forced
    int stillLayer = -1;      // 0 or 1: forced

    static RenderOverrides FromEnvironment();
    // The settings with the overrides put in, kept within what the renderer can draw.
    RenderSettings Apply(RenderSettings settings) const;
};

namespace Detail {

// The number a variable holds, or nothing (with a warning) when it holds something else.
template <typename T>
inline bool ReadNumber(const char* name, T& value) {
    const char* text = std::getenv(name);
    if (!text || !*text) return false;
    char* end = nullptr;
    const double read = std::strtod(text, &end);
    if (end == text || *end != '\0' || !std::isfinite(read)) {
        Log::Warning("{}=\"{}\" is not a number; it is ignored", name, text);
        return false;
    }
    value = static_cast<T>(std::clamp(read, -1e6, 1e6));
    return true;
}

}  // namespace Detail

inline RenderOverrides RenderOverrides::FromEnvironment() {
    RenderOverrides o;
    if (float scale = 0.0f; Detail::ReadNumber("STRONGBOX_SCENE_SCALE", scale)) o.sceneScale = std::clamp(scale, 0.0f, 1.0f);
    if (int samples = 0; Detail::ReadNumber("STRONGBOX_MSAA", samples)) o.samples = std::max(0, samples);
    if (int layer = 0; Detail::ReadNumber("STRONGBOX_STILL_LAYER", layer)) o.stillLayer = layer != 0;
    return o;
}

inline RenderSettings RenderOverrides::Apply(RenderSettings settings) const {
    if (sceneScale > 0.0f) settings.sceneScale = sceneScale;
    if (samples > 0) settings.antialiasing = samples;
    if (stillLayer >= 0) settings.stillLayer = stillLayer != 0;
    settings.sceneScale = std::clamp(settings.sceneScale, 0.25f, 1.0f);
    settings.antialiasing = std::max(1, settings.antialiasing);
    return settings;
}

}  // namespace Engine::Platform
