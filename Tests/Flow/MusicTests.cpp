#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <tuple>

#include "Engine/Audio/Audio.h"
#include "Engine/UI/Controls.h"
#include "Scripts/Services/AudioManager.h"
#include "Scripts/Services/MusicPlayer.h"
#include "Scripts/Services/MusicPlayerPiece.h"
#include "Tests/Flow/FlowFixture.h"

using namespace FlowTests;

// The music starts with the game and plays on into the level; the settings switch stops it and
// stores "isMusic"; a window out of focus pauses it with every other sound.
TEST(Music, PlaysAcrossScenesFollowsItsSwitchAndPausesOutOfFocus) {
    MusicPlayer::playInHeadlessRuns = true;
    FlowRun run(NoBundles);
    ASSERT_TRUE(MusicPlayer::Instance);
    run.Play();
    run.RunFor(1.0);  // the first piece is made a slice a frame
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
    run.RunFor(1.0);
    ASSERT_TRUE(MusicPlayer::Instance);
    EXPECT_FALSE(MusicPlayer::Instance->Playing());
    EXPECT_EQ(MusicPlayer::Instance->Clip(), nullptr) << "no piece is made for nobody";
}

// Each stage has its own piece: the level of a new stage asks for it, the piece before plays on
// while the new one is made, and the new one takes over once whole.
TEST(Music, EachStagePlaysItsOwnPieceAndTheOldOnePlaysOnWhileTheNewIsMade) {
    MusicPlayer::playInHeadlessRuns = true;
    LevelData walls = WinnableLevel(), glass = WinnableLevel();
    walls.stage = "Walls";
    glass.stage = "Glass and gaps";
    FlowRun run(NoBundles, {walls, glass});
    run.Play();
    run.RunFor(1.5);
    MusicPlayer& music = *MusicPlayer::Instance;
    EXPECT_EQ(music.PlayingTheme(), "Walls");
    const auto first = music.Clip();
    ASSERT_TRUE(run.WinLevel());
    run.Click("NextButton");
    bool silent = false;
    for (int frame = 0; frame < 240; ++frame) {
        run.app.Frame(FlowRun::Step);
        silent |= !music.Playing();
    }
    EXPECT_FALSE(silent) << "the music never stops for the change";
    EXPECT_EQ(music.Theme(), "Glass and gaps");
    EXPECT_EQ(music.PlayingTheme(), "Glass and gaps");
    EXPECT_NE(music.Clip(), first);
    MusicPlayer::playInHeadlessRuns = false;
}

namespace {
// How far the piece is from repeating itself after `shift` seconds: the mean difference of its
// samples and theirs `shift` later, against the mean level (every 7th sample, wrapping round).
float Difference(const AudioClip& clip, float shift) {
    const size_t n = clip.samples.size(), offset = static_cast<size_t>(shift * clip.sampleRate);
    double difference = 0, level = 0;
    for (size_t i = 0; i < n; i += 7) {
        difference += std::abs(clip.samples[i] - clip.samples[(i + offset) % n]);
        level += std::abs(clip.samples[i]);
    }
    return static_cast<float>(difference / level);
}
}  // namespace

// More than a minute before the piece comes round: no shift by whole bars shorter than the
// piece plays the same sound again, and the stages' pieces are many different ones.
TEST(Music, APiecePlaysMoreThanAMinuteBeforeItRepeatsAndStagesDiffer) {
    for (const char* theme : {"", "Walls", "Long chains", "Daily"}) {
        const MusicPiece piece = MusicPiece::ForTheme(theme);
        PieceRenderer render(piece);
        int frames = 1;
        while (!render.Step(PieceRenderer::FrameBudget)) ++frames;
        const auto clip = render.Clip();
        EXPECT_GE(clip->Length(), 60.0f) << theme;
        EXPECT_GT(frames, 5) << "made over several frames";
        const float bar = 4 * 60.0f / piece.beatsPerMinute;
        for (int bars = 1; bars < MusicPiece::Bars; ++bars)
            EXPECT_GT(Difference(*clip, bars * bar), 0.2f) << theme << ": the same again after " << bars << " bars";
    }
    std::set<std::tuple<int, int, float, float>> kinds;
    for (const char* stage : {"First taps", "Opening the floor", "Walls", "Three locks", "Four slots", "Decoys", "Chains",
                              "Twin locks", "Short row", "Glass and gaps", "Late keys", "Long chains", "Four locks",
                              "Wide vault", "Strongroom"}) {
        const MusicPiece piece = MusicPiece::ForTheme(stage);
        kinds.insert({piece.beatsPerMinute, piece.key, piece.parts[0].notes[1].frequency, piece.parts[0].partials[1].ratio});
    }
    EXPECT_GE(kinds.size(), 12u) << "the fifteen stages sound alike";
}
