#include "SdlBackend.h"

#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "Host.h"
#include "PicturesFolder.h"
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

SdlBackend::SdlBackend(SdlOptions options) : options_(std::move(options)), dirty_(SDL_Rect{0, 0, kCanvasW, kCanvasH}) {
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
    IMG_Init(IMG_INIT_PNG);

    dataFolder_ = ResolveDataFolder(options_.dataFolder, options_.maker, options_.product);
    if (dataFolder_.empty())
        throw std::runtime_error("cannot make the data folder " +
                                 (options_.dataFolder.empty() ? std::string("for ") + options_.product : options_.dataFolder));
    months_ = LocaleMonthNames();
    Files::SetChangeObserver(host::FileChanged);

    auto log = [this](const std::string& line) { WriteLog(line); };
    assets_ = std::make_unique<SdlAssets>(options_.assetRoot, log);
    fonts_ = std::make_unique<SdlFonts>(FontFile(options_, "DejaVuSans.ttf"), FontFile(options_, "DejaVuSans-Bold.ttf"), log);

    if (options_.headless) CreateHeadlessCanvas();
    else CreateWindowAndRenderer();
    assets_->SetRenderer(renderer_.get());
    fonts_->SetRenderer(renderer_.get());
    audio_ = std::make_unique<SdlAudio>(*assets_, log, !options_.headless);
    ads_ = std::make_unique<SimulatedAds>(options_.ads, log);
    gallery_ = std::make_unique<DesktopGallery>([dir = options_.picturesDir] { return dir.empty() ? PicturesFolder() : dir; });
    capturer_ = std::make_unique<ScreenReadingCapturer>(*this);
}

SdlBackend::~SdlBackend() {
    Files::SetChangeObserver(nullptr);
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
    if (SDL_GetRendererInfo(renderer_.get(), &info) == 0) {
        softwareWindow_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        WriteLog(std::string("Drawing with the ") + info.name + " renderer" +
                 ((info.flags & SDL_RENDERER_ACCELERATED) ? " (hardware)" : " (software)"));
    }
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
//
// The canvas keeps the last frame. Each frame the new draw list is compared with the one drawn
// last; only the rectangles where they differ are cleared and drawn again (every item that
// touches them, clipped to them), and with nothing changed nothing is drawn or shown. Every
// picture is drawn 1:1, from a copy stretched once to the drawn size, so a redrawn rectangle
// has exactly the pixels a whole redraw gives it.

namespace {
SDL_Rect Inflate(const SDL_Rect& r, int by) { return {r.x - by, r.y - by, r.w + 2 * by, r.h + 2 * by}; }

SDL_Rect Truncated(const Rect& r) {
    return {static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.w), static_cast<int>(r.h)};
}

bool SameLook(const DrawItem& a, const DrawItem& b) {
    return a.kind == b.kind && a.sprite == b.sprite && a.text == b.text && a.fontSize == b.fontSize && a.bold == b.bold &&
           a.rect.x == b.rect.x && a.rect.y == b.rect.y && a.rect.w == b.rect.w && a.rect.h == b.rect.h && a.flipX == b.flipX &&
           a.color.r == b.color.r && a.color.g == b.color.g && a.color.b == b.color.b && a.color.a == b.color.a &&
           a.clipped == b.clipped && (!a.clipped || (a.clip.x == b.clip.x && a.clip.y == b.clip.y && a.clip.w == b.clip.w && a.clip.h == b.clip.h));
}
}  // namespace

SdlBackend::Planned SdlBackend::Plan(const DrawItem& item) {
    Planned p;
    if (item.color.a <= 0 || Offscreen(item.rect)) return p;
    SDL_Rect canvas{0, 0, kCanvasW, kCanvasH};
    p.clip = canvas;
    if (item.clipped) {
        SDL_Rect c{static_cast<int>(std::floor(item.clip.x)), static_cast<int>(std::floor(item.clip.y)),
                   static_cast<int>(std::ceil(item.clip.x + item.clip.w) - std::floor(item.clip.x)),
                   static_cast<int>(std::ceil(item.clip.y + item.clip.h) - std::floor(item.clip.y))};
        if (c.w <= 0 || c.h <= 0 || !SDL_IntersectRect(&c, &canvas, &p.clip)) return p;
    }
    auto within = [&](SDL_Rect r, int margin) {
        SDL_Rect b;
        r = Inflate(r, margin);
        if (!SDL_IntersectRect(&r, &p.clip, &b)) return false;
        p.bounds = b;
        return true;
    };
    switch (item.kind) {
        case DrawItem::Kind::Sprite: {
            auto info = assets_->Picture(item.sprite);
            if (!info) break;
            SDL_FRect dst{item.rect.x, item.rect.y, item.rect.w, item.rect.h};
            if (item.flipX) {
                if (within(Truncated(item.rect), 2)) p.op = Planned::Op::Flipped;
                break;
            }
            p.copy = PlanScaledCopy(info->width, info->height, dst, p.clip, kCanvasW, kCanvasH);
            if (p.copy.visible) {
                p.op = Planned::Op::Picture;
                p.bounds = p.copy.bounds;
            }
            break;
        }
        case DrawItem::Kind::Solid:
            if (within(Truncated(item.rect), 1)) p.op = Planned::Op::Solid;
            break;
        case DrawItem::Kind::Text:
            if (auto b = fonts_->Bounds(item); b && within(*b, 1)) p.op = Planned::Op::Text;
            break;
    }
    return p;
}

SdlAssets::Need SdlBackend::NeedOf(const DrawItem& item, const Planned& p) const {
    SdlAssets::Need n;
    n.path = item.sprite;
    n.natural = p.op == Planned::Op::Flipped || !p.copy.stretched;
    if (!n.natural) {
        n.source = p.copy.source;
        n.w = p.copy.w;
        n.h = p.copy.h;
    }
    return n;
}

void SdlBackend::FindChanges(const DrawList& list, const std::vector<Planned>& plan) {
    const auto& now = list.items;
    size_t before = drawnItems_.size(), after = now.size();
    // An item shown, hidden or changed in the middle shifts the ones after it: what both lists
    // share at the start and at the end is left alone, and the rest differs.
    size_t head = 0;
    while (head < before && head < after && SameLook(drawnItems_[head], now[head])) ++head;
    size_t tail = 0;
    while (tail < before - head && tail < after - head && SameLook(drawnItems_[before - 1 - tail], now[after - 1 - tail])) ++tail;
    for (size_t i = head; i < before - tail; ++i)
        if (drawnPlan_[i].op != Planned::Op::Skip) dirty_.Add(drawnPlan_[i].bounds);
    for (size_t i = head; i < after - tail; ++i)
        if (plan[i].op != Planned::Op::Skip) dirty_.Add(plan[i].bounds);
}

void SdlBackend::Render(const DrawList& list) {
    if (options_.drawNothing) return;
    SDL_Renderer* r = renderer_.get();
    if (canvasTexture_) SDL_SetRenderTarget(r, canvasTexture_.get());
    std::vector<Planned> plan;
    plan.reserve(list.items.size());
    for (const DrawItem& item : list.items) plan.push_back(Plan(item));

    dirty_.Clear();
    if (options_.redrawAlways || repaintAll_) dirty_.AddAll();
    else FindChanges(list, plan);
    const std::vector<SDL_Rect>& areas = dirty_.Merged();

    // Every picture on the screen stays cached; the ones the redrawn areas lack are decoded
    // together, on several threads.
    std::vector<SdlAssets::Need> missing;
    for (size_t i = 0; i < plan.size(); ++i) {
        if (plan[i].op != Planned::Op::Picture && plan[i].op != Planned::Op::Flipped) continue;
        SdlAssets::Need need = NeedOf(list.items[i], plan[i]);
        if (!assets_->UseAndCheck(need)) continue;
        for (const SDL_Rect& a : areas)
            if (SDL_HasIntersection(&a, &plan[i].bounds)) {
                missing.push_back(std::move(need));
                break;
            }
    }
    assets_->ReleaseUnmarked();
    if (!missing.empty()) assets_->Prepare(missing);

    for (const SDL_Rect& area : areas) Paint(list, plan, area);
    SDL_RenderSetClipRect(r, nullptr);
    painted_ = areas;
    if (!areas.empty()) repaintAll_ = false;
    drawnItems_ = list.items;
    drawnPlan_ = std::move(plan);
}

void SdlBackend::Paint(const DrawList& list, const std::vector<Planned>& plan, const SDL_Rect& area) {
    SDL_Renderer* r = renderer_.get();
    SDL_RenderSetClipRect(r, &area);
    // What lies under an opaque picture covering the whole area is not drawn (a full-screen
    // backdrop hides the clearing and every layer before it).
    size_t first = plan.size();
    while (first > 0) {
        const Planned& p = plan[first - 1];
        const DrawItem& item = list.items[first - 1];
        SDL_Rect inside;
        if (p.op == Planned::Op::Picture && Byte(item.color.a) == 255 && SDL_IntersectRect(&p.bounds, &area, &inside) &&
            SDL_RectEquals(&inside, &area) && assets_->Opaque(item.sprite))
            break;
        --first;
    }
    if (first == 0) {
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderFillRect(r, &area);
    } else {
        --first;
    }
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    for (size_t i = first; i < plan.size(); ++i) {
        const Planned& p = plan[i];
        SDL_Rect clip;
        if (p.op == Planned::Op::Skip || !SDL_IntersectRect(&p.bounds, &area, &clip)) continue;
        // The item's own clip cut to the area; drawn 1:1, a picture gets the same pixels either way.
        SDL_IntersectRect(&p.clip, &area, &clip);
        SDL_RenderSetClipRect(r, &clip);
        DrawOne(list.items[i], p);
    }
}

void SdlBackend::DrawOne(const DrawItem& item, const Planned& p) {
    SDL_Renderer* r = renderer_.get();
    switch (p.op) {
        case Planned::Op::Picture: {
            SDL_Texture* t = p.copy.stretched ? assets_->Scaled(item.sprite, p.copy.source, p.copy.w, p.copy.h) : assets_->Texture(item.sprite);
            if (!t) break;
            Uint8 alpha = Byte(item.color.a);
            SDL_SetTextureColorMod(t, Byte(item.color.r), Byte(item.color.g), Byte(item.color.b));
            SDL_SetTextureAlphaMod(t, alpha);
            // An opaque picture at full opacity covers what is under it: a copy, not a blend,
            // which the software renderer would do pixel by pixel.
            SDL_SetTextureBlendMode(t, alpha == 255 && assets_->Opaque(item.sprite) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_Rect at{p.copy.at.x, p.copy.at.y, p.copy.w, p.copy.h};
            SDL_RenderCopy(r, t, nullptr, &at);
            break;
        }
        case Planned::Op::Flipped: {
            SDL_Texture* t = assets_->Texture(item.sprite);
            if (!t) break;
            SDL_SetTextureColorMod(t, Byte(item.color.r), Byte(item.color.g), Byte(item.color.b));
            SDL_SetTextureAlphaMod(t, Byte(item.color.a));
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            SDL_FRect dst{item.rect.x, item.rect.y, item.rect.w, item.rect.h};
            SDL_RenderCopyExF(r, t, nullptr, &dst, 0, nullptr, SDL_FLIP_HORIZONTAL);
            break;
        }
        case Planned::Op::Solid: {
            Uint8 a = Byte(item.color.a);
            SDL_FRect dst{item.rect.x, item.rect.y, item.rect.w, item.rect.h};
            // An opaque fill needs no blending, which the software renderer does pixel by pixel.
            if (a == 255) SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(r, Byte(item.color.r), Byte(item.color.g), Byte(item.color.b), a);
            SDL_RenderFillRectF(r, &dst);
            if (a == 255) SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
            break;
        }
        case Planned::Op::Text: fonts_->Draw(item); break;
        case Planned::Op::Skip: break;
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

std::optional<RgbImage> SdlBackend::RenderOffscreen(const DrawList& list) {
    SDL_Renderer* r = renderer_.get();
    TexturePtr target(SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kCanvasW, kCanvasH));
    if (!target) {
        WriteLog(Error("Cannot make an off-screen picture"));
        return std::nullopt;
    }
    // NOTE: the canvas, and what is known of what it shows, stay as they are: the next frame is
    // drawn and compared as if this never happened.
    SDL_Texture* previous = SDL_GetRenderTarget(r);
    SDL_SetRenderTarget(r, target.get());
    std::vector<Planned> plan;
    plan.reserve(list.items.size());
    for (const DrawItem& item : list.items) plan.push_back(Plan(item));
    std::vector<SdlAssets::Need> missing;
    for (size_t i = 0; i < plan.size(); ++i) {
        if (plan[i].op != Planned::Op::Picture && plan[i].op != Planned::Op::Flipped) continue;
        SdlAssets::Need need = NeedOf(list.items[i], plan[i]);
        if (assets_->UseAndCheck(need)) missing.push_back(std::move(need));
    }
    if (!missing.empty()) assets_->Prepare(missing);
    Paint(list, plan, SDL_Rect{0, 0, kCanvasW, kCanvasH});
    SDL_RenderSetClipRect(r, nullptr);
    RgbImage img;
    img.width = kCanvasW;
    img.height = kCanvasH;
    img.pixels.resize(static_cast<size_t>(kCanvasW) * kCanvasH * 3);
    int rc = SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGB24, img.pixels.data(), kCanvasW * 3);
    SDL_SetRenderTarget(r, previous);
    if (rc != 0) {
        WriteLog(Error("Cannot read the off-screen picture"));
        return std::nullopt;
    }
    return img;
}

void SdlBackend::Present() {
    SDL_Renderer* r = renderer_.get();
    SDL_SetRenderTarget(r, nullptr);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r, &w, &h);
    Letterbox box = Letterbox::Fit(static_cast<float>(w), static_cast<float>(h));
    float scale = box.Width() / kCanvasWidth;
    if (presentAll_ || !softwareWindow_ || scale <= 0) {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        SDL_FRect dst{box.x, box.y, box.Width(), box.Height()};
        SDL_RenderCopyF(r, canvasTexture_.get(), nullptr, &dst);
    } else {
        // The software window keeps its pixels: only the redrawn areas are scaled into it, each
        // widened to whole window pixels and mapped back, on the same scale as a whole copy.
        for (const SDL_Rect& a : painted_) {
            int x0 = std::max(0, static_cast<int>(std::floor(a.x - 1 / scale)));
            int y0 = std::max(0, static_cast<int>(std::floor(a.y - 1 / scale)));
            int x1 = std::min(kCanvasW, static_cast<int>(std::ceil(a.x + a.w + 1 / scale)));
            int y1 = std::min(kCanvasH, static_cast<int>(std::ceil(a.y + a.h + 1 / scale)));
            SDL_Rect src{x0, y0, x1 - x0, y1 - y0};
            SDL_FRect dst{box.x + x0 * scale, box.y + y0 * scale, src.w * scale, src.h * scale};
            SDL_RenderCopyF(r, canvasTexture_.get(), &src, &dst);
        }
    }
    SDL_RenderPresent(r);
    presentAll_ = false;
}

void SdlBackend::EndFrame() {
    if (window_) {
        // Nothing changed and nothing covered the window: the frame shown stays.
        if (presentAll_ || !painted_.empty() || options_.redrawAlways) Present();
    } else {
        SDL_RenderFlush(renderer_.get());  // draw now, not when the screen is next read
    }
    painted_.clear();
    assets_->EndFrame();
    fonts_->EndFrame();
    audio_->Settle();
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

bool SdlBackend::WaitForEvent(int ms) {
    if (SDL_WaitEventTimeout(nullptr, ms) != 1) return false;
    // A mouse passing over the window with no button down reaches nothing: it wakes no frame. (A
    // queue longer than this look shows is left to the next frame.)
    SDL_Event first;
    if (!mouseDown_ && SDL_PeepEvents(&first, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1 && first.type == SDL_MOUSEMOTION) {
        SDL_Event motion[64];
        int n = SDL_PeepEvents(motion, 64, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
        if (n > 0 && n < 64 && std::all_of(motion, motion + n, [](const SDL_Event& e) { return e.type == SDL_MOUSEMOTION; })) {
            SDL_FlushEvent(SDL_MOUSEMOTION);
            return false;
        }
    }
    return true;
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
                        presentAll_ = true;
                        break;
                    // The window shows the canvas again whole; the canvas itself is intact.
                    case SDL_WINDOWEVENT_EXPOSED:
                    case SDL_WINDOWEVENT_SHOWN:
                    case SDL_WINDOWEVENT_SIZE_CHANGED: presentAll_ = true; break;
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
                repaintAll_ = presentAll_ = true;
                break;
            case SDL_RENDER_TARGETS_RESET: repaintAll_ = presentAll_ = true; break;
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

}  // namespace pp::sdl
