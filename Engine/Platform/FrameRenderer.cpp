#include "Engine/Platform/FrameRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fmt/format.h>

#include "Engine/Log/Log.h"
#include "Engine/Platform/GlLoader.h"
#include "Engine/Platform/ShadowFootprint.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/RenderSystem.h"
#include "Engine/Scene/App.h"
#include "Engine/Scene/Reading.h"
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
      ui_(textures_, state_, quads_, atlas_, layout_),
      layer_(shaders_, meshes_, state_, scene_, shadows_, movingShadows_, still_) {}

FrameRenderer::~FrameRenderer() = default;

bool FrameRenderer::Init() {
    if (!shaders_.Build()) return false;
    if (!shadows_.Init() || !movingShadows_.Init()) {
        Log::Error("the shadow map cannot be made on this GL context");
        return false;
    }
    movingShadows_.FreeWhileEmpty();
    // STRONGBOX_FONT names another font file (tests use it to try a missing one).
    const char* font = std::getenv("STRONGBOX_FONT");
    atlas_.Open(font && *font ? std::string(font) : GlyphAtlas::ChooseFont(), GlyphPixelSize);  // warns once when it fails
    overrides_ = RenderOverrides::FromEnvironment();
    if (const char* check = std::getenv("STRONGBOX_FRAME_CHECK")) check_ = FrameCheck(check);
    state_.Reset();
    return true;
}

// The game's background colour over what lies outside the game area (left and right, or below
// and above), so a window of any shape looks like one picture, not a phone on black.
void FrameRenderer::ClearBars(const GameArea& area, int drawableWidth, int drawableHeight, Color background) {
    const int bars[2][4] = {
        {0, 0, area.x > 0 ? area.x : drawableWidth, area.x > 0 ? drawableHeight : area.y},
        {area.x > 0 ? area.x + area.width : 0, area.x > 0 ? 0 : area.y + area.height,
         area.x > 0 ? drawableWidth - area.x - area.width : drawableWidth,
         area.x > 0 ? drawableHeight : drawableHeight - area.y - area.height},
    };
    gl::ClearColor(background.r, background.g, background.b, 1);
    for (const auto& bar : bars) {
        if (bar[2] <= 0 || bar[3] <= 0) continue;
        gl::Scissor(bar[0], bar[1], bar[2], bar[3]);
        gl::Clear(GL_COLOR_BUFFER_BIT);
    }
}

// A GL error means a fault in this renderer: say so once, with the frame it first showed in,
// rather than flooding the log every frame. In a browser the question waits for the GPU process
// to run all the frame's drawing, every frame; the browser writes each WebGL error to its
// console anyway, so there it is asked only while the frame check reads pixels back regardless.
void FrameRenderer::ReportGlErrors() {
#ifdef __EMSCRIPTEN__
    if (!check_.On()) return;
#endif
    const GLenum error = gl::GetError();
    if (error == GL_NO_ERROR) return;
    while (gl::GetError() != GL_NO_ERROR) {
    }
    if (glErrorReported_) return;
    glErrorReported_ = true;
    Log::Error("OpenGL error 0x{:04x} in frame {}", error, frames_);
}

bool FrameRenderer::Draw(App& app, const GameArea& area, int drawableWidth, int drawableHeight, bool force,
                         int backBufferAge) {
    // Nothing moves while the frame is drawn: each placement is worked out once for every pass.
    const Reading reading;
    list_.Collect(app);
    const Camera* camera = Camera::Main();
    const CameraView view = camera ? CameraView::Of(*camera) : CameraView{};
    const RenderSettings settings = Settings(app);
    uint32_t scaleBits;
    std::memcpy(&scaleBits, &settings.sceneScale, sizeof scaleBits);
    const uint64_t signature = signature_.Of(list_, camera ? &view : nullptr, app.FindSystem<UISystem>(), area,
                                             drawableWidth, drawableHeight) ^
                               (static_cast<uint64_t>(scaleBits) << 16 | static_cast<uint64_t>(settings.antialiasing));
    // What stands still is counted every frame, drawn or not: after a still spell everything
    // has settled. Parts waiting to join the layer, or parts of it drawn without samples, keep
    // frames coming until it is done.
    if (camera && settings.stillLayer && !list_.meshes.empty()) still_.Update(list_, signature_.MeshSignatures(), meshes_);
    const bool layerBusy = layered_ && (!still_.Candidates().empty() || layer_.Polishing());
    const bool still = drawnValid_ && signature == drawnSignature_ && !signature_.Animated() && !layerBusy;
    // Frames without a world to draw (the splash, the loading bar) make one more thing the level
    // will need (a world shader, a few glyphs), so that neither it nor its first frames wait.
    if (list_.meshes.empty() && frames_ > 0 && !shaders_.BuildNext()) atlas_.WarmUp(GlyphsWarmedAFrame);
    if (++frames_ % SweepEveryFrames == 0) {
        meshes_.Sweep();
        textures_.Sweep();
    }
    if (still && !force) return false;
    finishLayer_ = force;
    // The first picture waits for as few shader variants as it can: one for pictures and
    // plain colour alike.
    textures_.SampleWhiteAsPictures(drawn_ == 0);
    Render(app, camera, view, area, drawableWidth, drawableHeight, force, backBufferAge);
    textures_.SampleWhiteAsPictures(false);
    if (partialWindow_) {
        ++partialFrames_;
        partialShare_ += static_cast<double>(AreaOf(damage_.Window())) / std::max(1, area.width * area.height);
        if (check_.Due(partialFrames_))
            check_.Compare(area, damage_.Window(), [&] {
                checking_ = true;
                Render(app, camera, view, area, drawableWidth, drawableHeight, true, 0);
                checking_ = false;
            }, frames_);
    }
    drawnSignature_ = signature;
    drawnValid_ = true;
    ++drawn_;
    return true;
}

void FrameRenderer::Track(App& app) {
    list_.Collect(app);
    static const std::vector<MeshPrint> none;
    if (Camera::Main() && Settings(app).stillLayer && !list_.meshes.empty()) still_.Update(list_, none, meshes_);
}

void FrameRenderer::Render(App& app, const Camera* camera, const CameraView& view, const GameArea& area,
                           int drawableWidth, int drawableHeight, bool whole, int backBufferAge) {
    const RenderSettings settings = Settings(app);
    layered_ = camera && settings.stillLayer && !list_.meshes.empty();
    if (layered_) {
        shadows_.Render(list_, meshes_, shaders_, state_, &still_, ShadowCasters::Settled);
        movingShadows_.Render(list_, meshes_, shaders_, state_, &still_, ShadowCasters::Live);
    } else {
        still_.Clear();
        if (camera) shadows_.Render(list_, meshes_, shaders_, state_);
    }

    // Only a frame through the still layer, like the last one drawn in everything that reaches
    // every pixel, is drawn where it changed.
    const int width = std::max(1, static_cast<int>(std::lround(area.width * settings.sceneScale)));
    const int height = std::max(1, static_cast<int>(std::lround(area.height * settings.sceneScale)));
    const uint64_t key = WholeFrameKey(view, area, drawableWidth, drawableHeight, settings, width, height);
    partialScene_ = layered_ && sceneKept_ && key == wholeKey_ && !whole;
    partialWindow_ = partialScene_ && drawnValid_ && damage_.CanMend(backBufferAge);
    wholeKey_ = key;
    sceneKept_ = false;  // until the layered world is drawn
    if (camera) damage_.FindQuads(list_, signature_, view, atlas_, layout_, width, height);
    damage_.FindInterface(list_, signature_, ui_, area, frames_);

    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    gl::Viewport(0, 0, drawableWidth, drawableHeight);
    gl::ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    if (!partialWindow_) {
        // One unscissored clear of everything in the background colour (the fast path of
        // software drivers); the bars are cleared again afterwards.
        gl::Disable(GL_SCISSOR_TEST);
        state_.Apply({Blend::Opaque, true, true, Cull::Back});
        gl::ClearColor(view.background.r, view.background.g, view.background.b, 1);
        gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    if (area.width <= 0 || area.height <= 0) return;
    gl::Viewport(area.x, area.y, area.width, area.height);
    gl::Scissor(area.x, area.y, area.width, area.height);
    gl::Enable(GL_SCISSOR_TEST);

    DrawWorld(camera, view, area, settings, backBufferAge);
    // The interface and the effects over it, everywhere or inside each changed rectangle.
    const Mat4 interface = InterfaceProjection(area.width, area.height);
    const UISystem* ui = app.FindSystem<UISystem>();
    const ScreenRect all{area.x, area.y, area.x + area.width, area.y + area.height};
    for (const ScreenRect& r : partialWindow_ ? damage_.Window() : std::vector<ScreenRect>{all}) {
        gl::Viewport(area.x, area.y, area.width, area.height);
        gl::Scissor(r.x0, r.y0, r.Width(), r.Height());
        gl::Enable(GL_SCISSOR_TEST);
        if (ui) ui_.Draw(*ui, interface);
        effects_.DrawScreenSpace(list_, interface);
    }
    if (!partialWindow_) ClearBars(area, drawableWidth, drawableHeight, view.background);
    damage_.Remember(!partialWindow_);

    gl::Disable(GL_SCISSOR_TEST);
    gl::BindVertexArray(0);
    ReportGlErrors();
}

uint64_t FrameRenderer::WholeFrameKey(const CameraView& view, const GameArea& area, int drawableWidth,
                                      int drawableHeight, const RenderSettings& settings, int width, int height) const {
    uint64_t key = layered_ ? layer_.Signature(list_, view, width, height) : 0;
    const int atlas = atlas_.AtlasSize();
    // The moving casters' map coming or going is not in it: a caster entering or leaving that
    // map is drawn again at its place like any changed part (a tap's frame stays partial).
    const int values[] = {area.x, area.y, area.width, area.height, drawableWidth, drawableHeight, width, height,
                          settings.antialiasing, atlas, layered_, shadows_.Active()};
    for (int v : values) key = (key ^ static_cast<uint64_t>(static_cast<uint32_t>(v))) * 0x9E3779B97F4A7C15ull, key ^= key >> 29;
    return key;
}

RenderSettings FrameRenderer::Settings(App& app) const {
    RenderSettings settings;
    if (const RenderSystem* render = app.FindSystem<RenderSystem>()) settings = render->settings;
    return overrides_.Apply(settings);
}

// Straight into the window at full size without samples; otherwise through the scene's own
// buffer, scaled and resolved into the game area before the interface is drawn over it.
void FrameRenderer::DrawWorld(const Camera* camera, const CameraView& view, const GameArea& area,
                              const RenderSettings& settings, int backBufferAge) {
    if (!camera) return;
    const int width = std::max(1, static_cast<int>(std::lround(area.width * settings.sceneScale)));
    const int height = std::max(1, static_cast<int>(std::lround(area.height * settings.sceneScale)));
    // A world of only its background is the clear already made.
    const bool empty = list_.meshes.empty() && list_.sprites.empty() && list_.texts.empty() && list_.particles.empty() &&
                       list_.trails.empty();
    if (layered_ && DrawLayered(view, width, height, settings.antialiasing)) {
        sceneKept_ = true;
        if (partialWindow_) damage_.FindWindow(area, width, height, backBufferAge);
        target_.Present(area, partialWindow_ ? &damage_.Window() : nullptr);
        gl::Viewport(area.x, area.y, area.width, area.height);
        gl::Scissor(area.x, area.y, area.width, area.height);
        gl::Enable(GL_SCISSOR_TEST);
        return;
    }
    if (partialWindow_) {
        // The layer's buffers are gone: the frame is drawn whole after all.
        partialWindow_ = false;
        gl::Disable(GL_SCISSOR_TEST);
        gl::ClearColor(view.background.r, view.background.g, view.background.b, 1);
        gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        gl::Enable(GL_SCISSOR_TEST);
    }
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

// The layer brought up to date, then inside each changed rectangle: the layer, the moving
// shadows over it, the live parts.
bool FrameRenderer::DrawLayered(const CameraView& view, int width, int height, int samples) {
    layer_.ForgetRepainted();
    if (!layer_.Prepare(width, height, samples) || !target_.Prepare(width, height, 1)) {
        still_.ClearChanged();
        return false;
    }
    gl::Disable(GL_SCISSOR_TEST);
    const ShadowFootprint footprint(view, shadows_, list_.light, width, height);
    // A frame drawn again to be checked draws the layer as the frame checked left it.
    if (!checking_) layer_.Update(list_, view, footprint, finishLayer_, width, height, busy_);
    still_.ClearChanged();
    damage_.FindWorld(list_, signature_, still_, meshes_, footprint, layer_.Repainted(), partialScene_, frames_, width,
                      height);
    if (!checking_)
        busy_ = partialScene_ ? std::max(0LL, AreaOf(damage_.Scene()) - AreaOf(layer_.Repainted())) : 0;
    target_.Bind();
    gl::Enable(GL_SCISSOR_TEST);
    for (const ScreenRect& r : damage_.Scene()) {
        gl::Scissor(r.x0, r.y0, r.Width(), r.Height());
        layer_.Layer().CopyIntoBound(target_.Framebuffer());
    }
    if (movingShadows_.Active() && shadows_.Active())
        layer_.DrawMovingShadows(view, footprint, damage_.Scene(), width, height);
    gl::Enable(GL_SCISSOR_TEST);
    scene_.Prepare(list_, view, shadows_, {WorldPass::Parts::Live, &still_, &movingShadows_});
    for (const ScreenRect& r : damage_.Scene()) {
        gl::Scissor(r.x0, r.y0, r.Width(), r.Height());
        scene_.DrawPrepared(list_, view, &r, width, height);
        effects_.DrawWorld(list_, view);
    }
    gl::Disable(GL_SCISSOR_TEST);
    return true;
}

std::string FrameRenderer::Summary() const {
    std::string summary = fmt::format("{} of {} frames drawn only where they changed", partialFrames_, drawn_);
    if (partialFrames_ > 0) summary += fmt::format(", {:.1f} % of the picture on average", 100.0 * partialShare_ / partialFrames_);
    return summary + check_.Summary();
}

}  // namespace Engine::Platform
