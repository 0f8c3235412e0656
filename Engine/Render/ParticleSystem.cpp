/*
 * Emits short-lived particles from a seeded random sequence and moves them frame by frame. Play
 * reseeds, resets the emission clock and emits the burst; each Simulate call then moves the live
 * particles and, while playing, emits more by rate. Both routes end in Emit, which caps the count
 * and draws from the shared generator, so the order of draws decides how particles look. A Stop
 * without clear ends emission only: live particles keep moving until their lifetimes run out.
 */
#include "Engine/Render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "Engine/Render/RenderSystem.h"
#include "Engine/Scene/SceneObject.h"

namespace Engine {

namespace {

constexpr float MinDuration = 0.01f;  // a looping system of zero duration would never finish a frame

uint32_t Hash(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return x;
}

// Any unit vector at right angles to `n`.
Vec3 Perpendicular(Vec3 n) {
    // The helper axis must not be nearly parallel to n, or the cross product would approach zero
    // and could not be normalized.
    const Vec3 other = std::abs(n.y) < 0.99f ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
    return glm::normalize(glm::cross(n, other));
}

}  // namespace

void ParticleSystem::Play() {
    ++playCount_;
    // Each play of a seed gives the same particles, and the next play a different set.
    rng_ = Hash(seed ^ Hash(static_cast<uint32_t>(playCount_)));
    // Zero is a fixed point of the xorshift steps in Random01, which would then return 0 for ever.
    if (rng_ == 0) rng_ = 1;
    playing_ = true;
    playTime_ = 0.0f;
    emitCarry_ = 0.0f;
    Emit(burstCount);
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    if (clear) particles_.clear();
}

Color ParticleSystem::ColorOf(const Particle& p) const {
    if (!colorOverLifetime.enabled) return p.color;
    const float t = p.lifetime > 0.0f ? p.age / p.lifetime : 1.0f;
    return p.color * colorOverLifetime.gradient.Evaluate(t);
}

float ParticleSystem::SizeOf(const Particle& p) const {
    const float t = p.lifetime > 0.0f ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
    return p.size * (1.0f + (endSizeScale - 1.0f) * t);
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0.0f || !IsAlive()) return;
    // Moving comes before emitting, so particles born in this call are not aged or moved until the
    // next one.
    Advance(dt);
    if (playing_) RunEmission(dt);
}

void ParticleSystem::Advance(float dt) {
    std::erase_if(particles_, [dt](Particle& p) { return (p.age += dt) >= p.lifetime; });
    // With drag 1 and a dt of 0.02 a particle keeps 0.98 of its velocity; the floor at 0 stops a
    // long frame from reversing it.
    const float keep = std::max(0.0f, 1.0f - drag * dt);
    for (Particle& p : particles_) {
        p.velocity = (p.velocity + gravity * dt) * keep;
        p.position += p.velocity * dt;
    }
}

// Rate emission over the duration; a looping system starts a new round (with its burst) each
// time the duration runs out.
void ParticleSystem::RunEmission(float dt) {
    const float length = std::max(duration, MinDuration);
    float remaining = dt;
    while (remaining > 0.0f && playing_) {
        const float step = std::min(remaining, length - playTime_);
        // Fractions carry over between frames: at rate 10 and steps of 0.016 s each adds 0.16, so
        // the seventh reaches 1.12, emits one and keeps 0.12.
        emitCarry_ += rate * step;
        const int count = static_cast<int>(emitCarry_);
        emitCarry_ -= static_cast<float>(count);
        Emit(count);
        playTime_ += step;
        remaining -= step;
        if (playTime_ < length) break;
        if (!loop) {
            playing_ = false;
            break;
        }
        playTime_ = 0.0f;
        Emit(burstCount);
    }
}

void ParticleSystem::Emit(int count) {
    // With 490 live particles and a limit of 500, a burst of 24 is cut to 10; the rest are
    // dropped, not queued.
    count = std::min(count, maxParticles - static_cast<int>(particles_.size()));
    if (count <= 0) return;
    const Transform& transform = GetTransform();
    const Vec3 origin = transform.Position();
    const Vec3 axis = transform.TransformDirection(direction);
    for (int i = 0; i < count; ++i) {
        Particle p;
        // The cube root spreads points evenly through the sphere's volume; a plain random radius
        // would crowd them at the centre.
        p.position = origin + RandomDirection(axis, 180.0f) * (shapeRadius * std::cbrt(Random01()));
        // Lifetime only shortens; speed and size vary both ways around their start values.
        p.lifetime = std::max(0.001f, startLifetime * (1.0f - lifetimeJitter * Random01()));
        p.velocity = RandomDirection(axis, spreadAngle) * (startSpeed * (1.0f + speedJitter * RandomSigned()));
        p.size = std::max(0.0f, startSize * (1.0f + sizeJitter * RandomSigned()));
        p.rotation = 360.0f * Random01();
        p.color = startColor;
        particles_.push_back(p);
    }
}

float ParticleSystem::Random01() {
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The top 24 bits fit a float exactly, so the result is at least 0 and always below 1.
    return static_cast<float>(rng_ >> 8) * (1.0f / 16777216.0f);
}

// Uniform over the cap of the unit sphere within halfAngleDegrees of `axis` (180: the sphere).
Vec3 ParticleSystem::RandomDirection(Vec3 axis, float halfAngleDegrees) {
    const float length = glm::length(axis);
    const Vec3 n = length > 0.0f ? axis / length : Vec3(0, 1, 0);
    const float minCos = std::cos(std::clamp(halfAngleDegrees, 0.0f, 180.0f) * Deg2Rad);
    // Equal steps in the cosine cover equal areas of the sphere, which picking the angle evenly
    // would not.
    const float cosTheta = 1.0f - Random01() * (1.0f - minCos);
    const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    const float phi = 2.0f * Pi * Random01();
    const Vec3 u = Perpendicular(n);
    const Vec3 v = glm::cross(n, u);
    return n * cosTheta + (u * std::cos(phi) + v * std::sin(phi)) * sinTheta;
}

void ParticleSystem::OnEnable() { App::Current().GetSystem<RenderSystem>().Register(this); }

void ParticleSystem::OnDisable() {
    if (auto* system = App::Current().FindSystem<RenderSystem>()) system->Unregister(this);
}

void ParticleSystem::OnStart() {
    if (playOnStart) Play();
}

}  // namespace Engine
