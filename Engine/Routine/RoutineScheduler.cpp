/*
 * Keeps started coroutines in a list and resumes those whose wait is over. Start runs a routine up
 * to its first wait, AfterResume files that wait or frees an ended frame, and ResumeDue later
 * picks up what is due. Stopping only marks an entry while its routine is running, and Sweep
 * erases dead entries once no resume or pass is under way, because both hold indices into the
 * list.
 */
#include "Engine/Routine/RoutineScheduler.h"

#include <algorithm>

#include "Engine/Log/Log.h"
#include "Engine/Scene/Component.h"
#include "Engine/Time/Clock.h"

namespace Engine {

namespace {
// Waits compare clock readings that were summed frame by frame; a microsecond of slack keeps
// "0.2 s after" on the frame that reaches 0.2 s.
constexpr double Slack = 1e-6;
}  // namespace

RoutineScheduler::~RoutineScheduler() {
    for (Entry& e : entries_)
        if (e.frame) e.frame.destroy();
}

// Takes over the frame; an empty routine gives the empty handle. A body that ends without waiting
// still gets a non-empty handle, which IsRunning then reports as false.
RoutineHandle RoutineScheduler::Start(Component& host, Routine routine, const Clock& clock) {
    Routine::Handle frame = routine.Release();
    if (!frame) return {};
    const uint64_t id = nextId_++;
    entries_.push_back({id, &host, Ref<Component>(&host), frame});
    const size_t index = entries_.size() - 1;

    entries_[index].running = true;
    ++resumeDepth_;
    frame.resume();
    --resumeDepth_;
    entries_[index].running = false;  // re-read: nested starts may have grown the list
    AfterResume(entries_[index], clock);
    if (resumeDepth_ == 0 && !iterating_) Sweep();
    return {id};
}

// Returns true only if the routine is still waiting. Errors are read from the promise before
// destroy, since the promise lives inside the frame.
bool RoutineScheduler::AfterResume(Entry& e, const Clock& clock) {
    if (e.frame.done()) {
        if (auto error = e.frame.promise().error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& ex) {
                Log::Error("routine of '{}' failed: {}", e.hostRef ? e.host->Name() : "?", ex.what());
            } catch (...) {
                Log::Error("routine of '{}' failed", e.hostRef ? e.host->Name() : "?");
            }
        }
        e.frame.destroy();
        e.frame = nullptr;
        e.stopped = true;
        return false;
    }
    if (e.stopped) {  // stopped while it ran: free it now that it is suspended
        e.frame.destroy();
        e.frame = nullptr;
        return false;
    }
    const auto& p = e.frame.promise();
    e.waitKind = p.waitKind;
    e.frameSuspended = clock.FrameCount();
    // A one-second scaled wait begun at 5.0 is due at 6.0. Frame waits get 0 because the frame
    // count alone holds them back.
    e.due = p.waitKind == WaitKind::Scaled ? clock.Now() + p.waitSeconds
          : p.waitKind == WaitKind::Real   ? clock.RealNow() + p.waitSeconds
                                           : 0.0;
    return true;
}

// A running routine may be stopping itself, and destroying a frame that is not suspended is
// undefined, so AfterResume frees it later.
void RoutineScheduler::Halt(Entry& e) {
    e.stopped = true;
    if (!e.running && e.frame) {
        e.frame.destroy();
        e.frame = nullptr;
    }
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!handle) return;
    for (Entry& e : entries_) {
        if (e.id != handle.id || e.stopped) continue;
        Halt(e);
        return;
    }
}

void RoutineScheduler::StopAllOf(const Component& host) {
    for (Entry& e : entries_) {
        if (e.host != &host || e.stopped) continue;
        Halt(e);
    }
    if (resumeDepth_ == 0 && !iterating_) Sweep();
}

void RoutineScheduler::ForgetHost(const Component& host) { StopAllOf(host); }

void RoutineScheduler::ResumeDue(const Clock& clock) {
    iterating_ = true;
    // Routines started during this pass lie beyond count; they have already run to their first
    // wait.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        {
            Entry& e = entries_[i];
            if (e.stopped || !e.frame) continue;
            if (!e.hostRef) {  // the host went without telling us
                e.frame.destroy();
                e.frame = nullptr;
                e.stopped = true;
                continue;
            }
            // Even a wait of 0 cannot resume in the frame it began.
            if (clock.FrameCount() <= e.frameSuspended) continue;
            if (e.waitKind == WaitKind::Scaled && clock.Now() + Slack < e.due) continue;
            if (e.waitKind == WaitKind::Real && clock.RealNow() + Slack < e.due) continue;
            e.running = true;
        }
        ++resumeDepth_;
        // Indexed afresh, as the resumed body may start routines and reallocate the list.
        entries_[i].frame.resume();
        --resumeDepth_;
        entries_[i].running = false;
        AfterResume(entries_[i], clock);
    }
    iterating_ = false;
    Sweep();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return e.id == handle.id && !e.stopped && e.frame; });
}

size_t RoutineScheduler::Count() const {
    return std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.stopped && e.frame; });
}

// Keeps the survivors in order, so routines go on resuming in the order they started.
void RoutineScheduler::Sweep() {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [](const Entry& e) { return e.stopped && !e.frame && !e.running; }),
                   entries_.end());
}

}  // namespace Engine
