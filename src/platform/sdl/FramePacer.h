#pragma once

#include <chrono>
#include <functional>

namespace pp::sdl {

// Holds the frame rate with sleeps on the monotonic clock and measures the time each frame took.
// A frame that runs late does not make the following ones hurry: the schedule restarts from now.
// Given a way to wait for input, the sleep ends early when some arrives, so a tap is answered at
// once instead of at the next tick; the ticks stay where they were. Told that nothing is due for a
// while, it sleeps past the ticks until then (or until input), and the frame after the sleep gets
// the whole time that passed, so game time keeps up with the clock.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;
    // The clock and the sleep; tests give their own.
    struct Time {
        std::function<Clock::time_point()> now;
        std::function<void(Clock::time_point)> sleepUntil;
    };

    FramePacer();
    explicit FramePacer(Time time) : time_(std::move(time)) {}

    // A wait longer than this is made of several. What must end a sleep (input, a quit signal)
    // wakes the caller's wait; this only bounds a single wait.
    static constexpr int kLongestWaitMs = 60000;

    // Sleeps until the next frame is due at `fps` frames a second, or later when `idleFor` seconds
    // after the previous frame's start (infinity: until input) say nothing is due before, and
    // returns the seconds since the previous call, at most `maxStep` more than it meant to sleep (a
    // stall, a debugger stop or a dragged window). `waitForInput(ms)` waits at most ms milliseconds
    // and tells whether input arrived. A negative `idleFor` says a frame is due now (a screen just
    // loaded waits to show): it runs at once, as a frame for input does, and the ticks stay.
    using InputWait = std::function<bool(int ms)>;
    double Next(int fps, double maxStep = 0.25, const InputWait& waitForInput = {}, double idleFor = 0);

private:
    Time time_;
    bool started_ = false;
    Clock::time_point due_{};
    Clock::time_point last_{};
    bool early_ = false;  // the last frame ran before its tick, for input
};

}  // namespace pp::sdl
