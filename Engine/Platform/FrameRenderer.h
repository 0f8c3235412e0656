#pragma once
// Draws one frame of the App: the shadow map, the world through the main camera, world effects,
// the interface and screen-space effects, inside the letterboxed game area (black bars around).
// Owns every GL resource of the renderer; made after the context, destroyed before it.
//
//   FrameRenderer renderer;
//   if (!renderer.Init()) ...;
//   renderer.Draw(app, area, drawableWidth, drawableHeight);
#include <memory>

#include "Engine/Platform/DrawList.h"
#include "Engine/Platform/EffectsRenderer.h"
#include "Engine/Platform/GlState.h"
#include "Engine/Platform/GlyphAtlas.h"
#include "Engine/Platform/Letterbox.h"
#include "Engine/Platform/MeshCache.h"
#include "Engine/Platform/QuadBatch.h"
#include "Engine/Platform/SceneRenderer.h"
#include "Engine/Platform/ShaderLibrary.h"
#include "Engine/Platform/ShadowPass.h"
#include "Engine/Platform/TextLayout.h"
#include "Engine/Platform/TextureCache.h"
#include "Engine/Platform/UiRenderer.h"

namespace Engine {
class App;
}

namespace Engine::Platform {

class FrameRenderer {
public:
    // Glyphs are rasterised at this size and scaled for every text size.
    static constexpr int GlyphPixelSize = 64;

    FrameRenderer();
    // False when the shaders or the shadow target cannot be made (logged).
    bool Init();
    void Draw(App& app, const GameArea& area, int drawableWidth, int drawableHeight);

private:
    void ClearBars(const GameArea& area, int drawableWidth, int drawableHeight);
    void ReportGlErrors();

    ShaderLibrary shaders_;
    GlState state_;
    MeshCache meshes_;
    TextureCache textures_;
    GlyphAtlas atlas_;
    TextLayout layout_{atlas_};
    QuadBatch quads_{shaders_.Quads()};
    ShadowPass shadows_;
    SceneRenderer scene_;
    EffectsRenderer effects_;
    UiRenderer ui_;
    DrawList list_;
    uint64_t frames_ = 0;
    bool glErrorReported_ = false;
};

}  // namespace Engine::Platform
