#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "FrameLoop.h"
#include "GameSetup.h"
#include "platform/Runtime.h"

namespace pp::sdl {
class SdlBackend;
struct SdlOptions;
}  // namespace pp::sdl

namespace pp::app {

// The game, set up: the backend (a window, or the headless canvas), the runtime with the game's
// types on it, and who paces its frames. Every way of running it (the window, a script, the
// monkey) steps it a frame at a time.
// NOTE: in a browser the frames own the session and outlive RunGame; members go in reverse order,
// the backend last.
class GameSession {
public:
    // Opens the backend and makes the runtime; nothing is loaded yet.
    static StartError Open(const sdl::SdlOptions& options, const AppInfo& app, SceneLibrary scenes, const Options& run,
                           std::shared_ptr<GameSession>& out);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Runs the start-up scene for a frame even when another is asked for (it makes the objects
    // that live through every scene: the music, the roster), then loads `scene` if one is asked.
    StartError StartUp(const std::string& scene, std::chrono::steady_clock::time_point started);
    // One frame: waits for it (a window) or takes the fixed step (headless), takes the window's
    // input and a quit signal, and runs it; nothing after the game has quit.
    void Step();
    bool Over() const;  // the game quit, or its window was closed

    sdl::SdlBackend& Backend() { return *backend_; }
    pp::Runtime& Runtime() { return *runtime_; }

private:
    GameSession(bool headless, double fixedDt, bool sleeps) : headless_(headless), fixedDt_(fixedDt), sleeps_(sleeps) {}
    // How long the game has nothing to do, as FrameLoop::FrameTime takes it.
    double IdleFor();

    std::unique_ptr<sdl::SdlBackend> backend_;
    std::unique_ptr<pp::Runtime> runtime_;
    FrameLoop loop_;
    bool headless_;
    double fixedDt_;
    bool sleeps_;  // a window left to the player: it waits past the ticks while nothing is due
};

}  // namespace pp::app
