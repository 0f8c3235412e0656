#pragma once
// The tween engine: values that move over time towards a target, stepped once per frame in the
// update phase (after the components' updates, before routines resume).
//
//   Tweens::Move(key->GetTransform(), slotPos, 0.075f).SetEase(Ease::Linear);
//   Tweens::Jump(t, {0, 0, 0}, 1.0f, 1, 0.5f, /*local=*/true).OnComplete([=] { Press(); });
//   Tweens::Rotate(t, {0, 360, 0}, 0.5f, RotateMode::FullTurn);
//   Tweens::Value(0, 37, 0.5f, [=](float v) { text->text = fmt::format("{:.0f}", v); }, text);
//   Tweens::Kill(&t);            // stops every tween of that target where it is
//
// Every factory returns a Tween handle whose setters chain; they are meant to be called right
// after creation. Rules that game code relies on:
// - The default easing is OutQuad. The named curves are Robert Penner's equations (Back uses the
//   overshoot 1.70158).
// - A tween reads its start value when it starts (after its delay); From() instead makes the
//   given value the start, the current value the end, and puts the target there at once.
// - Relative: the end is the start plus the given value. Loops: Restart, Yoyo, or Incremental
//   (each loop adds the change once more); -1 loops forever.
// - A tween created while tweens step starts in the next frame. A tween advances by the frame's
//   scaled time (or real time when SetUnscaled) and ends exactly on its end value.
// - Kill(target) stops every tween of the target without completing it: the target stays where
//   it is and no completion callback runs. Kill(target, true) jumps them to their ends and runs
//   the callbacks. A tween whose target's object is deleted ends silently.
// - Jump: the horizontal move runs over the whole duration; the height is a relative rise of
//   `height` with OutQuad over duration / (2 x jumps), there and back 2 x jumps times, on top of
//   the move's own change in height.
// - Rotation shake: int(vibrato x duration) segments (at least 2); each segment's direction is
//   the previous one turned by 180 degrees +- a random angle up to `randomness`; the last point
//   is the start rotation; with fade-out the amplitude shrinks linearly over the duration.
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>

#include "Engine/Math/Color.h"
#include "Engine/Math/Math.h"
#include "Engine/Scene/Object.h"

namespace Engine {

class Transform;
struct Material;
class CanvasGroup;
class Graphic;
class TweenEngine;

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
};

// Eased progress for t in [0, 1] (Penner's equations; t = 0 gives 0 and t = 1 gives 1).
float EaseValue(Ease ease, float t);

enum class LoopType { Restart, Yoyo, Incremental };

// Shortest: each Euler axis the short way (at most 180 degrees). FullTurn: the angles are
// interpolated from start to end as given, so 0 -> 360 is one whole turn.
enum class RotateMode { Shortest, FullTurn };

// A handle to one tween. Empty (IsActive() false) once the tween has ended or was killed.
class Tween {
public:
    Tween() = default;
    Tween(TweenEngine* engine, uint64_t id) : engine_(engine), id_(id) {}

    Tween SetEase(Ease ease) const;
    Tween SetDelay(float seconds) const;
    Tween SetLoops(int loops, LoopType type = LoopType::Restart) const;
    Tween SetRelative(bool relative = true) const;
    Tween From() const;
    Tween SetUnscaled(bool unscaled = true) const;
    Tween OnComplete(std::function<void()> callback) const;
    Tween OnUpdate(std::function<void()> callback) const;

    bool IsActive() const;
    void Kill(bool complete = false) const;
    uint64_t Id() const { return id_; }

private:
    TweenEngine* engine_ = nullptr;
    uint64_t id_ = 0;
};

namespace Tweens {

// Positions (world, and local to the parent).
Tween Move(Transform& t, Vec3 to, float duration);
Tween MoveX(Transform& t, float to, float duration);
Tween MoveY(Transform& t, float to, float duration);
Tween MoveZ(Transform& t, float to, float duration);
Tween LocalMove(Transform& t, Vec3 to, float duration);
Tween LocalMoveX(Transform& t, float to, float duration);
Tween LocalMoveY(Transform& t, float to, float duration);
Tween LocalMoveZ(Transform& t, float to, float duration);
Tween Jump(Transform& t, Vec3 to, float height, int jumps, float duration, bool local = false);

// Rotations, as Euler angles in degrees.
Tween Rotate(Transform& t, Vec3 toEuler, float duration, RotateMode mode = RotateMode::Shortest);
Tween LocalRotate(Transform& t, Vec3 toEuler, float duration, RotateMode mode = RotateMode::Shortest);
Tween ShakeRotation(Transform& t, float duration, Vec3 strength, int vibrato = 10,
                    float randomness = 90.0f, bool fadeOut = true);

Tween Scale(Transform& t, Vec3 to, float duration);
Tween Scale(Transform& t, float uniform, float duration);

// Colours and opacity.
Tween Color(const std::shared_ptr<Material>& material, Engine::Color to, float duration);
Tween Color(Graphic& graphic, Engine::Color to, float duration);
Tween Fade(Graphic& graphic, float alpha, float duration);
Tween Fade(CanvasGroup& group, float alpha, float duration);

// A float from `from` to `to`; `onValue` gets each new value. `target` (optional) is what
// Kill(target) stops it by. When the target is a component or scene object, the tween ends
// silently once that object is deleted; otherwise it ends when the scene that was active at
// its creation unloads (its callbacks may point into that scene).
Tween Value(float from, float to, float duration, std::function<void(float)> onValue,
            const void* target = nullptr);
// A float read through `get` at the start and written through `set`.
Tween To(std::function<float()> get, std::function<void(float)> set, float to, float duration,
         const void* target = nullptr);

// The same for targets that are engine objects (a Text, a Slider...), which the tween watches.
Tween ValueOfObject(float from, float to, float duration, std::function<void(float)> onValue,
                    const Object* owner, const void* target);
Tween ToOfObject(std::function<float()> get, std::function<void(float)> set, float to,
                 float duration, const Object* owner, const void* target);
template <class T, class = std::enable_if_t<std::is_base_of_v<Object, T>>>
Tween Value(float from, float to, float duration, std::function<void(float)> onValue,
            const T* target) {
    return ValueOfObject(from, to, duration, std::move(onValue), target, target);
}
template <class T, class = std::enable_if_t<std::is_base_of_v<Object, T>>>
Tween To(std::function<float()> get, std::function<void(float)> set, float to, float duration,
         const T* target) {
    return ToOfObject(std::move(get), std::move(set), to, duration, target, target);
}

// Stops every tween of a target (a Transform*, Material*, Graphic*, CanvasGroup* or the
// `target` of a value tween). Returns how many were stopped.
int Kill(const void* target, bool complete = false);
int CountOf(const void* target);
int ActiveCount();

}  // namespace Tweens

}  // namespace Engine
