#pragma once
// The background music: a gentle loop made in code (a soft mallet arpeggio over a round bass,
// four chords, 10 s) playing round for as long as the game runs, across scene loads. Its own
// settings switch, stored as "isMusic" (1 on, the default, or 0), starts and stops it; a window
// out of focus pauses it with every other sound (the listener's pause). It lives on the
// persistent AudioManager's object; a headless run (no window, no sound device) stays silent and
// never makes the loop. It starts on the game's second frame, so the first one (the splash) is
// shown without waiting for the loop to be made.
//
//   audioManagerObject->AddComponent<MusicPlayer>();   // the first one plays; later copies idle
//   MusicPlayer::Instance->Refresh();                  // after the switch changed
#include <memory>

#include "Engine/Audio/Audio.h"
#include "Engine/Routine/Routine.h"
#include "Engine/Scene/Component.h"

class MusicPlayer : public Engine::Component {
public:
    static constexpr const char* MusicKey = "isMusic";
    static constexpr float Volume = 0.32f;  // under the game's sounds

    static Engine::Ref<MusicPlayer> Instance;
    // Headless runs keep the play log to the game's own sounds; a test of the music sets this.
    static inline bool playInHeadlessRuns = false;

    static bool MusicOn();
    // Plays or stops as the stored switch says.
    void Refresh();
    bool Playing() const;
    // The loop itself, made once per run.
    static std::shared_ptr<Engine::AudioClip> Tune();

protected:
    void OnCreate() override;
    void OnStart() override { StartRoutine(StartSoon()); }

private:
    Engine::Routine StartSoon();

    Engine::Ref<Engine::AudioSource> source_;
};
