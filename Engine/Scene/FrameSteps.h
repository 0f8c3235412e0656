#pragma once
// Which per-frame steps (OnStart, OnUpdate, OnLateUpdate) a component class overrides. The App
// visits a component only in the phases of the steps its class has, so the many components
// that only react (cells, renderers, colliders, labels) cost nothing per frame:
//
//   class Spinner : public Component { void OnUpdate() override; };
//   FrameStepsOf<Spinner>() == FrameSteps::Update
//
// Found at compile time when the component is added (SceneObject::AddComponent). The steps of
// Component itself are empty, so leaving one out changes nothing. What cannot be looked into
// counts as there: a step overridden as private or overloaded, and every step of a final class.
#include <cstdint>
#include <type_traits>

#include "Engine/Scene/Component.h"

namespace Engine {

namespace Detail {

using StepPointer = void (Component::*)();

// Derives from T only to name T's protected steps; never made.
template <class T>
struct StepProbe : T {
    // `&StepProbe::OnUpdate` has the type of the class that declares the step it finds: still
    // Component when T does not override it.
    static constexpr uint8_t Steps() {
        uint8_t steps = FrameSteps::None;
        if constexpr (!requires { &StepProbe::OnStart; }) steps |= FrameSteps::Start;
        else if constexpr (!std::is_same_v<decltype(&StepProbe::OnStart), StepPointer>) steps |= FrameSteps::Start;
        if constexpr (!requires { &StepProbe::OnUpdate; }) steps |= FrameSteps::Update;
        else if constexpr (!std::is_same_v<decltype(&StepProbe::OnUpdate), StepPointer>) steps |= FrameSteps::Update;
        if constexpr (!requires { &StepProbe::OnLateUpdate; }) steps |= FrameSteps::LateUpdate;
        else if constexpr (!std::is_same_v<decltype(&StepProbe::OnLateUpdate), StepPointer>)
            steps |= FrameSteps::LateUpdate;
        return steps;
    }
};

}  // namespace Detail

template <class T>
constexpr uint8_t FrameStepsOf() {
    static_assert(std::is_base_of_v<Component, T>);
    if constexpr (std::is_final_v<T>) return FrameSteps::All;
    else return Detail::StepProbe<T>::Steps();
}

}  // namespace Engine
