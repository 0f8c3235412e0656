#pragma once
// The App owns the frame: the clocks, the scene list and the loaded scenes, every component's
// lifecycle, the routines, and the engine systems (tweens, input, interface, physics, audio...).
//
//   App app;                                   // becomes App::Current()
//   app.AddScene("Level", [](Scene&) { ... }); // scene list position 0
//   app.LoadScene("Level");                    // takes effect at the start of the next frame
//   app.RunFor(0.35);                          // fixed 1/60 s steps on the simulated clock
//
// One frame (Frame(dt)), in this order:
//   1. clocks advance            2. a requested scene load happens
//   3. input: systems' OnInput   (the interface takes a press before the board sees it)
//   4. OnStart of components that have not started   5. OnUpdate
//   6. systems' OnTweens         7. routines resume    8. OnLateUpdate
//   9. systems' OnAfterLateUpdate, then destroyed objects go, then systems' OnEndFrame
// The platform draws after Frame returns. Lists walked by a phase are walked only up to their
// length at the start of the phase: what is added meanwhile takes part from the next phase on.
// Phases 4, 5 and 8 walk only the components whose class has that step (FrameSteps.h), in the
// order the components were added.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "Engine/Scene/ComponentList.h"
#include "Engine/Scene/Object.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Time/Clock.h"

namespace Engine {

class Component;
class SceneObject;
class RoutineScheduler;

// An engine module that takes part in the frame. Systems are made on first use through
// App::GetSystem<T>() and stepped in the order they were made.
class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    virtual void OnInput() {}
    virtual void OnTweens() {}
    virtual void OnAfterLateUpdate() {}
    virtual void OnEndFrame() {}
    // The active scene's objects are about to go (a scene load); persistent ones stay.
    virtual void OnSceneUnloading(Scene& scene) {}
    virtual void OnFocus(bool focused) {}
};

struct AppOptions {
    double fixedStep = 1.0 / 60.0;  // the step of StepFrames and RunFor
    int screenWidth = 1080;         // pixels of the game area
    int screenHeight = 2340;
    bool headless = true;           // no window: the platform layer is not driving
};

class App {
public:
    explicit App(AppOptions options = {});
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    static App& Current();
    static bool HasCurrent();

    // Scene list.
    int AddScene(std::string name, SceneBuilder builder);  // returns its position
    int SceneCount() const { return static_cast<int>(sceneList_.size()); }
    int SceneIndex(std::string_view name) const;  // -1 if absent
    const std::string& SceneName(int index) const;
    // Replace the active scene at the start of the next frame. An unknown name or position is
    // logged and ignored. The last request of a frame wins.
    void LoadScene(std::string_view name);
    void LoadScene(int index);
    Scene& ActiveScene() { return *active_; }
    Scene& PersistentScene() { return *persistent_; }
    // Seconds of scaled time since the active scene was loaded.
    double SceneTime() const { return clock_.Now() - sceneStartTime_; }

    // Frames.
    void Frame(double realSeconds);
    void StepFrames(int frames);      // frames of options.fixedStep each
    void RunFor(double realSeconds);  // fixed steps until that much real time has passed
    uint64_t FrameCount() const { return clock_.FrameCount(); }
    void RequestQuit() { quit_ = true; }
    bool QuitRequested() const { return quit_; }
    // Whether the game may offer a Quit of its own: a desktop window says so; a browser tab, a
    // phone and a headless run leave it off (their player leaves some other way).
    void SetQuitOffered(bool offered) { quitOffered_ = offered; }
    bool QuitOffered() const { return quitOffered_; }
    // The quit step: every component's OnQuit once (what the game saves as it closes), while
    // everything is still in place. The destructor runs it unless it has run; a run that leaves
    // the teardown to the operating system runs it itself, then exits.
    void RunQuitStep();

    // The window gained or lost focus: reaches systems and every active component.
    void SetFocus(bool focused);
    bool Focused() const { return focused_; }

    // Whether the window drew the frame before this one (this frame's real time then includes
    // that drawing). A window skips frames that look like the last one drawn; headless runs and
    // tests count every frame as drawn.
    void SetLastFrameDrawn(bool drawn) { lastFrameDrawn_ = drawn; }
    bool LastFrameDrawn() const { return lastFrameDrawn_; }

    // Screen size in pixels of the game area (the letterboxed viewport in a window).
    void SetScreenSize(int width, int height);
    int ScreenWidth() const { return screenWidth_; }
    int ScreenHeight() const { return screenHeight_; }
    bool Headless() const { return options_.headless; }
    const AppOptions& Options() const { return options_; }

    Clock& GetClock() { return clock_; }
    RoutineScheduler& Routines() { return *routines_; }

    template <class T>
    T& GetSystem() {
        auto it = systems_.find(typeid(T));
        if (it != systems_.end()) return static_cast<T&>(*it->second);
        auto owned = std::make_unique<T>();
        T& ref = *owned;
        systemOrder_.push_back(owned.get());
        systems_.emplace(typeid(T), std::move(owned));
        return ref;
    }
    template <class T>
    T* FindSystem() {
        auto it = systems_.find(typeid(T));
        return it == systems_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    // Every live component, in the order they were added (used by the frame and by systems).
    // Entries of components deleted in this frame's destroy step read as nullptr until it ends.
    const std::vector<Component*>& AllComponents() const { return components_.Items(); }

private:
    friend class SceneObject;
    friend class Component;
    friend class BuildScope;
    friend class Scene;

    void DoSceneLoad();
    void UnloadScene(Scene& scene);
    void TearDown(SceneObject& root);
    void Retire(Component& c);
    void FlushDestroyed();
    void DeleteObjects(const std::vector<Ref<SceneObject>>& objects);
    static void CollectGoing(SceneObject& o, std::vector<SceneObject*>& out);
    void RegisterComponent(Component* c);
    void UnregisterComponent(Component* c);
    void CompactComponents();
    void QueueLifecycle(Component* c);
    void RunCreateAndEnable(Component* c);
    void EndBuild();

    AppOptions options_;
    Clock clock_;
    std::unique_ptr<RoutineScheduler> routines_;
    std::unordered_map<std::type_index, std::unique_ptr<FrameSystem>> systems_;
    std::vector<FrameSystem*> systemOrder_;

    struct SceneEntry {
        std::string name;
        SceneBuilder builder;
    };
    std::vector<SceneEntry> sceneList_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    int pendingLoad_ = -1;
    double sceneStartTime_ = 0.0;

    ComponentList components_{ComponentList::All};
    ComponentList starting_{ComponentList::Start};  // not started yet, and with a per-frame step
    ComponentList updating_{ComponentList::Update};
    ComponentList lateUpdating_{ComponentList::LateUpdate};
    std::vector<Ref<Component>> pendingLifecycle_;
    int buildDepth_ = 0;
    std::vector<Ref<SceneObject>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;

    int screenWidth_;
    int screenHeight_;
    bool focused_ = true;
    bool lastFrameDrawn_ = true;
    bool quit_ = false;
    bool quitOffered_ = false;
    bool quitStepDone_ = false;
};

}  // namespace Engine
