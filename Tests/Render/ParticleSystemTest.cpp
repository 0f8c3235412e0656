/*
 * Drives particle systems in two ways: by calling Simulate with a chosen step, for exact
 * arithmetic, and by running app frames, where clocks, activation and start-up matter. Play emits
 * the burst at once, so particles can be examined before time passes. Playing and being alive are
 * separate states: emission ends with the duration or with Stop, while particles live out their
 * own lifetimes. Tests that need exact values switch off the jitter and spread that would blur
 * them.
 */
#include <gtest/gtest.h>

#include "Engine/Render/ParticleSystem.h"
#include "Engine/Render/RenderSystem.h"
#include "Engine/Scene/App.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Time/Time.h"

using namespace Engine;

namespace {

class ParticleSystemTest : public ::testing::Test {
protected:
    ParticleSystem* MakeSystem(Vec3 position = Vec3(0.0f)) {
        SceneObject* o = SceneObject::Create("Burst");
        o->GetTransform().localPosition = position;
        auto* ps = o->AddComponent<ParticleSystem>();
        ps->burstCount = 24;
        ps->startLifetime = 0.5f;
        return ps;
    }

    App app;
};

TEST_F(ParticleSystemTest, PlayBurstsAtTheWorldPositionOfTheTransform) {
    SceneObject* goal = SceneObject::Create("Goal");
    goal->GetTransform().localPosition = {4, 1, 16};
    ParticleSystem* ps = MakeSystem();
    // The system sits two units above its parent, so the burst belongs at (4, 1, 16) + (0, 2, 0) =
    // (4, 3, 16). Using the local position alone would put it at (0, 2, 0).
    ps->GetTransform().SetParent(&goal->GetTransform(), false);
    ps->GetTransform().localPosition = {0, 2, 0};
    ps->shapeRadius = 0.1f;

    ps->Play();
    ASSERT_EQ(ps->Particles().size(), 24u);
    for (const Particle& p : ps->Particles()) {
        EXPECT_LE(glm::distance(p.position, Vec3(4, 3, 16)), 0.1f + 1e-4f);
        // Jitter only shortens a lifetime, which makes startLifetime the upper limit.
        EXPECT_GE(p.lifetime, 0.5f * (1.0f - ps->lifetimeJitter) - 1e-5f);
        EXPECT_LE(p.lifetime, 0.5f);
        EXPECT_EQ(p.age, 0.0f);
    }
    EXPECT_EQ(ps->PlayCount(), 1);
}

TEST_F(ParticleSystemTest, ParticlesDieWithinTheirLifetimeAndTheSystemEndsWithItsDuration) {
    ParticleSystem* ps = MakeSystem();
    ps->duration = 1.0f;
    ps->Play();
    // 0.55 s is past the longest lifetime of 0.5 s but short of the 1 s duration, so the system
    // counts as alive with no particles left. The next run brings the total to 1.05 s and ends it.
    app.RunFor(0.55);
    EXPECT_TRUE(ps->Particles().empty());
    EXPECT_TRUE(ps->IsPlaying());
    EXPECT_TRUE(ps->IsAlive());
    app.RunFor(0.5);
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, TheSameSeedAndPlayCountGiveTheSameParticlesAndTheNextPlayOthers) {
    ParticleSystem* a = MakeSystem();
    ParticleSystem* b = MakeSystem();
    a->seed = b->seed = 7;
    a->Play();
    b->Play();
    app.StepFrames(5);
    ASSERT_EQ(a->Particles().size(), b->Particles().size());
    for (size_t i = 0; i < a->Particles().size(); ++i) {
        EXPECT_EQ(a->Particles()[i].position, b->Particles()[i].position);
        EXPECT_EQ(a->Particles()[i].lifetime, b->Particles()[i].lifetime);
        EXPECT_EQ(a->Particles()[i].size, b->Particles()[i].size);
    }

    // Copied by value because Stop(true) clears the particle it comes from. The play after it has
    // the same seed but a higher play count, which must lead to different random values.
    const Vec3 firstVelocity = a->Particles()[0].velocity;
    a->Stop(true);
    a->Play();
    EXPECT_NE(a->Particles()[0].velocity, firstVelocity);
}

TEST_F(ParticleSystemTest, ColourIsStartColourTimesTheGradientAtAgeOverLifetime) {
    ParticleSystem* ps = MakeSystem();
    ps->startColor = {0.5f, 1.0f, 1.0f, 1.0f};
    // Without jitter each particle lives exactly 0.5 s, so 0.25 s is the middle of the gradient.
    ps->lifetimeJitter = 0.0f;
    ps->endSizeScale = 0.2f;
    ps->colorOverLifetime.enabled = true;
    ps->colorOverLifetime.gradient.SetKeys({{Color::White(), 0}, {Color::Black(), 1}}, {{1, 0}, {0, 1}});
    ps->Play();
    const Particle& fresh = ps->Particles()[0];
    EXPECT_EQ(ps->ColorOf(fresh), ps->startColor);
    EXPECT_FLOAT_EQ(ps->SizeOf(fresh), fresh.size);

    ps->Simulate(0.25f);  // half of the 0.5 s lifetime
    const Particle& half = ps->Particles()[0];
    const Color c = ps->ColorOf(half);
    // Halfway from white to black is 0.5, so red is 0.5 * 0.5 = 0.25 and green 1 * 0.5 = 0.5.
    // Alpha fades from 1 to 0 and is 0.5. Size runs from 1 to 0.2 of the start size and is at 0.6.
    EXPECT_NEAR(c.r, 0.25f, 1e-4f);
    EXPECT_NEAR(c.g, 0.5f, 1e-4f);
    EXPECT_NEAR(c.a, 0.5f, 1e-4f);
    EXPECT_NEAR(ps->SizeOf(half), half.size * 0.6f, 1e-5f);

    ps->colorOverLifetime.enabled = false;
    EXPECT_EQ(ps->ColorOf(half), ps->startColor);
}

TEST_F(ParticleSystemTest, RateEmitsOverTheDurationAndEachLoopStartsWithABurst) {
    ParticleSystem* stream = MakeSystem();
    stream->burstCount = 0;
    stream->rate = 32.0f;
    stream->duration = 1.0f;
    stream->startLifetime = 5.0f;
    stream->Play();
    // At 32 a second a step emits half a particle, so the fraction has to carry over: 32 steps
    // give 16. The 40 steps that follow pass the end of the duration at step 64, which caps the
    // total at 32. The 5 s lifetime keeps deaths out of the count.
    constexpr float step = 1.0f / 64.0f;  // exact in binary, so the counts are too
    for (int i = 0; i < 32; ++i) stream->Simulate(step);
    EXPECT_EQ(stream->Particles().size(), 16u);
    for (int i = 0; i < 40; ++i) stream->Simulate(step);
    EXPECT_EQ(stream->Particles().size(), 32u);
    EXPECT_FALSE(stream->IsPlaying());

    ParticleSystem* looping = MakeSystem();
    looping->burstCount = 5;
    looping->duration = 0.5f;
    looping->loop = true;
    looping->startLifetime = 5.0f;
    looping->Play();
    // A single step crosses the loop starts at 0.5 s and 1.0 s, and each must still burst: 3 * 5 =
    // 15.
    looping->Simulate(1.2f);
    EXPECT_EQ(looping->Particles().size(), 15u);  // the play's burst and two loops
    EXPECT_TRUE(looping->IsPlaying());
    looping->maxParticles = 16;
    // Loop starts at 1.5 s and 2.0 s would bring the total to 25, but maxParticles holds it at 16.
    looping->Simulate(1.0f);
    EXPECT_EQ(looping->Particles().size(), 16u);
}

TEST_F(ParticleSystemTest, ParticlesFlyInsideTheirConeUnderGravityAndDrag) {
    ParticleSystem* ps = MakeSystem();
    ps->GetTransform().SetEulerAngles({0, 0, 90});  // local up now points along -x
    ps->spreadAngle = 0.0f;
    ps->speedJitter = 0.0f;
    ps->startSpeed = 2.0f;
    ps->shapeRadius = 0.0f;
    ps->gravity = {0, -10, 0};
    ps->drag = 0.0f;
    ps->Play();
    // With no spread, speed jitter or shape radius, the velocity is just the rotated up axis times
    // 2, or (-2, 0, 0). Gravity then adds -10 * 0.1 = -1 to y.
    const Vec3 v0 = ps->Particles()[0].velocity;
    EXPECT_NEAR(v0.x, -2.0f, 1e-4f);
    EXPECT_NEAR(v0.y, 0.0f, 1e-4f);
    ps->Simulate(0.1f);
    EXPECT_NEAR(ps->Particles()[0].velocity.y, -1.0f, 1e-4f);

    ParticleSystem* wide = MakeSystem();
    wide->spreadAngle = 30.0f;
    wide->gravity = Vec3(0.0f);
    wide->drag = 2.0f;
    wide->Play();
    // A direction within 30 degrees of up has a dot product with it of at least cos 30, about
    // 0.866.
    for (const Particle& p : wide->Particles())
        EXPECT_GE(glm::dot(glm::normalize(p.velocity), Vec3(0, 1, 0)), std::cos(30.0f * Deg2Rad) - 1e-4f);
    const float speed = glm::length(wide->Particles()[0].velocity);
    wide->Simulate(0.1f);
    // Drag takes drag * step off the speed in one linear step, 1 - 2 * 0.1 = 0.8; an exponential
    // decay would leave about 0.819.
    EXPECT_NEAR(glm::length(wide->Particles()[0].velocity), speed * 0.8f, 1e-4f);
}

TEST_F(ParticleSystemTest, TheFrameSimulatesActiveSystemsOnTheirOwnClock) {
    ParticleSystem* scaled = MakeSystem();
    ParticleSystem* unscaled = MakeSystem();
    unscaled->useUnscaledTime = true;
    ParticleSystem* switchedOff = MakeSystem();
    ParticleSystem* onStart = MakeSystem();
    onStart->playOnStart = true;
    scaled->Play();
    unscaled->Play();
    switchedOff->Play();
    switchedOff->GetSceneObject().SetActive(false);
    // A scale of zero freezes scaled time, so only the system on unscaled time ages: three frames
    // of 1/60 s make 0.05 s.
    Time::SetScale(0.0f);

    app.StepFrames(3);
    EXPECT_EQ(scaled->Particles()[0].age, 0.0f);
    EXPECT_NEAR(unscaled->Particles()[0].age, 3.0f / 60.0f, 1e-5f);
    EXPECT_EQ(switchedOff->Particles()[0].age, 0.0f);
    EXPECT_TRUE(onStart->IsPlaying());

    const auto& active = app.GetSystem<RenderSystem>().ParticleSystems();
    EXPECT_EQ(std::count(active.begin(), active.end(), switchedOff), 0);
    // The scaled, unscaled and onStart systems remain; time standing still does not take a system
    // off the list, but deactivating its object does.
    EXPECT_EQ(active.size(), 3u);
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndCanClearTheParticles) {
    ParticleSystem* ps = MakeSystem();
    ps->rate = 100.0f;
    ps->Play();
    ps->Stop();
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_TRUE(ps->IsAlive());
    // At a rate of 100 this step would have added ten particles had emission gone on.
    ps->Simulate(0.1f);
    EXPECT_EQ(ps->Particles().size(), 24u);  // no more came
    ps->Stop(true);
    EXPECT_FALSE(ps->IsAlive());
}

}  // namespace
