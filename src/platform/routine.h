#pragma once

// Timed routines as C++20 coroutines:
//
//   Routine PopUpBack() {
//       co_await wait(2.0);         // game time: stands still while paused
//       ...
//       co_await waitRealtime(5.0); // real time: goes on while paused
//       co_await nextFrame();
//   }
//   startRoutine(PopUpBack());
//
// A routine is owned by the component that started it and is dropped with it.
// Every wait lasts at least one frame, even a wait of zero seconds.

#include "platform/coroutine.h"
#include <exception>
#include <utility>

namespace sip {

enum class WaitKind { NextFrame, GameTime, RealTime };

struct WaitRequest {
    WaitKind kind = WaitKind::NextFrame;
    double seconds = 0;
};

class Routine {
public:
    struct promise_type {
        WaitRequest wait;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine{co::coroutine_handle<promise_type>::from_promise(*this)};
        }
        // Suspended until the runtime takes it over; it then runs the first step at once.
        co::suspend_always initial_suspend() noexcept { return {}; }
        co::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = co::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    // Runs the routine up to its next wait (or its end); rethrows what it threw.
    void resume() {
        handle_.resume();
        if (auto error = handle_.promise().error) {
            handle_.promise().error = nullptr;
            std::rethrow_exception(error);
        }
    }
    bool done() const { return !handle_ || handle_.done(); }
    const WaitRequest& waitRequest() const { return handle_.promise().wait; }

private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

struct WaitAwaiter {
    WaitRequest request;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = request; }
    void await_resume() const noexcept {}
};

inline WaitAwaiter wait(double seconds) { return {{WaitKind::GameTime, seconds}}; }
inline WaitAwaiter waitRealtime(double seconds) { return {{WaitKind::RealTime, seconds}}; }
inline WaitAwaiter nextFrame() { return {{WaitKind::NextFrame, 0}}; }

}  // namespace sip
