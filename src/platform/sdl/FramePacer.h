#pragma once

#include <chrono>

namespace pp::sdl {

// Holds the frame rate with sleeps on the monotonic clock and measures the time each frame took.
// A frame that runs late does not make the following ones hurry: the schedule restarts from now.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    // Sleeps until the next frame is due at `fps` frames a second and returns the seconds since the
    // previous call, at most `maxStep` (a stall, a debugger stop or a dragged window).
    double Next(int fps, double maxStep = 0.25);

private:
    bool started_ = false;
    Clock::time_point due_{};
    Clock::time_point last_{};
};

}  // namespace pp::sdl
