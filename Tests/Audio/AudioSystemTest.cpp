/*
 * Tests how the audio system starts, mixes, pauses and ends voices. Sounds start through an
 * AudioSource, and voices then advance in one of two ways: by samples pulled through Mix, or by
 * the app's running time while no device drives the system. Since Mix returns the raw output, most
 * checks read exact sample values to tell which voices sound and how far they have got. The play
 * log and the drain calls are checked as separate records of what happened.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Engine/Audio/Audio.h"
#include "Engine/Scene/App.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Time/Time.h"

using namespace Engine;

namespace {

// Used both for clips by default and for mixing, so one output frame consumes one clip sample and
// the frame counts below are also sample positions.
constexpr int Rate = 44100;

// A clip whose every sample is `level`, or whose samples count up 0, 1, 2... times `level`.
std::shared_ptr<AudioClip> Flat(std::string name, float level, size_t length, int rate = Rate) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = rate;
    clip->samples.assign(length, level);
    return clip;
}
std::shared_ptr<AudioClip> Ramp(std::string name, float step, size_t length, int rate = Rate) {
    auto clip = Flat(std::move(name), 0.0f, length, rate);
    for (size_t i = 0; i < length; ++i) clip->samples[i] = step * static_cast<float>(i);
    return clip;
}

class AudioSystemTest : public ::testing::Test {
protected:
    std::vector<float> Mix(int frames) {
        std::vector<float> out(frames, 0.0f);
        audio.MixInto(out.data(), frames, Rate);
        return out;
    }

    App app;
    // Members are initialised in declaration order, and both this reference and the source below
    // need the App, so app must stay first.
    AudioSystem& audio = app.GetSystem<AudioSystem>();
    AudioSource* source = SceneObject::Create("Audio")->AddComponent<AudioSource>();
};

TEST_F(AudioSystemTest, OverlappingOneShotsAreBothHeardAndNeitherCutsTheOther) {
    auto assigned = Flat("music", 0.5f, 10);
    source->clip = assigned;
    auto click = Flat("click", 0.25f, 1000);
    source->PlayOneShot(click);
    EXPECT_FLOAT_EQ(Mix(100)[99], 0.25f);
    source->PlayOneShot(click, 0.5f);
    const auto both = Mix(100);
    EXPECT_FLOAT_EQ(both[0], 0.25f + 0.125f);
    EXPECT_FLOAT_EQ(both[99], 0.25f + 0.125f);
    EXPECT_EQ(audio.VoiceCount(), 2u);
    EXPECT_EQ(source->clip, assigned);
    EXPECT_FALSE(source->IsPlaying());  // one-shots are not the assigned clip playing

    ASSERT_EQ(audio.PlayLog().size(), 2u);
    EXPECT_EQ(audio.PlayLog()[1].clip, "click");
    EXPECT_FLOAT_EQ(audio.PlayLog()[1].volume, 0.5f);

    Mix(800);  // the first ends at sample 1000, the second 100 later
    EXPECT_EQ(audio.VoiceCount(), 1u);
    Mix(100);
    EXPECT_EQ(audio.VoiceCount(), 0u);
}

TEST_F(AudioSystemTest, APausedListenerIsSilentAndHoldsEveryVoiceWhereItIs) {
    source->PlayOneShot(Ramp("ramp", 0.001f, 1000));
    Mix(10);
    AudioListener::SetPaused(true);
    EXPECT_TRUE(AudioListener::Paused());
    EXPECT_TRUE(audio.paused);
    source->PlayOneShot(Flat("late", 0.5f, 1000));  // waits too
    for (float s : Mix(100)) EXPECT_EQ(s, 0.0f);
    // Both clips last only about 0.023 s, so a full second would have ended them if app time still
    // moved paused voices.
    app.RunFor(1.0);
    EXPECT_EQ(audio.VoiceCount(), 2u);

    AudioListener::SetPaused(false);
    AudioListener::SetVolume(0.5f);
    EXPECT_FLOAT_EQ(AudioListener::Volume(), 0.5f);
    // The late clip adds its first sample to the ramp's sample 10, and the listener volume halves
    // the sum: 0.5 * 0.510 = 0.255.
    EXPECT_FLOAT_EQ(Mix(1)[0], 0.5f * (0.010f + 0.5f));  // the ramp goes on at sample 10
}

TEST_F(AudioSystemTest, LosingFocusPausesEverySoundAndRegainingItResumesThem) {
    source->PlayOneShot(Ramp("ramp", 0.001f, 1000));
    Mix(10);
    app.SetFocus(false);
    EXPECT_TRUE(AudioListener::Paused());
    for (float s : Mix(50)) EXPECT_EQ(s, 0.0f);
    app.SetFocus(true);
    EXPECT_FALSE(AudioListener::Paused());
    EXPECT_FLOAT_EQ(Mix(1)[0], 0.010f);  // on from where it stood
}

TEST_F(AudioSystemTest, MixingResamplesFromTheClipRate) {
    source->PlayOneShot(Ramp("half rate", 0.1f, 4, Rate / 2));
    const auto out = Mix(10);
    // At half rate each output frame moves half a clip sample, so frame 1 lies midway between 0
    // and 0.1. Frame 7 stands at 3.5 with no sample after it and holds the last value, 0.3; frame
    // 8 reaches 4, the end, and is silent.
    const float expected[] = {0.0f, 0.05f, 0.1f, 0.15f, 0.2f, 0.25f, 0.3f, 0.3f, 0.0f, 0.0f};
    for (int i = 0; i < 10; ++i) EXPECT_NEAR(out[i], expected[i], 1e-6f) << "frame " << i;
    EXPECT_EQ(audio.VoiceCount(), 0u);
}

TEST_F(AudioSystemTest, WithoutAPullingDeviceVoicesRunOutOnRealTime) {
    Time::SetScale(0.0f);  // a paused game does not hold its sounds
    source->PlayOneShot(Flat("coin", 0.1f, Rate / 10));
    // The clip is 4410 samples, or 0.1 s: it still plays at 0.05 s and has ended by 0.11 s.
    app.RunFor(0.05);
    EXPECT_EQ(audio.VoiceCount(), 1u);
    app.RunFor(0.06);
    EXPECT_EQ(audio.VoiceCount(), 0u);

    audio.SetDeviceDriven(true);
    source->PlayOneShot(Flat("coin", 0.1f, Rate / 10));
    app.RunFor(1.0);
    EXPECT_EQ(audio.VoiceCount(), 1u);  // only the device's pulls move it on
}

TEST_F(AudioSystemTest, PlayReplacesTheSourcesPlayAndStopEndsOnlyTheAssignedClip) {
    source->clip = Flat("loop", 0.1f, 100);
    source->loop = true;
    source->Play();
    source->PlayOneShot(Flat("click", 0.2f, 10000));
    source->Play();
    // The second Play replaced the first loop voice, leaving one loop and the click. A doubled
    // loop would also make the sum below 0.4 instead of 0.3.
    EXPECT_EQ(audio.VoiceCount(), 2u);
    EXPECT_TRUE(source->IsPlaying());
    Mix(1000);  // ten times round the loop
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FLOAT_EQ(Mix(1)[0], 0.3f);

    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_FLOAT_EQ(Mix(1)[0], 0.2f);
}

TEST_F(AudioSystemTest, DestroyingASourceStopsAllItsVoices) {
    AudioSource* other = SceneObject::Create("Other")->AddComponent<AudioSource>();
    source->clip = Flat("loop", 0.1f, 100);
    source->loop = true;
    source->Play();
    source->PlayOneShot(Flat("click", 0.2f, 100000));
    other->PlayOneShot(Flat("merge", 0.2f, 100000));
    SceneObject::Destroy(&source->GetSceneObject());
    app.StepFrames(1);
    // Only the other source's voice is left, while the log still lists all three plays.
    EXPECT_EQ(audio.VoiceCount(), 1u);
    EXPECT_EQ(audio.PlayLog().size(), 3u);
}

TEST_F(AudioSystemTest, ADeviceLayerDrainsWhatStartedStoppedAndWasReleased) {
    audio.DrainStarted();  // the device opens
    source->clip = Flat("loop", 0.1f, 100);
    source->Play();
    source->PlayOneShot(Flat("click", 0.2f, 100));
    source->Stop();
    Component::Destroy(source);
    app.StepFrames(1);

    const auto started = audio.DrainStarted();
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started[0].clip->name, "loop");
    EXPECT_FALSE(started[0].oneShot);
    EXPECT_TRUE(started[1].oneShot);
    // Stop reports the loop alone, and destroying the component adds one release.
    EXPECT_EQ(audio.DrainStopped().size(), 1u);
    EXPECT_EQ(audio.DrainReleased().size(), 1u);
    EXPECT_TRUE(audio.DrainStarted().empty());
}

TEST_F(AudioSystemTest, ThePlayLogKeepsOnlyTheLatestSounds) {
    auto click = Flat("click", 0.25f, 10);
    auto tick = Flat("tick", 0.25f, 10);
    for (size_t n = 0; n < 5 * AudioSystem::MaxPlayLog; ++n) source->PlayOneShot(click);
    source->PlayOneShot(tick);
    // The log may grow to twice MaxPlayLog before it is cut back, so the size is checked as a
    // range and only the newest entry by name.
    EXPECT_GE(audio.PlayLog().size(), AudioSystem::MaxPlayLog);
    EXPECT_LE(audio.PlayLog().size(), 2 * AudioSystem::MaxPlayLog);
    EXPECT_EQ(audio.PlayLog().back().clip, "tick");
}

TEST_F(AudioSystemTest, AnEmptyClipPlaysNothing) {
    source->PlayOneShot(nullptr);
    source->Play();
    EXPECT_EQ(audio.VoiceCount(), 0u);
    EXPECT_TRUE(audio.PlayLog().empty());
}

}  // namespace
