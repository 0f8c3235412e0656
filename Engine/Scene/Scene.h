#pragma once
// A scene: the set of scene objects that one scene build made, owned by the scene.
//
// Scenes come from the scene list of the App: a name and a builder that lays the scene out, as
// an editor would have saved it. Loading a scene (App::LoadScene) replaces the active scene at
// the start of the next frame; persistent objects live in the App's persistent scene and
// survive. The builder runs inside a BuildScope, so every component's creation step runs after
// the whole scene exists, in build order.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class SceneObject;
class Scene;

using SceneBuilder = std::function<void(Scene&)>;

class Scene {
public:
    Scene(std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    int BuildIndex() const { return buildIndex_; }  // position in the scene list, -1 if none
    const std::vector<SceneObject*>& Roots() const { return roots_; }
    // The first object with this name, depth first over the roots (inactive ones included).
    SceneObject* FindObject(std::string_view name) const;
    size_t ObjectCount() const { return objects_.size(); }

private:
    friend class SceneObject;
    friend class Transform;
    friend class App;
    void Adopt(std::unique_ptr<SceneObject> object);  // takes ownership, as a root
    void Take(std::unique_ptr<SceneObject> object);   // takes ownership, wherever it stands
    // Gives ownership away in O(1): the object's place stays empty until CloseHoles, which keeps
    // the order of the rest. Callers close the holes before anything else looks at the list.
    std::unique_ptr<SceneObject> Release(SceneObject* o);
    void CloseHoles();
    void RemoveRoot(SceneObject* o);
    // Removes every root that is being taken apart in this frame's destroy step, in one pass.
    void RemoveFlushingRoots();
    void AddRoot(SceneObject* o, int index = -1);

    std::string name_;
    int buildIndex_;
    std::vector<std::unique_ptr<SceneObject>> objects_;  // every object, any depth
    std::vector<SceneObject*> roots_;                    // root order = sibling order
    bool holes_ = false;                                 // objects_ holds released places
};

// While alive, new components wait with their creation and enable steps; when it ends they run
// in the order the components were added. Scene loads use one; tests may too:
//   { BuildScope build; auto* o = SceneObject::Create("a"); o->AddComponent<Foo>()->x = 3; }
class BuildScope {
public:
    BuildScope();
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
};

}  // namespace Engine
