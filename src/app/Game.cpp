#include "Game.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>

#include "BuildInfo.h"
#include "FrameLoop.h"
#include "Invariants.h"
#include "MonkeyRun.h"
#include "QuitSignals.h"
#include "ScriptRunner.h"
#include "app/GameTypes.h"
#include "platform/Files.h"
#include "platform/Runtime.h"
#include "platform/SceneLibrary.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/SdlServices.h"

namespace pp::app {

namespace {

namespace fs = std::filesystem;

bool IsDir(const std::string& p) {
    std::error_code ec;
    return !p.empty() && fs::is_directory(p, ec);
}

// The installed tree sits beside the executable ("<prefix>/bin/petalpress" and
// "<prefix>/share/petalpress/..."); the build tree's folders come next; the configured install
// prefix last, for a binary that was copied somewhere else.
std::string DefaultFolder(const char* leaf, const std::string& buildDir) {
    std::string base;
    if (char* p = SDL_GetBasePath()) {
        base = p;
        SDL_free(p);
    }
    std::vector<std::string> candidates;
    if (!base.empty()) candidates.push_back((fs::path(base) / ".." / "share" / "petalpress" / leaf).lexically_normal().string());
    candidates.push_back(buildDir);
    candidates.push_back(std::string(PETALPRESS_INSTALL_DATADIR) + "/" + leaf);
    for (const auto& c : candidates)
        if (IsDir(c)) return c;
    return buildDir;
}

}  // namespace

AppInfo BuildAppInfo() {
    AppInfo a;
    a.identifier = PETALPRESS_APP_ID;
    a.productName = PETALPRESS_PRODUCT_NAME;
    a.version = PETALPRESS_VERSION;
    a.developmentBuild = PETALPRESS_DEVELOPMENT_BUILD != 0;
    a.maker = PETALPRESS_MAKER;
    a.storeHost = PETALPRESS_STORE_HOST;
    a.webHost = PETALPRESS_WEB_HOST;
    a.ageCutoff = PETALPRESS_AGE_CUTOFF;
    a.ads.appId = PETALPRESS_ADS_APP_ID;
    a.ads.banner = PETALPRESS_ADS_BANNER;
    a.ads.interstitial = PETALPRESS_ADS_INTERSTITIAL;
    a.ads.rewarded = PETALPRESS_ADS_REWARDED;
    a.ads.olderBanner = PETALPRESS_ADS_OLDER_BANNER;
    a.ads.olderInterstitial = PETALPRESS_ADS_OLDER_INTERSTITIAL;
    a.ads.olderBanner2 = PETALPRESS_ADS_OLDER_BANNER2;
    return a;
}

std::string AssetFolder(const Options& o) { return o.assets.empty() ? DefaultFolder("assets", PETALPRESS_ASSET_DIR) : o.assets; }
std::string SceneFolder(const Options& o) { return o.scenes.empty() ? DefaultFolder("scenes", PETALPRESS_SCENE_DIR) : o.scenes; }

sdl::SdlOptions BackendOptions(const Options& o, const AppInfo& app, const std::string& assets) {
    sdl::SdlOptions so;
    so.headless = o.headless;
    so.windowWidth = o.window ? o.window->first : (o.headless ? 1080 : 540);
    so.windowHeight = o.window ? o.window->second : (o.headless ? 1920 : 960);
    so.title = app.productName;
    so.assetRoot = assets;
    so.fontFallbackDir = PETALPRESS_FONT_DIR;
    so.dataFolder = o.dataDir;
    so.maker = app.maker;
    so.product = app.productName;
    so.ads.fill = o.ads == "nofill" ? SimulatedAdsOptions::Fill::NoFill
                  : o.ads == "error" ? SimulatedAdsOptions::Fill::Error
                                     : SimulatedAdsOptions::Fill::Fill;
    so.ads.latencySeconds = o.adsLatency;
    so.ads.logFile = o.adsLog;
    so.redrawAlways = o.redrawAlways;
    so.drawNothing = o.drawNothing;
    so.picturesDir = o.pictures;
    so.startTime = o.now;
    return so;
}

namespace {
int Fail(int code, const std::string& message) {
    std::fprintf(stderr, "petalpress: %s\n", message.c_str());
    return code;
}
}  // namespace

int RunGame(const Options& o) {
    auto started = std::chrono::steady_clock::now();
    // Ours rather than SDL's (which only queue a quit event), so that a quit signal is seen by
    // the loop below however the game is driven and a game stuck in one frame still ends.
    InstallQuitSignals();
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    std::string assets = AssetFolder(o);
    std::string scenesDir = SceneFolder(o);
    if (!IsDir(assets)) return Fail(2, "the asset folder " + assets + " does not exist (see --assets)");
    if (!IsDir(scenesDir)) return Fail(2, "the scene folder " + scenesDir + " does not exist (see --scenes)");

    std::string script;
    if (!o.script.empty()) {
        Files::ReadResult text = Files::Read(o.script, size_t{8} << 20);
        if (!text.Ok()) return Fail(2, "cannot read the script " + o.script + ": it " + text.why);
        script = std::move(text.text);
    }
    ParsedScript parsed = ParseScript(script);
    if (parsed.error) return Fail(2, o.script + ": " + *parsed.error);

    SceneLibrary scenes;
    try {
        scenes = SceneLibrary::FromDirectory(scenesDir);
    } catch (const std::exception& e) {
        return Fail(1, e.what());
    }
    const SceneLibrary::Entry* first = scenes.ByNumber(0);
    if (!first) return Fail(1, scenesDir + "/scenes.json has no scene number 0 to start with");
    if (!o.scene.empty() && !scenes.ByName(o.scene)) return Fail(2, "--scene: no scene named '" + o.scene + "' in " + scenesDir + "/scenes.json");

    AppInfo app = BuildAppInfo();
    sdl::SdlOptions so = BackendOptions(o, app, assets);
    // A monkey run keeps game time from the moment it starts, so that its log replays exactly.
    if (o.monkeySeed && !so.startTime) so.startTime = sdl::LocalNow();

    // NOTE: everything the frames use lives in one object that the frame loop owns: in a browser
    // the loop outlives this function. Members go in reverse order, the backend last.
    struct Session {
        std::unique_ptr<sdl::SdlBackend> backend;
        std::unique_ptr<Runtime> runtime;
        FrameLoop loop;
        std::unique_ptr<ScriptRunner> runner;
        std::optional<Invariants> invariants;  // checked after every script command (--invariants)
        ParsedScript script;
        std::function<void()> step;
    };
    auto s = std::make_shared<Session>();
    s->script = std::move(parsed);
    try {
        s->backend = std::make_unique<sdl::SdlBackend>(so);
    } catch (const std::exception& e) {
        return Fail(1, e.what());
    }
    sdl::SdlBackend& backend = *s->backend;
    s->runtime = std::make_unique<Runtime>(backend, app, std::move(scenes));
    Runtime& runtime = *s->runtime;
    RegisterGameTypes(runtime.Types());
    runtime.SetDebugOverlay(o.debugOverlay);

    Session* raw = s.get();
    // A window left to the player sleeps past the ticks while nothing is due; one drawn whole at
    // every frame, or driven by a script (which counts frames and seconds), ticks.
    bool sleeps = !o.headless && !o.redrawAlways && o.script.empty();
    s->step = [raw, headless = o.headless, fixedDt = o.fixedDt, sleeps] {
        Runtime& runtime = *raw->runtime;
        sdl::SdlBackend& backend = *raw->backend;
        // The window sleeps until the next tick or the next input, then takes what came; a quit
        // signal ends the wait too.
        auto wait = [&](int ms) { return backend.WaitForEvent(ms) || QuitSignal() != 0; };
        double dt = headless ? fixedDt : raw->loop.FrameTime(runtime.TargetFrameRate(), wait, sleeps ? runtime.NextFrameDueIn() : 0);
        backend.PumpEvents(runtime);
        if (int signal = QuitSignal(); signal != 0 && !runtime.QuitRequested()) {
            runtime.Log(std::string("Quitting on ") + QuitSignalName(signal));
            runtime.Quit();
        }
        if (runtime.QuitRequested() || backend.QuitRequested()) return;  // closed: no frame after the quit hooks
        try {
            runtime.Frame(dt);
        } catch (const std::exception& e) {
            // A scene that fails to load mid-game leaves the current one on screen.
            runtime.Log(std::string("Frame failed: ") + e.what());
        }
    };

    // The start-up scene runs first even when another is asked for: it makes the objects that
    // live through every scene (the music, the roster).
    try {
        runtime.LoadSceneNow(first->name);
        s->step();
        auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();
        runtime.Log("First frame drawn " + std::to_string(ms) + " ms after start-up began");
        if (!o.scene.empty() && o.scene != first->name && !runtime.QuitRequested()) runtime.LoadSceneNow(o.scene);
    } catch (const std::exception& e) {
        return Fail(1, e.what());
    }

    // The monkey plays in a loop of its own: it runs headless only, never in a browser.
    if (o.monkeySeed) return RunMonkey(o, *so.startTime, runtime, backend, s->step);

    std::function<std::optional<int>()> frame;
    if (!o.script.empty()) {
        s->runner = std::make_unique<ScriptRunner>(runtime, backend, [raw] { raw->step(); });
        if (o.invariants || !o.failOnLog.empty()) {
            s->invariants.emplace(runtime, backend.DataFolder(), FreshLog(backend), o.failOnLog);
            s->runner->CheckAfterEachCommand([raw] { return raw->invariants->Check(); });
        }
        frame = [s, scriptFile = o.script]() -> std::optional<int> {
            std::string error;
            std::optional<int> code = s->runner->Next(s->script, error);
            if (!code) return std::nullopt;
            if (s->invariants) {
                std::fputs(s->invariants->Summary().c_str(), stdout);
                std::fflush(stdout);
            }
            if (*code != 0) return Fail(*code, scriptFile + ": " + error);
            s->runtime->Quit();  // the end of the script is the end of the run: quit hooks and settings run
            return 0;
        };
    } else {
        frame = [s]() -> std::optional<int> {
            if (s->runtime->QuitRequested() || s->backend->QuitRequested()) return 0;
            s->step();
            return std::nullopt;
        };
    }
    // A page closed or hidden may never come back: what the settings hold so far is kept, as a
    // quit would keep it.
    auto leaving = [weak = std::weak_ptr<Session>(s)] {
        if (auto session = weak.lock(); session && !session->runtime->QuitRequested()) session->runtime->Prefs().Save();
    };
    s.reset();  // the frames own the session now
    return FrameLoop::Run(std::move(frame), leaving).value_or(0);
}

}  // namespace pp::app
