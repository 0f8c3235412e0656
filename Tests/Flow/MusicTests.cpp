#include <gtest/gtest.h>

#include "Engine/Audio/Audio.h"
#include "Engine/UI/Controls.h"
#include "Scripts/Services/AudioManager.h"
#include "Scripts/Services/MusicPlayer.h"
#include "Tests/Flow/FlowFixture.h"

using namespace FlowTests;

// The music starts with the game and plays on into the level; the settings switch stops it and
// stores "isMusic"; a window out of focus pauses it with every other sound.
TEST(Music, PlaysAcrossScenesFollowsItsSwitchAndPausesOutOfFocus) {
    MusicPlayer::playInHeadlessRuns = true;
    FlowRun run(NoBundles);
    ASSERT_TRUE(MusicPlayer::Instance);
    run.Play();
    run.RunFor(0.2);
    MusicPlayer* music = MusicPlayer::Instance.Get();
    ASSERT_TRUE(music);
    EXPECT_TRUE(music->Playing());
    EXPECT_EQ(music->GetSceneObject().GetComponent<AudioManager>(), AudioManager::Instance.Get())
        << "it rides on the start-up AudioManager, not on the level's";

    run.app.SetFocus(false);
    EXPECT_TRUE(AudioListener::Paused());
    run.app.SetFocus(true);
    EXPECT_FALSE(AudioListener::Paused());

    auto* toggle = run.app.ActiveScene().FindObject("MusicToggle")->GetComponent<Toggle>();
    ASSERT_TRUE(toggle->IsOn());
    toggle->SetIsOn(false);
    EXPECT_EQ(Store::GetInt(MusicPlayer::MusicKey, 1), 0);
    EXPECT_FALSE(music->Playing());
    toggle->SetIsOn(true);
    EXPECT_TRUE(music->Playing());
    MusicPlayer::playInHeadlessRuns = false;
}

TEST(Music, AHeadlessRunStaysSilent) {
    FlowRun run(NoBundles);
    run.Play();
    run.RunFor(0.2);
    ASSERT_TRUE(MusicPlayer::Instance);
    EXPECT_FALSE(MusicPlayer::Instance->Playing());
}
