/*
 * Carries out a component's enable switch, routine calls and removal. enableCalled_ pairs each
 * OnEnable with one OnDisable, routines go to the current App's scheduler, and removal only marks
 * and queues until App::FlushDestroyed deletes.
 */
#include "Engine/Scene/Component.h"

#include "Engine/Log/Log.h"
#include "Engine/Routine/RoutineScheduler.h"
#include "Engine/Scene/App.h"
#include "Engine/Scene/Guard.h"
#include "Engine/Scene/SceneObject.h"

namespace Engine {

Component::~Component() { ++activeSetVersion_; }

Transform& Component::GetTransform() const { return owner_->GetTransform(); }

const std::string& Component::Name() const { return owner_->Name(); }

void Component::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    // With a destroy pending only the flag changes; App::Retire still runs OnDisable, going by
    // enableCalled_.
    if (!created_ || destroyPending_) return;  // the creation step will look at the flag
    if (enabled && owner_->ActiveInHierarchy() && !enableCalled_) {
        // Set before the callback, so SetEnabled(false) called inside OnEnable still runs
        // OnDisable.
        enableCalled_ = true;
        ++activeSetVersion_;
        Detail::Guard(*this, "enable", [this] { OnEnable(); });
    } else if (!enabled && enableCalled_) {
        enableCalled_ = false;
        ++activeSetVersion_;
        Detail::Guard(*this, "disable", [this] { OnDisable(); });
    }
}

bool Component::IsActiveAndEnabled() const { return enableCalled_ && !destroyPending_; }

RoutineHandle Component::StartRoutine(Routine routine) {
    // Tests the object, not enabled_: a disabled component on an active object can still start
    // routines.
    if (!owner_->ActiveInHierarchy() || destroyPending_) {
        Log::Warning("routine not started: '{}' is not active", owner_->Name());
        return {};
    }
    App& app = App::Current();
    return app.Routines().Start(*this, std::move(routine), app.GetClock());
}

void Component::StopRoutine(RoutineHandle handle) { App::Current().Routines().Stop(handle); }

void Component::StopAllRoutines() { App::Current().Routines().StopAllOf(*this); }

void Component::Destroy(Component* component) {
    if (!component || component->destroyPending_) return;
    component->destroyPending_ = true;
    // IsActiveAndEnabled turns false here, before OnDisable runs, so cached lists must refresh
    // now.
    ++activeSetVersion_;
    App::Current().componentDestroyQueue_.push_back(component);
}

}  // namespace Engine
