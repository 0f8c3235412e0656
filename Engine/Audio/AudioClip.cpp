/*
 * Makes clips from two sources: a tone is synthesised from a single partial, and a WAV file is
 * read whole into memory and then decoded. Loading reports failure by a null result, so callers
 * test the pointer.
 */
#include <filesystem>
#include <fstream>
#include <iterator>

#include "Engine/Audio/Audio.h"
#include "Engine/Audio/Synth.h"
#include "Engine/Audio/Wav.h"
#include "Engine/Log/Log.h"

namespace Engine {

std::shared_ptr<AudioClip> AudioClip::Tone(std::string name, float frequency, float seconds, float volume) {
    return Synth::Partials(std::move(name), frequency, {{1.0f, 1.0f}}, seconds, volume);
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Log::Warning("audio: cannot open {}", path);
        return nullptr;
    }
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    std::string error;
    // The clip is named after the file without folder or extension: "sounds/click.wav" becomes
    // "click".
    auto clip = Wav::Decode(bytes, std::filesystem::path(path).stem().string(), &error);
    if (!clip) Log::Warning("audio: {} is not a usable WAV file ({})", path, error);
    return clip;
}

}  // namespace Engine
