#pragma once
// A queue of states begun and completed one after another, with an event at each step.
//
//   StateHandler handler;
//   handler.AddState(intro).AddState(play);
//   handler.Next();   // intro begins
//   handler.Next();   // intro completes, play begins
//   handler.Next();   // play completes; the queue is empty (play stays current)
//
// States are shared; the handler takes no lock (one thread at a time), but subscribing to its
// events is safe from any thread.
#include <memory>
#include <queue>

#include "Core/Utility/AtomicEvent.h"
#include "Library/StateModule/IState.h"

namespace Core::StateModule {

class StateHandler {
public:
    using StatePtr = std::shared_ptr<IState>;

    Utility::AtomicEvent<const StatePtr&> OnNewStateStartedEvent;
    Utility::AtomicEvent<const StatePtr&> OnStateCompletedEvent;
    Utility::AtomicEvent<> OnStateQueueEmptiedEvent;

    // Joins the back of the queue; an empty state is refused with ArgumentMissingError("state").
    StateHandler& AddState(StatePtr state);
    // Completes the current state, then begins the next one (or reports the queue empty).
    StatePtr Next();
    void CompleteCurrentState();
    StatePtr GetCurrentState() const { return _currentState; }
    // The front state; InvalidOperationError on an empty queue.
    StatePtr PeekNextState() const;
    size_t QueuedCount() const { return _stateQueue.size(); }
    // Empties the queue and drops every listener; the current state stays as it is.
    void Dispose();

private:
    std::queue<StatePtr> _stateQueue;
    StatePtr _currentState;
};

}  // namespace Core::StateModule
