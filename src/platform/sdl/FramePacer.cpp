#include "FramePacer.h"

#include <algorithm>
#include <cmath>
#include <thread>

namespace pp::sdl {

namespace {
using Seconds = std::chrono::duration<double>;

// An idle time far beyond any deadline a game sets: until input, with no deadline at all.
constexpr double kForever = 1e6;

FramePacer::Clock::duration Span(double seconds) {
    return std::chrono::duration_cast<FramePacer::Clock::duration>(Seconds(seconds));
}
}  // namespace

FramePacer::FramePacer()
    : time_{[] { return Clock::now(); }, [](Clock::time_point t) { std::this_thread::sleep_until(t); }} {}

double FramePacer::Next(int fps, double maxStep, const InputWait& waitForInput, double idleFor) {
    // A rate the game did not set (0 or less) means the usual display rate.
    int rate = fps > 0 ? std::min(fps, 1000) : 60;
    auto period = Span(1.0 / rate);
    Clock::time_point now = time_.now();
    if (!started_) {
        started_ = true;
        last_ = now;
        due_ = now + period;
        return std::min(1.0 / rate, maxStep);
    }
    if (now > due_ + period) due_ = now;  // far behind: drop the missed frames instead of racing
    if (idleFor < 0) {
        double dt = Seconds(now - last_).count();
        last_ = now;
        early_ = true;
        if (due_ <= now) due_ = now + period;
        return std::clamp(dt, 0.0, maxStep);
    }
    // The frame runs at its tick, or later when nothing is due until then; only input can end a
    // sleep that has no deadline, so without a way to wait for it the ticks go on.
    bool idle = waitForInput && idleFor > 0;
    bool forever = idle && (idleFor >= kForever || std::isnan(idleFor));
    Clock::time_point wake = due_;
    if (idle) wake = std::max(wake, forever ? Clock::time_point::max() : last_ + Span(idleFor));
    bool woken = false;
    if (waitForInput) {
        while ((now = time_.now()) < wake) {
            // NOTE: at most one early frame between two ticks, so a stream of pointer motion costs
            // one more frame a tick and not one per event.
            if (early_ && now < due_) {
                time_.sleepUntil(due_);
                continue;
            }
            auto ms = std::chrono::ceil<std::chrono::milliseconds>(wake - now).count();
            if (waitForInput(static_cast<int>(std::clamp<long long>(ms, 1, kLongestWaitMs)))) {
                woken = true;
                break;
            }
        }
    } else {
        time_.sleepUntil(wake);
    }
    now = time_.now();
    double dt = Seconds(now - last_).count();
    // Time slept on purpose counts in full; beyond it, at most maxStep.
    double limit = forever ? HUGE_VAL : maxStep + (idle ? std::max(0.0, idleFor - 1.0 / rate) : 0.0);
    last_ = now;
    early_ = woken;
    if (!woken) due_ = wake + period;
    else if (due_ <= now) due_ = now + period;  // input after a sleep: the ticks start again from here
    return std::clamp(dt, 0.0, limit);
}

}  // namespace pp::sdl
