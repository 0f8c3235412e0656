/*
 * Tests two ways of handing work to another thread. The scheduler runs jobs one at a time away
 * from the caller, so its tests poll with a time limit; the dispatcher queues actions until the
 * app steps a frame, so its tests decide exactly when they run. Both are also given an action that
 * throws: the scheduler goes on to the next job, while the dispatcher leaves the rest for the next
 * frame.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "Core/Utility/Errors.h"
#include "Engine/Log/Log.h"
#include "Engine/Scene/App.h"
#include "Library/Threading/JobScheduler.h"
#include "Library/Threading/MainThreadDispatcher.h"

using namespace Core::Threading;

namespace {
// Waits (really: this is another thread's work) until a condition holds or a generous limit.
template <class F>
bool Eventually(F condition) {
    // The limit is at least two seconds of sleeping. The condition is asked once more after the
    // loop, so it may run again after it has held and must have no side effects.
    for (int i = 0; i < 2000 && !condition(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return condition();
}
}  // namespace

TEST(JobScheduler, JobsFromTwoThreadsRunOnceEachOneAtATimeInOrderPerThread) {
    JobScheduler jobs;
    std::atomic<int> running{0};
    std::atomic<bool> overlapped{false};
    std::mutex seenLock;
    std::vector<int> seen;
    const std::thread::id caller = std::this_thread::get_id();
    std::atomic<bool> ranOnCaller{false};
    auto job = [&](int id) {
        // The id is copied because the returned job outlives this call; the counters and the list
        // are shared by reference.
        return [&, id] {
            // fetch_add returns the old value, so anything but 0 means another job was still
            // inside.
            if (running.fetch_add(1) != 0) overlapped = true;
            if (std::this_thread::get_id() == caller) ranOnCaller = true;
            {
                std::lock_guard<std::mutex> guard(seenLock);
                seen.push_back(id);
            }
            running.fetch_sub(1);
        };
    };
    std::thread a([&] { for (int i = 0; i < 100; ++i) jobs.ScheduleJob(job(i)); });
    std::thread b([&] { for (int i = 100; i < 200; ++i) jobs.ScheduleJob(job(i)); });
    a.join();
    b.join();
    // Once this holds, all 200 jobs have pushed, and the lock orders those writes before the
    // unlocked reads below.
    ASSERT_TRUE(Eventually([&] {
        std::lock_guard<std::mutex> guard(seenLock);
        return seen.size() == 200;
    }));
    EXPECT_FALSE(overlapped);
    EXPECT_FALSE(ranOnCaller);
    EXPECT_EQ(std::set<int>(seen.begin(), seen.end()).size(), 200u);
    // Each thread's jobs keep their order.
    int lastA = -1, lastB = 99;
    for (int id : seen) {
        // The two sequences may interleave freely, so each has its own last id: in 0, 100, 1 the
        // 100 is compared with 99 and the 1 with 0.
        int& last = id < 100 ? lastA : lastB;
        EXPECT_GT(id, last);
        last = id;
    }
}

TEST(JobScheduler, DisposeDropsQueuedJobs) {
    JobScheduler jobs;
    std::atomic<bool> release{false};
    std::atomic<int> ran{0};
    jobs.ScheduleJob([&] {
        while (!release) std::this_thread::yield();
        ++ran;
    });
    // Without this wait Dispose could drop the first job as well, and ran would end at 0.
    ASSERT_TRUE(Eventually([&] { return jobs.QueuedCount() == 0; }));  // the first job is running
    for (int i = 0; i < 3; ++i) jobs.ScheduleJob([&] { ++ran; });
    // Dispose blocks this thread until the spinning job ends, so another thread must release it;
    // the delay lets Dispose begin first, before the three queued jobs get a chance to run.
    std::thread releaser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        release = true;
    });
    jobs.Dispose();  // waits for the running job, drops the three
    releaser.join();
    EXPECT_EQ(ran.load(), 1);
}

TEST(JobScheduler, RefusesAnEmptyJobAndSurvivesAFailingOne) {
    JobScheduler jobs;
    try {
        jobs.ScheduleJob(nullptr);
        FAIL();
    } catch (const Core::ArgumentMissingError& e) {
        EXPECT_EQ(e.ParamName(), "action");
    }
    Engine::Log::Capture log;
    std::atomic<bool> after{false};
    jobs.ScheduleJob([] { throw std::runtime_error("disk gone"); });
    jobs.ScheduleJob([&] { after = true; });
    EXPECT_TRUE(Eventually([&] { return after.load(); }));
    jobs.Dispose();
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Error, "disk gone"));
}

TEST(MainThreadDispatcher, BackgroundActionRunsOnTheMainThreadInTheNextDrain) {
    Engine::App app;
    auto& dispatcher = MainThreadDispatcher::Instance();
    const std::thread::id mainThread = std::this_thread::get_id();
    std::thread::id ranOn;
    std::thread worker([&] { dispatcher.Dispatch([&] { ranOn = std::this_thread::get_id(); }); });
    worker.join();
    // A default id stands for no thread: Dispatch has returned by now, yet the action has not run.
    EXPECT_EQ(ranOn, std::thread::id());
    app.StepFrames(1);
    EXPECT_EQ(ranOn, mainThread);
}

TEST(MainThreadDispatcher, ReentrantDispatchRunsInTheSameDrainAndFailureEndsTheDrain) {
    Engine::App app;
    auto& dispatcher = MainThreadDispatcher::Instance();
    std::vector<std::string> order;
    dispatcher.Dispatch([&] {
        order.push_back("a");
        dispatcher.Dispatch([&] { order.push_back("nested"); });
    });
    dispatcher.Dispatch([&] { order.push_back("b"); });
    app.StepFrames(1);
    // The nested action is queued behind b, not run on the spot, but the same drain still reaches
    // it.
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "nested"}));

    Engine::Log::Capture log;
    dispatcher.Dispatch([] { throw std::runtime_error("bad action"); });
    dispatcher.Dispatch([&] { order.push_back("later"); });
    app.StepFrames(1);
    // The throwing action ended the drain, so "later" stayed queued and the size is still 3; the
    // next frame runs it.
    EXPECT_EQ(order.size(), 3u);
    app.StepFrames(1);
    EXPECT_EQ(order.back(), "later");
}

TEST(MainThreadDispatcher, DestroyedDispatcherDropsWhatIsQueued) {
    {
        Engine::App app;
        auto& dispatcher = MainThreadDispatcher::Instance();
        dispatcher.Dispatch([] {});
        EXPECT_EQ(MainThreadDispatcher::QueuedCount(), 1u);
    }
    EXPECT_EQ(MainThreadDispatcher::QueuedCount(), 0u);
}
