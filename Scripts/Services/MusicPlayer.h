#pragma once
// The background music: a piece made in code for each stage of the game (MusicPlayerPiece.h), a
// little over a minute before it comes round, playing round for as long as that stage is played
// and across scene loads. A level asks for its stage's piece (PlayTheme); a new piece is made a
// few notes a frame while the one before plays on, and takes over once it is whole, so no frame
// waits for it. Its own settings switch, stored as "isMusic" (1 on, the default, or 0), starts
// and stops it; a window out of focus pauses it with every other sound (the listener's pause).
// It lives on the persistent AudioManager's object; a headless run (no window, no sound device)
// stays silent and never makes a piece. Nothing of it is made on the game's first frame (the
// splash).
//
//   audioManagerObject->AddComponent<MusicPlayer>();   // the first one plays; later copies idle
//   MusicPlayer::Instance->PlayTheme(level.stage);     // a level's own piece
//   MusicPlayer::Instance->Refresh();                  // after the switch changed
#include <memory>
#include <optional>
#include <string>

#include "Engine/Audio/Audio.h"
#include "Engine/Scene/Component.h"
#include "Scripts/Services/MusicPlayerPiece.h"

class MusicPlayer : public Engine::Component {
public:
    static constexpr const char* MusicKey = "isMusic";
    static constexpr float Volume = 0.32f;  // under the game's sounds
    static constexpr const char* StartTheme = "";  // before any level asks for its own

    static Engine::Ref<MusicPlayer> Instance;
    // Headless runs keep the play log to the game's own sounds; a test of the music sets this.
    static inline bool playInHeadlessRuns = false;

    static bool MusicOn();
    // Plays or stops as the stored switch says.
    void Refresh();
    bool Playing() const;
    // The piece of this theme (a stage's name) from now on; the same theme again changes nothing.
    void PlayTheme(const std::string& theme);
    const std::string& Theme() const { return theme_; }
    // The theme of the piece playing (or last played); a new one may still be being made.
    const std::string& PlayingTheme() const { return playingTheme_; }
    std::shared_ptr<Engine::AudioClip> Clip() const;

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    bool Audible() const;

    Engine::Ref<Engine::AudioSource> source_;
    std::string theme_ = StartTheme;
    std::string playingTheme_;
    bool hasPiece_ = false;
    std::optional<PieceRenderer> making_;  // the piece of `theme_` while it is being made
};
