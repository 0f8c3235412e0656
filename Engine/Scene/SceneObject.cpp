/*
 * Creates, finds, switches and moves scene objects, keeping the tree, the owning scene and the
 * components' lifecycle in step. Activation is worked out from the parent chain rather than
 * stored, so SetActive and re-parenting compare the state before and after and call
 * PropagateActive only on a real change. Destroy merely marks and queues.
 */
#include "Engine/Scene/SceneObject.h"

#include <algorithm>

#include "Engine/Log/Log.h"
#include "Engine/Routine/RoutineScheduler.h"
#include "Engine/Scene/App.h"
#include "Engine/Scene/Guard.h"
#include "Engine/Scene/Scene.h"

namespace Engine {

SceneObject::SceneObject(std::string name, Scene* scene) : name_(std::move(name)), scene_(scene) { SetHandleName(name_); }

SceneObject::~SceneObject() = default;

SceneObject* SceneObject::Create(std::string name, Transform* parent) {
    App& app = App::Current();
    Scene* scene = parent ? parent->GetSceneObject().GetScene() : &app.ActiveScene();
    auto owned = std::unique_ptr<SceneObject>(new SceneObject(std::move(name), scene));
    SceneObject* raw = owned.get();
    // The object enters its scene as a root first, because SetParent expects to take it out of the
    // root list. Passing false leaves its local fields as they are.
    scene->Adopt(std::move(owned));
    if (parent) raw->GetTransform().SetParent(parent, false);
    return raw;
}

void SceneObject::Destroy(SceneObject* object) {
    // The mark covers the subtree, so destroying a child after its parent does nothing more, and a
    // second call for the same object is harmless.
    if (!object || object->destroyPending_) return;
    App::Current().destroyQueue_.push_back(object);
    // The whole subtree goes with it; mark it so lookups skip it for the rest of the frame.
    auto mark = [](SceneObject& o) {
        o.destroyPending_ = true;
        return true;
    };
    object->VisitTreeImpl(true, mark);
}

SceneObject* SceneObject::Find(std::string_view name) {
    App& app = App::Current();
    for (Scene* scene : {&app.ActiveScene(), &app.PersistentScene()}) {
        for (SceneObject* root : scene->Roots()) {
            SceneObject* found = nullptr;
            // Returning false ends the walk at the first match. The active scene is searched in
            // full before the persistent one.
            root->VisitTree(false, [&](SceneObject& o) {
                if (!o.destroyPending_ && o.name_ == name) found = &o;
                return found == nullptr;
            });
            if (found) return found;
        }
    }
    return nullptr;
}

bool SceneObject::ActiveInHierarchy() const {
    for (const Transform* t = &transform_; t; t = t->Parent())
        if (!t->GetSceneObject().activeSelf_) return false;
    return true;
}

void SceneObject::SetActive(bool active) {
    if (active == activeSelf_) return;
    // Under an inactive parent both readings are false, so only the object's own flag changes and
    // no component step runs.
    const bool was = ActiveInHierarchy();
    activeSelf_ = active;
    const bool now = ActiveInHierarchy();
    if (was != now) PropagateActive(now);
}

void SceneObject::PropagateActive(bool nowActive) {
    App& app = App::Current();
    // Snapshots: callbacks may add components or re-parent children.
    std::vector<Component*> comps;
    comps.reserve(components_.size());
    for (auto& c : components_) comps.push_back(c.get());
    for (Component* c : comps) {
        if (c->destroyPending_ || c->queued_) continue;
        if (nowActive) {
            app.RunCreateAndEnable(c);
        } else {
            // Disable runs only for a component whose enable was called. The flag is cleared
            // before the callback, so a nested switch-off inside OnDisable cannot run it twice.
            if (c->enableCalled_) {
                c->enableCalled_ = false;
                ++Component::activeSetVersion_;
                Detail::Guard(*c, "disable", [c] { c->OnDisable(); });
            }
            app.Routines().StopAllOf(*c);
        }
        // A callback may have flipped this object again; the newer change did its own work.
        if (ActiveInHierarchy() != nowActive) return;
    }
    std::vector<Transform*> children = transform_.Children();
    for (Transform* child : children) {
        SceneObject& o = child->GetSceneObject();
        // A child switched off by itself was inactive before and remains so. One that a callback
        // moved to another parent no longer follows this object.
        if (o.activeSelf_ && o.transform_.Parent() == &transform_) o.PropagateActive(nowActive);
    }
}

void SceneObject::OnParentChanged(bool wasActiveInHierarchy) {
    const bool now = ActiveInHierarchy();
    if (now != wasActiveInHierarchy) PropagateActive(now);
}

void SceneObject::MoveToScene(Scene& target) {
    if (scene_ == &target) return;
    Scene* from = scene_;
    // The subtree is listed before ownership starts to move. When SetParent calls this, the new
    // parent is already set, so wasRoot is false and neither root list is touched.
    const std::vector<SceneObject*> subtree = Subtree();
    const bool wasRoot = transform_.Parent() == nullptr;
    if (from && wasRoot) from->RemoveRoot(this);
    for (SceneObject* o : subtree) {
        std::unique_ptr<SceneObject> owned = from ? from->Release(o) : nullptr;
        o->scene_ = &target;
        if (owned) target.Take(std::move(owned));
    }
    // Released places are closed once after the loop, so moving a large subtree costs one pass
    // over the old list instead of one per object.
    if (from) from->CloseHoles();
    if (wasRoot) target.AddRoot(this);
}

void SceneObject::MarkPersistent() {
    if (transform_.Parent()) {
        Log::Warning("'{}' is not a root object; only root objects persist across scene loads", name_);
        return;
    }
    MoveToScene(App::Current().PersistentScene());
}

bool SceneObject::IsPersistent() const { return scene_ == &App::Current().PersistentScene(); }

void SceneObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    // Owner, handle name and registration are in place before any lifecycle step, since creation
    // code may use them. During a build the steps are queued; on an inactive object they wait
    // until PropagateActive reaches the component.
    c->owner_ = this;
    c->SetHandleName(name_);
    components_.push_back(std::move(component));
    App& app = App::Current();
    app.RegisterComponent(c);
    if (app.buildDepth_ > 0) {
        app.QueueLifecycle(c);
    } else if (ActiveInHierarchy() && !destroyPending_) {
        app.RunCreateAndEnable(c);
    }
}

}  // namespace Engine
