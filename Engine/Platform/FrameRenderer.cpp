#include "Engine/Platform/FrameRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "Engine/Log/Log.h"
#include "Engine/Platform/GlLoader.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/RenderSystem.h"
#include "Engine/Scene/App.h"
#include "Engine/UI/UISystem.h"

namespace Engine::Platform {

namespace {

// Caches drop what the scenes no longer hold this often.
constexpr uint64_t SweepEveryFrames = 120;
// Glyphs rasterised in a frame of the loading screen (about a millisecond's work).
constexpr int GlyphsWarmedAFrame = 12;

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
    // STRONGBOX_FONT names another font file (tests use it to try a missing one).
    const char* font = std::getenv("STRONGBOX_FONT");
    atlas_.Open(font && *font ? std::string(font) : GlyphAtlas::ChooseFont(), GlyphPixelSize);  // warns once when it fails
    // For measuring: the world's scale and samples whatever the render model says.
    if (const char* scale = std::getenv("STRONGBOX_SCENE_SCALE")) scaleOverride_ = std::clamp(std::strtof(scale, nullptr), 0.0f, 1.0f);
    if (const char* samples = std::getenv("STRONGBOX_MSAA")) samplesOverride_ = std::max(0, std::atoi(samples));
    state_.Reset();
    return true;
}

// Black over what lies outside the game area: left and right, or below and above.
void FrameRenderer::ClearBars(const GameArea& area, int drawableWidth, int drawableHeight) {
    const int bars[2][4] = {
        {0, 0, area.x > 0 ? area.x : drawableWidth, area.x > 0 ? drawableHeight : area.y},
        {area.x > 0 ? area.x + area.width : 0, area.x > 0 ? 0 : area.y + area.height,
         area.x > 0 ? drawableWidth - area.x - area.width : drawableWidth,
         area.x > 0 ? drawableHeight : drawableHeight - area.y - area.height},
    };
    gl::ClearColor(0, 0, 0, 1);
    for (const auto& bar : bars) {
        if (bar[2] <= 0 || bar[3] <= 0) continue;
        gl::Scissor(bar[0], bar[1], bar[2], bar[3]);
        gl::Clear(GL_COLOR_BUFFER_BIT);
    }
}

// A GL error means a fault in this renderer: say so once, with the frame it first showed in,
// rather than flooding the log every frame.
void FrameRenderer::ReportGlErrors() {
    const GLenum error = gl::GetError();
    if (error == GL_NO_ERROR) return;
    while (gl::GetError() != GL_NO_ERROR) {
    }
    if (glErrorReported_) return;
    glErrorReported_ = true;
    Log::Error("OpenGL error 0x{:04x} in frame {}", error, frames_);
}

bool FrameRenderer::Draw(App& app, const GameArea& area, int drawableWidth, int drawableHeight, bool force) {
    list_.Collect(app);
    const Camera* camera = Camera::Main();
    const CameraView view = camera ? CameraView::Of(*camera) : CameraView{};
    const RenderSettings settings = Settings(app);
    uint32_t scaleBits;
    std::memcpy(&scaleBits, &settings.sceneScale, sizeof scaleBits);
    const uint64_t signature = signature_.Of(list_, camera ? &view : nullptr, app.FindSystem<UISystem>(), area,
                                             drawableWidth, drawableHeight) ^
                               (static_cast<uint64_t>(scaleBits) << 16 | static_cast<uint64_t>(settings.antialiasing));
    const bool still = drawnValid_ && signature == drawnSignature_ && !signature_.Animated();
    // Frames without a world to draw (the splash, the loading bar) make one more thing the level
    // will need (a world shader, a few glyphs), so that neither it nor its first frames wait.
    if (list_.meshes.empty() && frames_ > 0 && !shaders_.BuildNext()) atlas_.WarmUp(GlyphsWarmedAFrame);
    if (++frames_ % SweepEveryFrames == 0) {
        meshes_.Sweep();
        textures_.Sweep();
    }
    if (still && !force) return false;
    Render(app, camera, view, area, drawableWidth, drawableHeight);
    drawnSignature_ = signature;
    drawnValid_ = true;
    ++drawn_;
    return true;
}

void FrameRenderer::Render(App& app, const Camera* camera, const CameraView& view, const GameArea& area,
                           int drawableWidth, int drawableHeight) {
    if (camera) shadows_.Render(list_, meshes_, shaders_, state_);

    // One unscissored clear of everything in the background colour (the fast path of software
    // drivers); the bars are blacked out afterwards.
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    gl::Disable(GL_SCISSOR_TEST);
    gl::Viewport(0, 0, drawableWidth, drawableHeight);
    gl::ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    state_.Apply({Blend::Opaque, true, true, Cull::Back});
    gl::ClearColor(view.background.r, view.background.g, view.background.b, 1);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (area.width <= 0 || area.height <= 0) return;
    gl::Viewport(area.x, area.y, area.width, area.height);
    gl::Scissor(area.x, area.y, area.width, area.height);
    gl::Enable(GL_SCISSOR_TEST);

    DrawWorld(camera, view, area, Settings(app));
    const Mat4 interface = InterfaceProjection(area.width, area.height);
    if (const UISystem* ui = app.FindSystem<UISystem>()) ui_.Draw(*ui, interface);
    effects_.DrawScreenSpace(list_, interface);
    ClearBars(area, drawableWidth, drawableHeight);

    gl::Disable(GL_SCISSOR_TEST);
    gl::BindVertexArray(0);
    ReportGlErrors();
}

RenderSettings FrameRenderer::Settings(App& app) const {
    RenderSettings settings;
    if (const RenderSystem* render = app.FindSystem<RenderSystem>()) settings = render->settings;
    if (scaleOverride_ > 0.0f) settings.sceneScale = scaleOverride_;
    if (samplesOverride_ > 0) settings.antialiasing = samplesOverride_;
    settings.sceneScale = std::clamp(settings.sceneScale, 0.25f, 1.0f);
    settings.antialiasing = std::max(1, settings.antialiasing);
    return settings;
}

// Straight into the window at full size without samples; otherwise through the scene's own
// buffer, scaled and resolved into the game area before the interface is drawn over it.
void FrameRenderer::DrawWorld(const Camera* camera, const CameraView& view, const GameArea& area,
                              const RenderSettings& settings) {
    if (!camera) return;
    const int width = std::max(1, static_cast<int>(std::lround(area.width * settings.sceneScale)));
    const int height = std::max(1, static_cast<int>(std::lround(area.height * settings.sceneScale)));
    // A world of only its background is the clear already made.
    const bool empty = list_.meshes.empty() && list_.sprites.empty() && list_.texts.empty() && list_.particles.empty() &&
                       list_.trails.empty();
    const bool direct = empty || (width == area.width && height == area.height && settings.antialiasing <= 1) ||
                        !target_.Prepare(width, height, settings.antialiasing);
    if (direct) {
        scene_.Draw(list_, view, shadows_);
        effects_.DrawWorld(list_, view);
        return;
    }
    target_.Bind();
    gl::Disable(GL_SCISSOR_TEST);
    state_.Apply({Blend::Opaque, true, true, Cull::Back});
    gl::ClearColor(view.background.r, view.background.g, view.background.b, 1);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    scene_.Draw(list_, view, shadows_);
    effects_.DrawWorld(list_, view);
    target_.Present(area);
    gl::Viewport(area.x, area.y, area.width, area.height);
    gl::Scissor(area.x, area.y, area.width, area.height);
    gl::Enable(GL_SCISSOR_TEST);
}

}  // namespace Engine::Platform
