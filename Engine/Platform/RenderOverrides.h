#pragma once
// What the environment may force on the world's drawing, for measuring and for tests: the
// world's scale (STRONGBOX_SCENE_SCALE, 0.25 to 1), its samples (STRONGBOX_MSAA, 1 for none)
// and the still layer (STRONGBOX_STILL_LAYER=0 draws the whole world every frame). Read once
// when the renderer starts; a value that does not read as a number is ignored with a warning.
//
//   const RenderOverrides overrides = RenderOverrides::FromEnvironment();
//   const RenderSettings settings = overrides.Apply(renderSystem.settings);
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

}  // namespace Engine::Platform
