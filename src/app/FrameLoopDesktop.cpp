#include "FrameLoop.h"

#include "platform/sdl/FramePacer.h"

namespace pp::app {

struct FrameLoop::State {
    sdl::FramePacer pacer;
};

FrameLoop::FrameLoop() : state_(std::make_unique<State>()) {}
FrameLoop::~FrameLoop() = default;

std::optional<double> FrameLoop::FrameTime(int fps, const InputWait& waitForInput, double idleFor) {
    return state_->pacer.Next(fps, 0.25, waitForInput, idleFor);
}

void FrameLoop::FrameRan(const InputWait&, const std::function<double()>&) {}

// The desktop's game ends only through its frames (a closed window or a signal quits through them).
std::optional<int> FrameLoop::Run(std::function<std::optional<int>()> frame, std::function<void()>) {
    for (;;)
        if (std::optional<int> code = frame()) return code;
}

}  // namespace pp::app
