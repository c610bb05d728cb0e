#include "SdlBackend.h"

#include <SDL_image.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <thread>

#include "Host.h"
#include "PicturesFolder.h"
#include "SdlServices.h"
#include "platform/Calendar.h"
#include "platform/Files.h"

namespace pp::sdl {

namespace {
constexpr size_t kLogLinesKept = 20000;

std::string Error(const std::string& what) { return what + ": " + SDL_GetError(); }

// With no display SDL settles on a driver that draws into memory; that is the player's choice only
// when SDL_VIDEODRIVER names it.
bool ShowsNothing() {
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
    if (chosen && *chosen) return false;
    return !driver || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
}

std::string FontFile(const SdlOptions& o, const char* name) {
    std::string shipped = Files::Join(Files::Join(o.assetRoot, "Fonts"), name);
    if (Files::Exists(shipped) || o.fontFallbackDir.empty()) return shipped;
    return Files::Join(o.fontFallbackDir, name);
}
}  // namespace

SdlBackend::Session::Session() {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) throw std::runtime_error(Error("SDL cannot start"));
}
SdlBackend::Session::~Session() {
    IMG_Quit();
    SDL_Quit();
}

SdlBackend::SdlBackend(SdlOptions options) : options_(std::move(options)), devLog_(options_.echoLog) {
    // A window with nowhere to show it would run unseen: said at once, before SDL tries its drivers
    // (and they print their own complaints).
    if (!options_.headless && !host::DisplayNamed()) throw std::runtime_error(kNoDisplay);
    if (options_.headless) {
        // Chosen explicitly: with no display SDL would otherwise try an EGL device, and no
        // audio driver works on a machine without sound hardware but the dummy one.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // Touch arrives as touch; the mouse events SDL would make from it would press twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // Drawing with the software renderer, the window's pixels go straight to the X server; SDL
    // would otherwise show them through a second, OpenGL renderer, which on a machine without a
    // GPU is a software GL driver busy on many threads at every frame.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    session_ = std::make_unique<Session>();
    if (!options_.headless && ShowsNothing()) throw std::runtime_error(kNoDisplay);
    IMG_Init(IMG_INIT_PNG | IMG_INIT_WEBP);

    dataFolder_ = ResolveDataFolder(options_.dataFolder, options_.maker, options_.product);
    if (dataFolder_.empty())
        throw std::runtime_error("cannot make the data folder " +
                                 (options_.dataFolder.empty() ? std::string("for ") + options_.product : options_.dataFolder));
    if (std::string why; !options_.logFile.empty() && !devLog_.KeepIn(Files::Join(dataFolder_, options_.logFile), why))
        WriteWarning("The developer log cannot be kept in " + Files::Join(dataFolder_, options_.logFile) + " (" + why +
                     "); it goes here");
    months_ = LocaleMonthNames();
    Files::SetChangeObserver(host::FileChanged);

    auto log = [this](const std::string& line) { WriteLog(line); };
    // What the assets, the fonts and the sound say is about a file that is missing or broken, or
    // a device that is not there.
    auto warn = [this](const std::string& line) { WriteWarning(line); };
    assets_ = std::make_unique<SdlAssets>(options_.assetRoot, warn);
    fonts_ = std::make_unique<SdlFonts>(FontFile(options_, "DejaVuSans.ttf"), FontFile(options_, "DejaVuSans-Bold.ttf"),
                                        warn);

    renderer_ = std::make_unique<SdlRenderer>(options_, *assets_, *fonts_, log, warn);
    events_ = std::make_unique<SdlEventPump>(*renderer_);
    assets_->SetRenderer(renderer_->Get());
    fonts_->SetRenderer(renderer_->Get());
    // A note, not a warning: a run that prints only what went wrong (--export-magazine) keeps quiet.
    if (options_.headless) WriteLog("Sounds are not played in a headless run");
    audio_ = std::make_unique<SdlAudio>(*assets_, warn, !options_.headless);
    ads_ = std::make_unique<SimulatedAds>(options_.ads, log);
    gallery_ = std::make_unique<DesktopGallery>([dir = options_.picturesDir] { return dir.empty() ? PicturesFolder() : dir; });
    capturer_ = std::make_unique<ScreenReadingCapturer>(*this);
}

SdlBackend::~SdlBackend() {
    Files::SetChangeObserver(nullptr);
    ads_.reset();
    // Closing the sound device waits for what SDL still has queued to drain: two of its buffers,
    // a few hundredths of a second or, with the music's large ones, a few tenths. Nothing else
    // below touches sound, so the rest is torn down meanwhile; SDL itself stops after both.
    std::thread closing;
    if (audio_ && audio_->Open()) closing = std::thread([audio = std::move(audio_)]() mutable { audio.reset(); });
    audio_.reset();
    fonts_.reset();
    assets_.reset();
    events_.reset();
    renderer_.reset();  // after every texture made with it
    if (closing.joinable()) closing.join();
    session_.reset();
}

// ---- Drawing and input, by the renderer and the event pump ----

void SdlBackend::Render(const DrawList& list) { renderer_->Render(list); }
std::optional<RgbImage> SdlBackend::ReadScreen() { return renderer_->ReadScreen(); }
std::optional<RgbImage> SdlBackend::RenderOffscreen(const DrawList& list) { return renderer_->RenderOffscreen(list); }
void SdlBackend::EndFrame() {
    renderer_->EndFrame();
    audio_->Settle();
}
bool SdlBackend::SaveScreenshot(const std::string& file, std::string& error) {
    return renderer_->SaveScreenshot(file, error);
}
Vec2 SdlBackend::WindowSize() const { return renderer_->WindowSize(); }
SDL_Renderer* SdlBackend::Renderer() { return renderer_->Get(); }
void SdlBackend::PumpEvents(Runtime& runtime) {
    if (events_->PumpEvents(runtime)) audio_->HeardInput();
}
bool SdlBackend::WaitForEvent(int ms) { return events_->WaitForEvent(ms); }
void SdlBackend::WakeWaiting() { events_->Wake(); }

// ---- Services ----

void SdlBackend::OpenUrl(const std::string& url) {
    std::string scheme;
    for (char c : url.substr(0, 8)) scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (scheme.rfind("http://", 0) != 0 && scheme.rfind("https://", 0) != 0) {
        WriteWarning("Refused to open " + url);
        return;
    }
    // A headless run is a test or a script: it says which link it would open, and opens none.
    if (options_.headless) {
        WriteLog("Link not opened in a headless run: " + url);
        return;
    }
    // NOTE: SDL reports success even when no program can open the link; nothing better is known.
    if (SDL_OpenURL(url.c_str()) != 0) WriteWarning(Error("Cannot open " + url));
}

void SdlBackend::WriteLog(const std::string& line) { Keep(line, false); }
void SdlBackend::WriteWarning(const std::string& line) { Keep(line, true); }

void SdlBackend::Keep(const std::string& line, bool warning) {
    devLog_.Write(line, warning);
    log_.push_back(line);
    ++logWritten_;
    if (log_.size() > kLogLinesKept) log_.pop_front();
}

LocalDateTime SdlBackend::Now() {
    if (!options_.startTime) return LocalNow();
    double elapsed = options_.headless
                         ? (Runtime::Exists() ? Runtime::Current().Time() : 0.0)
                         : std::chrono::duration<double>(std::chrono::steady_clock::now() - created_).count();
    return Calendar::AddSeconds(*options_.startTime, elapsed);
}

bool SdlBackend::InternetReachable() {
    // Asked by screens every frame; the interfaces change far more slowly.
    auto now = std::chrono::steady_clock::now();
    if (!online_ || now - onlineCheckedAt_ > std::chrono::seconds(2)) {
        online_ = host::InternetReachable();
        onlineCheckedAt_ = now;
    }
    return *online_;
}

std::vector<std::string> SdlBackend::PreferredLanguages() { return host::PreferredLanguages(); }

void SdlBackend::SetTitle(const std::string& title) {
    if (renderer_) renderer_->SetTitle(title);
}

}  // namespace pp::sdl
