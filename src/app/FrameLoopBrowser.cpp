#include "FrameLoop.h"

#include <emscripten.h>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace pp::app {

namespace {
// NOTE: the browser's callback takes no argument worth keeping; the one game of the page lives here
// from the return of Run until its last frame.
std::unique_ptr<std::function<std::optional<int>()>> g_frame;
std::function<void()> g_leaving;

void OneFrame() {
    std::optional<int> code = (*g_frame)();
    if (!code) return;
    emscripten_cancel_main_loop();
    g_leaving = nullptr;
    g_frame.reset();  // the game's objects go now, as they do when the desktop loop returns
    EM_ASM({ if (Module.onGameEnded) Module.onGameEnded($0); }, *code);
}
}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void petalpress_page_leaving() {
    if (g_leaving) g_leaving();
}

struct FrameLoop::State {
    bool started = false;
    int fps = 0;
    std::chrono::steady_clock::time_point last{};
};

FrameLoop::FrameLoop() : state_(std::make_unique<State>()) {}
FrameLoop::~FrameLoop() = default;

// NOTE: the page's animation frames come whatever the game has due; the browser itself stops them
// for a hidden tab.
double FrameLoop::FrameTime(int fps, const InputWait&, double) {
    int rate = fps > 0 ? std::min(fps, 1000) : 60;
    if (rate != state_->fps && g_frame) {
        // The page's animation frames come at the display's rate (60 a second on most); a lower
        // rate is every second or third of them. The browser does the waiting, and input that
        // comes meanwhile is taken at the next of them.
        state_->fps = rate;
        emscripten_set_main_loop_timing(EM_TIMING_RAF, std::max(1, static_cast<int>(std::lround(60.0 / rate))));
    }
    auto now = std::chrono::steady_clock::now();
    double dt = state_->started ? std::chrono::duration<double>(now - state_->last).count() : 1.0 / rate;
    state_->started = true;
    state_->last = now;
    return std::clamp(dt, 0.0, 0.25);
}

std::optional<int> FrameLoop::Run(std::function<std::optional<int>()> frame, std::function<void()> leaving) {
    g_frame = std::make_unique<std::function<std::optional<int>()>>(std::move(frame));
    g_leaving = std::move(leaving);
    // NOTE: a hidden page gets no animation frames, so this cannot wait for the next one.
    EM_ASM({
        var leaving = function () { Module._petalpress_page_leaving(); };
        document.addEventListener('visibilitychange', function () { if (document.visibilityState === 'hidden') leaving(); });
        window.addEventListener('pagehide', leaving);
    });
    // 0 frames a second: on the browser's animation frames, which also stop while the tab is hidden.
    emscripten_set_main_loop(OneFrame, 0, 0);
    return std::nullopt;
}

}  // namespace pp::app
