/*
 * Sets up the particle bursts, the confetti and the key trail, and draws the two sprites they use
 * from distance formulas. The world bursts start from one shared helper that fixes count, speed,
 * life, size and a fade; each preset then adds its own direction, gravity, drag and seed. The
 * confetti configures its systems directly because its speeds and sizes are in canvas units.
 * Nothing here starts playback, so callers can still change colours on the returned components
 * first.
 */
#include "Scenes/Art/Effects.h"

#include <cmath>
#include <string>

#include "Engine/Render/Procedural.h"
#include "Engine/UI/Canvas.h"
#include "Scenes/Art/Palette.h"
#include "Scenes/Art/PlayAlong.h"
#include "Scenes/Art/ScreenScaledParticles.h"

namespace Art {

namespace {

using Engine::Color;
using Engine::Gradient;
using Engine::ParticleSystem;
using Engine::Vec2;
using Engine::Vec3;

constexpr int SparkleSize = 64;
constexpr int ConfettiWidth = 24;
constexpr int ConfettiHeight = 40;
// Confetti colours: bright entries of the key palette and white.
constexpr int ConfettiColors[] = {6, 5, 3, 7, 8};
constexpr int ConfettiPerColour = 16;  // from each corner

// Full colour for most of the life, then a fade to nothing.
Gradient FadeOut(float holdUntil) {
    // holdUntil is a fraction of a particle's life, not seconds: 0.6 on a 0.65 s spark keeps it
    // opaque for 0.39 s. It has to stay below 1, where the closing alpha key sits.
    Gradient g;
    g.SetKeys({{Color::White(), 0.0f}}, {{1.0f, 0.0f}, {1.0f, holdUntil}, {0.0f, 1.0f}});
    return g;
}

// Gives the host a new ParticleSystem at every call, so each burst needs its own host object.
// Fields not set here keep the component's defaults until the preset overrides them.
ParticleSystem* Burst(Engine::SceneObject* host, int count, float speed, float lifetime, float size) {
    auto* p = host->AddComponent<ParticleSystem>();
    p->burstCount = count;
    p->startSpeed = speed;
    p->startLifetime = lifetime;
    p->startSize = size;
    p->duration = 0.1f;
    p->colorOverLifetime.enabled = true;
    p->colorOverLifetime.gradient = FadeOut(0.6f);
    return p;
}

std::shared_ptr<Engine::Sprite> MakeSparkle() {
    // Four thin rays round a bright centre: the distance to the nearer of two crossed diamonds.
    const Vec2 c(SparkleSize * 0.5f);
    // Negative means inside. With a 64 pixel sprite the centre is 32, and straight up from it (d.x
    // = 0) the first diamond gives d.y - 29.44, so a ray ends about 2.5 pixels short of the
    // border. Sideways that same diamond is just 7.36 pixels wide from the centre, which makes the
    // ray thin. The core is a disc of radius 7.68, and the smaller value joins both shapes.
    auto field = [c](Vec2 p) {
        const Vec2 d = glm::abs(p - c);
        const float ray = std::min(d.x * 4.0f + d.y, d.y * 4.0f + d.x) - SparkleSize * 0.46f;
        const float core = glm::length(p - c) - SparkleSize * 0.12f;
        return std::min(ray, core);
    };
    auto texture = Engine::Procedural::DrawShape(SparkleSize, SparkleSize, field, 3.0f);
    texture->name = "Sparkle";
    return Engine::Sprite::Whole(texture, "Sparkle");
}

std::shared_ptr<Engine::Sprite> MakeConfetti() {
    const Vec2 c(ConfettiWidth * 0.5f, ConfettiHeight * 0.5f);
    // Taking 2 from the half size (12, 20) leaves (10, 18), a clear margin that keeps the strip's
    // edge off the texture border.
    auto texture = Engine::Procedural::DrawShape(ConfettiWidth, ConfettiHeight, [c](Vec2 p) {
        return Engine::Procedural::RoundedRectDistance(p, c, c - Vec2(2.0f), 3.0f);
    });
    texture->name = "Confetti";
    return Engine::Sprite::Whole(texture, "Confetti");
}

}  // namespace

std::shared_ptr<Engine::Sprite> SparkleSprite() {
    // Drawn on the first call and then shared by every burst that asks for it, so a change to the
    // sprite shows in all of them.
    static const auto sprite = MakeSparkle();
    return sprite;
}

std::shared_ptr<Engine::Sprite> ConfettiSprite() {
    static const auto sprite = MakeConfetti();
    return sprite;
}

ParticleSystem* MakeMergeBurst(Engine::SceneObject* host) {
    // A fountain out of the key's top, so the key's own body hides none of it.
    auto* p = Burst(host, 36, 4.6f, 0.65f, 0.26f);
    p->direction = {0, 1, 0};
    p->spreadAngle = 65.0f;
    p->gravity = {0, -9.0f, 0};
    p->drag = 1.5f;
    p->shapeRadius = 0.3f;
    p->endSizeScale = 0.1f;
    p->seed = 7;

    // The glitter needs its own object and system because its sprite, speed and colour differ. A
    // caller that sets startColor on the returned burst leaves the glitter's colour alone.
    Engine::SceneObject* glitterObject = Engine::SceneObject::Create("Glitter", &host->GetTransform());
    auto* glitter = Burst(glitterObject, 18, 3.6f, 0.55f, 0.34f);
    glitter->sprite = SparkleSprite();
    glitter->direction = {0, 1, 0};
    glitter->spreadAngle = 80.0f;
    glitter->gravity = {0, -4.0f, 0};
    glitter->drag = 2.5f;
    glitter->shapeRadius = 0.35f;
    glitter->seed = 17;
    auto* along = glitterObject->AddComponent<PlayAlong>();
    along->leader = p;
    along->follower = glitter;
    return p;
}

ParticleSystem* MakeLockBurst(Engine::SceneObject* host) {
    auto* p = Burst(host, 40, 3.6f, 0.75f, 0.22f);
    p->gravity = {0, -3.0f, 0};
    p->drag = 2.0f;
    p->shapeRadius = 0.3f;
    p->sprite = SparkleSprite();
    p->seed = 11;
    return p;
}

ParticleSystem* MakeSafeBurst(Engine::SceneObject* host) {
    auto* p = Burst(host, 90, 6.5f, 1.3f, 0.28f);
    p->startColor = Color::FromHex(0xFFD45Aff);
    p->direction = {0, 0.55f, -0.85f};
    p->spreadAngle = 55.0f;
    p->gravity = {0, -7.0f, 0};
    p->drag = 1.2f;
    p->shapeRadius = 0.6f;
    p->sprite = SparkleSprite();
    // Replaces the helper's fade with one that also shifts the tint, and holds full alpha to 0.7
    // of the life, about 0.9 s of 1.3 s.
    p->colorOverLifetime.gradient.SetKeys({{Color::White(), 0.0f}, {Color::FromHex(0xFFE9A0ff), 0.5f}},
                                          {{1.0f, 0.0f}, {1.0f, 0.7f}, {0.0f, 1.0f}});
    p->seed = 13;
    return p;
}

std::vector<ParticleSystem*> MakeWinConfetti(Engine::Transform* canvas) {
    std::vector<ParticleSystem*> systems;
    using Engine::Canvas;
    // Two cannons in the bottom corners shoot up and inwards; gravity brings the strips down.
    for (int side = 0; side < 2; ++side) {
        // Positions count from the middle of the canvas, so half the reference width and height
        // reach a bottom corner.
        const float x = side == 0 ? -Canvas::ReferenceWidth * 0.5f : Canvas::ReferenceWidth * 0.5f;
        int k = 0;
        for (int value : ConfettiColors) {
            // A system has one start colour, hence one per colour and corner: 2 x 5 systems of 16
            // strips, 160 in all.
            Engine::SceneObject* o = Engine::SceneObject::Create(
                "Confetti " + std::to_string(side) + "." + std::to_string(k++), canvas);
            o->GetTransform().localPosition = {x, -Canvas::ReferenceHeight * 0.5f, 0.0f};
            auto* p = o->AddComponent<ParticleSystem>();
            p->screenSpace = true;
            p->burstCount = ConfettiPerColour;
            p->duration = 0.1f;
            p->startLifetime = 3.0f;
            p->lifetimeJitter = 0.25f;
            // Without drag, a strip shot straight up would climb for 3700 / 2300, about 1.6 s of
            // its 3 s life; drag shortens the climb.
            p->startSpeed = 3700.0f;
            p->speedJitter = 0.35f;
            p->startSize = 40.0f;
            p->sizeJitter = 0.3f;
            p->endSizeScale = 0.8f;
            p->gravity = {0, -2300.0f, 0};
            p->drag = 1.1f;
            p->shapeRadius = 20.0f;
            p->direction = {side == 0 ? 0.42f : -0.42f, 1.0f, 0.0f};
            p->spreadAngle = 20.0f;
            p->startColor = KeyColor(value);
            p->sprite = ConfettiSprite();
            p->colorOverLifetime.enabled = true;
            p->colorOverLifetime.gradient = FadeOut(0.8f);
            // The size is read before this system is added, so the seeds run 101, 118, 135 and so
            // on, and no two systems repeat a pattern.
            p->seed = 101 + static_cast<uint32_t>(systems.size()) * 17;
            // Comes last so that Capture is handed the finished settings; put new speeds or sizes
            // above it.
            o->AddComponent<ScreenScaledParticles>()->Capture(*p);
            systems.push_back(p);
        }
    }
    return systems;
}

// Sets the shape alone; the caller picks the start and end colours.
Engine::TrailRenderer* MakeKeyTrail(Engine::SceneObject* host) {
    auto* trail = host->AddComponent<Engine::TrailRenderer>();
    trail->time = 0.24f;
    trail->startWidth = 0.42f;
    trail->endWidth = 0.0f;
    trail->minVertexDistance = 0.04f;
    return trail;
}

}  // namespace Art
