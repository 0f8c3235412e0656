/*
 * Runs tweens held in reusable slots. Create fills a slot and appends its index to order_;
 * OnTweens steps the slots in that order, and RecycleEnded then takes the ended ones out and frees
 * them. A step goes from Advance to Begin, which on the first step past the delay fixes the start
 * and end, then to ApplyAt, which turns elapsed time into a value, and Write, which puts it on the
 * target. Callbacks may kill or add tweens at several of these points, so IsLive is asked again
 * after them.
 */
#include "Engine/Tween/TweenEngine.h"

#include <algorithm>

#include "Engine/Render/Material.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Scene/Transform.h"
#include "Engine/Tween/RotationShake.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Graphic.h"

namespace Engine {

namespace {

// A tween is complete once this close to its end, so float steps that sum to a hair under the
// duration still finish on the step that should finish them.
constexpr double EndTolerance = 1e-6;

// Generations are unique across engines, so a handle from an earlier app never answers.
uint32_t nextGeneration = 0;

// Zero marks a recycled slot, so it is skipped when the counter wraps round.
uint32_t NewGeneration() {
    if (++nextGeneration == 0) ++nextGeneration;
    return nextGeneration;
}

// Exact at both ends: t = 0 gives a, t = 1 gives b.
Vec4 Lerp(Vec4 a, Vec4 b, float t) { return a * (1.0f - t) + b * t; }

Vec4 ToVec4(Color c) { return {c.r, c.g, c.b, c.a}; }
Color ToColor(Vec4 v) { return {v.x, v.y, v.z, v.w}; }

bool IsRotation(TweenKind kind) {
    return kind == TweenKind::Rotation || kind == TweenKind::LocalRotation;
}
bool IsJump(TweenKind kind) { return kind == TweenKind::Jump || kind == TweenKind::LocalJump; }

// The height of a jump at progress t: 2 x jumps halves, each an OutQuad rise there and back.
float JumpArc(float t, int jumps) {
    // With 2 jumps there are 4 halves. At t = 0.375, scaled is 1.5, so this is half 1, a falling
    // one, at 0.5 within it, and OutQuad gives a height of 0.75.
    int halves = 2 * jumps;
    float scaled = t * static_cast<float>(halves);
    int half = static_cast<int>(scaled);
    // At t = 1 there is no half left, and the jump lands at exactly zero height.
    if (half >= halves) return 0.0f;
    float within = scaled - static_cast<float>(half);
    return EaseValue(Ease::OutQuad, half % 2 == 0 ? within : 1.0f - within);
}

// A negative axis means the whole vector; otherwise the one component is carried in x, and PutAxis
// puts it back in its place.
Vec4 PickAxis(Vec3 v, int axis) { return axis < 0 ? Vec4(v, 0.0f) : Vec4(v[axis], 0, 0, 0); }
Vec3 PutAxis(Vec3 v, Vec4 value, int axis) {
    if (axis < 0) return Vec3(value);
    v[axis] = value.x;
    return v;
}

}  // namespace

TweenState& TweenEngine::Create(TweenKind kind, const void* target, float duration,
                                Tween& handle) {
    uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    TweenState& tween = slots_[slot];
    // The waypoint buffer is carried over the reset below, so a reused slot can build a shake
    // without allocating again.
    std::vector<Vec3> points = std::move(tween.shakePoints);
    points.clear();
    tween = TweenState{};
    tween.shakePoints = std::move(points);
    // A fresh number for each use of the slot makes handles to its former tween stop matching.
    tween.generation = NewGeneration();
    tween.kind = kind;
    tween.target = target;
    tween.duration = std::max(0.0f, duration);
    order_.push_back(slot);
    // Generation in the high 32 bits, slot in the low: generation 5 in slot 3 is
    // 0x0000000500000003. As generations are not zero, no tween gets the id 0 of a default handle.
    handle = Tween(this, (static_cast<uint64_t>(tween.generation) << 32) | slot);
    return tween;
}

TweenState* TweenEngine::Find(uint64_t id) {
    // The cast keeps the low 32 bits, which are the slot.
    uint32_t slot = static_cast<uint32_t>(id);
    if (slot >= slots_.size()) return nullptr;
    TweenState& tween = slots_[slot];
    if (tween.generation != static_cast<uint32_t>(id >> 32) || !IsLive(tween)) return nullptr;
    return &tween;
}

// More than a test: a tween whose owner or material is gone is ended here. It must be asked before
// Read or Write, which use the raw transform, graphic and group pointers unchecked.
bool TweenEngine::IsLive(TweenState& tween) {
    if (tween.generation == 0 || tween.ended) return false;
    bool targetGone = (tween.hasOwner && !tween.owner) ||
                      (tween.kind == TweenKind::MaterialColor && tween.material.expired());
    if (targetGone) End(tween);
    return !targetGone;
}

void TweenEngine::Kill(TweenState& tween, bool complete) {
    if (!IsLive(tween)) return;
    if (complete)
        Complete(tween);
    else
        End(tween);
}

int TweenEngine::KillTarget(const void* target, bool complete) {
    // Tweens made without a target store null, so a null argument would otherwise match all of
    // them.
    if (!target) return 0;
    int count = 0;
    // Completion callbacks may add tweens; those are not this call's business.
    size_t length = order_.size();
    // Goes by index because a completion callback that creates a tween appends to order_, which
    // could invalidate iterators.
    for (size_t i = 0; i < length; ++i) {
        TweenState& tween = slots_[order_[i]];
        if (tween.target != target || !IsLive(tween)) continue;
        ++count;
        Kill(tween, complete);
    }
    return count;
}

int TweenEngine::CountOf(const void* target) {
    if (!target) return 0;
    int count = 0;
    for (uint32_t slot : order_)
        if (slots_[slot].target == target && IsLive(slots_[slot])) ++count;
    return count;
}

int TweenEngine::ActiveCount() {
    int count = 0;
    for (uint32_t slot : order_)
        if (IsLive(slots_[slot])) ++count;
    return count;
}

void TweenEngine::MakeFrom(TweenState& tween) {
    // Once started, the start and end are fixed, and a shake has neither.
    if (tween.started || tween.kind == TweenKind::ShakeRotation) return;
    tween.from = true;
    // Kept because the write below overwrites it on the target, and SetRelative may need it later.
    tween.fromCurrent = Read(tween);
    Resolve(tween, tween.fromCurrent);
    Write(tween, tween.start);
}

void TweenEngine::SetRelative(TweenState& tween, bool relative) {
    if (tween.started) return;
    tween.relative = relative;
    // With a current value of 10 and 3 given, From put the target at 3. Turning relative on
    // resolves again from the saved 10, so the start becomes 13 and the end stays 10.
    if (tween.from) {
        Resolve(tween, tween.fromCurrent);
        Write(tween, tween.start);
    }
}

void TweenEngine::OnTweens() {
    const Clock& clock = App::Current().GetClock();
    double scaled = clock.Delta();
    double real = clock.RealDelta();
    // Tweens made while this runs (by callbacks) lie past `length` and start next frame.
    size_t length = order_.size();
    for (size_t i = 0; i < length; ++i) {
        TweenState& tween = slots_[order_[i]];
        Advance(tween, tween.unscaled ? real : scaled);
    }
    RecycleEnded();
}

void TweenEngine::OnSceneUnloading(Scene& scene) {
    for (uint32_t slot : order_) {
        TweenState& tween = slots_[slot];
        // Only callback tweens without an owner record a scene; the others end through their owner
        // or material.
        if (tween.scene == &scene) End(tween);
    }
}

void TweenEngine::Advance(TweenState& tween, double delta) {
    if (!IsLive(tween)) return;
    // Counts from creation, so it includes the delay.
    tween.time += delta;
    if (!tween.started) {
        if (tween.time < tween.delay - EndTolerance) return;
        Begin(tween);
    }
    // What the step overshoots the delay by counts as progress: at time 0.52 with a delay of 0.5,
    // the tween is already 0.02 in.
    double elapsed = std::max(0.0, tween.time - tween.delay);
    // Three loops of 0.5 seconds end at 1.5. Begin must have run by now, as it gives a zero
    // duration its single loop.
    bool last = tween.loops >= 0 &&
                elapsed >= static_cast<double>(tween.duration) * tween.loops - EndTolerance;
    if (last) {
        Complete(tween);
        return;
    }
    ApplyAt(tween, elapsed, false);
    // Writing a value can run user callbacks that kill this very tween, so it is checked again.
    if (IsLive(tween) && tween.onUpdate) tween.onUpdate();
}

void TweenEngine::Begin(TweenState& tween) {
    tween.started = true;
    if (tween.duration <= 0.0f) tween.loops = 1;  // nothing to repeat
    if (tween.kind == TweenKind::ShakeRotation) {
        // Taken after the delay, so the shake swings about the rotation the transform has by then.
        tween.shakeStart = tween.transform->localRotation;
        RotationShake::BuildPoints(
            tween.shakePoints, RotationShake::SegmentCount(tween.shakeVibrato, tween.duration),
            tween.shakeStrength, tween.shakeRandomness, tween.shakeFadeOut, shakeSeed_);
        return;
    }
    // From() has resolved already. Reading again would take the value it wrote for the current one
    // and lose the real end.
    if (!tween.resolved) Resolve(tween, Read(tween));
}

void TweenEngine::Resolve(TweenState& tween, Vec4 current) {
    Vec4 given = tween.relative ? current + tween.given : tween.given;
    tween.start = tween.from ? given : current;
    tween.end = tween.from ? current : given;
    // The end is moved to lie the short way from the start: from 350 to 10 the difference is 20,
    // so the end becomes 370 and the interpolation passes through 360.
    if (IsRotation(tween.kind) && tween.rotateMode == RotateMode::Shortest)
        for (int axis = 0; axis < 3; ++axis)
            tween.end[axis] = tween.start[axis] + DeltaAngle(tween.start[axis], tween.end[axis]);
    tween.resolved = true;
}

void TweenEngine::Complete(TweenState& tween) {
    if (tween.completing) return;  // asked again from inside its own callbacks
    tween.completing = true;
    // Completing during the delay still needs a start and end, or a shake path, to apply.
    if (!tween.started) Begin(tween);
    ApplyAt(tween, std::max(0.0, tween.time - tween.delay), true);
    // Either callback may kill the tween or delete its owner, so each is preceded by its own
    // check.
    if (IsLive(tween) && tween.onUpdate) tween.onUpdate();
    if (IsLive(tween) && tween.onComplete) tween.onComplete();
    End(tween);
}

void TweenEngine::ApplyAt(TweenState& tween, double elapsed, bool final) {
    double duration = tween.duration;
    int loop = 0;
    float progress = 1.0f;
    if (duration <= 0.0) {
        final = true;
    } else {
        // With a duration of 0.5, an elapsed time of 1.25 is loop 2 at progress 0.5.
        loop = static_cast<int>(elapsed / duration);
        progress = static_cast<float>((elapsed - loop * duration) / duration);
    }
    if (final) {
        // Lands on the last loop whatever the elapsed time, so a tween completed early ends where
        // it would have ended by itself. An endless one ends its current loop.
        if (tween.loops >= 0) loop = tween.loops - 1;
        progress = 1.0f;
    }
    // Odd loops run backwards, so a Yoyo with an even number of loops finishes at its start value.
    // Mirroring before the easing makes the way back retrace the same curve.
    if (tween.loopType == LoopType::Yoyo && loop % 2 == 1) progress = 1.0f - progress;

    if (tween.kind == TweenKind::ShakeRotation) {
        Vec3 offset = RotationShake::OffsetAt(tween.shakePoints, progress, tween.ease);
        // Built from the saved start rather than the current rotation, so offsets do not pile up
        // from step to step.
        tween.transform->localRotation = tween.shakeStart * QuatFromEuler(offset);
        return;
    }
    Vec4 shift(0.0f);
    // From 0 to 10, loop 2 shifts both ends by 20 and runs from 20 to 30.
    if (tween.loopType == LoopType::Incremental)
        shift = (tween.end - tween.start) * static_cast<float>(loop);
    Vec4 value = Lerp(tween.start + shift, tween.end + shift, EaseValue(tween.ease, progress));
    // The arc takes the uneased progress, so the tween's easing shapes the move but not the timing
    // of the jumps.
    if (IsJump(tween.kind)) value.y += tween.jumpHeight * JumpArc(progress, tween.jumps);
    Write(tween, value);
}

Vec4 TweenEngine::Read(TweenState& tween) {
    Transform* t = tween.transform;
    switch (tween.kind) {
        case TweenKind::Position: return PickAxis(t->Position(), tween.axis);
        case TweenKind::LocalPosition: return PickAxis(t->localPosition, tween.axis);
        case TweenKind::Jump: return Vec4(t->Position(), 0.0f);
        case TweenKind::LocalJump: return Vec4(t->localPosition, 0.0f);
        case TweenKind::Rotation: return Vec4(t->EulerAngles(), 0.0f);
        case TweenKind::LocalRotation:
        case TweenKind::ShakeRotation: return Vec4(t->LocalEulerAngles(), 0.0f);
        case TweenKind::Scale: return Vec4(t->localScale, 0.0f);
        case TweenKind::MaterialColor: {
            std::shared_ptr<Material> material = tween.material.lock();
            return material ? ToVec4(material->color) : Vec4(0.0f);
        }
        case TweenKind::GraphicColor: return ToVec4(tween.graphic->color);
        case TweenKind::GraphicAlpha: return Vec4(tween.graphic->color.a, 0, 0, 0);
        case TweenKind::GroupAlpha: return Vec4(tween.group->alpha, 0, 0, 0);
        case TweenKind::Value: return tween.origin;
        case TweenKind::Getter: return Vec4(tween.get ? tween.get() : 0.0f, 0, 0, 0);
    }
    return Vec4(0.0f);
}

void TweenEngine::Write(TweenState& tween, Vec4 value) {
    Transform* t = tween.transform;
    switch (tween.kind) {
        case TweenKind::Position:
        case TweenKind::Jump: t->SetPosition(PutAxis(t->Position(), value, tween.axis)); break;
        case TweenKind::LocalPosition:
        case TweenKind::LocalJump: t->localPosition = PutAxis(t->localPosition, value, tween.axis); break;
        case TweenKind::Rotation: t->SetRotation(QuatFromEuler(Vec3(value))); break;
        case TweenKind::LocalRotation: t->localRotation = QuatFromEuler(Vec3(value)); break;
        case TweenKind::ShakeRotation: break;  // written by ApplyAt from its path
        case TweenKind::Scale: t->localScale = Vec3(value); break;
        case TweenKind::MaterialColor:
            if (std::shared_ptr<Material> material = tween.material.lock())
                material->color = ToColor(value);
            break;
        case TweenKind::GraphicColor: tween.graphic->color = ToColor(value); break;
        case TweenKind::GraphicAlpha: tween.graphic->color.a = value.x; break;
        case TweenKind::GroupAlpha: tween.group->alpha = value.x; break;
        case TweenKind::Value:
            if (tween.onValue) tween.onValue(value.x);
            break;
        case TweenKind::Getter:
            if (tween.set) tween.set(value.x);
            break;
    }
}

void TweenEngine::RecycleEnded() {
    // Compacts order_ in place, keeping the stepping order. The write position cannot pass the one
    // being read, so no entry is overwritten before it is seen.
    size_t kept = 0;
    for (uint32_t slot : order_) {
        TweenState& tween = slots_[slot];
        if (!tween.ended) {
            order_[kept++] = slot;
            continue;
        }
        // Let go of what the callbacks hold now rather than when the slot is reused.
        tween.generation = 0;
        tween.onComplete = nullptr;
        tween.onUpdate = nullptr;
        tween.onValue = nullptr;
        tween.get = nullptr;
        tween.set = nullptr;
        tween.material.reset();
        free_.push_back(slot);
    }
    order_.resize(kept);
}

}  // namespace Engine
