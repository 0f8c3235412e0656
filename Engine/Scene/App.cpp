#include "Engine/Scene/App.h"

#include <algorithm>
#include <cassert>

#include "Engine/Input/InputSystem.h"
#include "Engine/Log/Log.h"
#include "Engine/Routine/RoutineScheduler.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Guard.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/UI/UISystem.h"

namespace Engine {

namespace {
App* current = nullptr;

// A component takes part in the frame while enabled on an active object that is not going.
bool Steps(const Component* c) {
    return c && c->IsActiveAndEnabled() && !c->GetSceneObject().IsDestroyed();
}
}  // namespace

App::App(AppOptions options)
    : options_(options),
      routines_(std::make_unique<RoutineScheduler>()),
      active_(std::make_unique<Scene>("", -1)),
      persistent_(std::make_unique<Scene>("Persistent", -1)),
      screenWidth_(options.screenWidth),
      screenHeight_(options.screenHeight) {
    assert(!current && "one App at a time");
    current = this;
    // Input first, then the interface: the interface sees this frame's press before anyone.
    GetSystem<InputSystem>();
    GetSystem<UISystem>();
}

App::~App() {
    // The quit step first, while everything is still in place; then every component is torn
    // down in an orderly way, then the systems, so no system outlives the objects it points at.
    for (size_t i = 0, n = components_.size(); i < n; ++i) {
        Component* c = components_[i];
        if (Steps(c)) Detail::Guard(*c, "quit", [c] { c->OnQuit(); });
    }
    UnloadScene(*active_);
    UnloadScene(*persistent_);
    active_.reset();
    persistent_.reset();
    routines_.reset();
    systemOrder_.clear();
    systems_.clear();
    current = nullptr;
}

App& App::Current() {
    assert(current && "no App");
    return *current;
}

bool App::HasCurrent() { return current != nullptr; }

int App::AddScene(std::string name, SceneBuilder builder) {
    sceneList_.push_back({std::move(name), std::move(builder)});
    return static_cast<int>(sceneList_.size()) - 1;
}

int App::SceneIndex(std::string_view name) const {
    for (size_t i = 0; i < sceneList_.size(); ++i)
        if (sceneList_[i].name == name) return static_cast<int>(i);
    return -1;
}

const std::string& App::SceneName(int index) const {
    static const std::string none;
    return index >= 0 && index < SceneCount() ? sceneList_[index].name : none;
}

void App::LoadScene(std::string_view name) {
    const int index = SceneIndex(name);
    if (index < 0) {
        Log::Error("no scene named '{}' in the scene list", name);
        return;
    }
    pendingLoad_ = index;
}

void App::LoadScene(int index) {
    if (index < 0 || index >= SceneCount()) {
        Log::Error("no scene at position {} of the scene list ({} scenes)", index, SceneCount());
        return;
    }
    pendingLoad_ = index;
}

void App::Frame(double realSeconds) {
    clock_.Advance(realSeconds);                                   // 1
    if (pendingLoad_ >= 0) DoSceneLoad();                          // 2
    for (size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->OnInput();  // 3

    for (size_t i = 0, n = components_.size(); i < n; ++i) {       // 4
        Component* c = components_[i];
        if (Steps(c) && !c->started_) {
            c->started_ = true;
            Detail::Guard(*c, "start", [c] { c->OnStart(); });
        }
    }
    for (size_t i = 0, n = components_.size(); i < n; ++i) {       // 5
        Component* c = components_[i];
        if (Steps(c) && c->started_) Detail::Guard(*c, "update", [c] { c->OnUpdate(); });
    }
    for (size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->OnTweens();  // 6
    routines_->ResumeDue(clock_);                                  // 7
    for (size_t i = 0, n = components_.size(); i < n; ++i) {       // 8
        Component* c = components_[i];
        if (Steps(c) && c->started_) Detail::Guard(*c, "late update", [c] { c->OnLateUpdate(); });
    }
    for (size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->OnAfterLateUpdate();
    FlushDestroyed();                                              // 9
    for (size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->OnEndFrame();
}

void App::StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) Frame(options_.fixedStep);
}

void App::RunFor(double realSeconds) {
    const double end = clock_.RealNow() + realSeconds - 1e-9;
    while (clock_.RealNow() < end) Frame(options_.fixedStep);
}

void App::SetFocus(bool focused) {
    focused_ = focused;
    for (FrameSystem* s : systemOrder_) s->OnFocus(focused);
    for (size_t i = 0, n = components_.size(); i < n; ++i) {
        Component* c = components_[i];
        if (Steps(c)) Detail::Guard(*c, "focus", [c, focused] { c->OnFocus(focused); });
    }
}

void App::SetScreenSize(int width, int height) {
    screenWidth_ = std::max(1, width);
    screenHeight_ = std::max(1, height);
}

void App::DoSceneLoad() {
    const int index = pendingLoad_;
    pendingLoad_ = -1;
    for (FrameSystem* s : systemOrder_) s->OnSceneUnloading(*active_);
    UnloadScene(*active_);
    active_ = std::make_unique<Scene>(sceneList_[index].name, index);
    sceneStartTime_ = clock_.Now();
    BuildScope build;
    sceneList_[index].builder(*active_);
}

// Every component of the scene gets its disable and destroy steps, then the objects go.
void App::UnloadScene(Scene& scene) {
    std::vector<SceneObject*> roots = scene.Roots();
    for (SceneObject* root : roots) TearDown(*root);
    for (auto& o : scene.objects_)
        for (auto& c : o->components_) UnregisterComponent(c.get());
    CompactComponents();
    scene.roots_.clear();
    scene.objects_.clear();
}

// Runs the disable and destroy steps of a subtree's components; nothing is deleted here.
void App::TearDown(SceneObject& root) {
    std::vector<SceneObject*> subtree;
    auto collect = [&](SceneObject& o) {
        subtree.push_back(&o);
        return true;
    };
    root.VisitTreeImpl(true, collect);
    for (SceneObject* o : subtree) {
        o->destroyPending_ = true;
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            c->destroyPending_ = true;
            if (c->enableCalled_) {
                c->enableCalled_ = false;
                Detail::Guard(*c, "disable", [c] { c->OnDisable(); });
            }
            if (c->created_) Detail::Guard(*c, "destroy", [c] { c->OnDestroy(); });
            routines_->ForgetHost(*c);
        }
    }
}

void App::FlushDestroyed() {
    // Destroy steps may destroy more; keep going until nothing is left.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        std::vector<Ref<Component>> comps = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (auto& ref : comps) {
            Component* c = ref.Get();
            if (!c) continue;
            if (c->enableCalled_) {
                c->enableCalled_ = false;
                Detail::Guard(*c, "disable", [c] { c->OnDisable(); });
            }
            if (c->created_) Detail::Guard(*c, "destroy", [c] { c->OnDestroy(); });
            routines_->ForgetHost(*c);
            UnregisterComponent(c);
            auto& list = c->owner_->components_;
            list.erase(std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; }));
        }

        std::vector<Ref<SceneObject>> objects = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& ref : objects) {
            SceneObject* o = ref.Get();
            if (!o) continue;
            TearDown(*o);
        }
        for (auto& ref : objects) {
            SceneObject* o = ref.Get();
            if (!o) continue;
            Scene* scene = o->scene_;
            if (Transform* parent = o->transform_.Parent()) {
                auto& siblings = parent->children_;
                siblings.erase(std::find(siblings.begin(), siblings.end(), &o->transform_));
                o->transform_.parent_ = nullptr;
            } else {
                scene->RemoveRoot(o);
            }
            std::vector<SceneObject*> subtree;
            auto collect = [&](SceneObject& s) {
                subtree.push_back(&s);
                return true;
            };
            o->VisitTreeImpl(true, collect);
            std::vector<std::unique_ptr<SceneObject>> owned;
            for (SceneObject* s : subtree) {
                for (auto& c : s->components_) UnregisterComponent(c.get());
                owned.push_back(scene->Release(s));
            }
            owned.clear();  // deleted here: every handle to them reads as empty from now on
        }
        CompactComponents();
    }
}

void App::RegisterComponent(Component* c) { components_.push_back(c); }

void App::UnregisterComponent(Component* c) {
    // Deletions come in batches; the slot is cleared now and the list compacted afterwards.
    for (auto it = components_.rbegin(); it != components_.rend(); ++it) {
        if (*it == c) {
            *it = nullptr;
            return;
        }
    }
}

void App::CompactComponents() {
    components_.erase(std::remove(components_.begin(), components_.end(), nullptr), components_.end());
}

void App::QueueLifecycle(Component* c) {
    c->queued_ = true;
    pendingLifecycle_.push_back(c);
}

void App::RunCreateAndEnable(Component* c) {
    if (!c->created_) {
        c->created_ = true;
        Detail::Guard(*c, "create", [c] { c->OnCreate(); });
    }
    if (c->enabled_ && !c->enableCalled_ && !c->destroyPending_ && c->owner_->ActiveInHierarchy()) {
        c->enableCalled_ = true;
        Detail::Guard(*c, "enable", [c] { c->OnEnable(); });
    }
}

void App::EndBuild() {
    std::vector<Ref<Component>> queue = std::move(pendingLifecycle_);
    pendingLifecycle_.clear();
    for (auto& ref : queue)
        if (Component* c = ref.Get()) c->queued_ = false;
    for (auto& ref : queue) {
        Component* c = ref.Get();
        if (!c || c->destroyPending_ || c->owner_->destroyPending_) continue;
        if (c->owner_->ActiveInHierarchy()) RunCreateAndEnable(c);
    }
}

}  // namespace Engine
