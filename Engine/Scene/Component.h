#pragma once
// A component: behaviour attached to a scene object.
//
//   class Spinner : public Component {
//   protected:
//       void OnStart() override { StartRoutine(Spin()); }
//       void OnUpdate() override { GetTransform().localRotation *= ...; }
//       Routine Spin() { co_await WaitSeconds{1}; ... }
//   };
//   obj->AddComponent<Spinner>();
//
// The whole lifecycle, in order:
//   OnCreate   once, when the object is first active in the hierarchy (a scene build runs it
//              for every built component after the builder has set all fields, in build order)
//   OnEnable   each time the component becomes active and enabled (right after OnCreate too)
//   OnStart    once, before the component's first update
//   OnUpdate / OnLateUpdate   every frame while active and enabled
//   OnDisable  each time it stops being active and enabled (also before destroy)
//   OnDestroy  when the component or its object is deleted at the end of the frame
// OnFocus(bool) reaches every active component when the window gains or loses focus.
// OnQuit reaches every active component once when the app shuts down, before any teardown.
// The frame visits a component in its start, update and late-update phases only if its class
// overrides that step (FrameSteps.h): a component without them costs nothing per frame.
#include <cstdint>
#include <string>

#include "Engine/Routine/Routine.h"
#include "Engine/Scene/ComponentList.h"
#include "Engine/Scene/Object.h"

namespace Engine {

class SceneObject;
class Transform;

// The per-frame steps of a component class (found by FrameStepsOf, FrameSteps.h).
namespace FrameSteps {
constexpr uint8_t None = 0;
constexpr uint8_t Start = 1;
constexpr uint8_t Update = 2;
constexpr uint8_t LateUpdate = 4;
constexpr uint8_t All = Start | Update | LateUpdate;
}  // namespace FrameSteps

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    SceneObject& GetSceneObject() const { return *owner_; }
    Transform& GetTransform() const;
    const std::string& Name() const;  // the scene object's name

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    // Moves on whenever any component starts or stops being active and enabled, or goes: a list
    // of the active components of some kind stays right until then.
    static uint64_t ActiveSetVersion() { return activeSetVersion_; }

    template <class T>
    T* GetComponent() const;  // defined in SceneObject.h

    // Starts a routine hosted by this component; it runs at once up to its first wait. Refused
    // (empty handle, a logged warning) when the scene object is not active.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Removes this component (not its object) at the end of the frame.
    static void Destroy(Component* component);

protected:
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnFocus(bool focused) {}
    virtual void OnQuit() {}

private:
    friend class SceneObject;
    friend class Scene;
    friend class App;
    friend class ComponentList;
    SceneObject* owner_ = nullptr;
    uint32_t listIndex_[ComponentList::Count] = {ComponentList::NotListed, ComponentList::NotListed,
                                                 ComponentList::NotListed, ComponentList::NotListed};
    uint8_t steps_ = FrameSteps::All;  // the steps of its class, set when it is added
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable ran without a matching OnDisable
    bool destroyPending_ = false;
    bool queued_ = false;  // waiting for the end of a scene build
    static inline uint64_t activeSetVersion_ = 1;
};

}  // namespace Engine
