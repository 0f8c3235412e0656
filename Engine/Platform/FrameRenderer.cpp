#include "Engine/Platform/FrameRenderer.h"

#include "Engine/Log/Log.h"
#include "Engine/Platform/CameraView.h"
#include "Engine/Platform/GlLoader.h"
#include "Engine/Render/Camera.h"
#include "Engine/Scene/App.h"
#include "Engine/Scene/Object.h"  // UISystem.h uses Ref without including it
#include "Engine/UI/UISystem.h"

namespace Engine::Platform {

namespace {

// Caches drop what the scenes no longer hold this often.
constexpr uint64_t SweepEveryFrames = 120;

}  // namespace

FrameRenderer::FrameRenderer()
    : scene_(shaders_, meshes_, textures_, state_, quads_, atlas_, layout_),
      effects_(textures_, state_, quads_),
      ui_(textures_, state_, quads_, atlas_, layout_) {}

bool FrameRenderer::Init() {
    if (!shaders_.Build()) return false;
    if (!shadows_.Init()) {
        Log::Error("the shadow map cannot be made on this GL context");
        return false;
    }
    atlas_.Open(GlyphAtlas::DefaultFontPath, GlyphPixelSize);  // warns once when it fails
    state_.Reset();
    return true;
}

void FrameRenderer::Draw(App& app, const GameArea& area, int drawableWidth, int drawableHeight) {
    list_.Collect(app);
    const Camera* camera = Camera::Main();

    if (camera) shadows_.Render(list_, meshes_, shaders_, state_);

    // Bars first: the whole drawable black, then the game area in the camera's background.
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    gl::Disable(GL_SCISSOR_TEST);
    gl::Viewport(0, 0, drawableWidth, drawableHeight);
    gl::ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    state_.Apply({Blend::Opaque, true, true, Cull::Back});
    gl::ClearColor(0, 0, 0, 1);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (area.width <= 0 || area.height <= 0) return;
    gl::Viewport(area.x, area.y, area.width, area.height);
    gl::Scissor(area.x, area.y, area.width, area.height);
    gl::Enable(GL_SCISSOR_TEST);

    if (camera) {
        const CameraView view = CameraView::Of(*camera);
        const Color bg = view.background;
        gl::ClearColor(bg.r, bg.g, bg.b, 1);
        gl::Clear(GL_COLOR_BUFFER_BIT);
        scene_.Draw(list_, view, shadows_);
        effects_.DrawWorld(list_, view);
    }

    const Mat4 interface = InterfaceProjection(area.width, area.height);
    if (const UISystem* ui = app.FindSystem<UISystem>()) ui_.Draw(*ui, interface);
    effects_.DrawScreenSpace(list_, interface);

    gl::Disable(GL_SCISSOR_TEST);
    gl::BindVertexArray(0);
    if (++frames_ % SweepEveryFrames == 0) {
        meshes_.Sweep();
        textures_.Sweep();
    }
}

}  // namespace Engine::Platform
