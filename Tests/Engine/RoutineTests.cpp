/*
 * Checks when routines resume and what ends them. The coroutines are member functions of Host, and
 * each leaves marks that carry the current frame number, so a test can start some, step the
 * simulated clock and compare the marks. StartRoutine runs a routine up to its first wait, and the
 * app's scheduler resumes it in later frames. A routine ends when it finishes, throws, is stopped
 * by its handle, or loses its host object to deactivation or destruction.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Log/Log.h"
#include "Engine/Routine/RoutineScheduler.h"
#include "Engine/Scene/App.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Time/Time.h"

using namespace Engine;

namespace {

// Hosts routines and writes down the frame times at which they reach their marks.
class Host : public Component {
public:
    std::vector<std::string> marks;

    // The frame count is 0 until the first step, so a mark left before any frame ends in "@0". It
    // needs a live App.
    void Mark(const std::string& what) {
        marks.push_back(what + "@" + std::to_string(App::Current().FrameCount()));
    }

    // The name is taken by value because it is read again after the wait. The coroutine keeps its
    // own copy, while a reference to the caller's temporary string would dangle by then.
    Routine Waits(double seconds, std::string name) {
        Mark(name + ":begin");
        co_await WaitSeconds{seconds};
        Mark(name + ":end");
    }
    Routine RealWait(double seconds) {
        co_await WaitRealSeconds{seconds};
        Mark("real");
    }
    // The wait comes before the mark, so a routine started before frame 1 ticks first at frame 1,
    // and one stopped before any frame leaves no mark.
    Routine Frames(int count) {
        for (int i = 0; i < count; ++i) {
            co_await NextFrame{};
            Mark("tick");
        }
    }
    // The wait moves the throw out of StartRoutine and into a later frame, where the scheduler
    // resumes the routine.
    Routine Throws() {
        co_await NextFrame{};
        throw std::runtime_error("broken step");
    }
    Routine SwitchesSelfOff() {
        co_await NextFrame{};
        GetSceneObject().SetActive(false);
        Mark("after-off");  // runs to the next wait, then the routine is gone
        co_await NextFrame{};
        Mark("never");
    }
};

Host* MakeHost(const char* name = "host") { return SceneObject::Create(name)->AddComponent<Host>(); }

}  // namespace

TEST(Routines, StartRunsAtOnceUpToTheFirstWait) {
    App app;
    Host* h = MakeHost();
    h->StartRoutine(h->Waits(0.2, "w"));
    EXPECT_EQ(h->marks, (std::vector<std::string>{"w:begin@0"}));
}

TEST(Routines, WaitResumesOnTheFirstFrameAtOrAfterItsTime) {
    App app;  // 1/60 s steps
    Host* h = MakeHost();
    app.StepFrames(1);  // frame 1 at t = 1/60
    h->StartRoutine(h->Waits(0.2, "w"));
    h->StartRoutine(h->Waits(0.0, "zero"));
    app.StepFrames(20);
    // 0.2 s after frame 1 is frame 13; a wait of 0 resumes in the next frame.
    EXPECT_EQ(h->marks, (std::vector<std::string>{"w:begin@1", "zero:begin@1", "zero:end@2", "w:end@13"}));
}

TEST(Routines, ManyInterleaveFrameByFrame) {
    App app;
    Host* a = MakeHost("a");
    Host* b = MakeHost("b");
    a->StartRoutine(a->Frames(3));
    b->StartRoutine(b->Frames(2));
    app.StepFrames(3);
    EXPECT_EQ(a->marks, (std::vector<std::string>{"tick@1", "tick@2", "tick@3"}));
    EXPECT_EQ(b->marks, (std::vector<std::string>{"tick@1", "tick@2"}));
    // The third tick leaves the loop in the same resume, so the routine has ended and is no longer
    // counted by the end of frame 3.
    EXPECT_EQ(app.Routines().Count(), 0u);
}

TEST(Routines, ScaledWaitsStandStillWithTimeButRealWaitsGoOn) {
    App app;
    Host* h = MakeHost();
    h->StartRoutine(h->Waits(0.1, "scaled"));
    h->StartRoutine(h->RealWait(0.1));
    Time::SetScale(0);
    app.RunFor(1.0);
    // The real wait of 0.1 s takes 6 frames of 1/60 s. The scaled one gets no nearer its end
    // during the whole second.
    EXPECT_EQ(h->marks, (std::vector<std::string>{"scaled:begin@0", "real@6"}));
    Time::SetScale(1);
    app.StepFrames(6);
    // rfind with position 0 is a prefix test: it gives 0 on a match and npos otherwise. The frame
    // number after the "@" is left open.
    EXPECT_EQ(h->marks.back().rfind("scaled:end", 0), 0u);
}

TEST(Routines, StopWhenTheHostIsSwitchedOffButNotWhenOnlyDisabled) {
    App app;
    Host* h = MakeHost();
    h->StartRoutine(h->Frames(10));
    app.StepFrames(1);
    h->SetEnabled(false);
    app.StepFrames(1);
    EXPECT_EQ(h->marks.size(), 2u) << "a disabled component's routines go on";

    // No frame passes between off and on, so the routine must end at the moment of switching off.
    // A check made only in the next frame would find the object active again and miss it.
    h->GetSceneObject().SetActive(false);
    h->GetSceneObject().SetActive(true);
    app.StepFrames(3);
    EXPECT_EQ(h->marks.size(), 2u) << "switching the object off ended the routine for good";
}

TEST(Routines, StopWhenAParentIsSwitchedOff) {
    App app;
    SceneObject* parent = SceneObject::Create("parent");
    Host* h = SceneObject::Create("child", &parent->GetTransform())->AddComponent<Host>();
    h->StartRoutine(h->Frames(5));
    // The child's own active flag is never touched; its routine has to end because the parent's
    // state reaches down to it.
    parent->SetActive(false);
    parent->SetActive(true);
    app.StepFrames(3);
    EXPECT_TRUE(h->marks.empty());
}

TEST(Routines, StopWhenTheHostIsDestroyedAndByHandle) {
    App app;
    Host* a = MakeHost("a");
    Host* b = MakeHost("b");
    a->StartRoutine(a->Frames(10));
    RoutineHandle handle = b->StartRoutine(b->Frames(10));
    EXPECT_TRUE(app.Routines().IsRunning(handle));
    SceneObject::Destroy(&a->GetSceneObject());
    b->StopRoutine(handle);
    // Stopping by handle takes effect at once, while the routine of the destroyed host is only
    // required to be gone after the frames below.
    EXPECT_FALSE(app.Routines().IsRunning(handle));
    app.StepFrames(3);
    EXPECT_EQ(app.Routines().Count(), 0u);
    EXPECT_TRUE(b->marks.empty());
    b->StopRoutine(handle);  // stopping an ended routine does nothing
}

TEST(Routines, HostSwitchingItselfOffEndsAtItsNextWait) {
    App app;
    Host* h = MakeHost();
    h->StartRoutine(h->SwitchesSelfOff());
    app.StepFrames(3);
    // The routine switches its host off while it is itself running, so it can't be torn down on
    // the spot. It still leaves the mark at frame 1 and is dropped at the wait that follows.
    EXPECT_EQ(h->marks, (std::vector<std::string>{"after-off@1"}));
    EXPECT_EQ(app.Routines().Count(), 0u);
}

TEST(Routines, InactiveHostCannotStartARoutine) {
    App app;
    Host* h = MakeHost();
    h->GetSceneObject().SetActive(false);
    Log::Capture log;
    EXPECT_FALSE(h->StartRoutine(h->Frames(2)));
    // The warning has to contain the name of the host's object, here "host".
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "host"));
}

TEST(Routines, ExceptionEndsOnlyThatRoutineAndIsLogged) {
    App app;
    Host* h = MakeHost("faulty");
    Log::Capture log;
    h->StartRoutine(h->Throws());
    // The healthy routine shares the host and starts behind the faulty one. Both its ticks must
    // arrive, so the exception may neither leave StepFrames nor cut short the routines after it.
    h->StartRoutine(h->Frames(2));
    app.StepFrames(3);
    EXPECT_TRUE(log.Contains(Log::Level::Error, "faulty"));
    EXPECT_TRUE(log.Contains(Log::Level::Error, "broken step"));
    EXPECT_EQ(h->marks.size(), 2u);
}
