#pragma once
// The hand-over point from other threads to the main thread: any thread queues an action, and the
// main thread runs every queued action, oldest first, once per frame.
//
//   auto& dispatcher = MainThreadDispatcher::Instance();   // on the main thread, first
//   std::thread([&] { dispatcher.Dispatch([] { ShowResult(); }); }).detach();
//
// One re-entrant lock guards the queue; the drain holds it while actions run, so an action may
// dispatch another (it runs in the same drain), and another thread that dispatches meanwhile
// waits and its action runs next frame. The queue is shared by every instance and is emptied
// when a dispatcher is destroyed.
#include <functional>
#include <mutex>
#include <queue>

#include "Library/Patterns/Singleton.h"

namespace Core::Threading {

class MainThreadDispatcher : public Patterns::Singleton<MainThreadDispatcher> {
public:
    using Action = std::function<void()>;

    // An empty action is refused with ArgumentMissingError("action").
    void Dispatch(Action action);
    void ProcessExecutionQueue();
    static size_t QueuedCount();

protected:
    void OnUpdate() override { ProcessExecutionQueue(); }
    void OnDestroy() override { DestroySafely(); }

private:
    void DestroySafely();
    static std::queue<Action>& ExecutionQueue();
    static std::recursive_mutex& QueueLock();
};

}  // namespace Core::Threading
