// Tween handles and the Tweens:: factories: each factory makes a tween in the current app's
// TweenEngine and records what it drives; the engine does the rest.
#include "Engine/Tween/Tween.h"

#include <algorithm>
#include <cassert>

#include "Engine/Render/Material.h"
#include "Engine/Scene/App.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Tween/TweenEngine.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Graphic.h"

namespace Engine {

namespace {

// Stored for any negative loop count. The engine's last-step test needs loops of zero or more, so
// such a tween does not run out of time, unless its duration is zero: Begin then sets a single
// loop.
constexpr int InfiniteLoops = -1;

// The assert vanishes in builds with NDEBUG, so calls that may come without an app have to check
// first, as Kill, CountOf and ActiveCount do below.
TweenEngine& CurrentEngine() {
    assert(App::HasCurrent() && "tweens need an App");
    return App::Current().GetSystem<TweenEngine>();
}

// A handle answers only while its engine is the current app's: an old app's handle is empty.
TweenState* Lookup(TweenEngine* engine, uint64_t id) {
    // The stored pointer is compared before it is dereferenced, so a handle that outlived its app
    // gives null instead of reaching into a destroyed engine.
    if (!engine || !App::HasCurrent() || App::Current().FindSystem<TweenEngine>() != engine)
        return nullptr;
    // Find compares the id's generation with the slot's, which rejects a handle whose slot has
    // since been given to another tween.
    return engine->Find(id);
}

// Common base of the transform factories. `given` is the end value unless From or SetRelative
// gives it another role, and `out` lets the caller fill in the fields of its kind before the first
// step.
Tween MakeTransformTween(TweenKind kind, Transform& t, Vec4 given, float duration,
                         TweenState** out = nullptr) {
    Tween handle;
    TweenState& tween = CurrentEngine().Create(kind, &t, duration, handle);
    tween.transform = &t;
    // The target is the transform's address, which Kill(&t) matches, while deletion is noticed
    // through the scene object.
    tween.owner = Ref<const Object>(&t.GetSceneObject());
    // Tells an owner that has been deleted from one that was never set: IsLive ends the tween only
    // in the first case.
    tween.hasOwner = true;
    tween.given = given;
    if (out) *out = &tween;
    return handle;
}

// The single value travels in x whatever the axis. MoveY to 3 stores (3, 0, 0, 0) with axis 1, and
// each write replaces only y in the position read at that moment, so another tween can move x or z
// meanwhile.
Tween MakeAxisMove(TweenKind kind, Transform& t, int axis, float to, float duration) {
    TweenState* tween = nullptr;
    Tween handle = MakeTransformTween(kind, t, Vec4(to, 0, 0, 0), duration, &tween);
    tween->axis = axis;
    return handle;
}

// The mode has to be in place before Resolve runs, since that is where the end angles are
// shortened.
Tween MakeRotation(TweenKind kind, Transform& t, Vec3 toEuler, float duration, RotateMode mode) {
    TweenState* tween = nullptr;
    Tween handle = MakeTransformTween(kind, t, Vec4(toEuler, 0.0f), duration, &tween);
    tween->rotateMode = mode;
    return handle;
}

// Here the component is both target and owner. `out` is required, because the caller must still
// set the typed pointer that Read and Write go through.
Tween MakeComponentTween(TweenKind kind, Component& component, Vec4 given, float duration,
                         TweenState** out) {
    Tween handle;
    TweenState& tween = CurrentEngine().Create(kind, &component, duration, handle);
    tween.owner = Ref<const Object>(&component);
    tween.hasOwner = true;
    tween.given = given;
    *out = &tween;
    return handle;
}

// Callback tweens watch their owner when they have one; else the scene they were made in.
void Watch(TweenState& tween, const Object* owner) {
    if (owner) {
        tween.owner = Ref<const Object>(owner);
        tween.hasOwner = true;
    } else {
        // With no owner to watch, the tween is tied to this scene, and OnSceneUnloading ends it by
        // comparing the pointer.
        tween.scene = &App::Current().ActiveScene();
    }
}

// There is no target to read a start from, so `from` is kept in origin and Read returns it. A null
// `target` leaves the tween reachable only through its handle.
Tween MakeValue(float from, float to, float duration, std::function<void(float)> onValue,
                const Object* owner, const void* target) {
    Tween handle;
    TweenState& tween = CurrentEngine().Create(TweenKind::Value, target, duration, handle);
    tween.origin = Vec4(from, 0, 0, 0);
    tween.given = Vec4(to, 0, 0, 0);
    tween.onValue = std::move(onValue);
    Watch(tween, owner);
    return handle;
}

// `get` is not called here: the start is read when the tween begins, or at once if From() is
// called.
Tween MakeGetter(std::function<float()> get, std::function<void(float)> set, float to,
                 float duration, const Object* owner, const void* target) {
    Tween handle;
    TweenState& tween = CurrentEngine().Create(TweenKind::Getter, target, duration, handle);
    tween.given = Vec4(to, 0, 0, 0);
    tween.get = std::move(get);
    tween.set = std::move(set);
    Watch(tween, owner);
    return handle;
}

}  // namespace

Tween Tween::SetEase(Ease ease) const {
    // The curve is looked up at each step, so a change during the run takes effect on the next
    // one.
    if (TweenState* tween = Lookup(engine_, id_)) tween->ease = ease;
    return *this;
}

Tween Tween::SetDelay(float seconds) const {
    TweenState* tween = Lookup(engine_, id_);
    // Elapsed time is the total time minus the delay, so a change after the start would make the
    // progress jump. Negative delays become zero.
    if (tween && !tween->started) tween->delay = std::max(0.0f, seconds);
    return *this;
}

Tween Tween::SetLoops(int loops, LoopType type) const {
    if (TweenState* tween = Lookup(engine_, id_)) {
        // Zero loops still plays once: 0 becomes 1, -5 becomes -1 and 3 stays 3.
        tween->loops = loops < 0 ? InfiniteLoops : std::max(1, loops);
        tween->loopType = type;
    }
    return *this;
}

Tween Tween::SetRelative(bool relative) const {
    // Goes through the engine because an earlier From() has already placed the target, which must
    // then be placed again.
    if (TweenState* tween = Lookup(engine_, id_)) engine_->SetRelative(*tween, relative);
    return *this;
}

Tween Tween::From() const {
    // Acts at once, even with a delay pending: the current value is read and the target moves to
    // its start before this returns.
    if (TweenState* tween = Lookup(engine_, id_)) engine_->MakeFrom(*tween);
    return *this;
}

Tween Tween::SetUnscaled(bool unscaled) const {
    // Picks the clock for the coming steps; time already gathered is kept.
    if (TweenState* tween = Lookup(engine_, id_)) tween->unscaled = unscaled;
    return *this;
}

Tween Tween::OnComplete(std::function<void()> callback) const {
    // There is one callback per tween, so a second call replaces the first.
    if (TweenState* tween = Lookup(engine_, id_)) tween->onComplete = std::move(callback);
    return *this;
}

Tween Tween::OnUpdate(std::function<void()> callback) const {
    // Runs after each applied step, the final one included, where it comes before onComplete.
    // Nothing is called during the delay.
    if (TweenState* tween = Lookup(engine_, id_)) tween->onUpdate = std::move(callback);
    return *this;
}

// Asking can itself end the tween, since Find goes through IsLive, which ends one whose owner is
// gone.
bool Tween::IsActive() const { return Lookup(engine_, id_) != nullptr; }

void Tween::Kill(bool complete) const {
    if (TweenState* tween = Lookup(engine_, id_)) engine_->Kill(*tween, complete);
}

namespace Tweens {

Tween Move(Transform& t, Vec3 to, float duration) {
    return MakeTransformTween(TweenKind::Position, t, Vec4(to, 0.0f), duration);
}
Tween MoveX(Transform& t, float to, float duration) {
    return MakeAxisMove(TweenKind::Position, t, 0, to, duration);
}
Tween MoveY(Transform& t, float to, float duration) {
    return MakeAxisMove(TweenKind::Position, t, 1, to, duration);
}
Tween MoveZ(Transform& t, float to, float duration) {
    return MakeAxisMove(TweenKind::Position, t, 2, to, duration);
}
Tween LocalMove(Transform& t, Vec3 to, float duration) {
    return MakeTransformTween(TweenKind::LocalPosition, t, Vec4(to, 0.0f), duration);
}
Tween LocalMoveX(Transform& t, float to, float duration) {
    return MakeAxisMove(TweenKind::LocalPosition, t, 0, to, duration);
}
Tween LocalMoveY(Transform& t, float to, float duration) {
    return MakeAxisMove(TweenKind::LocalPosition, t, 1, to, duration);
}
Tween LocalMoveZ(Transform& t, float to, float duration) {
    return MakeAxisMove(TweenKind::LocalPosition, t, 2, to, duration);
}

// `to` is the landing point; the arc is added to y on top of the move towards it.
Tween Jump(Transform& t, Vec3 to, float height, int jumps, float duration, bool local) {
    TweenState* tween = nullptr;
    Tween handle = MakeTransformTween(local ? TweenKind::LocalJump : TweenKind::Jump, t,
                                      Vec4(to, 0.0f), duration, &tween);
    tween->jumpHeight = height;
    // A count of zero or less would leave no arc at all, so at least one jump is made.
    tween->jumps = std::max(1, jumps);
    return handle;
}

Tween Rotate(Transform& t, Vec3 toEuler, float duration, RotateMode mode) {
    return MakeRotation(TweenKind::Rotation, t, toEuler, duration, mode);
}
Tween LocalRotate(Transform& t, Vec3 toEuler, float duration, RotateMode mode) {
    return MakeRotation(TweenKind::LocalRotation, t, toEuler, duration, mode);
}

// A shake has no end value, hence the zero vector. Begin turns these settings into the waypoints
// once the delay is over.
Tween ShakeRotation(Transform& t, float duration, Vec3 strength, int vibrato, float randomness,
                    bool fadeOut) {
    TweenState* tween = nullptr;
    Tween handle = MakeTransformTween(TweenKind::ShakeRotation, t, Vec4(0.0f), duration, &tween);
    tween->shakeStrength = strength;
    tween->shakeVibrato = vibrato;
    tween->shakeRandomness = randomness;
    tween->shakeFadeOut = fadeOut;
    return handle;
}

Tween Scale(Transform& t, Vec3 to, float duration) {
    return MakeTransformTween(TweenKind::Scale, t, Vec4(to, 0.0f), duration);
}
Tween Scale(Transform& t, float uniform, float duration) {
    return Scale(t, Vec3(uniform), duration);
}

// The type is written Engine::Color because inside this namespace plain Color names these
// functions.
Tween Color(const std::shared_ptr<Material>& material, Engine::Color to, float duration) {
    assert(material && "a colour tween needs a material");
    // Without asserts a null material gives an empty handle, on which the chained setters do
    // nothing.
    if (!material) return {};
    Tween handle;
    TweenState& tween =
        CurrentEngine().Create(TweenKind::MaterialColor, material.get(), duration, handle);
    // Held weakly: the tween does not keep the material alive, and IsLive ends it once the
    // material has expired.
    tween.material = material;
    tween.given = Vec4(to.r, to.g, to.b, to.a);
    return handle;
}

Tween Color(Graphic& graphic, Engine::Color to, float duration) {
    TweenState* tween = nullptr;
    Tween handle = MakeComponentTween(TweenKind::GraphicColor, graphic,
                                      Vec4(to.r, to.g, to.b, to.a), duration, &tween);
    tween->graphic = &graphic;
    return handle;
}

// The alpha travels in x and Write touches only color.a, so the graphic's red, green and blue stay
// as they are.
Tween Fade(Graphic& graphic, float alpha, float duration) {
    TweenState* tween = nullptr;
    Tween handle = MakeComponentTween(TweenKind::GraphicAlpha, graphic, Vec4(alpha, 0, 0, 0),
                                      duration, &tween);
    tween->graphic = &graphic;
    return handle;
}

Tween Fade(CanvasGroup& group, float alpha, float duration) {
    TweenState* tween = nullptr;
    Tween handle = MakeComponentTween(TweenKind::GroupAlpha, group, Vec4(alpha, 0, 0, 0),
                                      duration, &tween);
    tween->group = &group;
    return handle;
}

// An untyped target cannot be watched, so the owner is null and the tween lives with the active
// scene. Targets derived from Object take the header's template, which calls ValueOfObject.
Tween Value(float from, float to, float duration, std::function<void(float)> onValue,
            const void* target) {
    return MakeValue(from, to, duration, std::move(onValue), nullptr, target);
}

Tween To(std::function<float()> get, std::function<void(float)> set, float to, float duration,
         const void* target) {
    return MakeGetter(std::move(get), std::move(set), to, duration, nullptr, target);
}

// Owner and target are passed apart because they serve different ends: the owner is watched for
// deletion, the target is the address that Kill compares. Converting to a base class may change an
// address.
Tween ValueOfObject(float from, float to, float duration, std::function<void(float)> onValue,
                    const Object* owner, const void* target) {
    return MakeValue(from, to, duration, std::move(onValue), owner, target);
}

Tween ToOfObject(std::function<float()> get, std::function<void(float)> set, float to,
                 float duration, const Object* owner, const void* target) {
    return MakeGetter(std::move(get), std::move(set), to, duration, owner, target);
}

int Kill(const void* target, bool complete) {
    // Without an app there are no tweens to stop, and CurrentEngine would assert.
    if (!App::HasCurrent()) return 0;
    return CurrentEngine().KillTarget(target, complete);
}

int CountOf(const void* target) {
    if (!App::HasCurrent()) return 0;
    return CurrentEngine().CountOf(target);
}

int ActiveCount() {
    if (!App::HasCurrent()) return 0;
    return CurrentEngine().ActiveCount();
}

}  // namespace Tweens

}  // namespace Engine
