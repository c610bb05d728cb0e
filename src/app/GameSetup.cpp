/*
 * Gathers what a run needs before it starts: the facts of the build, the backend's settings, the
 * folders, the script and the scene list. Each check hands back a StartError, which tests false
 * when all is well, and Report prints one and passes its exit code on. The checks lean on each
 * other through GameFiles: FindFolders fills the folder that ReadSceneList reads, and
 * CheckStartScenes searches the list that ReadSceneList leaves.
 */
#include "GameSetup.h"

#include <cstdio>
#include <filesystem>
#include <vector>

#include "BuildInfo.h"
#include "platform/Files.h"
#include "platform/sdl/SdlBackend.h"

namespace pp::app {

namespace {

namespace fs = std::filesystem;

bool IsDir(const std::string& p) {
    // With an error code given, a path that cannot be examined answers false instead of throwing.
    std::error_code ec;
    return !p.empty() && fs::is_directory(p, ec);
}

// The installed tree sits beside the executable ("<prefix>/bin/petalpress" and
// "<prefix>/share/petalpress/..."); the build tree's folders come next; the configured install
// prefix last, for a binary that was copied somewhere else.
std::string DefaultFolder(const char* leaf, const std::string& buildDir) {
    std::string base;
    // The string belongs to the caller, so it is copied and freed. On null the base stays empty
    // and the installed tree is not tried.
    if (char* p = SDL_GetBasePath()) {
        base = p;
        SDL_free(p);
    }
    std::vector<std::string> candidates;
    // The path is tidied as text alone: "/opt/bin/" with the leaf "assets" gives
    // "/opt/share/petalpress/assets".
    if (!base.empty())
        candidates.push_back((fs::path(base) / ".." / "share" / "petalpress" / leaf).lexically_normal().string());
    candidates.push_back(buildDir);
    candidates.push_back(std::string(PETALPRESS_INSTALL_DATADIR) + "/" + leaf);
    for (const auto& c : candidates)
        if (IsDir(c)) return c;
    // With no candidate on disk the build folder is returned all the same, so that FindFolders has
    // a path to name in its message.
    return buildDir;
}

}  // namespace

int Report(const StartError& e) {
    std::fprintf(stderr, "petalpress: %s\n", e.message.c_str());
    return e.code;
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
    a.parentalGate = PETALPRESS_PARENTAL_GATE != 0;
    a.ads.appId = PETALPRESS_ADS_APP_ID;
    a.ads.banner = PETALPRESS_ADS_BANNER;
    a.ads.interstitial = PETALPRESS_ADS_INTERSTITIAL;
    a.ads.rewarded = PETALPRESS_ADS_REWARDED;
    a.ads.olderBanner = PETALPRESS_ADS_OLDER_BANNER;
    a.ads.olderInterstitial = PETALPRESS_ADS_OLDER_INTERSTITIAL;
    a.ads.olderBanner2 = PETALPRESS_ADS_OLDER_BANNER2;
    return a;
}

std::string AssetFolder(const Options& o) {
    return o.assets.empty() ? DefaultFolder("assets", PETALPRESS_ASSET_DIR) : o.assets;
}
std::string SceneFolder(const Options& o) {
    return o.scenes.empty() ? DefaultFolder("scenes", PETALPRESS_SCENE_DIR) : o.scenes;
}

sdl::SdlOptions BackendOptions(const Options& o, const AppInfo& app, const std::string& assets) {
    sdl::SdlOptions so;
    so.headless = o.headless;
    // A size given in the options wins; otherwise the canvas is 1080 by 1920 and the window half
    // that each way, so both keep the same shape.
    so.windowWidth = o.window ? o.window->first : (o.headless ? 1080 : 540);
    so.windowHeight = o.window ? o.window->second : (o.headless ? 1920 : 960);
    so.title = app.productName;
    so.assetRoot = assets;
    so.fontFallbackDir = PETALPRESS_FONT_DIR;
    so.dataFolder = o.dataDir;
    so.maker = app.maker;
    so.product = app.productName;
    // Only these two words change the outcome; anything else, an empty option included, gives ads
    // that fill.
    so.ads.fill = o.ads == "nofill"  ? SimulatedAdsOptions::Fill::NoFill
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

StartError FindFolders(const Options& o, GameFiles& out) {
    out.assets = AssetFolder(o);
    out.scenesDir = SceneFolder(o);
    if (!IsDir(out.assets)) return {2, "the asset folder " + out.assets + " does not exist (see --assets)"};
    if (!IsDir(out.scenesDir)) return {2, "the scene folder " + out.scenesDir + " does not exist (see --scenes)"};
    return {};
}

StartError ReadScript(const Options& o, ParsedScript& out) {
    std::string script;
    if (!o.script.empty()) {
        // The limit handed to the read is 8 shifted left by 20, which is 8,388,608 bytes.
        Files::ReadResult text = Files::Read(o.script, size_t{8} << 20);
        if (!text.Ok()) return {2, "cannot read the script " + o.script + ": it " + text.why};
        script = std::move(text.text);
    }
    // Without a script file the empty text is parsed too, so the result is filled either way.
    out = ParseScript(script);
    if (out.error) return {2, o.script + ": " + *out.error};
    return {};
}

StartError ReadSceneList(GameFiles& files) {
    try {
        files.scenes = SceneLibrary::FromDirectory(files.scenesDir);
    } catch (const std::exception& e) {
        return {1, e.what()};
    }
    return {};
}

StartError CheckStartScenes(const Options& o, const GameFiles& files) {
    // GameSession::StartUp uses scene 0 without testing for null, so a list lacking it must stop
    // the run here.
    if (!files.scenes.ByNumber(0)) return {1, files.scenesDir + "/scenes.json has no scene number 0 to start with"};
    if (!o.scene.empty() && !files.scenes.ByName(o.scene))
        return {2, "--scene: no scene named '" + o.scene + "' in " + files.scenesDir + "/scenes.json"};
    return {};
}

}  // namespace pp::app
