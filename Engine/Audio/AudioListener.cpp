/*
 * Forwards the global pause and volume switches to the current App's AudioSystem, which holds the
 * values.
 */
#include "Engine/Audio/Audio.h"

namespace Engine::AudioListener {

namespace {

AudioSystem& Voices() { return App::Current().GetSystem<AudioSystem>(); }

}  // namespace

void SetPaused(bool paused) { Voices().paused = paused; }
bool Paused() { return Voices().paused; }
// Negative volumes become 0; there is no upper limit.
void SetVolume(float volume) { Voices().volume = volume < 0.0f ? 0.0f : volume; }
float Volume() { return Voices().volume; }

}  // namespace Engine::AudioListener
