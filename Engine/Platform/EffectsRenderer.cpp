/*
 * Turns trails and particles into quads for the shared batch. DrawWorld draws the trails first and
 * then the world particles, both with the camera's matrix, while DrawScreenSpace takes only the
 * systems marked screenSpace and uses the matrix it is given. Both open the batch before queuing
 * anything and flush it at the end, because DrawParticles and DrawTrail leave their last quads
 * pending.
 */
#include "Engine/Platform/EffectsRenderer.h"

#include <algorithm>
#include <cmath>

#include "Engine/Platform/CameraView.h"
#include "Engine/Platform/DrawList.h"
#include "Engine/Platform/GlState.h"
#include "Engine/Platform/QuadBatch.h"
#include "Engine/Platform/TextureCache.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Render/Procedural.h"
#include "Engine/Render/Texture.h"
#include "Engine/Render/TrailRenderer.h"
#include "Engine/Scene/Transform.h"
#include "Engine/Time/Time.h"

namespace Engine::Platform {

namespace {

constexpr int SoftDotSize = 64;

}  // namespace

EffectsRenderer::EffectsRenderer(TextureCache& textures, GlState& state, QuadBatch& quads)
    : textures_(textures), state_(state), quads_(quads), softDot_(Procedural::SoftDot(SoftDotSize)) {}

void EffectsRenderer::DrawParticles(const ParticleSystem& system, Vec3 right, Vec3 up, bool depthTest) {
    // A system without a sprite, or whose sprite has no texture, falls back to the soft dot, so
    // sprite is never null below.
    const Sprite* sprite = system.sprite && system.sprite->texture ? system.sprite.get() : softDot_.get();
    quads_.Flush();  // the blend may change
    state_.Apply({system.additive ? Blend::Additive : Blend::Alpha, depthTest, false, Cull::None});
    const Vec4 r = sprite->uvRect;
    // The rect holds a corner in x, y and a size in z, w: (0.5, 0, 0.5, 1) gives u from 0.5 to 1
    // and v from 0 to 1. The order matches the corners built below.
    const Vec2 uvs[4] = {{r.x, r.y}, {r.x, r.y + r.w}, {r.x + r.z, r.y + r.w}, {r.x + r.z, r.y}};
    quads_.SetTexture(textures_.Get(sprite->texture));
    for (const Particle& p : system.Particles()) {
        const float half = 0.5f * system.SizeOf(p);
        if (half <= 0.0f) continue;
        const float angle = p.rotation * Deg2Rad;
        // a and b are the quad's half axes, turned within the right/up plane. At 90 degrees a
        // becomes up and b becomes -right, each times half.
        const Vec3 a = (right * std::cos(angle) + up * std::sin(angle)) * half;
        const Vec3 b = (up * std::cos(angle) - right * std::sin(angle)) * half;
        const Vec3 corners[4] = {p.position - a - b, p.position - a + b, p.position + a + b, p.position + a - b};
        quads_.Quad(corners, uvs, system.ColorOf(p));
    }
}

void EffectsRenderer::DrawTrail(const TrailRenderer& trail, const CameraView& camera) {
    const auto& points = trail.Points();
    const size_t n = points.size();
    const Vec2 uv[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    const double now = Time::Now();  // the clock the points were recorded on
    auto edge = [&](size_t i, Vec3& left, Vec3& rightSide, Color& color) {
        const Vec3 p = points[i].position;
        // The direction spans both neighbours, so a bend is shared evenly; at either end the index
        // is clamped and the point itself stands in for the missing one.
        const Vec3 along = points[std::min(i + 1, n - 1)].position - points[i > 0 ? i - 1 : 0].position;
        const Vec3 toCamera = camera.orthographic ? -camera.forward : camera.position - p;
        Vec3 side = glm::cross(along, toCamera);
        const float length = glm::length(side);
        // The cross product vanishes when the neighbours coincide or the trail runs straight at
        // the camera; dividing by it would give NaN corners.
        side = length > 1e-6f ? side / length : camera.right;
        // 0 at the head (just recorded), 1 where a point is about to go.
        const float age = trail.time > 0.0f ? std::clamp(static_cast<float>(now - points[i].time) / trail.time, 0.0f, 1.0f) : 0.0f;
        // Widths 0.4 to 0 at age 0.25 give a width of 0.3, so half is 0.15.
        const float half = 0.5f * (trail.startWidth + (trail.endWidth - trail.startWidth) * age);
        left = p - side * half;
        rightSide = p + side * half;
        color = Lerp(trail.startColor, trail.endColor, age);
    };
    Vec3 l0, r0, l1, r1;
    Color c0, c1;
    edge(0, l0, r0, c0);
    for (size_t i = 1; i < n; ++i) {
        edge(i, l1, r1, c1);
        const Vec3 corners[4] = {l0, l1, r1, r0};
        const Color colors[4] = {c0, c1, c1, c0};
        quads_.Quad(corners, uv, colors);
        // The next quad starts on this edge, so the ribbon has no gaps and each point's edge is
        // worked out once.
        l0 = l1, r0 = r1, c0 = c1;
    }
}

void EffectsRenderer::DrawWorld(const DrawList& list, const CameraView& camera) {
    if (list.particles.empty() && list.trails.empty()) return;
    state_.Apply({Blend::Alpha, true, false, Cull::None});
    quads_.Begin(camera.viewProj);
    quads_.SetTexture(textures_.White());
    for (const TrailRenderer* trail : list.trails) DrawTrail(*trail, camera);
    for (const ParticleSystem* system : list.particles)
        if (!system->screenSpace) DrawParticles(*system, camera.right, camera.up, true);
    quads_.Flush();
}

void EffectsRenderer::DrawScreenSpace(const DrawList& list, const Mat4& viewProj) {
    bool any = false;
    for (const ParticleSystem* system : list.particles) {
        if (!system->screenSpace) continue;
        // Begin waits for the first matching system, so a frame without any leaves the batch
        // untouched.
        if (!any) quads_.Begin(viewProj);
        any = true;
        DrawParticles(*system, Vec3(1, 0, 0), Vec3(0, 1, 0), false);
    }
    if (any) quads_.Flush();
}

}  // namespace Engine::Platform
