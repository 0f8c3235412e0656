/*
 * Checks that sound requests obey the player's audio switch, that one AudioManager stays in charge
 * across scene loads, and that the clips' samples stay within limits on length and loudness. The
 * first tests start a level through FlowRun, flip the switch around a request and count the
 * matching entries in the audio system's play log.
 */
#include <gtest/gtest.h>

#include "Engine/Audio/Audio.h"
#include "Scripts/Services/AudioManager.h"
#include "Scripts/Services/GameSounds.h"
#include "Tests/Flow/FlowFixture.h"

using namespace FlowTests;

namespace {

// Each comparison adds 0 or 1, so the result is how often the clip was played in the current app,
// and 0 if it never was.
size_t Played(const std::string& clip) {
    size_t n = 0;
    for (const auto& s : App::Current().GetSystem<AudioSystem>().PlayLog()) n += s.clip == clip;
    return n;
}

}  // namespace

TEST(AudioManager, TheSwitchIsReadAtEveryRequest) {
    FlowRun run(Bundles);
    run.Play();
    AudioManager& audio = *AudioManager::Instance;
    run.Levels().isAudio = false;
    audio.PlayOneShot(audio.clickSound);
    EXPECT_EQ(Played("click"), 0u);
    run.Levels().isAudio = true;
    audio.PlayOneShot(audio.clickSound);
    audio.PlayOneShot(audio.clickSound);
    EXPECT_EQ(Played("click"), 2u);
    EXPECT_GE(App::Current().GetSystem<AudioSystem>().VoiceCount(), 2u) << "the second click does not cut the first";
}

TEST(AudioManager, ADelayedPlayFollowsTheSwitchAsItIsWhenTheWaitEnds) {
    FlowRun run(Bundles);
    run.Play();
    AudioManager& audio = *AudioManager::Instance;
    // The switch is on at the request and off when the 0.5 s are over; running 0.6 s leaves a
    // margin of several frames.
    audio.StartPlayOneShotAfterTime(audio.mergeSound, 0.5f);
    run.Levels().isAudio = false;
    run.RunFor(0.6);
    EXPECT_EQ(Played("merge"), 0u);

    run.Levels().isAudio = false;
    audio.StartPlayOneShotAfterTime(audio.mergeSound, 0.5f);
    run.Levels().isAudio = true;
    run.RunFor(0.6);
    // The count of exactly 1 also shows that the earlier, silenced request was dropped and not
    // played late.
    EXPECT_EQ(Played("merge"), 1u);
}

TEST(AudioManager, TheFirstInstanceStaysInChargeAcrossLevels) {
    FlowRun run(Bundles);
    run.Play();
    AudioManager* first = AudioManager::Instance.Get();
    run.Play();  // the level scene carries a copy of its own
    EXPECT_EQ(AudioManager::Instance.Get(), first);
    EXPECT_EQ(first->clickSound, GameSounds::Get().click);
}

TEST(GameSounds, EverySoundIsShortQuietAndFadesAtBothEnds) {
    const GameSounds& s = GameSounds::Get();
    for (const auto& clip : {s.click, s.merge, s.unlock, s.win, s.fail, s.nextLevelTap, s.coinsCredited}) {
        ASSERT_TRUE(clip);
        // Stops the test here because front and back below need at least one sample.
        ASSERT_FALSE(clip->samples.empty()) << clip->name;
        EXPECT_LT(clip->Length(), 1.5f) << clip->name;
        float peak = 0;
        for (float v : clip->samples) peak = std::max(peak, std::abs(v));
        EXPECT_LE(peak, 0.61f) << clip->name;
        EXPECT_LT(std::abs(clip->samples.front()), 0.02f) << clip->name << " starts with a click";
        EXPECT_LT(std::abs(clip->samples.back()), 0.02f) << clip->name << " ends with a click";
    }
}
