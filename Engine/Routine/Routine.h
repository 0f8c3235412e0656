#pragma once
// Timed routines: C++20 coroutines hosted by a component and stepped once per frame.
//
//   Routine Grid::Registration() {            // a member function; its `this` is the host
//       co_await WaitSeconds{0.01f};           // scaled time
//       AddGridManager();
//   }
//   ...
//   RoutineHandle h = StartRoutine(Registration());   // runs at once up to its first wait
//   StopRoutine(h);
//
// Waits: WaitSeconds (scaled game time), WaitRealSeconds (unscaled), NextFrame. A wait of t
// seconds resumes on the first frame whose clock is at least t past the frame it began in; a
// wait of 0 resumes on the next frame. Routines resume after every component's update and after
// the tweens of the frame, in the order they were started.
//
// A routine ends when its body returns, when its handle is stopped, or when its host's scene
// object is switched off or destroyed (switching only the component off does not stop it). An
// exception thrown by a routine is logged with the host's name and ends that routine only.
//
// Rules (compiler faults of g++ 12 and clang 14, not style): pass parameters by value; no
// capturing lambdas that are coroutines; keep each co_await a plain statement.
#include "Engine/StandIn/Coroutine.h"
#include <cstdint>
#include <exception>

namespace Engine {

enum class WaitKind : uint8_t { None, Scaled, Real, Frame };

class Routine {
public:
    struct promise_type {
        WaitKind waitKind = WaitKind::None;
        double waitSeconds = 0.0;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Hands the coroutine frame over to the scheduler.
    Handle Release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }

private:
    Handle handle_ = nullptr;
};

namespace Detail {
template <WaitKind Kind>
struct WaitAwaiter {
    double seconds = 0.0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().waitKind = Kind;
        h.promise().waitSeconds = seconds;
    }
    void await_resume() const noexcept {}
};
}  // namespace Detail

// co_await WaitSeconds{0.5f};  waits half a second of scaled time.
struct WaitSeconds {
    double seconds = 0.0;
    Detail::WaitAwaiter<WaitKind::Scaled> operator co_await() const { return {seconds}; }
};
// co_await WaitRealSeconds{1.0f};  waits a second of real (unscaled) time.
struct WaitRealSeconds {
    double seconds = 0.0;
    Detail::WaitAwaiter<WaitKind::Real> operator co_await() const { return {seconds}; }
};
// co_await NextFrame{};  resumes in the next frame.
struct NextFrame {
    Detail::WaitAwaiter<WaitKind::Frame> operator co_await() const { return {0.0}; }
};

// Names one started routine; empty when the routine could not start. Stopping an ended routine
// does nothing.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

}  // namespace Engine
