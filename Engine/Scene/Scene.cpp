/*
 * Holds a scene's objects in one flat owning list and keeps a separate list of raw pointers for
 * root order. Each object stores its own place in the owning list, so Release finds it without a
 * search and leaves a null there, and CloseHoles later packs the list and renumbers the places.
 * BuildScope counts nested builds on the App.
 */
#include "Engine/Scene/Scene.h"

#include <algorithm>

#include "Engine/Scene/App.h"
#include "Engine/Scene/SceneObject.h"

namespace Engine {

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() {
    // Children before parents is not needed: objects only hold raw links to each other.
    roots_.clear();
    // Destroys the objects; the raw root pointers were dropped just before, so none is left
    // dangling.
    objects_.clear();
}

SceneObject* Scene::FindObject(std::string_view name) const {
    for (SceneObject* root : roots_) {
        SceneObject* found = nullptr;
        root->VisitTree(true, [&](SceneObject& o) {
            if (o.Name() == name) found = &o;
            return found == nullptr;
        });
        if (found) return found;
    }
    return nullptr;
}

void Scene::Adopt(std::unique_ptr<SceneObject> object) {
    SceneObject* raw = object.get();
    Take(std::move(object));
    AddRoot(raw);
}

void Scene::Take(std::unique_ptr<SceneObject> object) {
    object->scene_ = this;
    object->sceneIndex_ = static_cast<uint32_t>(objects_.size());
    objects_.push_back(std::move(object));
}

std::unique_ptr<SceneObject> Scene::Release(SceneObject* o) {
    const uint32_t index = o->sceneIndex_;
    // An object that does not sit at its stored place in this list yields nullptr, and nothing
    // changes.
    if (index >= objects_.size() || objects_[index].get() != o) return nullptr;
    holes_ = true;
    return std::move(objects_[index]);
}

void Scene::CloseHoles() {
    if (!holes_) return;
    holes_ = false;
    size_t kept = 0;
    // [A, null, C] becomes [A, C]: C's stored place goes from 2 to 1 before it moves down.
    for (auto& object : objects_) {
        if (!object) continue;
        object->sceneIndex_ = static_cast<uint32_t>(kept);
        objects_[kept++] = std::move(object);
    }
    objects_.resize(kept);
}

void Scene::RemoveRoot(SceneObject* o) {
    auto it = std::find(roots_.begin(), roots_.end(), o);
    if (it != roots_.end()) roots_.erase(it);
}

void Scene::RemoveFlushingRoots() {
    std::erase_if(roots_, [](const SceneObject* o) { return o->flushing_; });
}

void Scene::AddRoot(SceneObject* o, int index) {
    if (index < 0 || index > static_cast<int>(roots_.size())) index = static_cast<int>(roots_.size());
    roots_.insert(roots_.begin() + index, o);
}

BuildScope::BuildScope() { ++App::Current().buildDepth_; }

BuildScope::~BuildScope() {
    App& app = App::Current();
    // Only the outermost scope ends the build; an inner one just lowers the count.
    if (--app.buildDepth_ == 0) app.EndBuild();
}

}  // namespace Engine
