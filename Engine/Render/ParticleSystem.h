#pragma once
// A particle system simulated by the engine (so headless runs and tests see the same bursts) and
// drawn by the platform as camera-facing quads.
//
//   auto* burst = obj->AddComponent<ParticleSystem>();
//   burst->burstCount = 24; burst->startColor = key colour;
//   burst->colorOverLifetime.enabled = true; burst->colorOverLifetime.gradient = g;
//   burst->Play();
#include <cstdint>
#include <memory>
#include <vector>

#include "Engine/Math/Color.h"
#include "Engine/Math/Math.h"
#include "Engine/Render/Gradient.h"
#include "Engine/Scene/Component.h"

namespace Engine {

struct Sprite;

struct Particle {
    Vec3 position{0.0f};  // world space
    Vec3 velocity{0.0f};
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 0.1f;
    float rotation = 0.0f;
    Color color;  // start colour of this particle
};

class ParticleSystem : public Component {
public:
    // Emission.
    float duration = 1.0f;       // seconds of emission per play
    bool loop = false;
    bool playOnStart = false;
    int burstCount = 20;         // particles at the start of each play
    float rate = 0.0f;           // particles per second during the duration
    int maxParticles = 500;
    // Particles.
    float startLifetime = 0.8f;
    float lifetimeJitter = 0.3f;  // fraction of random shortening
    float startSpeed = 3.0f;
    float speedJitter = 0.5f;
    float startSize = 0.15f;
    float sizeJitter = 0.3f;
    float endSizeScale = 0.2f;   // size at the end of life, times the start size
    Color startColor = Color::White();
    Vec3 gravity{0.0f, -6.0f, 0.0f};
    float drag = 1.0f;            // velocity lost per second, as a fraction
    float shapeRadius = 0.1f;     // particles start within this sphere
    Vec3 direction{0.0f, 1.0f, 0.0f};
    float spreadAngle = 180.0f;   // cone half-angle around `direction` in degrees; 180 = sphere
    bool useUnscaledTime = false;
    bool screenSpace = false;     // positions in interface pixels (drawn over the interface)
    bool additive = false;        // drawn adding light (sparks, glows) instead of blending over
    std::shared_ptr<Sprite> sprite;  // none: a soft round dot
    struct ColorOverLifetime {
        bool enabled = false;
        Gradient gradient;
    } colorOverLifetime;
    uint32_t seed = 1;

    void Play();
    void Stop(bool clear = false);
    void Clear() { particles_.clear(); }
    bool IsPlaying() const { return playing_; }
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    const std::vector<Particle>& Particles() const { return particles_; }
    // The colour of a particle now: start colour times the gradient at its age.
    Color ColorOf(const Particle& p) const;
    // The size of a particle now: its start size shrinking linearly to endSizeScale of it.
    float SizeOf(const Particle& p) const;
    int PlayCount() const { return playCount_; }

    // Advances by dt seconds (scaled or real, as useUnscaledTime says); called by the
    // RenderSystem each frame while the component is active and enabled.
    void Simulate(float dt);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

private:
    void Emit(int count);
    void Advance(float dt);
    void RunEmission(float dt);
    float Random01();
    float RandomSigned() { return Random01() * 2.0f - 1.0f; }
    Vec3 RandomDirection(Vec3 axis, float halfAngleDegrees);
    std::vector<Particle> particles_;
    bool playing_ = false;
    float playTime_ = 0.0f;
    float emitCarry_ = 0.0f;
    int playCount_ = 0;
    uint32_t rng_ = 0;
};

}  // namespace Engine
