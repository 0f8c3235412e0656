/*
 * Next drives the queue: it completes the current state, then takes the front one and begins it,
 * raising each event only after the matching Complete or Begin has returned.
 */
#include "Library/StateModule/StateHandler.h"

#include "Core/Utility/Errors.h"

namespace Core::StateModule {

StateHandler& StateHandler::AddState(StatePtr state) {
    if (!state) throw ArgumentMissingError("state");
    _stateQueue.push(std::move(state));
    return *this;
}

void StateHandler::CompleteCurrentState() {
    if (!_currentState) return;
    _currentState->Complete();
    OnStateCompletedEvent.Raise(_currentState);
}

StateHandler::StatePtr StateHandler::Next() {
    CompleteCurrentState();
    if (_stateQueue.empty()) {
        OnStateQueueEmptiedEvent.Raise();
        return nullptr;  // the state just completed stays current
    }
    _currentState = _stateQueue.front();
    _stateQueue.pop();
    // The state is already current and off the queue here, so a Begin that queries the handler
    // finds itself current and its successor at the front.
    _currentState->Begin();
    OnNewStateStartedEvent.Raise(_currentState);
    return _currentState;
}

StateHandler::StatePtr StateHandler::PeekNextState() const {
    if (_stateQueue.empty()) throw InvalidOperationError("the state queue is empty");
    return _stateQueue.front();
}

void StateHandler::Dispose() {
    // Drops the handler's references without calling Begin or Complete on them.
    _stateQueue = {};
    OnNewStateStartedEvent.Clear();
    OnStateCompletedEvent.Clear();
    OnStateQueueEmptiedEvent.Clear();
}

}  // namespace Core::StateModule
