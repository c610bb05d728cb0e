#include "Game.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "BuildInfo.h"
#include "QuitSignals.h"
#include "platform/sdl/FramePacer.h"
#include "Invariants.h"
#include "MonkeyRun.h"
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
    std::string assets = o.assets.empty() ? DefaultFolder("assets", PETALPRESS_ASSET_DIR) : o.assets;
    std::string scenesDir = o.scenes.empty() ? DefaultFolder("scenes", PETALPRESS_SCENE_DIR) : o.scenes;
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
    so.startTime = o.now;
    // A monkey run keeps game time from the moment it starts, so that its log replays exactly.
    if (o.monkeySeed && !so.startTime) so.startTime = sdl::LocalNow();

    std::unique_ptr<sdl::SdlBackend> backend;
    try {
        backend = std::make_unique<sdl::SdlBackend>(so);
    } catch (const std::exception& e) {
        return Fail(1, e.what());
    }
    Runtime runtime(*backend, app, std::move(scenes));
    RegisterGameTypes(runtime.Types());
    runtime.SetDebugOverlay(o.debugOverlay);

    sdl::FramePacer pacer;
    auto step = [&] {
        // The window sleeps until the next tick or the next input, then takes what came.
        double dt = o.headless ? o.fixedDt : pacer.Next(runtime.TargetFrameRate(), 0.25, [&](int ms) { return backend->WaitForEvent(ms); });
        backend->PumpEvents(runtime);
        if (int signal = QuitSignal(); signal != 0 && !runtime.QuitRequested()) {
            runtime.Log(std::string("Quitting on ") + QuitSignalName(signal));
            runtime.Quit();
        }
        if (runtime.QuitRequested() || backend->QuitRequested()) return;  // closed: no frame after the quit hooks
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
        step();
        auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();
        runtime.Log("First frame drawn " + std::to_string(ms) + " ms after start-up began");
        if (!o.scene.empty() && o.scene != first->name && !runtime.QuitRequested()) runtime.LoadSceneNow(o.scene);
    } catch (const std::exception& e) {
        return Fail(1, e.what());
    }

    if (o.monkeySeed) return RunMonkey(o, *so.startTime, runtime, *backend, step);
    if (!o.script.empty()) {
        ScriptRunner runner(runtime, *backend, step);
        std::optional<Invariants> invariants;
        if (o.invariants || !o.failOnLog.empty()) {
            invariants.emplace(runtime, backend->DataFolder(), FreshLog(*backend), o.failOnLog);
            runner.CheckAfterEachCommand([&] { return invariants->Check(); });
        }
        std::string error;
        int code = runner.Run(parsed, error);
        if (invariants) {
            std::fputs(invariants->Summary().c_str(), stdout);
            std::fflush(stdout);
        }
        if (code != 0) return Fail(code, o.script + ": " + error);
        runtime.Quit();  // the end of the script is the end of the run: quit hooks and settings run
        return 0;
    }
    while (!runtime.QuitRequested() && !backend->QuitRequested()) step();
    return 0;
}

}  // namespace pp::app
