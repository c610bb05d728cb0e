#pragma once

#include <chrono>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DesktopGallery.h"
#include "DeveloperLog.h"
#include "Host.h"
#include "Letterbox.h"
#include "SdlAssets.h"
#include "SdlAudio.h"
#include "SdlEventPump.h"
#include "SdlFonts.h"
#include "SdlOptions.h"
#include "SdlRenderer.h"
#include "platform/Backend.h"
#include "platform/Runtime.h"
#include "platform/SimulatedAds.h"

namespace pp::sdl {

// Why a window cannot open where there is no screen to show it on (SdlBackend throws it).
inline constexpr const char* kNoDisplay = "No display: run it in a desktop session, or use --headless";

// The game's window, or with `headless` an off-screen surface of the reference canvas, behind the
// runtime's Backend interface. The game always draws the 1080 x 1920 canvas; the window shows it
// scaled to fit between bars, and pointer input is mapped back through the same letterbox.
// Drawing is the renderer's (SdlRenderer), input the event pump's (SdlEventPump); this class
// starts SDL, owns them with the assets, fonts, sound, ads and album, and answers the rest: the
// log, the clock, links and the network.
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
    void SceneChanged() override {
        assets_->SceneChanged();
        renderer_->SceneChanged();
    }
    void OpenUrl(const std::string& url) override;
    void RequestQuit() override { quit_ = true; }
    void WriteLog(const std::string& line) override;
    void WriteWarning(const std::string& line) override;
    LocalDateTime Now() override;
    std::vector<std::string> MonthNames() override { return months_; }
    std::vector<std::string> PreferredLanguages() override;
    bool InternetReachable() override;
    float ScreenArrived(const std::string& scene) override { return host::ScreenArrived(scene); }
    float LanguageArrived(const std::string& code) override { return host::LanguageArrived(code); }
    int IdleAnimationSteps() override { return host::IdleAnimationSteps(); }
    std::string DataFolder() override { return dataFolder_; }
    AssetStore& Assets() override { return *assets_; }
    AudioOut& Audio() override { return *audio_; }
    FontMetrics& Fonts() override { return *fonts_; }
    AdsSdk& Ads() override { return *ads_; }
    GallerySaver& Gallery() override { return *gallery_; }
    ScreenCapturer& ScreenCapture() override { return *capturer_; }
    PermissionPlugin& Permissions() override { return permissions_; }
    SharedChanges& SharedData() override { return host::SharedData(); }

    // Moves window events into the runtime's input queue (a closed window quits through it).
    void PumpEvents(Runtime& runtime);
    // Waits at most `ms` milliseconds for a window event the game would see; tells whether one is
    // waiting.
    bool WaitForEvent(int ms);
    // Ends that wait at once; callable from any thread while the backend lives.
    void WakeWaiting();
    bool QuitRequested() const { return quit_; }
    bool Headless() const { return options_.headless; }
    Vec2 WindowSize() const;
    Letterbox WindowLetterbox() const { return Letterbox::Fit(WindowSize().x, WindowSize().y); }
    // Writes the last drawn frame as a PNG at the window size, bars included.
    bool SaveScreenshot(const std::string& file, std::string& error);
    const std::deque<std::string>& LogLines() const { return log_; }
    // The file that keeps the developer log (SdlOptions::logFile); empty when none does.
    const std::string& LogFile() const { return devLog_.File(); }
    // Every line written so far, including those no longer kept.
    uint64_t LogLinesWritten() const { return logWritten_; }
    SdlAssets& Store() { return *assets_; }
    void SetTitle(const std::string& title);
    SDL_Renderer* Renderer();

private:
    struct Session {
        Session();
        ~Session();
    };

    void Keep(const std::string& line, bool warning);

    SdlOptions options_;
    DeveloperLog devLog_;
    std::deque<std::string> log_;
    uint64_t logWritten_ = 0;
    std::unique_ptr<Session> session_;
    std::unique_ptr<SdlAssets> assets_;
    std::unique_ptr<SdlFonts> fonts_;
    std::unique_ptr<SdlRenderer> renderer_;
    std::unique_ptr<SdlEventPump> events_;
    std::unique_ptr<SdlAudio> audio_;
    std::unique_ptr<SimulatedAds> ads_;
    std::unique_ptr<DesktopGallery> gallery_;
    std::unique_ptr<ScreenReadingCapturer> capturer_;
    DesktopPermissions permissions_;
    std::string dataFolder_;
    std::vector<std::string> months_;
    bool quit_ = false;
    std::optional<bool> online_;
    std::chrono::steady_clock::time_point onlineCheckedAt_{};
    std::chrono::steady_clock::time_point created_ = std::chrono::steady_clock::now();
};

}  // namespace pp::sdl
