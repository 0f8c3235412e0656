#pragma once
// The plain state of one tween, kept by the TweenEngine in a reusable slot. Factories in
// Tween.cpp fill it in; TweenEngine.cpp reads, steps and writes its target.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Engine/Math/Math.h"
#include "Engine/Scene/Object.h"
#include "Engine/Tween/Tween.h"

namespace Engine {

class Scene;

// What a tween drives. Single-axis moves are Position / LocalPosition with an axis.
enum class TweenKind : uint8_t {
    Position,
    LocalPosition,
    Jump,
    LocalJump,
    Rotation,
    LocalRotation,
    ShakeRotation,
    Scale,
    MaterialColor,
    GraphicColor,
    GraphicAlpha,
    GroupAlpha,
    Value,   // from a fixed start, reported through onValue
    Getter,  // read through get at the start, written through set
};

struct TweenState {
    // Slot bookkeeping: a handle's id holds the generation, so a reused slot never answers an
    // old handle.
    uint32_t generation = 0;
    bool ended = false;

    TweenKind kind = TweenKind::Value;
    const void* target = nullptr;  // what Kill(target) and CountOf(target) match

    // What the tween writes, by kind. Before any access the engine checks that the owner (the
    // transform's scene object, or the component) and the material are still there.
    Transform* transform = nullptr;
    Graphic* graphic = nullptr;
    CanvasGroup* group = nullptr;
    std::weak_ptr<Material> material;
    Ref<const Object> owner;
    bool hasOwner = false;
    const Scene* scene = nullptr;  // callback tweens without an owner end when it unloads
    int axis = -1;                 // 0, 1, 2 for single-axis moves; -1 for all three

    // Values, as four floats whatever the kind (xyz of a vector, rgba, x of a float).
    Vec4 given{0.0f};         // what the factory was asked for
    Vec4 origin{0.0f};        // a value tween's fixed `from`
    Vec4 fromCurrent{0.0f};   // the target's value when From() was called
    Vec4 start{0.0f};
    Vec4 end{0.0f};
    bool resolved = false;    // start and end are known (at the start, or at From())

    RotateMode rotateMode = RotateMode::Shortest;
    float jumpHeight = 0.0f;
    int jumps = 1;
    Vec3 shakeStrength{0.0f};
    int shakeVibrato = 10;
    float shakeRandomness = 90.0f;
    bool shakeFadeOut = true;
    Quat shakeStart{1.0f, 0.0f, 0.0f, 0.0f};
    std::vector<Vec3> shakePoints;  // kept between uses of the slot, so it rarely allocates

    // Settings of the handle.
    float duration = 0.0f;
    float delay = 0.0f;
    Ease ease = Ease::OutQuad;
    int loops = 1;  // -1: forever
    LoopType loopType = LoopType::Restart;
    bool relative = false;
    bool from = false;
    bool unscaled = false;

    // Progress.
    double time = 0.0;  // seconds since the first advance, delay included
    bool started = false;
    bool completing = false;

    std::function<void()> onComplete;
    std::function<void()> onUpdate;
    std::function<void(float)> onValue;
    std::function<float()> get;
    std::function<void(float)> set;
};

}  // namespace Engine
