#pragma once
// RIFF WAV files of 16-bit PCM samples: written mono from a clip, read mono or stereo (mixed down).
//
//   Wav::Save(*AudioClip::Tone("coin", 1320, 0.2f), "/tmp/coin.wav");
//   auto clip = AudioClip::LoadWav("/tmp/coin.wav");   // reads through Wav::Decode
//
// Decode takes any bytes: a short, truncated or lying header gives nullptr and a reason, never a
// read past the end.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Audio/Audio.h"

namespace Engine::Wav {

std::vector<uint8_t> Encode(const AudioClip& clip);
// nullptr with `error` set when the bytes are not a WAV this reads.
std::shared_ptr<AudioClip> Decode(const std::vector<uint8_t>& bytes, std::string name, std::string* error = nullptr);
bool Save(const AudioClip& clip, const std::string& path);

}  // namespace Engine::Wav
