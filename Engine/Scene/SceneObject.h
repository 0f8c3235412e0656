#pragma once
// A scene object: a named node of the scene tree that owns a Transform and its components.
//
//   SceneObject* cell = SceneObject::Create("Cell 6,16");          // in the scene being built
//   Grid* grid = cell->AddComponent<Grid>();
//   cell->SetActive(false);                                        // switches the subtree off
//   SceneObject::Destroy(cell);                                    // gone at the end of the frame
//
// Lifecycle of the components (see Component.h): creation and enable run when the object is
// first active (after a scene build finishes, for objects made by the builder); start runs once
// before the first update; disable when the object or component is switched off; destroy when
// the object goes. A scene object belongs to a scene; a root object marked persistent moves to
// the app's persistent set and survives scene loads, children included.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "Engine/Scene/Component.h"
#include "Engine/Scene/FrameSteps.h"
#include "Engine/Scene/Object.h"
#include "Engine/Scene/Transform.h"

namespace Engine {

class Scene;

class SceneObject final : public Object {
public:
    // Makes an object in the scene being built, else in the active scene. With a parent it
    // joins the parent's scene.
    static SceneObject* Create(std::string name, Transform* parent = nullptr);
    // Deleted at the end of the frame, with its children and components.
    static void Destroy(SceneObject* object);
    // The first active object with this name among the loaded scenes (roots first, then depth
    // first), or nullptr.
    static SceneObject* Find(std::string_view name);

    ~SceneObject() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) {
        name_ = std::move(name);
        SetHandleName(name_);
    }
    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }
    Scene* GetScene() const { return scene_; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);
    bool IsDestroyed() const { return destroyPending_; }

    // Keeps this root object (and its children) through scene loads.
    void MarkPersistent();
    bool IsPersistent() const;

    int layer = 0;    // physics layer, 0..31
    std::string tag;  // free text

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        raw->steps_ = FrameStepsOf<T>();
        Attach(std::move(owned));
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) out.push_back(t);
        return out;
    }
    // Depth first, this object first; inactive objects are skipped unless asked for.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) {
        T* found = nullptr;
        VisitTree(includeInactive, [&](SceneObject& o) {
            if (!found) found = o.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) {
        std::vector<T*> out;
        VisitTree(includeInactive, [&](SceneObject& o) {
            for (T* t : o.GetComponents<T>()) out.push_back(t);
            return true;
        });
        return out;
    }
    template <class T>
    T* GetComponentInParent() {
        for (Transform* t = &transform_; t; t = t->Parent())
            if (T* c = t->GetSceneObject().GetComponent<T>()) return c;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

private:
    friend class Scene;
    friend class App;
    friend class Component;
    friend class Transform;
    template <class F>
    void VisitTree(bool includeInactive, F&& visit) {
        if (!includeInactive && !ActiveInHierarchy()) return;
        VisitTreeImpl(includeInactive, visit);
    }
    template <class F>
    bool VisitTreeImpl(bool includeInactive, F& visit) {
        if (!visit(*this)) return false;
        for (Transform* child : transform_.Children()) {
            SceneObject& o = child->GetSceneObject();
            if (!includeInactive && !o.activeSelf_) continue;
            if (!o.VisitTreeImpl(includeInactive, visit)) return false;
        }
        return true;
    }

    // This object and every one below it, inactive ones included, in depth-first order.
    std::vector<SceneObject*> Subtree() {
        std::vector<SceneObject*> out;
        auto collect = [&out](SceneObject& o) {
            out.push_back(&o);
            return true;
        };
        VisitTreeImpl(true, collect);
        return out;
    }

    SceneObject(std::string name, Scene* scene);
    void Attach(std::unique_ptr<Component> component);
    // Runs the enable or disable steps of the subtree after an activation change.
    void PropagateActive(bool nowActive);
    // After a re-parent: the subtree joined its new parent's scene; activation may have changed.
    void OnParentChanged(bool wasActiveInHierarchy);
    // Moves this object and its subtree into another scene (ownership included).
    void MoveToScene(Scene& target);

    std::string name_;
    Transform transform_{*this};
    Scene* scene_ = nullptr;
    uint32_t sceneIndex_ = 0;  // place in the scene's list of objects
    bool activeSelf_ = true;
    bool destroyPending_ = false;
    bool flushing_ = false;  // taken apart by the end of this frame's destroy step
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace Engine

namespace Engine {
template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}
}  // namespace Engine
