#include "Engine/Platform/StillLayerPass.h"

#include <algorithm>
#include <climits>

#include "Engine/Platform/CameraView.h"
#include "Engine/Platform/DrawList.h"
#include "Engine/Platform/GlLoader.h"
#include "Engine/Platform/GlState.h"
#include "Engine/Platform/SceneRenderer.h"
#include "Engine/Platform/ShaderLibrary.h"
#include "Engine/Platform/ShadowFootprint.h"
#include "Engine/Platform/ShadowPass.h"
#include "Engine/Platform/StillParts.h"
#include "Engine/Render/Light.h"
#include "Engine/Scene/Transform.h"

namespace Engine::Platform {

static_assert(LayerWork::TileWidth <= StillLayer::TileWidth && LayerWork::TileHeight <= StillLayer::TileHeight,
              "the layer's work comes in pieces its tile of samples holds");

StillLayerPass::~StillLayerPass() {
    if (emptyVao_) gl::DeleteVertexArrays(1, &emptyVao_);
}

bool StillLayerPass::Prepare(int width, int height, int samples) { return layer_.Prepare(width, height, samples); }

uint64_t StillLayerPass::Signature(const DrawList& list, const CameraView& view, int width, int height) const {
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
    if (const Light* light = list.light) {
        const Mat4 place = light->GetTransform().LocalToWorld();
        mix(&place, sizeof place), mix(&light->color, sizeof light->color), mix(&light->ambient, sizeof light->ambient);
        mix(&light->intensity, sizeof light->intensity), mix(&light->shadowStrength, sizeof light->shadowStrength);
    }
    return hash;
}

void StillLayerPass::Update(const DrawList& list, const CameraView& view, const ShadowFootprint& footprint, bool finish,
                            int width, int height, long busy) {
    const uint64_t key = Signature(list, view, width, height);
    const bool forgotten = still_.TakeForgotten();
    const bool whole = layer_.Signature() != key || forgotten;
    const long budget = finish ? LONG_MAX : PixelsAFrame;
    // What can wait (settled parts joining, edges polished) shares the frame with what it draws
    // besides: in a frame busy with moving parts it waits for a quieter one.
    const long spare = finish ? LONG_MAX : std::max(0L, PixelsAFrame - busy / BusyShare);
    // With half the budget or more to spare, the first piece of waiting work goes ahead however
    // large, so that nothing waits for ever behind a small animation that never stops.
    const bool roomy = spare >= PixelsAFrame / 2;
    bool shadowsJoined = false;
    if (whole) {
        work_.Reset(width, height);
        work_.MarkAll(LayerWork::Now);
        shadowsJoined = !still_.Candidates().empty();
        still_.AdmitAll();
    } else {
        for (const StillParts::Left& left : still_.LeftSince())
            work_.Mark(footprint.Rect(left.bounds, left.shadow), LayerWork::Now);
        bool admitted = false;
        for (const StillParts::Candidate& candidate : still_.Candidates()) {
            const ScreenRect rect = footprint.Rect(candidate.bounds, candidate.shadow);
            const long now = work_.Marked(LayerWork::Now);
            if ((admitted || now > 0 || !roomy) && now + work_.Unmarked(rect, LayerWork::Now) > spare) break;
            still_.Admit(candidate.renderer);
            work_.Mark(rect, LayerWork::Now);
            shadowsJoined = shadowsJoined || candidate.shadow;
            admitted = true;
        }
    }
    // Shadows that joined the settled map leave the live one, both before the layer is drawn.
    if (shadowsJoined) {
        shadows_.Render(list, meshes_, shaders_, state_, &still_, ShadowCasters::Settled);
        movingShadows_.Render(list, meshes_, shaders_, state_, &still_, ShadowCasters::Live);
    }
    nowTiles_ = work_.Take(LayerWork::Now);
    long now = 0;
    for (const ScreenRect& rect : nowTiles_) now += rect.Area();
    const bool withSamples = layer_.Multisampled() && now <= budget;
    // Most drawn frames leave the layer as it is: its parts are gathered only to be drawn.
    if (now == 0 && !work_.Pending(LayerWork::Polish)) {
        layer_.Drawn(key);
        return;
    }
    scene_.GatherSettled(list, view, shadows_, still_);
    for (const ScreenRect& rect : nowTiles_) Redraw(view, rect, width, height, withSamples);
    if (work_.Pending(LayerWork::Polish)) {
        const long left = spare - (withSamples ? now : now * NoSampleShare / 100);
        if (left > 0)
            for (const ScreenRect& rect : work_.Take(LayerWork::Polish, left, now == 0 && roomy))
                Redraw(view, rect, width, height, true);
    }
    layer_.Drawn(key);
}

// The parts in the layer that reach into one rectangle, drawn into it afresh.
void StillLayerPass::Redraw(const CameraView& view, const ScreenRect& rect, int width, int height, bool withSamples) {
    if (withSamples) layer_.BindTile(rect);
    else layer_.Bind(rect);
    state_.Apply({Blend::Opaque, true, true, Cull::Back});
    gl::ClearColor(view.background.r, view.background.g, view.background.b, 1);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    scene_.DrawSettled(rect, width, height);
    gl::Disable(GL_SCISSOR_TEST);
    if (withSamples) {
        layer_.ResolveTile(rect);
        work_.Unmark(rect, LayerWork::Polish);
    } else if (layer_.Multisampled()) {
        work_.Mark(rect, LayerWork::Polish);
    }
    repainted_.push_back(rect);
}

void StillLayerPass::DrawMovingShadows(const CameraView& view, const ShadowFootprint& footprint,
                                       const std::vector<ScreenRect>& changed, int width, int height) {
    regions_.clear();
    for (const WorldBox& box : movingShadows_.CasterBounds()) footprint.Bands(box).AppendTo(regions_);
    if (regions_.empty()) return;
    if (!emptyVao_) gl::GenVertexArrays(1, &emptyVao_);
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
    for (const ScreenRect& rect : changed) {
        overlay_.clear();
        for (const ScreenRect& region : regions_) overlay_.push_back(region.Intersect(rect));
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

}  // namespace Engine::Platform
