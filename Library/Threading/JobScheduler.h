#pragma once
// Jobs run one by one, in the order scheduled, on one background thread of their own.
//
//   Core::Threading::JobScheduler jobs;        // the worker starts at once
//   jobs.ScheduleJob([] { SaveThumbnail(); });  // returns at once
//   jobs.Dispose();                             // queued jobs never run; a running one finishes
//
// One lock guards the queue (the enqueue, and the emptiness test together with the take); it is
// not held while a job runs. A job that throws is logged and the worker goes on with the next.
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <queue>
#include <thread>

namespace Core::Threading {

class JobScheduler {
public:
    using Job = std::function<void()>;

    explicit JobScheduler(bool activateOnStart = true);
    ~JobScheduler();
    JobScheduler(const JobScheduler&) = delete;
    JobScheduler& operator=(const JobScheduler&) = delete;

    // An empty job is refused with ArgumentMissingError("action").
    void ScheduleJob(Job action);
    void Dispose();
    size_t QueuedCount();

    bool isEnabled = true;
    int threadSleepTime = 10;  // milliseconds the worker rests after emptying the queue

private:
    void ExecuteScheduledJobs();

    std::queue<Job> _scheduledJobs;
    std::mutex _lock;
    std::condition_variable _wake;
    std::atomic<bool> _stopping{false};
    std::thread _jobThread;
};

}  // namespace Core::Threading
