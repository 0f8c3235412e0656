/*
 * Callers push jobs under the lock and wake the worker, which takes one at a time and runs it
 * outside the lock, so scheduling does not wait for a running job.
 */
#include "Library/Threading/JobScheduler.h"

#include <chrono>

#include "Core/Utility/Errors.h"
#include "Engine/Log/Log.h"

namespace Core::Threading {

JobScheduler::JobScheduler(bool /*activateOnStart: the worker starts in every case*/) {
    _jobThread = std::thread([this] { ExecuteScheduledJobs(); });
}

JobScheduler::~JobScheduler() { Dispose(); }

void JobScheduler::ScheduleJob(Job action) {
    if (!action) throw ArgumentMissingError("action");
    {
        std::lock_guard<std::mutex> guard(_lock);
        _scheduledJobs.push(std::move(action));
    }
    _wake.notify_one();
}

size_t JobScheduler::QueuedCount() {
    std::lock_guard<std::mutex> guard(_lock);
    return _scheduledJobs.size();
}

void JobScheduler::Dispose() {
    {
        std::lock_guard<std::mutex> guard(_lock);
        _scheduledJobs = {};
        // Set under the lock, so the worker cannot test its wait condition, miss the flag and then
        // sleep through the notify.
        _stopping = true;
    }
    _wake.notify_all();
    // A job may itself call Dispose, and a thread cannot join itself, so the join is skipped
    // there.
    if (_jobThread.joinable() && _jobThread.get_id() != std::this_thread::get_id()) _jobThread.join();
}

void JobScheduler::ExecuteScheduledJobs() {
    while (isEnabled && !_stopping) {
        while (true) {
            Job job;
            {
                std::lock_guard<std::mutex> guard(_lock);
                // Tested before each take, so a Dispose during a job stops the worker once that
                // job returns.
                if (_stopping || _scheduledJobs.empty()) break;
                job = std::move(_scheduledJobs.front());
                _scheduledJobs.pop();
            }
            // An exception that left the thread function would end the whole process.
            try {
                job();
            } catch (const std::exception& e) {
                Engine::Log::Error("background job failed: {}", e.what());
            } catch (...) {
                Engine::Log::Error("background job failed");
            }
        }
        // Rest until the next job arrives, at most threadSleepTime.
        std::unique_lock<std::mutex> lock(_lock);
        _wake.wait_for(lock, std::chrono::milliseconds(threadSleepTime),
                       [this] { return _stopping.load() || !_scheduledJobs.empty(); });
    }
}

}  // namespace Core::Threading
