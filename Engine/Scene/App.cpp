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
    RunQuitStep();
    UnloadScene(*active_);
    UnloadScene(*persistent_);
    active_.reset();
    persistent_.reset();
    routines_.reset();
    systemOrder_.clear();
    systems_.clear();
    current = nullptr;
}

void App::RunQuitStep() {
    if (quitStepDone_) return;
    quitStepDone_ = true;
    for (size_t i = 0, n = components_.Size(); i < n; ++i) {
        Component* c = components_[i];
        if (Steps(c)) Detail::Guard(*c, "quit", [c] { c->OnQuit(); });
    }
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

    for (size_t i = 0, n = starting_.Size(); i < n; ++i) {         // 4
        Component* c = starting_[i];
        if (Steps(c) && !c->started_) {
            c->started_ = true;
            starting_.Remove(c);
            Detail::Guard(*c, "start", [c] { c->OnStart(); });
        }
    }
    starting_.Compact();
    for (size_t i = 0, n = updating_.Size(); i < n; ++i) {         // 5
        Component* c = updating_[i];
        if (Steps(c) && c->started_) Detail::Guard(*c, "update", [c] { c->OnUpdate(); });
    }
    for (size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->OnTweens();  // 6
    routines_->ResumeDue(clock_);                                  // 7
    for (size_t i = 0, n = lateUpdating_.Size(); i < n; ++i) {     // 8
        Component* c = lateUpdating_[i];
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
    for (size_t i = 0, n = components_.Size(); i < n; ++i) {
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
    for (SceneObject* o : root.Subtree()) {
        o->destroyPending_ = true;
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            c->destroyPending_ = true;
            ++Component::activeSetVersion_;
            Retire(*c);
        }
    }
}

// A going component's last steps: disabled if it was enabled, destroyed if it was created, and
// its routines stopped.
void App::Retire(Component& c) {
    if (c.enableCalled_) {
        c.enableCalled_ = false;
        ++Component::activeSetVersion_;
        Detail::Guard(c, "disable", [&c] { c.OnDisable(); });
    }
    if (c.created_) Detail::Guard(c, "destroy", [&c] { c.OnDestroy(); });
    routines_->ForgetHost(c);
}

void App::FlushDestroyed() {
    // Destroy steps may destroy more; keep going until nothing is left.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        std::vector<Ref<Component>> comps = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (auto& ref : comps) {
            Component* c = ref.Get();
            if (!c) continue;
            Retire(*c);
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
        DeleteObjects(objects);
        CompactComponents();
    }
}

// The subtree of `o` in depth-first order, marked as going; parts already taken by an earlier
// root of the same batch (one destroyed before its own parent) are left to that root.
void App::CollectGoing(SceneObject& o, std::vector<SceneObject*>& out) {
    if (o.flushing_) return;
    o.flushing_ = true;
    out.push_back(&o);
    for (Transform* child : o.transform_.children_) CollectGoing(child->owner_, out);
}

namespace {
template <class T>
void SortUnique(std::vector<T*>& items) {
    std::sort(items.begin(), items.end());
    items.erase(std::unique(items.begin(), items.end()), items.end());
}
}  // namespace

// Takes the destroyed subtrees out of their parents, scenes and the component lists, then
// deletes them, in queue order and each subtree parent first. Every list is fixed up in one pass
// however many objects go, and nothing is deleted while a list still points at it.
void App::DeleteObjects(const std::vector<Ref<SceneObject>>& objects) {
    std::vector<SceneObject*> going;
    std::vector<SceneObject*> roots;  // of the batch: each destroyed by itself
    for (auto& ref : objects) {
        SceneObject* o = ref.Get();
        if (!o || o->flushing_) continue;  // already inside a subtree of this batch
        const size_t first = going.size();
        CollectGoing(*o, going);
        roots.push_back(o);
        for (size_t i = first; i < going.size(); ++i)
            for (auto& c : going[i]->components_) UnregisterComponent(c.get());
    }

    std::vector<Transform*> parents;
    std::vector<Scene*> scenes;
    for (SceneObject* root : roots) {
        if (Transform* parent = root->transform_.parent_) parents.push_back(parent);
        else scenes.push_back(root->scene_);
    }
    SortUnique(parents);
    for (Transform* parent : parents)
        std::erase_if(parent->children_, [](const Transform* child) { return child->owner_.flushing_; });
    SortUnique(scenes);
    for (Scene* scene : scenes) scene->RemoveFlushingRoots();
    for (SceneObject* root : roots) root->transform_.parent_ = nullptr;

    std::vector<std::unique_ptr<SceneObject>> owned;
    owned.reserve(going.size());
    scenes.clear();
    for (SceneObject* o : going) {
        scenes.push_back(o->scene_);
        owned.push_back(o->scene_->Release(o));
    }
    SortUnique(scenes);
    for (Scene* scene : scenes) scene->CloseHoles();
    owned.clear();  // deleted here: every handle to them reads as empty from now on
}

void App::RegisterComponent(Component* c) {
    components_.Add(c);
    if (c->steps_ != FrameSteps::None) starting_.Add(c);
    if (c->steps_ & FrameSteps::Update) updating_.Add(c);
    if (c->steps_ & FrameSteps::LateUpdate) lateUpdating_.Add(c);
}

// Deletions come in batches; the slots are cleared now and the lists compacted afterwards.
void App::UnregisterComponent(Component* c) {
    components_.Remove(c);
    starting_.Remove(c);
    updating_.Remove(c);
    lateUpdating_.Remove(c);
}

void App::CompactComponents() {
    components_.Compact();
    starting_.Compact();
    updating_.Compact();
    lateUpdating_.Compact();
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
        ++Component::activeSetVersion_;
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
