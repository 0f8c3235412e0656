#include "Engine/Scene/Scene.h"

#include <algorithm>

#include "Engine/Scene/App.h"
#include "Engine/Scene/SceneObject.h"

namespace Engine {

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() {
    // Children before parents is not needed: objects only hold raw links to each other.
    roots_.clear();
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
    raw->scene_ = this;
    objects_.push_back(std::move(object));
    AddRoot(raw);
}

std::unique_ptr<SceneObject> Scene::Release(SceneObject* o) {
    auto it = std::find_if(objects_.begin(), objects_.end(), [o](auto& p) { return p.get() == o; });
    if (it == objects_.end()) return nullptr;
    std::unique_ptr<SceneObject> owned = std::move(*it);
    objects_.erase(it);
    return owned;
}

void Scene::RemoveRoot(SceneObject* o) {
    auto it = std::find(roots_.begin(), roots_.end(), o);
    if (it != roots_.end()) roots_.erase(it);
}

void Scene::AddRoot(SceneObject* o, int index) {
    if (index < 0 || index > static_cast<int>(roots_.size())) index = static_cast<int>(roots_.size());
    roots_.insert(roots_.begin() + index, o);
}

BuildScope::BuildScope() { ++App::Current().buildDepth_; }

BuildScope::~BuildScope() {
    App& app = App::Current();
    if (--app.buildDepth_ == 0) app.EndBuild();
}

}  // namespace Engine
