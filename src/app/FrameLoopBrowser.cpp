#include "FrameLoop.h"

#include <emscripten.h>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace pp::app {

namespace {
using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

// A phone's battery: the page's frames never come faster than this, whatever the game asks.
constexpr int kMostPerSecond = 30;
// An idle time far beyond any deadline a game sets: until input, with no deadline at all.
constexpr double kForever = 1e6;
// The page's animation frames come a little early or late; a frame due within this runs now.
constexpr auto kSlack = std::chrono::milliseconds(2);
// Nothing due for longer than this: the animation frames stop until a timer, input or the page
// shown again start them, rather than coming only to be skipped. Past one display tick and a
// half, so the game's 30 frames a second run on the ticks without stopping, but a frame due in
// 50 ms (the still menu's sparkle, 15 a second) waits on a timer, not on two skipped ticks.
constexpr auto kStopAfter = std::chrono::milliseconds(25);

// NOTE: the browser's callback takes no argument worth keeping; the one game of the page lives here
// from the return of Run until its last frame.
std::unique_ptr<std::function<std::optional<int>()>> g_frame;
std::function<void()> g_leaving;
bool g_stopped = false;  // the animation frames are stopped
bool g_hidden = false;   // the page is hidden: no frames at all until it is shown

void OneFrame() {
    std::optional<int> code = (*g_frame)();
    if (!code) return;
    emscripten_cancel_main_loop();
    g_leaving = nullptr;
    g_frame.reset();  // the game's objects go now, as they do when the desktop loop returns
    EM_ASM(
        {
            if (Module.onGameEnded) Module.onGameEnded($0);
        },
        *code);
}

// Stops the animation frames; `ms` later (never when negative) a timer starts them again.
void Stop(double ms) {
    if (!g_stopped) {
        emscripten_pause_main_loop();
        g_stopped = true;
    }
    EM_ASM({ Module.petalpressWakeIn($0); }, ms);
}

Clock::duration Span(double seconds) { return std::chrono::duration_cast<Clock::duration>(Seconds(seconds)); }

// Nothing due until `wake` (or ever): the animation frames stop if that is far enough away.
void StopUntil(Clock::time_point wake, bool forever, Clock::time_point now) {
    if (forever) Stop(-1);
    else if (wake - now > kStopAfter) Stop(std::chrono::duration<double, std::milli>(wake - now).count());
}
}  // namespace

// Input came, a deadline passed or the page was shown: the animation frames start again.
extern "C" EMSCRIPTEN_KEEPALIVE void petalpress_wake() {
    if (!g_stopped || g_hidden || !g_frame) return;
    g_stopped = false;
    emscripten_resume_main_loop();
}

extern "C" EMSCRIPTEN_KEEPALIVE void petalpress_page_leaving() {
    if (g_leaving) g_leaving();
}

extern "C" EMSCRIPTEN_KEEPALIVE void petalpress_page_shown(int shown) {
    g_hidden = !shown;
    if (shown) {
        petalpress_wake();
        return;
    }
    // A hidden page may be closed without another frame: what the game holds is kept now.
    petalpress_page_leaving();
    if (g_frame) Stop(-1);
}

struct FrameLoop::State {
    bool started = false;
    bool early = false;  // the last frame ran before its tick, for input
    Clock::time_point due{};
    Clock::time_point last{};

    // When the next frame is due, the game having nothing to do for `idleFor` seconds after the
    // last one; `forever` when it waits for input alone.
    Clock::time_point Wake(const InputWait& waitForInput, double idleFor, bool& forever) const {
        bool idle = waitForInput && idleFor > 0;
        forever = idle && (idleFor >= kForever || std::isnan(idleFor));
        if (!idle) return due;
        return std::max(due, forever ? Clock::time_point::max() : last + Span(idleFor));
    }
};

FrameLoop::FrameLoop() : state_(std::make_unique<State>()) {}
FrameLoop::~FrameLoop() = default;

// The frames follow the desktop's schedule (FramePacer): at the game's rate, or later while the
// game has nothing due, and one early frame for input. The page's animation frames that come
// between are skipped; a long wait stops them.
std::optional<double> FrameLoop::FrameTime(int fps, const InputWait& waitForInput, double idleFor) {
    State& s = *state_;
    int rate = std::min(fps > 0 ? fps : 60, kMostPerSecond);
    auto period = Span(1.0 / rate);
    auto now = Clock::now();
    if (!s.started) {
        s.started = true;
        s.last = now;
        s.due = now + period;
        return 1.0 / rate;
    }
    if (g_hidden) {
        Stop(-1);
        return std::nullopt;
    }
    if (now > s.due + period) s.due = now;  // far behind: drop the missed frames instead of racing
    bool idle = waitForInput && idleFor > 0;
    bool forever = false;
    Clock::time_point wake = s.Wake(waitForInput, idleFor, forever);
    bool input = waitForInput && waitForInput(0);
    bool run = input ? !s.early || now + kSlack >= s.due : now + kSlack >= wake;
    if (!run) {
        if (!input) StopUntil(wake, forever, now);  // with input waiting, the next tick is near
        return std::nullopt;
    }
    double dt = Seconds(now - s.last).count();
    // Time left out on purpose counts in full; beyond it, at most a quarter of a second.
    double limit = forever ? HUGE_VAL : 0.25 + (idle ? std::max(0.0, idleFor - 1.0 / rate) : 0.0);
    bool early = input && now + kSlack < wake;
    s.last = now;
    s.early = early;
    if (!early) s.due = wake + period;
    else if (s.due <= now) s.due = now + period;
    return std::clamp(dt, 0.0, limit);
}

void FrameLoop::FrameRan(const InputWait& waitForInput, const std::function<double()>& idleFor) {
    const State& s = *state_;
    if (!s.started || g_stopped || g_hidden || (waitForInput && waitForInput(0))) return;
    bool forever = false;
    Clock::time_point wake = s.Wake(waitForInput, idleFor(), forever);
    StopUntil(wake, forever, Clock::now());
}

std::optional<int> FrameLoop::Run(std::function<std::optional<int>()> frame, std::function<void()> leaving) {
    g_frame = std::make_unique<std::function<std::optional<int>()>>(std::move(frame));
    g_leaving = std::move(leaving);
    // What starts stopped frames again and tells of a hidden page (web/pre.js).
    EM_ASM({ Module.petalpressWatchPage(); });
    // 0 frames a second: on each of the browser's animation frames while they run.
    emscripten_set_main_loop(OneFrame, 0, 0);
    return std::nullopt;
}

}  // namespace pp::app
