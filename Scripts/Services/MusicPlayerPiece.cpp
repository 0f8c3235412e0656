#include "Scripts/Services/MusicPlayerPiece.h"

#include <algorithm>
#include <array>

namespace Synth = Engine::Synth;
using Engine::Synth::Partial;

namespace {

constexpr int MajorScale[7] = {0, 2, 4, 5, 7, 9, 11};
constexpr int C4 = -9;  // semitones from A4
// Four chords a line, as degrees of the key (0 the tonic).
constexpr int Progressions[][4] = {{0, 5, 3, 4}, {0, 4, 5, 3}, {5, 3, 0, 4}, {0, 3, 5, 4},
                                   {1, 4, 0, 5}, {0, 2, 3, 4}, {3, 4, 2, 5}, {0, 5, 1, 4}};
// The arpeggio's eight steps a bar, over the chord's three tones and the root an octave up.
constexpr int Figures[][8] = {{0, 1, 2, 1, 3, 2, 1, 2}, {0, 2, 1, 2, 3, 2, 1, 2}, {0, 1, 2, 3, 2, 1, 2, 1},
                              {0, 2, 3, 2, 1, 2, 3, 1}, {0, 1, 3, 1, 2, 1, 3, 2}};
constexpr int Keys[] = {0, 2, -3, 5, -5, 3, -2};  // C, D, A, F, G, E flat, B flat
// A tune's rhythms for one bar, in beats (up to four notes; -1 ends a bar early).
constexpr float Rhythms[][4] = {{0, 2, -1, -1}, {0, 1, 2, 3}, {0, 1.5f, 2, 3}, {0, 3, -1, -1}, {0, 2, 3, -1}, {0, 1, 2, -1}};

const std::vector<std::vector<Partial>>& Mallets() {
    static const std::vector<std::vector<Partial>> mallets = {
        {{1, 1}, {2, 0.2f, 2}, {4, 0.08f, 4}},    // a soft mallet
        {{1, 1}, {4, 0.1f, 5}, {10, 0.02f, 8}},   // wooden bars
        {{1, 1}, {3, 0.12f, 3}, {2, 0.1f, 2}},    // a metal plate, warm
    };
    return mallets;
}
const std::vector<Partial> Bass = {{1, 1}, {2, 0.35f, 1.5f}};
const std::vector<Partial> Bell = {{1, 1}, {2, 0.35f, 2}, {3.01f, 0.12f, 3.5f}};

// A small, fixed random walk from the seed (xorshift): the same piece every time.
struct Dice {
    uint32_t state;
    uint32_t Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    int Below(int n) { return static_cast<int>(Next() % static_cast<uint32_t>(n)); }
};

int Wrap(int tone, int low) {
    while (tone < low) tone += 12;
    while (tone >= low + 12) tone -= 12;
    return tone;
}

int DegreeTone(int key, int degree) { return C4 + key + MajorScale[degree % 7] + 12 * (degree / 7); }

// The chord's three tones, low to high, inside one octave from A#3 up.
std::array<int, 3> Triad(int key, int degree) {
    std::array<int, 3> tones{};
    for (int i = 0; i < 3; ++i) tones[i] = Wrap(DegreeTone(key, degree + 2 * i), -11);
    std::sort(tones.begin(), tones.end());
    return tones;
}

uint32_t Hash(const std::string& text) {
    uint32_t h = 2166136261u;  // FNV-1a
    for (unsigned char c : text) h = (h ^ c) * 16777619u;
    return h ? h : 1u;
}

}  // namespace

MusicPiece MusicPiece::ForTheme(const std::string& theme) { return FromSeed(Hash(theme)); }

MusicPiece MusicPiece::FromSeed(uint32_t seed) {
    Dice dice{seed};
    for (int i = 0; i < 4; ++i) dice.Next();  // spread nearby seeds apart
    MusicPiece piece;
    piece.beatsPerMinute = MinBeatsPerMinute + dice.Below(MaxBeatsPerMinute - MinBeatsPerMinute + 1);
    piece.key = Keys[dice.Below(std::size(Keys))];
    const float beat = 60.0f / static_cast<float>(piece.beatsPerMinute);
    const float bar = 4.0f * beat;
    piece.seconds = Bars * bar;

    // The chords bar by bar: theme twice, a second theme ending on the dominant, the theme, the turn.
    const int theme = dice.Below(std::size(Progressions));
    int second = dice.Below(std::size(Progressions) - 1);
    if (second >= theme) ++second;
    std::vector<int> chords;
    for (int line : {theme, theme, second, second, theme, theme})
        chords.insert(chords.end(), std::begin(Progressions[line]), std::end(Progressions[line]));
    chords[15] = 4;
    chords.push_back(3);
    chords.push_back(4);

    const int firstFigure = dice.Below(std::size(Figures));
    const int secondFigure = (firstFigure + 1 + dice.Below(std::size(Figures) - 1)) % static_cast<int>(std::size(Figures));
    Part mallet{{}, Mallets()[dice.Below(static_cast<int>(Mallets().size()))], 1.0f};
    Part bass{{}, Bass, 0.9f};
    Part tune{{}, Bell, 0.5f};
    int tuneTone = DegreeTone(piece.key, 0) + 12;
    for (int b = 0; b < Bars; ++b) {
        const float start = b * bar;
        const int degree = chords[b];
        const std::array<int, 3> triad = Triad(piece.key, degree);
        const int steps[4] = {triad[0], triad[1], triad[2], triad[0] + 12};
        const bool secondTheme = b >= 8 && b < 16;
        const int* figure = Figures[secondTheme ? secondFigure : firstFigure];
        for (int i = 0; i < 8; ++i)
            mallet.notes.push_back({start + i * beat / 2, Synth::Pitch(steps[figure[i]]), 0.72f * beat, i % 2 ? 0.6f : 0.85f});
        const float root = Synth::Pitch(Wrap(DegreeTone(piece.key, degree), -11) - 12);
        bass.notes.push_back({start, root, 1.76f * beat, 1.0f});
        bass.notes.push_back({start + 2 * beat, secondTheme ? root * 1.5f : root, 1.44f * beat, 0.8f});
        // The tune: over the second theme and the theme's return, chord tones an octave up,
        // each near the last.
        if (b < 8 || b >= 24) continue;
        const float* rhythm = Rhythms[dice.Below(std::size(Rhythms))];
        for (int n = 0; n < 4 && rhythm[n] >= 0; ++n) {
            int best = tuneTone, bestDistance = 99;
            for (int t : triad)
                for (int octave : {12, 24}) {
                    const int candidate = t + octave;
                    const int distance = std::abs(candidate - tuneTone) + (candidate == tuneTone ? 2 : 0) + dice.Below(3);
                    if (candidate >= -1 && candidate <= 15 && distance < bestDistance) best = candidate, bestDistance = distance;
                }
            tuneTone = best;
            const float next = n + 1 < 4 && rhythm[n + 1] >= 0 ? rhythm[n + 1] : 4.0f;
            tune.notes.push_back({start + rhythm[n] * beat, Synth::Pitch(tuneTone), (next - rhythm[n]) * beat * 1.2f, 0.9f});
        }
    }
    piece.parts = {std::move(mallet), std::move(bass), std::move(tune)};
    return piece;
}

PieceRenderer::PieceRenderer(const MusicPiece& piece) : piece_(piece), clip_(Synth::Silence("music", piece.seconds)) {}

bool PieceRenderer::Step(size_t budget) {
    size_t spent = 0;
    while (!done_ && spent < budget) {
        if (part_ >= piece_.parts.size()) {
            if (spent > 0) break;  // the level is set in a slice of its own
            Synth::Normalize(*clip_, 0.8f);
            done_ = true;
            break;
        }
        const MusicPiece::Part& part = piece_.parts[part_];
        if (note_ >= part.notes.size()) {
            ++part_, note_ = 0;
            continue;
        }
        const Synth::Note& n = part.notes[note_++];
        const auto sound = Synth::Partials({}, n.frequency, part.partials, n.seconds, 1.0f);
        Synth::MixIntoLoop(*clip_, *sound, n.at, n.gain * part.gain);  // a note past the end rings on at the start
        spent += sound->samples.size() * part.partials.size();
    }
    return done_;
}
