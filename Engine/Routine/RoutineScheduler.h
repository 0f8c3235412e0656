#pragma once
// The routine scheduler: keeps every running routine with its host and its wait, and resumes
// them in phase 7 of the frame (see App.h). Components start and stop routines through their
// own StartRoutine / StopRoutine; game code never talks to the scheduler directly.
#include <cstdint>
#include <vector>

#include "Engine/Routine/Routine.h"
#include "Engine/Scene/Object.h"

namespace Engine {

class Component;
class Clock;

class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine at once up to its first wait and keeps it if it did not end.
    RoutineHandle Start(Component& host, Routine routine, const Clock& clock);
    void Stop(RoutineHandle handle);
    void StopAllOf(const Component& host);
    // Resumes every routine whose wait is over; the frames of stopped routines are freed here,
    // at a point where none of them is running.
    void ResumeDue(const Clock& clock);
    // Frees the frames of a host that is being deleted (its routines are all suspended).
    void ForgetHost(const Component& host);
    bool IsRunning(RoutineHandle handle) const;
    size_t Count() const;

private:
    struct Entry {
        uint64_t id = 0;
        Component* host = nullptr;
        Ref<Component> hostRef;
        Routine::Handle frame = nullptr;
        WaitKind waitKind = WaitKind::None;
        double due = 0.0;
        uint64_t frameSuspended = 0;
        bool stopped = false;
        bool running = false;
    };
    // Records the wait the routine is suspended on; false when it has ended (and frees it).
    bool AfterResume(Entry& entry, const Clock& clock);
    // Marks a routine stopped and frees its frame now, unless it is the one running (that one is
    // freed once it hands control back).
    static void Halt(Entry& entry);
    void Sweep();

    std::vector<Entry> entries_;
    uint64_t nextId_ = 1;
    int resumeDepth_ = 0;
    bool iterating_ = false;
};

}  // namespace Engine
