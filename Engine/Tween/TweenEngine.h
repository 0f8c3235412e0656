#pragma once
// The tween engine: owns every tween and steps them once per frame in the tween phase (after
// the components' updates, before routines resume). Game code never talks to it directly; the
// Tweens:: factories and the Tween handles of Tween.h reach it through
//   App::Current().GetSystem<TweenEngine>()
//
// Tweens live in reusable slots (a handle is a slot and a generation), and the step list is
// walked only up to its length at the start of the step, so creating and killing tweens from
// inside callbacks is always safe: a new tween first advances in the next frame, and killed
// slots are recycled after the step.
#include <cstdint>
#include <deque>
#include <vector>

#include "Engine/Scene/App.h"
#include "Engine/Tween/TweenState.h"

namespace Engine {

class TweenEngine : public FrameSystem {
public:
    TweenEngine() = default;
    TweenEngine(const TweenEngine&) = delete;
    TweenEngine& operator=(const TweenEngine&) = delete;

    // A fresh tween in the step list; the caller fills in what it drives.
    TweenState& Create(TweenKind kind, const void* target, float duration, Tween& handle);
    // The live tween of a handle's id, or nullptr once it ended or its target went.
    TweenState* Find(uint64_t id);

    // Stops one tween: with `complete` it jumps to its end and runs its callbacks, else it
    // stays where it is, silently.
    void Kill(TweenState& tween, bool complete);
    int KillTarget(const void* target, bool complete);
    int CountOf(const void* target);
    int ActiveCount();

    // From(): the given value becomes the start and the target goes there at once.
    void MakeFrom(TweenState& tween);
    void SetRelative(TweenState& tween, bool relative);

    void OnTweens() override;
    void OnSceneUnloading(Scene& scene) override;

private:
    bool IsLive(TweenState& tween);
    void Advance(TweenState& tween, double delta);
    void Begin(TweenState& tween);
    void Resolve(TweenState& tween, Vec4 current);
    void Complete(TweenState& tween);
    void End(TweenState& tween) { tween.ended = true; }
    // Writes the value at `elapsed` seconds into the tween (delay excluded); `final` puts it on
    // the end of its last loop (or of the current loop, for endless ones).
    void ApplyAt(TweenState& tween, double elapsed, bool final);
    Vec4 Read(TweenState& tween);
    void Write(TweenState& tween, Vec4 value);
    void RecycleEnded();

    std::deque<TweenState> slots_;  // a deque keeps references stable while callbacks add
    std::vector<uint32_t> order_;   // slots in the order their tweens were made
    std::vector<uint32_t> free_;
    uint64_t shakeSeed_ = 0x5eed5eed5eedULL;
};

}  // namespace Engine
