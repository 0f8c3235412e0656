/*
 * Builds seven clips by layering synthesized tones and noise, and hands them out as shared
 * pointers. Each Make function starts from a base clip, mixes further layers in at offsets in
 * seconds, and passes the result to Finish. Get runs them all once; AssignTo puts five of the
 * clips into an AudioManager.
 */
#include "Scripts/Services/GameSounds.h"

#include "Engine/Audio/Synth.h"
#include "Scripts/Services/AudioManager.h"

using namespace Engine;

namespace {

// Notes of C major, in hertz.
constexpr float C5 = 523.25f, E5 = 659.25f, G5 = 783.99f, A5 = 880.00f, C6 = 1046.50f, E6 = 1318.51f,
                G6 = 1567.98f, B6 = 1975.53f, C7 = 2093.00f, E7 = 2637.02f, G4 = 392.00f, E4 = 329.63f;

// A soft bell: the fundamental with a few quickly fading overtones.
GameSounds::Clip Bell(float frequency, float seconds, float volume) {
    return Synth::Partials("", frequency, {{1.0f, 1.0f}, {2.0f, 0.35f, 2.0f}, {3.01f, 0.12f, 3.5f}}, seconds, volume);
}

// A mellow tone with little shimmer, for the lose screen.
GameSounds::Clip Mellow(float frequency, float seconds, float volume) {
    return Synth::Partials("", frequency, {{1.0f, 1.0f}, {2.0f, 0.18f, 2.5f}}, seconds, volume);
}

// Layers are built with empty names, so the clip gets its name here. Levelling comes last, because
// each added layer can change the peak.
GameSounds::Clip Finish(GameSounds::Clip clip, const char* name, float peak) {
    clip->name = name;
    Synth::Normalize(*clip, peak);
    return clip;
}

GameSounds::Clip MakeClick() {
    auto clip = Synth::Partials("", 1200.0f, {{1.0f, 1.0f}, {2.7f, 0.25f, 3.0f}}, 0.06f, 0.6f);
    Synth::MixInto(*clip, *Synth::Noise("", 0.012f, 0.25f, 0.35f, 7), 0.0f);
    return Finish(clip, "click", 0.45f);
}

GameSounds::Clip MakeMerge() {
    auto clip = Synth::Sweep("", 330.0f, 660.0f, 0.16f, 0.18f, Synth::Wave::Triangle);
    Synth::MixInto(*clip, *Bell(E6, 0.22f, 0.5f), 0.02f);
    // A5 doubled is 1760 Hz, an octave up; it enters at 0.09 s, while the first bell, lasting
    // until 0.24 s, still sounds.
    Synth::MixInto(*clip, *Bell(A5 * 2.0f, 0.32f, 0.55f), 0.09f);
    return Finish(clip, "merge", 0.55f);
}

GameSounds::Clip MakeUnlock() {
    auto clip = Synth::Noise("", 0.025f, 0.4f, 0.6f, 11);
    Synth::MixInto(*clip, *Synth::Partials("", 900.0f, {{1.0f, 1.0f}, {2.3f, 0.4f, 2.0f}}, 0.05f, 0.4f), 0.0f);
    Synth::MixInto(*clip, *Bell(G6, 0.45f, 0.5f), 0.03f);
    return Finish(clip, "unlock", 0.55f);
}

GameSounds::Clip MakeWin() {
    const float notes[] = {C5, E5, G5, C6};
    constexpr float gap = 0.09f;
    auto clip = Synth::Silence("", 0.0f);
    for (int i = 0; i < 4; ++i) {
        const bool last = i == 3;
        // The notes start at 0, 0.09, 0.18 and 0.27 s; the last rings for 0.9 s, until 1.17 s, the
        // others for 0.35 s.
        Synth::MixInto(*clip, *Bell(notes[i], last ? 0.9f : 0.35f, 0.5f), gap * i);
        Synth::MixInto(*clip, *Bell(notes[i] * 2.0f, last ? 0.6f : 0.25f, 0.15f), gap * i);
    }
    return Finish(clip, "win", 0.6f);
}

GameSounds::Clip MakeFail() {
    auto clip = Mellow(G4, 0.35f, 0.5f);
    Synth::MixInto(*clip, *Mellow(E4, 0.5f, 0.5f), 0.18f);
    return Finish(clip, "fail", 0.5f);
}

GameSounds::Clip MakeNextLevelTap() {
    auto clip = Bell(B6, 0.18f, 0.45f);
    Synth::MixInto(*clip, *Bell(E7, 0.35f, 0.5f), 0.07f);
    return Finish(clip, "next_level_tap", 0.5f);
}

GameSounds::Clip MakeCoinsCredited() {
    const float notes[] = {C7, E6 * 2.0f, G6 * 2.0f, E7, C7 * 1.5f};
    auto clip = Synth::Silence("", 0.0f);
    // With starts 0.055 s apart, the fifth note enters at 0.22 s, just as the first ends.
    for (int i = 0; i < 5; ++i) Synth::MixInto(*clip, *Bell(notes[i], 0.22f, 0.35f), 0.055f * i);
    return Finish(clip, "coins", 0.5f);
}

}  // namespace

const GameSounds& GameSounds::Get() {
    // The arguments follow the field order of GameSounds; they share one type, so swapping two
    // would still compile and exchange the sounds.
    static const GameSounds sounds{MakeClick(), MakeMerge(), MakeUnlock(), MakeWin(), MakeFail(),
                                   MakeNextLevelTap(), MakeCoinsCredited()};
    return sounds;
}

void GameSounds::AssignTo(AudioManager& manager) {
    const GameSounds& s = Get();
    // The manager shares these clips with the static set; nextLevelTap and coinsCredited are left
    // for callers to take from Get.
    manager.clickSound = s.click;
    manager.mergeSound = s.merge;
    manager.unlockLock = s.unlock;
    manager.winScreenSound = s.win;
    manager.failScreenSound = s.fail;
}
