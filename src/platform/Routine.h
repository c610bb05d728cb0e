#pragma once

#include <cstdint>
#include <exception>
#include <utility>

#include "Compat.h"

namespace pp {

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { None, Seconds, NextFrame, EndOfFrame };
    Kind kind = Kind::None;
    double seconds = 0;      // Seconds: game time to wait
    double startTime = 0;    // Seconds: game time when the wait began
    uint64_t startFrame = 0; // frame in which the wait began
    bool startedInEndOfFrame = false;
};

// A timed routine: a C++20 coroutine owned by a component and driven by the runtime.
//   co_await WaitForSeconds{0.1};   game time
//   co_await NextFrame{};           resumes in the routine phase of the next frame
//   co_await EndOfFrame{};          resumes after this frame has been drawn
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        Routine get_return_object() {
            return Routine(compat::coroutine_handle<promise_type>::from_promise(*this));
        }
        compat::suspend_always initial_suspend() noexcept { return {}; }
        compat::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = compat::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    Handle Release() { return std::exchange(handle_, {}); }

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

namespace detail {
void BeginWait(RoutineWait& wait, RoutineWait::Kind kind, double seconds);
}

struct WaitForSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::BeginWait(h.promise().wait, RoutineWait::Kind::Seconds, seconds); }
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::BeginWait(h.promise().wait, RoutineWait::Kind::NextFrame, 0); }
    void await_resume() const noexcept {}
};

struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::BeginWait(h.promise().wait, RoutineWait::Kind::EndOfFrame, 0); }
    void await_resume() const noexcept {}
};

}  // namespace pp
