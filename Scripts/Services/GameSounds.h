#pragma once
// The game's sounds, made in code once per run from soft bell and chime tones: short, rounded
// at both ends, quieter than full scale, and tuned to one major key so that overlapping plays
// (a merge right after a click, the two win plays) stay consonant.
//
//   const GameSounds& sounds = GameSounds::Get();
//   GameSounds::AssignTo(*audioManager);          // the manager's clips
//   nextButton->coins = sounds.coinsCredited;
#include <memory>

#include "Engine/Audio/Audio.h"

class AudioManager;

struct GameSounds {
    using Clip = std::shared_ptr<Engine::AudioClip>;

    Clip click;          // a key sent on its way: a soft wooden tick
    Clip merge;          // three keys merge: a rising two-note chime
    Clip unlock;         // a goal lock opens: a latch and a bell
    Clip win;            // the win screen: a bright four-note arpeggio
    Clip fail;           // the lose screen: two gentle falling notes
    Clip nextLevelTap;   // the next-level button: a coin "ding"
    Clip coinsCredited;  // the level's coins reach the balance: a sparkle of coins

    // Built on first use and kept for the run.
    static const GameSounds& Get();
    static void AssignTo(AudioManager& manager);
};
