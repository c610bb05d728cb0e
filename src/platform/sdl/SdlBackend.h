#pragma once

#include <chrono>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DesktopGallery.h"
#include "DirtyRects.h"
#include "Letterbox.h"
#include "ScaledCopy.h"
#include "SdlAssets.h"
#include "SdlAudio.h"
#include "SdlFonts.h"
#include "SdlHandles.h"
#include "platform/Backend.h"
#include "platform/Runtime.h"
#include "platform/SimulatedAds.h"

namespace pp::sdl {

struct SdlOptions {
    bool headless = false;
    int windowWidth = 540;  // headless: the size screenshots are taken at
    int windowHeight = 960;
    std::string title = "Petal Press";
    std::string assetRoot;
    std::string fontFallbackDir;  // where the build found the font, for a tree without Fonts/
    std::string dataFolder;       // empty: the platform's per-user folder
    std::string maker = "Petal Press Studio";
    std::string product = "Petal Press";
    bool echoLog = true;          // the developer log also goes to standard error
    SimulatedAdsOptions ads;      // what the offline ads SDK does
    bool redrawAlways = false;    // draw and show every frame whole, changed or not (for comparison)
    bool drawNothing = false;     // headless: leave the canvas black (runs that read no pixels)
    // A clock set from outside (--now): the local time at start-up. It then runs on with game time
    // in a headless run, so that a run repeats exactly, and with the wall clock in a window.
    std::optional<LocalDateTime> startTime;
    std::string picturesDir;      // empty: the user's pictures folder (PicturesFolder)
};

// The game's window, or with `headless` an off-screen surface of the reference canvas, behind the
// runtime's Backend interface. The game always draws the 1080 x 1920 canvas; the window shows it
// scaled to fit between bars, and pointer input is mapped back through the same letterbox.
class SdlBackend : public Backend {
public:
    explicit SdlBackend(SdlOptions options);  // throws std::runtime_error when SDL cannot start
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    Vec2 ScreenSize() override { return {kCanvasWidth, kCanvasHeight}; }
    void Render(const DrawList& list) override;
    std::optional<RgbImage> ReadScreen() override;
    std::optional<RgbImage> RenderOffscreen(const DrawList& list) override;
    void EndFrame() override;
    void SceneChanged() override { assets_->SceneChanged(); }
    void OpenUrl(const std::string& url) override;
    void RequestQuit() override { quit_ = true; }
    void WriteLog(const std::string& line) override;
    LocalDateTime Now() override;
    std::vector<std::string> MonthNames() override { return months_; }
    bool InternetReachable() override;
    std::string DataFolder() override { return dataFolder_; }
    AssetStore& Assets() override { return *assets_; }
    AudioOut& Audio() override { return *audio_; }
    FontMetrics& Fonts() override { return *fonts_; }
    AdsSdk& Ads() override { return *ads_; }
    GallerySaver& Gallery() override { return *gallery_; }
    ScreenCapturer& ScreenCapture() override { return *capturer_; }
    PermissionPlugin& Permissions() override { return permissions_; }

    // Moves window events into the runtime's input queue (a closed window quits through it).
    void PumpEvents(Runtime& runtime);
    // Waits at most `ms` milliseconds for a window event the game would see; tells whether one is
    // waiting.
    bool WaitForEvent(int ms);
    bool QuitRequested() const { return quit_; }
    bool Headless() const { return options_.headless; }
    Vec2 WindowSize() const;
    Letterbox WindowLetterbox() const { return Letterbox::Fit(WindowSize().x, WindowSize().y); }
    // Writes the last drawn frame as a PNG at the window size, bars included.
    bool SaveScreenshot(const std::string& file, std::string& error);
    const std::deque<std::string>& LogLines() const { return log_; }
    // Every line written so far, including those no longer kept.
    uint64_t LogLinesWritten() const { return logWritten_; }
    SdlAssets& Store() { return *assets_; }
    SDL_Renderer* Renderer() { return renderer_.get(); }

private:
    struct Session {
        Session();
        ~Session();
    };
    void CreateWindowAndRenderer();
    void CreateHeadlessCanvas();
    void CreateCanvasTexture();
    // One item of the draw list as the canvas will get it.
    struct Planned {
        enum class Op { Skip, Picture, Flipped, Solid, Text };
        Op op = Op::Skip;
        SDL_Rect clip{};    // its own clip, within the canvas
        SDL_Rect bounds{};  // the pixels it can touch, within its clip
        ScaledCopy copy;    // Picture: what is stretched and where it lands
    };
    Planned Plan(const DrawItem& item);
    SdlAssets::Need NeedOf(const DrawItem& item, const Planned& p) const;
    // Adds to `dirty` what differs between the frame drawn last and this one.
    void FindChanges(const DrawList& list, const std::vector<Planned>& plan);
    void Paint(const DrawList& list, const std::vector<Planned>& plan, const SDL_Rect& area);
    void DrawOne(const DrawItem& item, const Planned& p);
    void Present();
    void Pointer(Runtime& runtime, InputEvent::Kind kind, Vec2 window);

    SdlOptions options_;
    std::deque<std::string> log_;
    uint64_t logWritten_ = 0;
    std::unique_ptr<Session> session_;
    WindowPtr window_;
    SurfacePtr canvasSurface_;  // headless: the renderer draws straight into it
    RendererPtr renderer_;
    TexturePtr canvasTexture_;  // windowed: the frame is drawn here, then scaled into the window
    std::unique_ptr<SdlAssets> assets_;
    std::unique_ptr<SdlFonts> fonts_;
    std::unique_ptr<SdlAudio> audio_;
    std::unique_ptr<SimulatedAds> ads_;
    std::unique_ptr<DesktopGallery> gallery_;
    std::unique_ptr<ScreenReadingCapturer> capturer_;
    DesktopPermissions permissions_;
    std::string dataFolder_;
    std::vector<std::string> months_;
    // What the canvas shows now, to find what the next frame changes.
    std::vector<DrawItem> drawnItems_;
    std::vector<Planned> drawnPlan_;
    DirtyRects dirty_;
    std::vector<SDL_Rect> painted_;  // this frame's redrawn areas, for the window
    bool repaintAll_ = true;         // the canvas is not known to hold the last frame
    bool presentAll_ = true;         // the window is not known to show the canvas
    bool softwareWindow_ = false;    // the window keeps its pixels between presents
    bool quit_ = false;
    bool minimized_ = false;
    bool mouseDown_ = false;
    std::optional<SDL_FingerID> finger_;
    std::optional<bool> online_;
    std::chrono::steady_clock::time_point onlineCheckedAt_{};
    std::chrono::steady_clock::time_point created_ = std::chrono::steady_clock::now();
};

}  // namespace pp::sdl
