#include "Engine/Platform/FrameRenderer.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "Engine/Log/Log.h"
#include "Engine/Platform/GlLoader.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Light.h"
#include "Engine/Scene/Transform.h"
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

FrameRenderer::~FrameRenderer() {
    if (emptyVao_) gl::DeleteVertexArrays(1, &emptyVao_);
}

bool FrameRenderer::Init() {
    if (!shaders_.Build()) return false;
    if (!shadows_.Init() || !movingShadows_.Init()) {
        Log::Error("the shadow map cannot be made on this GL context");
        return false;
    }
    // STRONGBOX_FONT names another font file (tests use it to try a missing one).
    const char* font = std::getenv("STRONGBOX_FONT");
    atlas_.Open(font && *font ? std::string(font) : GlyphAtlas::ChooseFont(), GlyphPixelSize);  // warns once when it fails
    // For measuring: the world's scale and samples whatever the render model says.
    if (const char* scale = std::getenv("STRONGBOX_SCENE_SCALE")) scaleOverride_ = std::clamp(std::strtof(scale, nullptr), 0.0f, 1.0f);
    if (const char* samples = std::getenv("STRONGBOX_MSAA")) samplesOverride_ = std::max(0, std::atoi(samples));
    if (const char* layer = std::getenv("STRONGBOX_STILL_LAYER")) layerOverride_ = std::atoi(layer) != 0;
    gl::GenVertexArrays(1, &emptyVao_);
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
    // What stands still is counted every frame, drawn or not: after a still spell everything
    // has settled. Parts waiting to join the layer, or parts of it drawn without samples, keep
    // frames coming until it is done.
    if (camera && settings.stillLayer && !list_.meshes.empty()) still_.Update(list_, signature_.MeshSignatures(), meshes_);
    const bool layerBusy = layered_ && (!still_.Candidates().empty() || layerWork_.Pending(LayerWork::Polish));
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
    Render(app, camera, view, area, drawableWidth, drawableHeight);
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
                           int drawableWidth, int drawableHeight) {
    const RenderSettings settings = Settings(app);
    layered_ = camera && settings.stillLayer && !list_.meshes.empty();
    if (layered_) {
        shadows_.Render(list_, meshes_, shaders_, state_, &still_, ShadowCasters::Settled);
        movingShadows_.Render(list_, meshes_, shaders_, state_, &still_, ShadowCasters::Live);
    } else {
        still_.Clear();
        if (camera) shadows_.Render(list_, meshes_, shaders_, state_);
    }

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

    DrawWorld(camera, view, area, settings);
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
    if (layerOverride_ >= 0) settings.stillLayer = layerOverride_ != 0;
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
    if (layered_ && DrawLayered(view, width, height, settings.antialiasing)) {
        target_.Present(area);
        gl::Viewport(area.x, area.y, area.width, area.height);
        gl::Scissor(area.x, area.y, area.width, area.height);
        gl::Enable(GL_SCISSOR_TEST);
        return;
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

uint64_t FrameRenderer::LayerSignature(const CameraView& view, int width, int height) const {
    uint64_t hash = 14695981039346656037ull;
    auto mix = [&hash](const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
    };
    const ShadowQuality quality = shadows_.Quality();
    const Mat4& lightBox = shadows_.LightViewProj();
    mix(&quality, sizeof quality), mix(&lightBox, sizeof lightBox);
    mix(&view.viewProj, sizeof view.viewProj), mix(&view.position, sizeof view.position);
    mix(&view.forward, sizeof view.forward), mix(&view.background, sizeof view.background);
    mix(&width, sizeof width), mix(&height, sizeof height);
    if (const Light* light = list_.light) {
        const Mat4 place = light->GetTransform().LocalToWorld();
        mix(&place, sizeof place), mix(&light->color, sizeof light->color), mix(&light->ambient, sizeof light->ambient);
        mix(&light->intensity, sizeof light->intensity), mix(&light->shadowStrength, sizeof light->shadowStrength);
    }
    return hash;
}

ScreenRect FrameRenderer::ShadowedRect(const CameraView& view, const WorldBox& box, int width, int height,
                                       bool shadow) const {
    // A few shadow texels more around the box: the soft edge of its shadow (the kernel reads two
    // and a half texels around a point).
    const Mat4& light = shadows_.LightViewProj();
    const float texel =
        2.0f / (ShadowPass::MapSize * std::max(1e-6f, glm::length(Vec3(light[0][0], light[1][0], light[2][0]))));
    const bool shadows = shadow && shadows_.Active();
    const Vec3 margin(shadows ? 3.5f * texel : 0.0f);
    const Vec3 lo = box.min - margin, hi = box.max + margin;
    const Vec3 down = list_.light ? glm::normalize(list_.light->GetTransform().Forward()) : Vec3(0, -1, 0);
    const float floor = shadows_.FloorY();
    const ScreenRect whole{0, 0, width, height};
    if (shadows && down.y > -0.05f) return whole;
    Vec2 min(1e30f), max(-1e30f);
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 c{corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z};
        const Vec3 ends[2] = {c, shadows ? c + down * (std::max(0.0f, c.y - floor) / -down.y) : c};
        for (const Vec3& p : ends) {
            const Vec4 clip = view.viewProj * Vec4(p, 1.0f);
            if (clip.w <= 1e-4f) return whole;
            const Vec2 ndc = Vec2(clip) / clip.w;
            min = glm::min(min, ndc), max = glm::max(max, ndc);
        }
    }
    ScreenRect r;
    r.x0 = std::clamp(static_cast<int>(std::floor((min.x * 0.5f + 0.5f) * width)) - 2, 0, width);
    r.y0 = std::clamp(static_cast<int>(std::floor((min.y * 0.5f + 0.5f) * height)) - 2, 0, height);
    r.x1 = std::clamp(static_cast<int>(std::ceil((max.x * 0.5f + 0.5f) * width)) + 2, 0, width);
    r.y1 = std::clamp(static_cast<int>(std::ceil((max.y * 0.5f + 0.5f) * height)) + 2, 0, height);
    return r;
}

bool FrameRenderer::DrawLayered(const CameraView& view, int width, int height, int samples) {
    layerRepainted_.clear();
    if (!layer_.Prepare(width, height, samples) || !target_.Prepare(width, height, 1)) {
        still_.ClearChanged();
        return false;
    }
    gl::Disable(GL_SCISSOR_TEST);
    UpdateLayer(view, width, height);
    still_.ClearChanged();
    target_.Bind();
    layer_.CopyIntoBound(target_.Framebuffer());
    if (movingShadows_.Active() && shadows_.Active()) DrawMovingShadows(view, width, height);
    scene_.Draw(list_, view, shadows_, {WorldPass::Parts::Live, &still_, &movingShadows_});
    effects_.DrawWorld(list_, view);
    return true;
}

static_assert(LayerWork::TileWidth <= StillLayer::TileWidth && LayerWork::TileHeight <= StillLayer::TileHeight,
              "the layer's work comes in pieces its tile of samples holds");

// What left the layer is drawn again at once, inside the cells it and (when its shadow went too)
// its shadow cover; the rest of the layer is kept. Settled parts join it while the frame's
// budget of pixels allows, the others stay live a few frames longer. Within the budget
// everything is drawn with samples; beyond it what must be drawn now is drawn without, and
// polished tile by tile in the next frames. A new view, light or size draws it all.
void FrameRenderer::UpdateLayer(const CameraView& view, int width, int height) {
    const uint64_t key = LayerSignature(view, width, height);
    const bool forgotten = still_.TakeForgotten();
    const bool whole = layer_.Signature() != key || forgotten;
    const long budget = finishLayer_ ? LONG_MAX : LayerPixelsAFrame;
    bool shadowsJoined = false;
    if (whole) {
        layerWork_.Reset(width, height);
        layerWork_.MarkAll(LayerWork::Now);
        shadowsJoined = !still_.Candidates().empty();
        still_.AdmitAll();
    } else {
        for (const StillParts::Left& left : still_.LeftSince())
            layerWork_.Mark(ShadowedRect(view, left.bounds, width, height, left.shadow), LayerWork::Now);
        bool admitted = false;
        for (const StillParts::Candidate& candidate : still_.Candidates()) {
            const ScreenRect rect = ShadowedRect(view, candidate.bounds, width, height, candidate.shadow);
            const long now = layerWork_.Marked(LayerWork::Now);
            if ((admitted || now > 0) && now + layerWork_.Unmarked(rect, LayerWork::Now) > budget) break;
            still_.Admit(candidate.renderer);
            layerWork_.Mark(rect, LayerWork::Now);
            shadowsJoined = shadowsJoined || candidate.shadow;
            admitted = true;
        }
    }
    // Shadows that joined the settled map leave the live one, both before the layer is drawn.
    if (shadowsJoined) {
        shadows_.Render(list_, meshes_, shaders_, state_, &still_, ShadowCasters::Settled);
        movingShadows_.Render(list_, meshes_, shaders_, state_, &still_, ShadowCasters::Live);
    }
    const long now = layerWork_.Marked(LayerWork::Now);
    const bool withSamples = layer_.Multisampled() && now <= budget;
    scene_.GatherSettled(list_, view, shadows_, still_);
    for (const ScreenRect& rect : layerWork_.Take(LayerWork::Now)) RedrawLayer(view, rect, width, height, withSamples);
    if (layerWork_.Pending(LayerWork::Polish)) {
        const long left = budget - (withSamples ? now : now * NoSampleShare / 100);
        if (left > 0)
            for (const ScreenRect& rect : layerWork_.Take(LayerWork::Polish, left, now == 0))
                RedrawLayer(view, rect, width, height, true);
    }
    layer_.Drawn(key);
}

// The parts in the layer that reach into one rectangle, drawn into it afresh.
void FrameRenderer::RedrawLayer(const CameraView& view, const ScreenRect& rect, int width, int height, bool withSamples) {
    if (withSamples) layer_.BindTile(rect);
    else layer_.Bind(rect);
    state_.Apply({Blend::Opaque, true, true, Cull::Back});
    gl::ClearColor(view.background.r, view.background.g, view.background.b, 1);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    scene_.DrawSettled(rect, width, height);
    gl::Disable(GL_SCISSOR_TEST);
    if (withSamples) {
        layer_.ResolveTile(rect);
        layerWork_.Unmark(rect, LayerWork::Polish);
    } else if (layer_.Multisampled()) {
        layerWork_.Mark(rect, LayerWork::Polish);
    }
    layerRepainted_.push_back(rect);
}

// Only the pixels a moving caster can shade are looked at: for each, the screen rectangle of its
// bounds and of their shadow on the lowest floor. Where rectangles overlap a pixel is worked out
// twice to the same value, as it reads only the layer.
void FrameRenderer::DrawMovingShadows(const CameraView& view, int width, int height) {
    regions_.clear();
    for (const WorldBox& box : movingShadows_.CasterBounds()) {
        const ScreenRect r = ShadowedRect(view, box, width, height);
        if (!r.Empty()) regions_.push_back(r);
    }
    if (regions_.empty()) return;
    ShaderProgram& program = shaders_.MovingShadows(shadows_.Quality());
    program.Use();
    program.Set("uInverseViewProj", glm::inverse(view.viewProj));
    program.Set("uLightViewProj", movingShadows_.LightViewProj());
    program.Set("uLayerSize", Vec2(static_cast<float>(width), static_cast<float>(height)));
    program.Set("uShadowStrength", movingShadows_.Strength());
    program.Set("uShadowTexel", movingShadows_.Texel());
    const GLuint textures[] = {movingShadows_.DepthTexture(), layer_.DepthTexture(), layer_.ColorTexture(),
                               layer_.ShadowableTexture()};
    for (int i = 0; i < 4; ++i) {
        gl::ActiveTexture(GL_TEXTURE2 + i);
        gl::BindTexture(GL_TEXTURE_2D, textures[i]);
    }
    gl::ActiveTexture(GL_TEXTURE0);
    state_.Apply({Blend::Opaque, false, false, Cull::None});
    gl::Enable(GL_SCISSOR_TEST);
    gl::BindVertexArray(emptyVao_);
    for (const ScreenRect& r : regions_) {
        gl::Scissor(r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0);
        gl::DrawArrays(GL_TRIANGLES, 0, 3);
    }
    gl::BindVertexArray(0);
    gl::Disable(GL_SCISSOR_TEST);
    // The layer's textures leave their units: the layer may be drawn into next frame.
    for (int i = 1; i < 4; ++i) {
        gl::ActiveTexture(GL_TEXTURE2 + i);
        gl::BindTexture(GL_TEXTURE_2D, 0);
    }
    gl::ActiveTexture(GL_TEXTURE0);
}

}  // namespace Engine::Platform
