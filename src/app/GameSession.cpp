#include "GameSession.h"

#include "QuitSignals.h"
#include "app/GameTypes.h"
#include "export/CaptureNames.h"
#include "platform/Files.h"
#include "platform/Language.h"
#include "platform/sdl/SdlBackend.h"

namespace pp::app {

StartError GameSession::Open(const sdl::SdlOptions& options, const AppInfo& app, SceneLibrary scenes,
                             const Options& run, std::shared_ptr<GameSession>& out) {
    // A window left to the player sleeps past the ticks while nothing is due; one drawn whole at
    // every frame, or driven by a script (which counts frames and seconds), ticks.
    bool sleeps = !run.headless && !run.redrawAlways && run.script.empty();
    std::shared_ptr<GameSession> s(new GameSession(run.headless, run.fixedDt, sleeps));
    try {
        s->backend_ = std::make_unique<sdl::SdlBackend>(options);
    } catch (const std::exception& e) {
        return {1, e.what()};
    }
    s->runtime_ = std::make_unique<pp::Runtime>(*s->backend_, app, std::move(scenes));
    // What a crash in the middle of a write left: the game's own temporary files no game writes.
    Files::RemoveStaleTemporaries(s->backend_->DataFolder());
    if (auto* album = dynamic_cast<sdl::DesktopGallery*>(&s->backend_->Gallery()))
        album->RemoveStaleTemporaries(CaptureNames::Album());
    RegisterGameTypes(s->runtime_->Types());
    Language::Start(run.lang);
    s->backend_->SetTitle(Language::Text("app.title"));
    s->runtime_->SetDebugOverlay(run.debugOverlay);
    // A window asleep until input wakes for a quit signal at once, not at a timer of its own.
    if (sleeps) WakeOnQuitSignal([backend = s->backend_.get()] { backend->WakeWaiting(); });
    out = std::move(s);
    return {};
}

GameSession::~GameSession() {
    if (sleeps_) WakeOnQuitSignal({});
}

StartError GameSession::StartUp(const std::string& scene, std::chrono::steady_clock::time_point started) {
    const SceneLibrary::Entry* first = runtime_->Scenes().ByNumber(0);
    try {
        runtime_->LoadSceneNow(first->name);
        Step();
        auto ms =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();
        runtime_->Log("First frame drawn " + std::to_string(ms) + " ms after start-up began");
        if (!scene.empty() && scene != first->name && !runtime_->QuitRequested()) runtime_->LoadSceneNow(scene);
    } catch (const std::exception& e) {
        return {1, e.what()};
    }
    return {};
}

bool GameSession::Over() const { return runtime_->QuitRequested() || backend_->QuitRequested(); }

void GameSession::Step() {
    // The window sleeps until the next tick or the next input, then takes what came; a quit
    // signal ends the wait too.
    auto wait = [this](int ms) { return backend_->WaitForEvent(ms) || QuitSignal() != 0; };
    std::optional<double> dt = headless_ ? fixedDt_ : loop_.FrameTime(runtime_->TargetFrameRate(), wait, IdleFor());
    if (!dt) return;  // a page's animation frame before the game's next frame is due
    backend_->PumpEvents(*runtime_);
    if (int signal = QuitSignal(); signal != 0 && !runtime_->QuitRequested()) {
        runtime_->Log(std::string("Quitting on ") + QuitSignalName(signal));
        runtime_->Quit();
    }
    if (Over()) return;  // closed: no frame after the quit hooks
    try {
        runtime_->Frame(*dt);
    } catch (const std::exception& e) {
        // A scene that fails to load mid-game leaves the current one on screen.
        runtime_->Warn(std::string("Frame failed: ") + e.what());
    }
    // Said at once, a page need not run an animation frame only to learn that nothing is due.
    if (!headless_ && sleeps_ && !Over()) loop_.FrameRan(wait, [this] { return IdleFor(); });
}

double GameSession::IdleFor() {
    // A screen just loaded is shown at once: the one asked for at start-up, or the next one behind
    // the closed curtain, would otherwise wait up to a tick with its pictures not yet decoded.
    return runtime_->ScreenStarting() ? -1.0 : sleeps_ ? runtime_->NextFrameDueIn() : 0.0;
}

}  // namespace pp::app
