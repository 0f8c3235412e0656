#include "Engine/Platform/FrameRenderer.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fmt/format.h>

#include "Engine/Log/Log.h"
#include "Engine/Platform/GlLoader.h"
#include "Engine/Platform/PngWriter.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Light.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Render/TextMesh.h"
#include "Engine/Render/TrailRenderer.h"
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
// STRONGBOX_FRAME_CHECK compares this often, and counts a pixel off by more than this many
// levels in a channel.
constexpr uint64_t CheckEveryFrames = 10;
constexpr int CheckLevels = 4;
// A partial frame whose changed rectangles cover more than this share of the world draws it
// whole: the few passes over rectangles would cost more.
constexpr double MostPartialShare = 0.7;

bool DrawnLive(const MeshRenderer& renderer, const StillParts& still) {
    if (!still.InLayer(&renderer)) return true;
    for (const MaterialPtr& material : renderer.SharedMaterials())
        if (material && material->transparent) return true;
    return false;
}

// The pixels of a `width` x `height` buffer a box covers; all of them when it reaches behind
// the camera.
ScreenRect Projected(const Mat4& viewProj, const WorldBox& box, int width, int height) {
    if (box.min.x > box.max.x) return {};
    Vec2 min(1e30f), max(-1e30f);
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 c{corner & 1 ? box.max.x : box.min.x, corner & 2 ? box.max.y : box.min.y, corner & 4 ? box.max.z : box.min.z};
        const Vec4 clip = viewProj * Vec4(c, 1.0f);
        if (clip.w <= 1e-4f) return {0, 0, width, height};
        const Vec2 ndc = Vec2(clip) / clip.w;
        min = glm::min(min, ndc), max = glm::max(max, ndc);
    }
    return {std::clamp(static_cast<int>(std::floor((min.x * 0.5f + 0.5f) * width)) - 2, 0, width),
            std::clamp(static_cast<int>(std::floor((min.y * 0.5f + 0.5f) * height)) - 2, 0, height),
            std::clamp(static_cast<int>(std::ceil((max.x * 0.5f + 0.5f) * width)) + 2, 0, width),
            std::clamp(static_cast<int>(std::ceil((max.y * 0.5f + 0.5f) * height)) + 2, 0, height)};
}

// A particle system's or trail's extent: where its quads' corners may reach.
WorldBox ExtentOf(const ParticleSystem& system) {
    WorldBox box{Vec3(1e30f), Vec3(-1e30f)};
    for (const Particle& p : system.Particles()) {
        // A quad turned any way stays within its half diagonal of the centre.
        const Vec3 reach(0.75f * system.SizeOf(p));
        box.min = glm::min(box.min, p.position - reach);
        box.max = glm::max(box.max, p.position + reach);
    }
    return box;
}

WorldBox ExtentOf(const TrailRenderer& trail) {
    WorldBox box{Vec3(1e30f), Vec3(-1e30f)};
    const Vec3 reach(0.5f * std::max(trail.startWidth, trail.endWidth));
    for (const TrailPoint& p : trail.Points()) {
        box.min = glm::min(box.min, p.position - reach);
        box.max = glm::max(box.max, p.position + reach);
    }
    return box;
}

long long AreaOf(const std::vector<ScreenRect>& rects) {
    long long area = 0;
    for (const ScreenRect& r : rects) area += r.Area();
    return area;
}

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
    if (const char* check = std::getenv("STRONGBOX_FRAME_CHECK")) checkFolder_ = check;
    gl::GenVertexArrays(1, &emptyVao_);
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

bool FrameRenderer::Draw(App& app, const GameArea& area, int drawableWidth, int drawableHeight, bool force,
                         int backBufferAge) {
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
    Render(app, camera, view, area, drawableWidth, drawableHeight, force, backBufferAge);
    if (partialWindow_) {
        ++partialFrames_;
        partialShare_ += static_cast<double>(AreaOf(windowDamage_)) / std::max(1, area.width * area.height);
        if (!checkFolder_.empty() && partialFrames_ % CheckEveryFrames == 0)
            CheckPartialFrame(app, camera, view, area, drawableWidth, drawableHeight);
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
    partialWindow_ = partialScene_ && drawnValid_ && backBufferAge >= 1 &&
                     backBufferAge <= static_cast<int>(KeptDamageFrames) + 1;
    // A back buffer older than the last frame lacks what the frames since changed too.
    for (int i = 0; partialWindow_ && i + 1 < backBufferAge; ++i) partialWindow_ = !wholeHistory_[i];
    wholeKey_ = key;
    sceneKept_ = false;  // until the layered world is drawn
    if (camera) FindQuadDamage(view, width, height);
    FindInterfaceDamage(area);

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
    for (const ScreenRect& r : partialWindow_ ? windowDamage_ : std::vector<ScreenRect>{all}) {
        gl::Viewport(area.x, area.y, area.width, area.height);
        gl::Scissor(r.x0, r.y0, r.Width(), r.Height());
        gl::Enable(GL_SCISSOR_TEST);
        if (ui) ui_.Draw(*ui, interface);
        effects_.DrawScreenSpace(list_, interface);
    }
    if (!partialWindow_) ClearBars(area, drawableWidth, drawableHeight, view.background);
    // What the back buffers of older frames lack.
    for (size_t i = KeptDamageFrames - 1; i > 0; --i) {
        damageHistory_[i].swap(damageHistory_[i - 1]);
        wholeHistory_[i] = wholeHistory_[i - 1];
    }
    damageHistory_[0] = windowDamage_;
    wholeHistory_[0] = !partialWindow_;

    gl::Disable(GL_SCISSOR_TEST);
    gl::BindVertexArray(0);
    ReportGlErrors();
}

uint64_t FrameRenderer::WholeFrameKey(const CameraView& view, const GameArea& area, int drawableWidth,
                                      int drawableHeight, const RenderSettings& settings, int width, int height) const {
    uint64_t key = layered_ ? LayerSignature(view, width, height) : 0;
    const int atlas = atlas_.AtlasSize();
    const int values[] = {area.x, area.y, area.width, area.height, drawableWidth, drawableHeight, width, height,
                          settings.antialiasing, atlas, layered_, movingShadows_.Active(), shadows_.Active()};
    for (int v : values) key = (key ^ static_cast<uint64_t>(static_cast<uint32_t>(v))) * 0x9E3779B97F4A7C15ull, key ^= key >> 29;
    return key;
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
                              const RenderSettings& settings, int backBufferAge) {
    if (!camera) return;
    const int width = std::max(1, static_cast<int>(std::lround(area.width * settings.sceneScale)));
    const int height = std::max(1, static_cast<int>(std::lround(area.height * settings.sceneScale)));
    // A world of only its background is the clear already made.
    const bool empty = list_.meshes.empty() && list_.sprites.empty() && list_.texts.empty() && list_.particles.empty() &&
                       list_.trails.empty();
    if (layered_ && DrawLayered(view, width, height, settings.antialiasing)) {
        sceneKept_ = true;
        if (partialWindow_) FindWindowDamage(area, width, height, backBufferAge);
        target_.Present(area, partialWindow_ ? &windowDamage_ : nullptr);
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

// The same pixels as ShadowedRect, as bands of that rectangle each only as wide as the outline of
// the box and its shadow is there: a key high in flight and its shadow on the floor make a
// slanted strip, and most of the rectangle around it lies beside the strip.
ScreenPlace FrameRenderer::ShadowedBands(const CameraView& view, const WorldBox& box, int width, int height) const {
    const ScreenRect rect = ShadowedRect(view, box, width, height);
    constexpr int BandHeight = 32;
    const int bands = std::clamp(rect.Height() / BandHeight, 1, static_cast<int>(ScreenPlace::Most));
    if (bands == 1 || !shadows_.Active()) return rect;
    // The corners of the box and of its shadow on the floor, as ShadowedRect finds them.
    const Mat4& light = shadows_.LightViewProj();
    const float texel =
        2.0f / (ShadowPass::MapSize * std::max(1e-6f, glm::length(Vec3(light[0][0], light[1][0], light[2][0]))));
    const Vec3 margin(3.5f * texel);
    const Vec3 lo = box.min - margin, hi = box.max + margin;
    const Vec3 down = list_.light ? glm::normalize(list_.light->GetTransform().Forward()) : Vec3(0, -1, 0);
    if (down.y > -0.05f) return rect;
    const float floor = shadows_.FloorY();
    std::array<Vec2, 16> points;
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 c{corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z};
        const Vec3 ends[2] = {c, c + down * (std::max(0.0f, c.y - floor) / -down.y)};
        for (int e = 0; e < 2; ++e) {
            const Vec4 clip = view.viewProj * Vec4(ends[e], 1.0f);
            if (clip.w <= 1e-4f) return rect;
            const Vec2 ndc = Vec2(clip) / clip.w;
            points[corner * 2 + e] = Vec2((ndc.x * 0.5f + 0.5f) * width, (ndc.y * 0.5f + 0.5f) * height);
        }
    }
    // Their outline: the convex hull (lowest y first, counter-clockwise).
    std::sort(points.begin(), points.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    std::array<Vec2, 33> hull;
    size_t n = 0;
    auto cross = [](Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
    for (size_t i = 0; i < points.size(); ++i) {
        while (n >= 2 && cross(hull[n - 2], hull[n - 1], points[i]) <= 0.0f) --n;
        hull[n++] = points[i];
    }
    for (size_t i = points.size() - 1, lower = n + 1; i-- > 0;) {
        while (n >= lower && cross(hull[n - 2], hull[n - 1], points[i]) <= 0.0f) --n;
        hull[n++] = points[i];
    }
    --n;  // the first point closes the outline
    ScreenPlace place;
    for (int band = 0; band < bands; ++band) {
        const int y0 = rect.y0 + rect.Height() * band / bands, y1 = rect.y0 + rect.Height() * (band + 1) / bands;
        // Where the outline's edges cross the band, the margins of ShadowedRect kept.
        const float lowY = static_cast<float>(y0 - 2), highY = static_cast<float>(y1 + 2);
        float minX = 1e30f, maxX = -1e30f;
        for (size_t i = 0; i < n; ++i) {
            const Vec2 a = hull[i], b = hull[(i + 1) % n];
            const float top = std::max(a.y, b.y), bottom = std::min(a.y, b.y);
            if (top < lowY || bottom > highY) continue;
            if (a.y == b.y) {
                minX = std::min({minX, a.x, b.x}), maxX = std::max({maxX, a.x, b.x});
                continue;
            }
            for (const float y : {std::clamp(a.y, lowY, highY), std::clamp(b.y, lowY, highY)}) {
                const float x = a.x + (b.x - a.x) * ((y - a.y) / (b.y - a.y));
                minX = std::min(minX, x), maxX = std::max(maxX, x);
            }
        }
        if (minX > maxX) continue;
        place.Add(ScreenRect{static_cast<int>(std::floor(minX)) - 2, y0, static_cast<int>(std::ceil(maxX)) + 2, y1}.Intersect(rect));
    }
    return place;
}

bool FrameRenderer::DrawLayered(const CameraView& view, int width, int height, int samples) {
    layerRepainted_.clear();
    if (!layer_.Prepare(width, height, samples) || !target_.Prepare(width, height, 1)) {
        still_.ClearChanged();
        return false;
    }
    gl::Disable(GL_SCISSOR_TEST);
    // A frame drawn again to be checked draws the layer as the frame checked left it.
    if (!checking_) UpdateLayer(view, width, height);
    still_.ClearChanged();
    FindWorldDamage(view, width, height);
    // Inside each changed rectangle: the layer, the moving shadows over it, the live parts.
    target_.Bind();
    gl::Enable(GL_SCISSOR_TEST);
    for (const ScreenRect& r : sceneDamage_) {
        gl::Scissor(r.x0, r.y0, r.Width(), r.Height());
        layer_.CopyIntoBound(target_.Framebuffer());
    }
    if (movingShadows_.Active() && shadows_.Active()) DrawMovingShadows(view, width, height);
    gl::Enable(GL_SCISSOR_TEST);
    for (const ScreenRect& r : sceneDamage_) {
        gl::Scissor(r.x0, r.y0, r.Width(), r.Height());
        scene_.Draw(list_, view, shadows_, {WorldPass::Parts::Live, &still_, &movingShadows_});
        effects_.DrawWorld(list_, view);
    }
    gl::Disable(GL_SCISSOR_TEST);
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
// bounds and of their shadow on the lowest floor. A pixel in a rectangle that no moving shadow
// reaches keeps the layer's colour: the pass reads only the layer and the moving map.
void FrameRenderer::DrawMovingShadows(const CameraView& view, int width, int height) {
    regions_.clear();
    for (const WorldBox& box : movingShadows_.CasterBounds()) ShadowedBands(view, box, width, height).AppendTo(regions_);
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
    // Inside each changed rectangle, the casters' rectangles there (keys side by side in a row
    // overlap much) joined into a few that share no pixel and stay inside it.
    for (const ScreenRect& changed : sceneDamage_) {
        overlay_.clear();
        for (const ScreenRect& region : regions_) overlay_.push_back(region.Intersect(changed));
        Disjoint(overlay_, MaxOverlayRects);
        for (const ScreenRect& r : overlay_) {
            gl::Scissor(r.x0, r.y0, r.Width(), r.Height());
            gl::DrawArrays(GL_TRIANGLES, 0, 3);
        }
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

void FrameRenderer::FindWorldDamage(const CameraView& view, int width, int height) {
    sceneDamage_.clear();
    const ScreenRect all{0, 0, width, height};
    // A live part changed, came or went: where it and its shadow were, and are.
    const std::vector<MeshPrint>& prints = signature_.MeshSignatures();
    liveParts_.Begin();
    for (size_t i = 0; i < list_.meshes.size(); ++i) {
        const MeshRenderer* renderer = list_.meshes[i];
        if (!DrawnLive(*renderer, still_)) continue;
        // A shadow that settles moves from the moving casters' map into the settled one: the
        // part's place is drawn again then too, as a whole frame would draw it.
        const uint64_t print = (i < prints.size() ? prints[i].drawn : MeshSignature(*renderer).drawn) ^
                               (still_.ShadowInMap(renderer) ? 0x9E3779B97F4A7C15ull : 0);
        liveParts_.Add(renderer, print, [&] { return ShadowedBands(view, BoundsOf(*renderer, meshes_), width, height); });
    }
    liveParts_.End(sceneDamage_);
    sceneDamage_.insert(sceneDamage_.end(), quadDamage_.begin(), quadDamage_.end());
    // Effects change every frame they live.
    worldEffects_.Begin();
    for (const TrailRenderer* trail : list_.trails)
        worldEffects_.Add(trail, frames_, [&] { return Projected(view.viewProj, ExtentOf(*trail), width, height); });
    for (const ParticleSystem* system : list_.particles)
        if (!system->screenSpace)
            worldEffects_.Add(system, frames_, [&] { return Projected(view.viewProj, ExtentOf(*system), width, height); });
    worldEffects_.End(sceneDamage_);
    sceneDamage_.insert(sceneDamage_.end(), layerRepainted_.begin(), layerRepainted_.end());
    if (!partialScene_) {
        sceneDamage_.assign(1, all);
        return;
    }
    for (ScreenRect& r : sceneDamage_) r = r.Intersect(all);
    Disjoint(sceneDamage_, MaxDamageRects);
    if (static_cast<double>(AreaOf(sceneDamage_)) > MostPartialShare * all.Area()) sceneDamage_.assign(1, all);
}

// Where a sprite's quad lies, as the scene draws it.
WorldBox FrameRenderer::SpriteExtent(const SpriteRenderer& renderer, const CameraView& view) const {
    const Transform& t = renderer.GetTransform();
    const Vec2 half = renderer.size * 0.5f;
    const Vec3 scale = t.LossyScale();
    const Mat4 model = t.LocalToWorld();
    WorldBox box{Vec3(1e30f), Vec3(-1e30f)};
    for (const Vec2 corner : {Vec2(-half.x, -half.y), Vec2(-half.x, half.y), Vec2(half.x, half.y), Vec2(half.x, -half.y)}) {
        const Vec3 p = renderer.billboard ? t.Position() + view.right * (corner.x * scale.x) + view.up * (corner.y * scale.y)
                                          : Vec3(model * Vec4(corner, 0.0f, 1.0f));
        box.min = glm::min(box.min, p), box.max = glm::max(box.max, p);
    }
    return box;
}

// Where a world text's glyphs lie, as the scene lays them out.
WorldBox FrameRenderer::TextExtent(const TextMesh& text) {
    WorldBox box{Vec3(1e30f), Vec3(-1e30f)};
    if (text.size <= 0.0f || !atlas_.Ready()) return box;
    const float scale = text.size / static_cast<float>(std::max(1, atlas_.CapHeight()));
    const TextBlock& block = layout_.Lay(text.text, scale, TextAlign::Center, 0.0f);
    const Mat4 model = text.GetTransform().LocalToWorld();
    const float lift = -(block.top + block.bottom) * 0.5f;
    for (const GlyphQuad& q : block.quads)
        for (const Vec2 corner : {q.min, q.max, Vec2(q.min.x, q.max.y), Vec2(q.max.x, q.min.y)}) {
            const Vec3 p = Vec3(model * Vec4(corner.x, corner.y + lift, 0.0f, 1.0f));
            box.min = glm::min(box.min, p), box.max = glm::max(box.max, p);
        }
    return box;
}

// World sprites and texts (the numbers on the keys) by the corners of their quads. Every frame
// with a camera measures them before anything is drawn, through the still layer or not, so that
// new glyphs reach the atlas in the same order either way.
void FrameRenderer::FindQuadDamage(const CameraView& view, int width, int height) {
    quadDamage_.clear();
    worldQuads_.Begin();
    const std::vector<ItemPrint>& quads = signature_.QuadPrints();
    for (size_t i = 0; i < quads.size(); ++i)
        worldQuads_.Add(quads[i].item, quads[i].print, [&] {
            const WorldBox box = i < list_.sprites.size() ? SpriteExtent(*list_.sprites[i], view)
                                                          : TextExtent(*list_.texts[i - list_.sprites.size()]);
            return Projected(view.viewProj, box, width, height);
        });
    worldQuads_.End(quadDamage_);
}

void FrameRenderer::FindInterfaceDamage(const GameArea& area) {
    interfaceDamage_.clear();
    const ScreenRect all{area.x, area.y, area.x + area.width, area.y + area.height};
    auto inWindow = [&](const ScreenRect& r) {
        return r.Empty() ? r : ScreenRect{r.x0 + area.x, r.y0 + area.y, r.x1 + area.x, r.y1 + area.y}.Intersect(all);
    };
    interface_.Begin();
    for (const ItemPrint& item : signature_.InterfacePrints())
        interface_.Add(item.item, item.print, [&] { return inWindow(ui_.Bounds(*static_cast<const Graphic*>(item.item))); });
    // Graphics that trade places in the drawing order change what shows where they overlap.
    if (interface_.End(interfaceDamage_)) interfaceDamage_.assign(1, all);
    screenEffects_.Begin();
    for (const ParticleSystem* system : list_.particles) {
        if (!system->screenSpace) continue;
        screenEffects_.Add(system, frames_, [&] {
            const WorldBox box = ExtentOf(*system);
            if (box.min.x > box.max.x) return ScreenRect{};
            return inWindow({static_cast<int>(std::floor(box.min.x)) - 1, static_cast<int>(std::floor(box.min.y)) - 1,
                             static_cast<int>(std::ceil(box.max.x)) + 1, static_cast<int>(std::ceil(box.max.y)) + 1});
        });
    }
    screenEffects_.End(interfaceDamage_);
}

void FrameRenderer::FindWindowDamage(const GameArea& area, int width, int height, int backBufferAge) {
    windowDamage_.clear();
    // A scaled world is filtered into the window: a changed scene pixel reaches the window's
    // pixels around it too.
    const bool scaled = width != area.width || height != area.height;
    const double sx = static_cast<double>(area.width) / width, sy = static_cast<double>(area.height) / height;
    for (const ScreenRect& r : sceneDamage_) {
        if (!scaled) {
            windowDamage_.push_back({r.x0 + area.x, r.y0 + area.y, r.x1 + area.x, r.y1 + area.y});
            continue;
        }
        windowDamage_.push_back({area.x + static_cast<int>(std::floor(r.x0 * sx)) - 2,
                                 area.y + static_cast<int>(std::floor(r.y0 * sy)) - 2,
                                 area.x + static_cast<int>(std::ceil(r.x1 * sx)) + 2,
                                 area.y + static_cast<int>(std::ceil(r.y1 * sy)) + 2});
    }
    windowDamage_.insert(windowDamage_.end(), interfaceDamage_.begin(), interfaceDamage_.end());
    for (int i = 0; i + 1 < backBufferAge; ++i)
        windowDamage_.insert(windowDamage_.end(), damageHistory_[i].begin(), damageHistory_[i].end());
    const ScreenRect all{area.x, area.y, area.x + area.width, area.y + area.height};
    for (ScreenRect& r : windowDamage_) r = r.Intersect(all);
    Disjoint(windowDamage_, MaxDamageRects);
}

void FrameRenderer::CheckPartialFrame(App& app, const Camera* camera, const CameraView& view, const GameArea& area,
                                      int drawableWidth, int drawableHeight) {
    if (area.width <= 0 || area.height <= 0) return;
    const size_t size = static_cast<size_t>(area.width) * area.height * 4;
    std::vector<uint8_t> partial(size), whole(size);
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl::ReadPixels(area.x, area.y, area.width, area.height, GL_RGBA, GL_UNSIGNED_BYTE, partial.data());
    const std::vector<ScreenRect> drawnRects = windowDamage_;
    checking_ = true;
    Render(app, camera, view, area, drawableWidth, drawableHeight, true, 0);
    checking_ = false;
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    gl::ReadPixels(area.x, area.y, area.width, area.height, GL_RGBA, GL_UNSIGNED_BYTE, whole.data());
    size_t off = 0;
    for (size_t i = 0; i < size; i += 4) {
        int most = 0;
        for (size_t c = 0; c < 3; ++c) most = std::max(most, std::abs(partial[i + c] - whole[i + c]));
        off += most > CheckLevels;
    }
    const double share = static_cast<double>(off) / (static_cast<double>(size) / 4);
    std::vector<uint8_t> before;
    before.swap(lastChecked_);
    lastChecked_ = whole;
    ++checks_;
    if (checks_ > 1 && share <= worstCheck_) return;
    worstCheck_ = share;
    worstCheckFrame_ = frames_;
    // The worst pair so far, for people to look at.
    auto save = [&](const std::vector<uint8_t>& rgba, const char* name) {
        std::vector<uint8_t> rgb(static_cast<size_t>(area.width) * area.height * 3);
        for (int y = 0; y < area.height; ++y)
            for (int x = 0; x < area.width; ++x)
                std::memcpy(&rgb[(static_cast<size_t>(y) * area.width + x) * 3],
                            &rgba[(static_cast<size_t>(area.height - 1 - y) * area.width + x) * 4], 3);
        std::error_code ignored;
        std::filesystem::create_directories(checkFolder_, ignored);
        WritePng((std::filesystem::path(checkFolder_) / name).string(), area.width, area.height, rgb);
    };
    save(whole, "frame-check-whole.png");
    if (before.size() == whole.size()) save(before, "frame-check-before.png");
    save(partial, "frame-check-partial.png");
    // And where the partial frame drew, outlined in yellow.
    for (const ScreenRect& r : drawnRects)
        for (int y = r.y0; y < r.y1; ++y)
            for (int x = r.x0; x < r.x1; ++x) {
                if (x != r.x0 && x != r.x1 - 1 && y != r.y0 && y != r.y1 - 1) continue;
                const int px = x - area.x, py = y - area.y;
                if (px < 0 || py < 0 || px >= area.width || py >= area.height) continue;
                uint8_t* pixel = &partial[(static_cast<size_t>(py) * area.width + px) * 4];
                pixel[0] = 255, pixel[1] = 230, pixel[2] = 0;
            }
    save(partial, "frame-check-drawn.png");
}

std::string FrameRenderer::Summary() const {
    std::string summary = fmt::format("{} of {} frames drawn only where they changed", partialFrames_, drawn_);
    if (partialFrames_ > 0) summary += fmt::format(", {:.1f} % of the picture on average", 100.0 * partialShare_ / partialFrames_);
    if (checks_ > 0)
        summary += fmt::format("; {} checked against whole frames, at most {:.4f} % of pixels off by more than {} levels "
                               "(frame {})",
                               checks_, 100.0 * worstCheck_, CheckLevels, worstCheckFrame_);
    return summary;
}

}  // namespace Engine::Platform
