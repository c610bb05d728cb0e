#include "FramePacer.h"

#include <algorithm>
#include <thread>

namespace pp::sdl {

double FramePacer::Next(int fps, double maxStep, const InputWait& waitForInput) {
    // A rate the game did not set (0 or less) means the usual display rate.
    int rate = fps > 0 ? std::min(fps, 1000) : 60;
    auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
    Clock::time_point now = Clock::now();
    if (!started_) {
        started_ = true;
        last_ = now;
        due_ = now + period;
        return std::min(1.0 / rate, maxStep);
    }
    if (now > due_ + period) due_ = now;  // far behind: drop the missed frames instead of racing
    bool woken = false;
    if (waitForInput) {
        // NOTE: at most one early frame between two ticks, so a stream of pointer motion costs
        // one more frame a tick and not one per event.
        while (!woken && (now = Clock::now()) < due_) {
            auto ms = std::chrono::ceil<std::chrono::milliseconds>(due_ - now).count();
            woken = !early_ && waitForInput(static_cast<int>(std::max<long long>(1, ms)));
            if (early_) std::this_thread::sleep_until(due_);
        }
    } else {
        std::this_thread::sleep_until(due_);
    }
    now = Clock::now();
    double dt = std::chrono::duration<double>(now - last_).count();
    last_ = now;
    early_ = woken;
    if (!woken) due_ += period;
    return std::clamp(dt, 0.0, maxStep);
}

}  // namespace pp::sdl
