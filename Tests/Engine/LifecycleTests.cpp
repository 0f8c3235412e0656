/*
 * Checks when a component's lifecycle steps run, and what destroying objects and loading scenes do
 * to them and to the handles that point at them. A Recorder appends each step to a log owned by
 * the test, which steps frames by hand and compares the log with the exact sequence it expects.
 * Creation, enabling and disabling show in the log without a frame, while start, the updates and
 * destruction need one, so where a test steps or clears the log is part of what it checks.
 */
#include <gtest/gtest.h>

#include "Engine/Scene/App.h"
#include "Engine/Scene/SceneObject.h"
#include "Tests/Engine/Recorder.h"

using namespace Engine;
using EngineTests::Recorder;
using EngineTests::Steps;

namespace {

// The log is attached only after AddComponent returns. On an active object outside a BuildScope,
// create and enable have already run by then and go unlogged, so such tests expect the log to
// begin with "start" or later. Inside a BuildScope, or under an inactive parent, creation is put
// off and both steps are logged.
Recorder* MakeRecorder(Steps& steps, const std::string& label, Transform* parent = nullptr) {
    SceneObject* o = SceneObject::Create(label, parent);
    Recorder* r = o->AddComponent<Recorder>();
    r->steps = &steps;
    r->label = label;
    return r;
}

}  // namespace

TEST(Lifecycle, StepsRunInOrderAcrossFrames) {
    Steps steps;  // outlives the app, whose teardown still records
    App app;
    Recorder* r = nullptr;
    {
        // Closing this scope runs the creation, which is why the log is compared after the brace
        // and before any frame.
        BuildScope build;
        r = MakeRecorder(steps, "a");
    }
    EXPECT_EQ(steps, (Steps{"a:create", "a:enable"}));
    app.StepFrames(2);
    EXPECT_EQ(steps, (Steps{"a:create", "a:enable", "a:start", "a:update", "a:late", "a:update", "a:late"}));

    steps.clear();
    SceneObject::Destroy(&r->GetSceneObject());
    EXPECT_TRUE(steps.empty()) << "destroy waits for the end of the frame";
    app.StepFrames(1);
    EXPECT_EQ(steps, (Steps{"a:disable", "a:destroy"})) << "a destroyed object is skipped by the frame's updates";
}

TEST(Lifecycle, BuildScopeRunsCreationAfterFieldsAreSet) {
    Steps steps;  // outlives the app, whose teardown still records
    App app;
    Recorder* first = nullptr;
    Recorder* second = nullptr;
    {
        BuildScope build;
        first = MakeRecorder(steps, "a");
        first->value = 7;
        second = MakeRecorder(steps, "b");
        second->value = 9;
        EXPECT_TRUE(steps.empty());
    }
    // valueAtCreate starts at -1 and copies value when the creation step runs, so 7 shows that the
    // step came after the builder's assignment; a step run inside AddComponent would have copied
    // 0.
    EXPECT_EQ(first->valueAtCreate, 7);
    EXPECT_EQ(second->valueAtCreate, 9);
    EXPECT_EQ(steps, (Steps{"a:create", "a:enable", "b:create", "b:enable"}));
}

TEST(Lifecycle, InactiveObjectWaitsForActivationToBeCreated) {
    Steps steps;  // outlives the app, whose teardown still records
    App app;
    SceneObject* parent = SceneObject::Create("parent");
    parent->SetActive(false);
    Recorder* child = MakeRecorder(steps, "c", &parent->GetTransform());
    app.StepFrames(1);
    EXPECT_TRUE(steps.empty());
    parent->SetActive(true);
    // Activating the parent creates and enables the child at once, without a frame. Start still
    // waits for one.
    EXPECT_EQ(steps, (Steps{"c:create", "c:enable"}));
    steps.clear();
    // Switched off before any frame has run, so the child has been enabled but never started.
    parent->SetActive(false);
    EXPECT_EQ(steps, (Steps{"c:disable"}));
    EXPECT_FALSE(child->IsActiveAndEnabled());
    parent->SetActive(true);
    app.StepFrames(1);
    // The second activation enables again but does not create again, and the start still owed
    // comes in the first frame the child is active.
    EXPECT_EQ(steps, (Steps{"c:disable", "c:enable", "c:start", "c:update", "c:late"}));
}

TEST(Lifecycle, DisabledComponentSkipsUpdatesButKeepsItsObject) {
    Steps steps;  // outlives the app, whose teardown still records
    App app;
    Recorder* r = MakeRecorder(steps, "a");
    app.StepFrames(1);
    steps.clear();
    r->SetEnabled(false);
    app.StepFrames(1);
    EXPECT_EQ(steps, (Steps{"a:disable"}));
    r->SetEnabled(true);
    // No frame is stepped here: enabling is logged inside the SetEnabled call itself.
    EXPECT_EQ(steps.back(), "a:enable");
}

TEST(Lifecycle, DestroyedInstanceReadsAsEmpty) {
    Steps steps;  // outlives the app, whose teardown still records
    App app;
    Recorder* r = MakeRecorder(steps, "a");
    Ref<Recorder> handle(r);
    Ref<SceneObject> objectHandle(&r->GetSceneObject());
    EXPECT_TRUE(handle);
    SceneObject::Destroy(&r->GetSceneObject());
    EXPECT_TRUE(handle) << "still alive until the end of the frame";
    app.StepFrames(1);
    EXPECT_FALSE(handle);
    EXPECT_FALSE(objectHandle);
    EXPECT_EQ(handle.Get(), nullptr);

    // A new object in the freed slot is not mistaken for the old one.
    Recorder* other = MakeRecorder(steps, "b");
    EXPECT_FALSE(handle);
    EXPECT_TRUE(Ref<Recorder>(other));
}

// A debug build stops on a used dead handle and names what it pointed at; release gives null.
TEST(Lifecycle, UsingADeadHandleStopsADebugBuildWithTheObjectsName) {
#ifdef NDEBUG
    GTEST_SKIP() << "handles are checked in debug builds";
#else
    // The "threadsafe" style runs the test binary afresh for each death test instead of only
    // forking, so the child does not inherit a half-copied state from other threads. The statement
    // runs in that child, and the App it builds never touches this process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            Steps steps;
            App app;
            Recorder* r = MakeRecorder(steps, "Cell 6,16");
            Ref<Recorder> handle(r);
            SceneObject::Destroy(&r->GetSceneObject());
            app.StepFrames(1);
            handle->label = "x";
        },
        "dead handle to 'Cell 6,16' \\(EngineTests::Recorder\\)");
    EXPECT_DEATH(
        {
            Ref<SceneObject> empty;
            empty->SetActive(false);
        },
        "empty handle \\(Engine::SceneObject\\)");
#endif
}

TEST(Lifecycle, DestroyingAComponentKeepsItsObject) {
    Steps steps;  // outlives the app, whose teardown still records
    App app;
    Recorder* r = MakeRecorder(steps, "a");
    SceneObject* o = &r->GetSceneObject();
    Component::Destroy(r);
    app.StepFrames(1);
    EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
    // The raw pointer would look the same for a dead object, so a fresh handle is what tells that
    // the object still lives.
    EXPECT_TRUE(Ref<SceneObject>(o));
    EXPECT_EQ(steps, (Steps{"a:disable", "a:destroy"}));
}

TEST(Lifecycle, SceneLoadReplacesTheSceneAndKeepsPersistentObjects) {
    Steps steps;  // outlives the app, whose teardown still records
    App app;
    // Handles rather than raw pointers, because the second load destroys some of these objects and
    // the test must be able to ask which.
    Ref<Recorder> levelOne, keeper, keeperChild;
    app.AddScene("One", [&](Scene&) {
        levelOne = MakeRecorder(steps, "one");
        Recorder* k = MakeRecorder(steps, "keeper");
        keeperChild = MakeRecorder(steps, "kid", &k->GetTransform());
        // Only the parent is marked; the child is expected to survive through it.
        k->GetSceneObject().MarkPersistent();
        keeper = k;
    });
    app.AddScene("Two", [&](Scene&) { MakeRecorder(steps, "two"); });

    app.LoadScene("One");
    EXPECT_EQ(app.ActiveScene().Name(), "") << "a load waits for the next frame";
    app.StepFrames(1);
    EXPECT_EQ(app.ActiveScene().Name(), "One");
    EXPECT_EQ(app.ActiveScene().BuildIndex(), 0);

    // The index is the place in the order of the AddScene calls, counted from 0, so 1 is "Two".
    app.LoadScene(1);
    app.StepFrames(1);
    EXPECT_EQ(app.ActiveScene().Name(), "Two");
    EXPECT_FALSE(levelOne);
    // These two stop the test on failure, since keeper is dereferenced right after.
    ASSERT_TRUE(keeper);
    ASSERT_TRUE(keeperChild) << "children travel with their persistent root";
    EXPECT_TRUE(keeper->GetSceneObject().IsPersistent());
    EXPECT_NE(SceneObject::Find("two"), nullptr);
    EXPECT_NE(SceneObject::Find("kid"), nullptr);
    EXPECT_EQ(SceneObject::Find("one"), nullptr);
}

TEST(Lifecycle, UnknownSceneIsRefused) {
    App app;
    app.AddScene("Only", [](Scene&) {});
    // Neither an unlisted name nor an index past the one listed scene may replace the current
    // scene. It is the one the app began with, which is not in the list and so reads -1.
    app.LoadScene("Missing");
    app.LoadScene(5);
    app.StepFrames(1);
    EXPECT_EQ(app.ActiveScene().BuildIndex(), -1);
}

TEST(Lifecycle, StartRunsBeforeTheFirstUpdateOfComponentsAddedLater) {
    Steps steps;  // outlives the app, whose teardown still records
    App app;
    app.StepFrames(1);
    Recorder* late = MakeRecorder(steps, "late");  // created at once: no build under way
    // 0 rather than the initial -1 shows that the creation step has already run inside
    // AddComponent.
    EXPECT_EQ(late->valueAtCreate, 0);
    app.StepFrames(1);
    EXPECT_EQ(steps, (Steps{"late:start", "late:update", "late:late"}));
}
