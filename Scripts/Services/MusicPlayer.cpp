#include "Scripts/Services/MusicPlayer.h"

#include <vector>

#include "Core/Patterns/ClaimInstance.h"
#include "Engine/Scene/App.h"
#include "Engine/Audio/Synth.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Store/Store.h"

namespace Synth = Engine::Synth;

Engine::Ref<MusicPlayer> MusicPlayer::Instance;

namespace {

constexpr float Beat = 0.625f;  // 96 beats a minute
constexpr int BeatsPerChord = 4;
constexpr float LoopSeconds = 4 * BeatsPerChord * Beat;

// Semitones from A4 of each chord's bass and of the eight arpeggio steps over it.
struct Chord {
    int bass;
    int steps[8];
};
constexpr Chord Chords[] = {
    {-21, {-9, -5, -2, -5, 3, -2, -5, -2}},     // C
    {-24, {-12, -9, -5, -9, 0, -5, -9, -5}},    // A minor
    {-28, {-16, -12, -9, -12, -4, -9, -12, -9}},  // F
    {-26, {-14, -10, -7, -10, -2, -7, -10, -5}},  // G
};

}  // namespace

std::shared_ptr<Engine::AudioClip> MusicPlayer::Tune() {
    static const std::shared_ptr<Engine::AudioClip> tune = [] {
        std::vector<Synth::Note> mallet, bass;
        for (int c = 0; c < 4; ++c) {
            const float bar = c * BeatsPerChord * Beat;
            bass.push_back({bar, Synth::Pitch(Chords[c].bass), 1.1f, 1.0f});
            bass.push_back({bar + 2 * Beat, Synth::Pitch(Chords[c].bass), 0.9f, 0.8f});
            for (int i = 0; i < 8; ++i)
                mallet.push_back({bar + i * Beat / 2, Synth::Pitch(Chords[c].steps[i]), 0.45f, i % 2 ? 0.6f : 0.85f});
        }
        auto loop = Synth::Loop("music", LoopSeconds, mallet, {{1, 1}, {2, 0.2f, 2}, {4, 0.08f, 4}}, 0.5f);
        const auto low = Synth::Loop("", LoopSeconds, bass, {{1, 1}, {2, 0.35f, 1.5f}}, 0.45f);
        Synth::MixInto(*loop, *low, 0.0f);
        Synth::Normalize(*loop, 0.8f);
        return loop;
    }();
    return tune;
}

// A later copy rides on a later AudioManager's object, which that manager removes: it only idles.
void MusicPlayer::OnCreate() {
    if (!Core::Patterns::ClaimInstance(Instance, *this, Core::Patterns::Keep::AcrossScenes, Core::Patterns::Remove::Nothing))
        return;
    auto* source = GetSceneObject().AddComponent<Engine::AudioSource>();
    source->loop = true;
    source->volume = Volume;
    source_ = source;
}

Engine::Routine MusicPlayer::StartSoon() {
    co_await Engine::NextFrame{};
    Refresh();
}

bool MusicPlayer::MusicOn() { return Engine::Store::GetInt(MusicKey, 1) != 0; }

bool MusicPlayer::Playing() const { return source_ && source_->IsPlaying(); }

void MusicPlayer::Refresh() {
    Engine::AudioSource* source = source_.Get();
    if (!source) return;
    const bool audible = playInHeadlessRuns || !Engine::App::Current().Options().headless;
    const bool on = MusicOn() && audible;
    if (on && !source->IsPlaying()) {
        if (!source->clip) source->clip = Tune();  // made the first time it is heard
        source->Play();
    } else if (!on && source->IsPlaying()) {
        source->Stop();
    }
}
