#pragma once
// The music's pieces: each one long enough that it plays more than a minute before it comes
// round again, and each stage of the game its own, all from one small grammar: a key, a tempo, a
// mallet's tone and an arpeggio's figure, and three sections (a theme, a second theme with a
// tune over it, the theme again with the tune) and a two-bar turn back to the start.
//
//   MusicPiece piece = MusicPiece::ForTheme("Glass and gaps");   // the same every time
//   PieceRenderer render(piece);
//   while (!render.Step(PieceRenderer::FrameBudget)) {}          // a few notes a frame
//   source->clip = render.Clip();
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Audio/Audio.h"
#include "Engine/Audio/Synth.h"

struct MusicPiece {
    static constexpr int Bars = 26;  // 8 + 8 + 8 + 2
    static constexpr int MinBeatsPerMinute = 86;
    static constexpr int MaxBeatsPerMinute = 100;  // 26 bars of 4 beats still last 62.4 s

    // One instrument: its notes and the partials each is sounded with.
    struct Part {
        std::vector<Engine::Synth::Note> notes;
        std::vector<Engine::Synth::Partial> partials;
        float gain = 1.0f;
    };

    float seconds = 0.0f;
    int beatsPerMinute = 0;
    int key = 0;  // semitones from C
    std::vector<Part> parts;

    static MusicPiece ForTheme(const std::string& theme);
    static MusicPiece FromSeed(uint32_t seed);
};

// Makes a piece's samples a bounded amount at a time, so no frame waits for a whole minute of
// music (the same on a build without threads).
class PieceRenderer {
public:
    // Partial-samples one frame may make: a few milliseconds.
    static constexpr size_t FrameBudget = 800'000;

    explicit PieceRenderer(const MusicPiece& piece);
    // Makes notes until about `budget` partial-samples are spent; true once the piece is whole.
    bool Step(size_t budget);
    bool Done() const { return done_; }
    // The finished piece (empty until Done).
    std::shared_ptr<Engine::AudioClip> Clip() const { return done_ ? clip_ : nullptr; }

private:
    MusicPiece piece_;
    std::shared_ptr<Engine::AudioClip> clip_;
    size_t part_ = 0;
    size_t note_ = 0;
    bool done_ = false;
};
