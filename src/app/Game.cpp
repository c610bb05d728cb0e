#include "Game.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <random>

#include "FrameLoop.h"
#include "GameSession.h"
#include "GameSetup.h"
#include "MonkeyRun.h"
#include "QuitSignals.h"
#include "ScriptDriver.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/SdlServices.h"

namespace pp::app {

namespace {

using Frames = std::function<std::optional<int>()>;

// The window's own frames: the game runs until it quits or its window is closed.
Frames WindowFrames(std::shared_ptr<GameSession> s) {
    return [s]() -> std::optional<int> {
        if (s->Over()) return 0;
        s->Step();
        return std::nullopt;
    };
}

Frames ScriptFrames(std::shared_ptr<GameSession> s, ParsedScript script, const Options& o) {
    auto driver = std::make_shared<ScriptDriver>(std::move(s), std::move(script), o);
    return [driver] { return driver->Frame(); };
}

// A page closed or hidden may never come back: what the settings hold so far is kept, as a quit
// would keep it.
std::function<void()> Leaving(const std::shared_ptr<GameSession>& s) {
    return [weak = std::weak_ptr<GameSession>(s)] {
        if (auto session = weak.lock(); session && !session->Runtime().QuitRequested())
            session->Runtime().Prefs().Save();
    };
}

}  // namespace

int RunGame(const Options& o) {
    auto started = std::chrono::steady_clock::now();
    // Ours rather than SDL's (which only queue a quit event), so that a quit signal is seen by
    // the frames however the game is driven and a game stuck in one frame still ends.
    InstallQuitSignals();
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");

    GameFiles files;
    ParsedScript script;
    if (StartError e = FindFolders(o, files)) return Report(e);
    if (StartError e = ReadScript(o, script)) return Report(e);
    if (StartError e = ReadSceneList(files)) return Report(e);
    if (StartError e = CheckStartScenes(o, files)) return Report(e);

    AppInfo app = BuildAppInfo();
    sdl::SdlOptions so = BackendOptions(o, app, files.assets);
    // A monkey run keeps game time from the moment it starts, so that its log replays exactly.
    if (o.monkeySeed && !so.startTime) so.startTime = sdl::LocalNow();
    std::shared_ptr<GameSession> s;
    if (StartError e = GameSession::Open(so, app, std::move(files.scenes), o, s)) return Report(e);
    // Played in a window, every launch draws afresh (the parental gate's questions must not repeat
    // from one launch to the next); headless and scripted runs keep the runtime's fixed seed, so
    // that they repeat exactly.
    if (!o.headless && o.script.empty()) s->Runtime().Rng().seed(std::random_device{}());
    if (StartError e = s->StartUp(o.scene, started)) return Report(e);

    // The monkey plays in a loop of its own: it runs headless only, never in a browser.
    if (o.monkeySeed) return RunMonkey(o, *so.startTime, s->Runtime(), s->Backend(), [&s] { s->Step(); });

    Frames frames = o.script.empty() ? WindowFrames(s) : ScriptFrames(s, std::move(script), o);
    std::function<void()> leaving = Leaving(s);
    s.reset();  // the frames own the session now
    return FrameLoop::Run(std::move(frames), std::move(leaving)).value_or(0);
}

}  // namespace pp::app
