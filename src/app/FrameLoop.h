#pragma once

#include <functional>
#include <memory>
#include <optional>

namespace pp::app {

// Who runs the game's frames. On the desktop the game owns its thread: the frames run back to
// back, each after a sleep until it is due. In a browser page the game must hand the thread back
// between frames: the page's animation frames call it, and the browser is what waits.
// Each kind has its own source file; the build picks one.
class FrameLoop {
public:
    FrameLoop();
    ~FrameLoop();
    FrameLoop(const FrameLoop&) = delete;
    FrameLoop& operator=(const FrameLoop&) = delete;

    // Waits until the next frame is due at `fps` frames a second, or until `waitForInput(ms)` says
    // input came, where this loop does the waiting; when the game says nothing is due for
    // `idleFor` seconds after the previous frame (infinity: until input), the desktop sleeps that
    // long; a negative `idleFor` (a screen just loaded) runs the frame at once on the desktop (a
    // browser keeps its tick). Returns the seconds since the previous frame: all of a sleep, and
    // at most a quarter of a second more (a stall). The browser cannot wait: it returns nothing
    // when the page's animation frame comes before the game's next frame is due, and no frame
    // runs then.
    using InputWait = std::function<bool(int ms)>;
    std::optional<double> FrameTime(int fps, const InputWait& waitForInput = {}, double idleFor = 0);
    // After a frame has run: `idleFor()` says when the next is due, as FrameTime takes it. The
    // browser stops its animation frames now if nothing is due for a while, rather than on the next
    // one, which would come only to find nothing to do; the desktop waits in FrameTime and asks
    // nothing here.
    void FrameRan(const InputWait& waitForInput, const std::function<double()>& idleFor);

    // Calls `frame` until it returns an exit code. The desktop returns that code. The browser
    // returns nothing at once, keeping `frame` (and what it owns) alive until its last call, and
    // tells the page the code then. `leaving` is called where the game may be gone without
    // another frame and without quitting: in the browser when the page is hidden or closed (a
    // tab switched away from is not called back until it is shown again).
    static std::optional<int> Run(std::function<std::optional<int>()> frame, std::function<void()> leaving = {});

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace pp::app
