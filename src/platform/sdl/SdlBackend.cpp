#include "SdlBackend.h"

#include <SDL_image.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "SdlServices.h"
#include "platform/Calendar.h"
#include "platform/Files.h"

namespace pp::sdl {

namespace {
constexpr size_t kLogLinesKept = 20000;
constexpr int kCanvasW = static_cast<int>(kCanvasWidth);
constexpr int kCanvasH = static_cast<int>(kCanvasHeight);

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

std::string Error(const std::string& what) { return what + ": " + SDL_GetError(); }

std::string FontFile(const SdlOptions& o, const char* name) {
    std::string shipped = Files::Join(Files::Join(o.assetRoot, "Fonts"), name);
    if (Files::Exists(shipped) || o.fontFallbackDir.empty()) return shipped;
    return Files::Join(o.fontFallbackDir, name);
}

bool Offscreen(const Rect& r) {
    return r.w <= 0 || r.h <= 0 || r.x >= kCanvasWidth || r.y >= kCanvasHeight || r.x + r.w <= 0 || r.y + r.h <= 0;
}
}  // namespace

SdlBackend::Session::Session() {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) throw std::runtime_error(Error("SDL cannot start"));
}
SdlBackend::Session::~Session() {
    IMG_Quit();
    SDL_Quit();
}

SdlBackend::SdlBackend(SdlOptions options) : options_(std::move(options)) {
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
    session_ = std::make_unique<Session>();
    IMG_Init(IMG_INIT_PNG);

    dataFolder_ = ResolveDataFolder(options_.dataFolder, options_.maker, options_.product);
    if (dataFolder_.empty())
        throw std::runtime_error("cannot make the data folder " +
                                 (options_.dataFolder.empty() ? std::string("for ") + options_.product : options_.dataFolder));
    months_ = LocaleMonthNames();

    auto log = [this](const std::string& line) { WriteLog(line); };
    assets_ = std::make_unique<SdlAssets>(options_.assetRoot, log);
    fonts_ = std::make_unique<SdlFonts>(FontFile(options_, "DejaVuSans.ttf"), FontFile(options_, "DejaVuSans-Bold.ttf"), log);

    if (options_.headless) CreateHeadlessCanvas();
    else CreateWindowAndRenderer();
    assets_->SetRenderer(renderer_.get());
    fonts_->SetRenderer(renderer_.get());
    audio_ = std::make_unique<SdlAudio>(*assets_, log);
    ads_ = std::make_unique<SimulatedAds>(options_.ads, log);
}

SdlBackend::~SdlBackend() {
    ads_.reset();
    audio_.reset();
    fonts_.reset();
    assets_.reset();
    canvasTexture_.reset();
    renderer_.reset();
    canvasSurface_.reset();
    window_.reset();
    session_.reset();
}

void SdlBackend::CreateHeadlessCanvas() {
    canvasSurface_.reset(SDL_CreateRGBSurfaceWithFormat(0, kCanvasW, kCanvasH, 32, SDL_PIXELFORMAT_RGB888));
    if (!canvasSurface_) throw std::runtime_error(Error("cannot make the drawing surface"));
    renderer_.reset(SDL_CreateSoftwareRenderer(canvasSurface_.get()));
    if (!renderer_) throw std::runtime_error(Error("cannot make the software renderer"));
}

void SdlBackend::CreateWindowAndRenderer() {
    window_.reset(SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   options_.windowWidth, options_.windowHeight,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window_) throw std::runtime_error(Error("cannot open the window"));
    SDL_SetWindowMinimumSize(window_.get(), 180, 320);
    renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE));
    if (!renderer_) renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE));
    if (!renderer_) throw std::runtime_error(Error("cannot make a renderer for the window"));
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_.get(), &info) == 0)
        WriteLog(std::string("Drawing with the ") + info.name + " renderer" +
                 ((info.flags & SDL_RENDERER_ACCELERATED) ? " (hardware)" : " (software)"));
    CreateCanvasTexture();
    std::string icon = Files::Join(options_.assetRoot, "Sprites/UI/icon.png");
    if (SurfacePtr s{IMG_Load(icon.c_str())}) SDL_SetWindowIcon(window_.get(), s.get());
}

void SdlBackend::CreateCanvasTexture() {
    canvasTexture_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kCanvasW, kCanvasH));
    if (!canvasTexture_) throw std::runtime_error(Error("cannot make the canvas texture"));
}

Vec2 SdlBackend::WindowSize() const {
    if (!window_) return {static_cast<float>(options_.windowWidth), static_cast<float>(options_.windowHeight)};
    int w = 0, h = 0;
    SDL_GetWindowSize(window_.get(), &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

// ---- Drawing ----

void SdlBackend::Render(const DrawList& list) {
    SDL_Renderer* r = renderer_.get();
    if (canvasTexture_) SDL_SetRenderTarget(r, canvasTexture_.get());
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    DrawItems(list);
    SDL_RenderSetClipRect(r, nullptr);
}

void SdlBackend::DrawItems(const DrawList& list) {
    SDL_Renderer* r = renderer_.get();
    std::vector<std::string> undecoded;
    for (const DrawItem& item : list.items)
        if (item.kind == DrawItem::Kind::Sprite && item.color.a > 0 && !Offscreen(item.rect) && assets_->UseAndCheckDecoding(item.sprite))
            undecoded.push_back(item.sprite);
    if (undecoded.size() > 1) assets_->Preload(undecoded);
    bool clipping = false;
    SDL_Rect clip{};
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    for (const DrawItem& item : list.items) {
        if (item.color.a <= 0 || Offscreen(item.rect)) continue;
        if (item.clipped) {
            SDL_Rect c{static_cast<int>(std::floor(item.clip.x)), static_cast<int>(std::floor(item.clip.y)),
                       static_cast<int>(std::ceil(item.clip.x + item.clip.w) - std::floor(item.clip.x)),
                       static_cast<int>(std::ceil(item.clip.y + item.clip.h) - std::floor(item.clip.y))};
            if (c.w <= 0 || c.h <= 0) continue;
            if (!clipping || !SDL_RectEquals(&c, &clip)) SDL_RenderSetClipRect(r, &c);
            clipping = true;
            clip = c;
        } else if (clipping) {
            SDL_RenderSetClipRect(r, nullptr);
            clipping = false;
        }
        SDL_FRect dst{item.rect.x, item.rect.y, item.rect.w, item.rect.h};
        switch (item.kind) {
            case DrawItem::Kind::Sprite: {
                SDL_Texture* t = assets_->Texture(item.sprite);
                if (!t) break;
                SDL_SetTextureColorMod(t, Byte(item.color.r), Byte(item.color.g), Byte(item.color.b));
                SDL_SetTextureAlphaMod(t, Byte(item.color.a));
                if (item.flipX) SDL_RenderCopyExF(r, t, nullptr, &dst, 0, nullptr, SDL_FLIP_HORIZONTAL);
                else SDL_RenderCopyF(r, t, nullptr, &dst);
                break;
            }
            case DrawItem::Kind::Solid: {
                Uint8 a = Byte(item.color.a);
                // An opaque fill needs no blending, which the software renderer does pixel by pixel.
                if (a == 255) SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
                SDL_SetRenderDrawColor(r, Byte(item.color.r), Byte(item.color.g), Byte(item.color.b), a);
                SDL_RenderFillRectF(r, &dst);
                if (a == 255) SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
                break;
            }
            case DrawItem::Kind::Text: fonts_->Draw(item); break;
        }
    }
}

std::optional<RgbImage> SdlBackend::ReadScreen() {
    SDL_Renderer* r = renderer_.get();
    SDL_Texture* previous = SDL_GetRenderTarget(r);
    if (canvasTexture_) SDL_SetRenderTarget(r, canvasTexture_.get());
    RgbImage img;
    img.width = kCanvasW;
    img.height = kCanvasH;
    img.pixels.resize(static_cast<size_t>(kCanvasW) * kCanvasH * 3);
    int rc = SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGB24, img.pixels.data(), kCanvasW * 3);
    if (canvasTexture_) SDL_SetRenderTarget(r, previous);
    if (rc != 0) {
        WriteLog(Error("Cannot read the screen"));
        return std::nullopt;
    }
    return img;
}

void SdlBackend::EndFrame() {
    if (window_) {
        SDL_Renderer* r = renderer_.get();
        SDL_SetRenderTarget(r, nullptr);
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(r, &w, &h);
        Letterbox box = Letterbox::Fit(static_cast<float>(w), static_cast<float>(h));
        SDL_FRect dst{box.x, box.y, box.Width(), box.Height()};
        SDL_RenderCopyF(r, canvasTexture_.get(), nullptr, &dst);
        SDL_RenderPresent(r);
    } else {
        SDL_RenderFlush(renderer_.get());  // draw now, not when the screen is next read
    }
    assets_->EndFrame();
    fonts_->EndFrame();
}

bool SdlBackend::SaveScreenshot(const std::string& file, std::string& error) {
    auto shot = ReadScreen();
    if (!shot) {
        error = "the screen cannot be read";
        return false;
    }
    SurfacePtr canvas(SDL_CreateRGBSurfaceWithFormatFrom(shot->pixels.data(), shot->width, shot->height, 24,
                                                         shot->width * 3, SDL_PIXELFORMAT_RGB24));
    Vec2 size = WindowSize();
    int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    SurfacePtr out;
    if (canvas && (w != shot->width || h != shot->height)) {
        SurfacePtr src(SDL_ConvertSurfaceFormat(canvas.get(), SDL_PIXELFORMAT_RGB888, 0));
        out.reset(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888));
        if (src && out) {
            SDL_FillRect(out.get(), nullptr, SDL_MapRGB(out->format, 0, 0, 0));
            Letterbox box = Letterbox::Fit(size.x, size.y);
            SDL_Rect dst{static_cast<int>(std::lround(box.x)), static_cast<int>(std::lround(box.y)),
                         static_cast<int>(std::lround(box.Width())), static_cast<int>(std::lround(box.Height()))};
            if (SDL_SoftStretchLinear(src.get(), nullptr, out.get(), &dst) != 0) out.reset();
        } else {
            out.reset();
        }
    } else {
        out = std::move(canvas);
    }
    if (!out || IMG_SavePNG(out.get(), file.c_str()) != 0) {
        error = std::string("cannot write ") + file + ": " + SDL_GetError();
        return false;
    }
    return true;
}

// ---- Input ----

void SdlBackend::Pointer(Runtime& runtime, InputEvent::Kind kind, Vec2 window) {
    runtime.Queue({kind, WindowLetterbox().ToCanvas(window)});
}

void SdlBackend::PumpEvents(Runtime& runtime) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: runtime.Quit(); break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_CLOSE: runtime.Quit(); break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED: runtime.Queue({InputEvent::Kind::FocusGained}); break;
                    case SDL_WINDOWEVENT_FOCUS_LOST: runtime.Queue({InputEvent::Kind::FocusLost}); break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        if (!minimized_) runtime.Queue({InputEvent::Kind::Pause});
                        minimized_ = true;
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                        if (minimized_) runtime.Queue({InputEvent::Kind::Resume});
                        minimized_ = false;
                        break;
                    default: break;
                }
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                if (!minimized_) runtime.Queue({InputEvent::Kind::Pause});
                minimized_ = true;
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                if (minimized_) runtime.Queue({InputEvent::Kind::Resume});
                minimized_ = false;
                break;
            case SDL_KEYDOWN:
                if (!e.key.repeat && (e.key.keysym.scancode == SDL_SCANCODE_ESCAPE || e.key.keysym.scancode == SDL_SCANCODE_AC_BACK))
                    runtime.Queue({InputEvent::Kind::BackKey});
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || finger_) break;
                mouseDown_ = true;
                Pointer(runtime, InputEvent::Kind::PointerDown, {static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
                Pointer(runtime, InputEvent::Kind::PointerMove, {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
                mouseDown_ = false;
                Pointer(runtime, InputEvent::Kind::PointerUp, {static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // One finger plays; a second one resting on the screen is ignored.
                if (e.type == SDL_FINGERDOWN) {
                    if (finger_ || mouseDown_) break;
                    finger_ = e.tfinger.fingerId;
                } else if (!finger_ || *finger_ != e.tfinger.fingerId) {
                    break;
                }
                Vec2 size = WindowSize();
                Vec2 at{e.tfinger.x * size.x, e.tfinger.y * size.y};
                InputEvent::Kind kind = e.type == SDL_FINGERDOWN ? InputEvent::Kind::PointerDown
                                        : e.type == SDL_FINGERUP ? InputEvent::Kind::PointerUp
                                                                 : InputEvent::Kind::PointerMove;
                if (e.type == SDL_FINGERUP) finger_.reset();
                Pointer(runtime, kind, at);
                break;
            }
            case SDL_RENDER_DEVICE_RESET:
                // Every texture went with the device: make them again as they are drawn.
                assets_->DropTextures();
                fonts_->DropTextures();
                if (window_) CreateCanvasTexture();
                break;
            default: break;
        }
    }
}

// ---- Services ----

void SdlBackend::OpenUrl(const std::string& url) {
    std::string scheme;
    for (char c : url.substr(0, 8)) scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (scheme.rfind("http://", 0) != 0 && scheme.rfind("https://", 0) != 0) {
        WriteLog("Refused to open " + url);
        return;
    }
    // A headless run is a test or a script: it says which link it would open, and opens none.
    if (options_.headless) {
        WriteLog("Link not opened in a headless run: " + url);
        return;
    }
    // NOTE: SDL reports success even when no program can open the link; nothing better is known.
    if (SDL_OpenURL(url.c_str()) != 0) WriteLog(Error("Cannot open " + url));
}

void SdlBackend::WriteLog(const std::string& line) {
    if (options_.echoLog) {
        std::fputs(line.c_str(), stderr);
        std::fputc('\n', stderr);
        std::fflush(stderr);
    }
    log_.push_back(line);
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
        online_ = AnyNetworkInterfaceUp();
        onlineCheckedAt_ = now;
    }
    return *online_;
}

}  // namespace pp::sdl
