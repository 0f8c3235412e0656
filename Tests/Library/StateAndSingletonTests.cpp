/*
 * Checks the state queue and the scene singleton. In the first test the states and the handler's
 * events append to one log, so a single comparison fixes how they interleave: Next completes the
 * current state before it begins the queued one. The singleton test relies on Instance making the
 * object on first access and on a frame step to remove a duplicate component.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Core/Utility/Errors.h"
#include "Engine/Scene/App.h"
#include "Library/Patterns/Singleton.h"
#include "Library/StateModule/StateHandler.h"

using namespace Core::StateModule;

namespace {

// The log is not owned and must outlive the state; name is public so that the event listeners can
// read it.
struct Logged : IState {
    std::string name;
    std::vector<std::string>* log;
    Logged(std::string n, std::vector<std::string>* l) : name(std::move(n)), log(l) {}
    void Begin() override { log->push_back(name + ".begin"); }
    void Complete() override { log->push_back(name + ".complete"); }
};

namespace Probe {
class Thing : public Core::Patterns::Singleton<Thing> {};
}  // namespace Probe

}  // namespace

TEST(StateHandler, StatesBeginAndCompleteInTurnWithTheirEvents) {
    std::vector<std::string> log;
    auto a = std::make_shared<Logged>("a", &log);
    auto b = std::make_shared<Logged>("b", &log);
    StateHandler handler;
    handler.OnNewStateStartedEvent.Subscribe([&](const StateHandler::StatePtr& s) {
        // The downcast holds because this handler is given Logged states only.
        log.push_back("started " + static_cast<Logged&>(*s).name);
    });
    handler.OnStateCompletedEvent.Subscribe([&](const StateHandler::StatePtr& s) {
        log.push_back("completed " + static_cast<Logged&>(*s).name);
    });
    handler.OnStateQueueEmptiedEvent.Subscribe([&] { log.push_back("emptied"); });

    handler.AddState(a).AddState(b);
    // Peeking neither removes nor begins the state: the next call still returns a, and the log has
    // a single a.begin.
    EXPECT_EQ(handler.PeekNextState(), a);
    EXPECT_EQ(handler.Next(), a);
    EXPECT_EQ(handler.Next(), b);
    EXPECT_EQ(handler.Next(), nullptr);
    // The third Next completes b and finds nothing queued, hence null, but b stays current, which
    // is why one more call completes it again.
    EXPECT_EQ(handler.GetCurrentState(), b);
    EXPECT_EQ(log, (std::vector<std::string>{"a.begin", "started a", "a.complete", "completed a", "b.begin",
                                             "started b", "b.complete", "completed b", "emptied"}));
    log.clear();
    handler.Next();  // again: the same last state completes once more
    EXPECT_EQ(log, (std::vector<std::string>{"b.complete", "completed b", "emptied"}));
}

TEST(StateHandler, ErrorsAndDispose) {
    StateHandler handler;
    int emptied = 0;
    handler.OnStateQueueEmptiedEvent.Subscribe([&] { ++emptied; });
    handler.Next();
    EXPECT_EQ(emptied, 1) << "a fresh handler only reports the empty queue";
    // With nothing queued, peeking throws, whereas Next just returns null.
    EXPECT_THROW(handler.PeekNextState(), Core::InvalidOperationError);
    try {
        handler.AddState(nullptr);
        FAIL();
    } catch (const Core::ArgumentMissingError& e) {
        EXPECT_EQ(e.ParamName(), "state");
    }
    std::vector<std::string> log;
    // This state is queued but never begun, so Dispose has something to drop.
    handler.AddState(std::make_shared<Logged>("x", &log));
    handler.Dispose();
    EXPECT_EQ(handler.QueuedCount(), 0u);
    handler.Next();
    EXPECT_EQ(emptied, 1) << "disposed handlers keep no listeners";
}

TEST(Singleton, InstanceIsFoundOrMadeOnceAndDuplicatesRemoveThemselves) {
    Engine::App app;
    Probe::Thing& first = Probe::Thing::Instance();
    EXPECT_EQ(first.GetSceneObject().Name(), Core::Patterns::FullTypeName<Probe::Thing>());
    EXPECT_EQ(&Probe::Thing::Instance(), &first);
    EXPECT_EQ(Core::Patterns::FullTypeName<Core::StateModule::StateHandler>(), "Core.StateModule.StateHandler");

    Engine::SceneObject* other = Engine::SceneObject::Create("other");
    other->AddComponent<Probe::Thing>();
    app.StepFrames(1);
    // The object called other survives the frame, so it can still be asked for its component.
    EXPECT_EQ(other->GetComponent<Probe::Thing>(), nullptr) << "only the component goes";
    EXPECT_EQ(&Probe::Thing::Instance(), &first);
}
