#pragma once

#include <chrono>
#include <functional>

namespace pp::sdl {

// Holds the frame rate with sleeps on the monotonic clock and measures the time each frame took.
// A frame that runs late does not make the following ones hurry: the schedule restarts from now.
// Given a way to wait for input, the sleep ends early when some arrives, so a tap is answered at
// once instead of at the next tick; the ticks stay where they were.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    // Sleeps until the next frame is due at `fps` frames a second and returns the seconds since the
    // previous call, at most `maxStep` (a stall, a debugger stop or a dragged window).
    // `waitForInput(ms)` waits at most ms milliseconds and tells whether input arrived.
    using InputWait = std::function<bool(int ms)>;
    double Next(int fps, double maxStep = 0.25, const InputWait& waitForInput = {});

private:
    bool started_ = false;
    Clock::time_point due_{};
    Clock::time_point last_{};
    bool early_ = false;  // the last frame ran before its tick, for input
};

}  // namespace pp::sdl
