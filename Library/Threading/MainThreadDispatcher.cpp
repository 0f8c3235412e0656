/*
 * Dispatch appends to one static queue from any thread, and the per-frame update drains it on the
 * thread that runs the update, with both sides under the same static lock.
 */
#include "Library/Threading/MainThreadDispatcher.h"

#include "Core/Utility/Errors.h"
#include "Engine/Log/Log.h"

namespace Core::Threading {

std::queue<MainThreadDispatcher::Action>& MainThreadDispatcher::ExecutionQueue() {
    // Built on first use, which the language makes safe even when several threads arrive together.
    static std::queue<Action> queue;
    return queue;
}

std::recursive_mutex& MainThreadDispatcher::QueueLock() {
    static std::recursive_mutex lock;
    return lock;
}

void MainThreadDispatcher::Dispatch(Action action) {
    if (!action) throw ArgumentMissingError("action");
    std::lock_guard<std::recursive_mutex> guard(QueueLock());
    ExecutionQueue().push(std::move(action));
}

size_t MainThreadDispatcher::QueuedCount() {
    std::lock_guard<std::recursive_mutex> guard(QueueLock());
    return ExecutionQueue().size();
}

void MainThreadDispatcher::ProcessExecutionQueue() {
    std::lock_guard<std::recursive_mutex> guard(QueueLock());
    auto& queue = ExecutionQueue();
    while (!queue.empty()) {
        // Moved out and popped before the call, so an action that throws is not run again next
        // frame and one that dispatches can push freely.
        Action action = std::move(queue.front());
        queue.pop();
        try {
            action();
        } catch (const std::exception& e) {
            // The failure ends this drain; what is left runs next frame.
            Engine::Log::Error("main-thread action failed: {}", e.what());
            return;
        } catch (...) {
            Engine::Log::Error("main-thread action failed");
            return;
        }
    }
}

void MainThreadDispatcher::DestroySafely() {
    std::lock_guard<std::recursive_mutex> guard(QueueLock());
    // The static queue outlives this object, so leftover actions would otherwise run under the
    // next dispatcher.
    ExecutionQueue() = {};
}

}  // namespace Core::Threading
