#include "SdlRenderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "platform/ColourGrade.h"
#include "platform/Files.h"

namespace pp::sdl {

namespace {
constexpr int kCanvasW = static_cast<int>(kCanvasWidth);
constexpr int kCanvasH = static_cast<int>(kCanvasHeight);

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

std::string Error(const std::string& what) { return what + ": " + SDL_GetError(); }

// A redrawn area of the canvas and where it goes in the window: widened to whole window pixels
// and mapped back, on the same scale as a whole copy.
std::pair<SDL_Rect, SDL_FRect> WindowArea(const SDL_Rect& a, const Letterbox& box, float scale) {
    int x0 = std::max(0, static_cast<int>(std::floor(a.x - 1 / scale)));
    int y0 = std::max(0, static_cast<int>(std::floor(a.y - 1 / scale)));
    int x1 = std::min(kCanvasW, static_cast<int>(std::ceil(a.x + a.w + 1 / scale)));
    int y1 = std::min(kCanvasH, static_cast<int>(std::ceil(a.y + a.h + 1 / scale)));
    SDL_Rect src{x0, y0, x1 - x0, y1 - y0};
    return {src, SDL_FRect{box.x + x0 * scale, box.y + y0 * scale, src.w * scale, src.h * scale}};
}

bool Offscreen(const Rect& r) {
    return r.w <= 0 || r.h <= 0 || r.x >= kCanvasWidth || r.y >= kCanvasHeight || r.x + r.w <= 0 || r.y + r.h <= 0;
}
}  // namespace

SdlRenderer::SdlRenderer(const SdlOptions& options, SdlAssets& assets, SdlFonts& fonts, Log log, Log warn)
    : options_(options),
      assets_(&assets),
      fonts_(&fonts),
      log_(std::move(log)),
      warn_(std::move(warn)),
      dirty_(SDL_Rect{0, 0, kCanvasW, kCanvasH}) {
    if (options_.headless) CreateHeadlessCanvas();
    else CreateWindowAndRenderer();
}

SdlRenderer::~SdlRenderer() {
    canvasTexture_.reset();
    renderer_.reset();
    canvasSurface_.reset();
    window_.reset();
}

void SdlRenderer::WriteLog(const std::string& line) { log_(line); }
void SdlRenderer::WriteWarning(const std::string& line) { warn_(line); }

void SdlRenderer::ShowWholeNextFrame() { presentAll_ = true; }

void SdlRenderer::SceneChanged() {
    // The window's scratch memory is made again after the new screen's pictures are decoded,
    // not held through the decoding (where a change of screen peaks).
    scaler_.Release();
}

void SdlRenderer::TargetsLost() { repaintAll_ = presentAll_ = true; }

void SdlRenderer::DeviceLost() {
    // Every texture went with the device: make them again as they are drawn.
    assets_->DropTextures();
    fonts_->DropTextures();
    if (canvasTexture_) CreateCanvasTexture();
    repaintAll_ = presentAll_ = true;
}

void SdlRenderer::CreateHeadlessCanvas() {
    canvasSurface_.reset(SDL_CreateRGBSurfaceWithFormat(0, kCanvasW, kCanvasH, 32, SDL_PIXELFORMAT_RGB888));
    if (!canvasSurface_) throw std::runtime_error(Error("cannot make the drawing surface"));
    renderer_.reset(SDL_CreateSoftwareRenderer(canvasSurface_.get()));
    if (!renderer_) throw std::runtime_error(Error("cannot make the software renderer"));
}

void SdlRenderer::CreateWindowAndRenderer() {
    window_.reset(SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   options_.windowWidth, options_.windowHeight,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window_) throw std::runtime_error(Error("cannot open the window"));
    SDL_SetWindowMinimumSize(window_.get(), 180, 320);
    renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE));
    if (!renderer_)
        renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE));
    if (!renderer_) throw std::runtime_error(Error("cannot make a renderer for the window"));
    SDL_RendererInfo info{};
    bool software = false;
    if (SDL_GetRendererInfo(renderer_.get(), &info) == 0) {
        software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        WriteLog(std::string("Drawing with the ") + info.name + " renderer" +
                 ((info.flags & SDL_RENDERER_ACCELERATED) ? " (hardware)" : " (software)"));
    }
    if (software) CreateWindowCanvas();
    else CreateCanvasTexture();
    if (SurfacePtr icon = assets_->WholePicture("Sprites/UI/icon")) SDL_SetWindowIcon(window_.get(), icon.get());
}

void SdlRenderer::CreateCanvasTexture() {
    canvasTexture_.reset(
        SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kCanvasW, kCanvasH));
    if (!canvasTexture_) throw std::runtime_error(Error("cannot make the canvas texture"));
}

void SdlRenderer::CreateWindowCanvas() {
    // Copying the canvas texture into the window, the software renderer makes a scratch surface
    // of the scaled size at every present. Drawn on a surface of its own renderer instead (the
    // same drawing code on the same layout), the canvas is scaled into the window by WindowScaler,
    // which keeps its scratch memory.
    renderer_.reset();
    canvasSurface_.reset(SDL_CreateRGBSurfaceWithFormat(0, kCanvasW, kCanvasH, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!canvasSurface_) throw std::runtime_error(Error("cannot make the drawing surface"));
    renderer_.reset(SDL_CreateSoftwareRenderer(canvasSurface_.get()));
    if (!renderer_) throw std::runtime_error(Error("cannot make the software renderer"));
}

Vec2 SdlRenderer::WindowSize() const {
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
    return a.kind == b.kind && a.sprite == b.sprite && a.text == b.text && a.fontSize == b.fontSize &&
           a.bold == b.bold && a.grade == b.grade && a.rect.x == b.rect.x && a.rect.y == b.rect.y && a.rect.w == b.rect.w &&
           a.rect.h == b.rect.h && a.flipX == b.flipX && a.color.r == b.color.r && a.color.g == b.color.g &&
           a.color.b == b.color.b && a.color.a == b.color.a && a.clipped == b.clipped &&
           (!a.clipped ||
            (a.clip.x == b.clip.x && a.clip.y == b.clip.y && a.clip.w == b.clip.w && a.clip.h == b.clip.h));
}
}  // namespace

SdlRenderer::Planned SdlRenderer::Plan(const DrawItem& item) {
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
            // A picture cut to its visible part changes nothing outside what that part reaches.
            SDL_Rect reach = StretchedReach(p.copy, assets_->StoredPart(item.sprite));
            if (p.copy.visible && SDL_IntersectRect(&p.copy.bounds, &reach, &p.bounds)) p.op = Planned::Op::Picture;
            break;
        }
        case DrawItem::Kind::Solid:
            if (within(Truncated(item.rect), 1)) p.op = Planned::Op::Solid;
            break;
        case DrawItem::Kind::Text:
            if (auto b = fonts_->Bounds(item); b && within(*b, 1)) p.op = Planned::Op::Text;
            break;
        case DrawItem::Kind::Grade:
            if (grade::FromNumber(item.grade) != ColourGrade::None && within(Truncated(item.rect), 1))
                p.op = Planned::Op::Grade;
            break;
    }
    return p;
}

SdlAssets::Need SdlRenderer::NeedOf(const DrawItem& item, const Planned& p) const {
    SdlAssets::Need n;
    n.path = item.sprite;
    n.natural = p.op == Planned::Op::Flipped || !p.copy.stretched;
    n.whole = p.op == Planned::Op::Flipped;
    n.passing = item.releaseWhenHidden;
    if (!n.natural) {
        n.source = p.copy.source;
        n.w = p.copy.w;
        n.h = p.copy.h;
    }
    return n;
}

void SdlRenderer::FindChanges(const DrawList& list, const std::vector<Planned>& plan) {
    const auto& now = list.items;
    size_t before = drawnItems_.size(), after = now.size();
    // An item shown, hidden or changed in the middle shifts the ones after it: what both lists
    // share at the start and at the end is left alone, and the rest differs.
    size_t head = 0;
    while (head < before && head < after && SameLook(drawnItems_[head], now[head])) ++head;
    size_t tail = 0;
    while (tail < before - head && tail < after - head &&
           SameLook(drawnItems_[before - 1 - tail], now[after - 1 - tail]))
        ++tail;
    for (size_t i = head; i < before - tail; ++i)
        if (drawnPlan_[i].op != Planned::Op::Skip) dirty_.Add(drawnPlan_[i].bounds);
    for (size_t i = head; i < after - tail; ++i)
        if (plan[i].op != Planned::Op::Skip) dirty_.Add(plan[i].bounds);
}

void SdlRenderer::Render(const DrawList& list) {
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
    std::vector<size_t> drawn;
    std::vector<bool> lacking;
    for (size_t i = 0; i < plan.size(); ++i) {
        if (plan[i].op != Planned::Op::Picture && plan[i].op != Planned::Op::Flipped) continue;
        drawn.push_back(i);
        lacking.push_back(assets_->UseAndCheck(NeedOf(list.items[i], plan[i])));
    }
    // What the old screen alone used goes before anything new is decoded; what both use may
    // have lost the pixels it kept for its sizes, so it is asked again.
    if (assets_->ReleaseUnmarked())
        for (size_t k = 0; k < drawn.size(); ++k) lacking[k] = assets_->UseAndCheck(NeedOf(list.items[drawn[k]], plan[drawn[k]]));
    std::vector<SdlAssets::Need> missing;
    for (size_t k = 0; k < drawn.size(); ++k) {
        if (!lacking[k]) continue;
        for (const SDL_Rect& a : areas)
            if (SDL_HasIntersection(&a, &plan[drawn[k]].bounds)) {
                missing.push_back(NeedOf(list.items[drawn[k]], plan[drawn[k]]));
                break;
            }
    }
    if (!missing.empty()) assets_->Prepare(missing);

    for (const SDL_Rect& area : areas) Paint(list, plan, area);
    SDL_RenderSetClipRect(r, nullptr);
    painted_ = areas;
    if (!areas.empty()) repaintAll_ = false;
    drawnItems_ = list.items;
    drawnPlan_ = std::move(plan);
}

void SdlRenderer::Paint(const DrawList& list, const std::vector<Planned>& plan, const SDL_Rect& area) {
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

void SdlRenderer::DrawOne(const DrawItem& item, const Planned& p) {
    SDL_Renderer* r = renderer_.get();
    switch (p.op) {
        case Planned::Op::Picture: {
            SdlAssets::Placed part = p.copy.stretched ? assets_->Scaled(item.sprite, p.copy.source, p.copy.w, p.copy.h)
                                                      : assets_->Texture(item.sprite);
            SDL_Texture* t = part.texture;
            if (!t) break;
            Uint8 alpha = Byte(item.color.a);
            SDL_SetTextureColorMod(t, Byte(item.color.r), Byte(item.color.g), Byte(item.color.b));
            SDL_SetTextureAlphaMod(t, alpha);
            // An opaque picture at full opacity covers what is under it: a copy, not a blend,
            // which the software renderer would do pixel by pixel.
            SDL_SetTextureBlendMode(
                t, alpha == 255 && assets_->Opaque(item.sprite) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_Rect at{p.copy.at.x + part.at.x, p.copy.at.y + part.at.y, part.at.w, part.at.h};
            if (part.tiled) DrawTiled(t, at);
            else SDL_RenderCopy(r, t, nullptr, &at);
            break;
        }
        case Planned::Op::Flipped: {
            // At its own size, a mirrored picture is copied from a mirrored
            // texture made once: SDL's software renderer mirrors by making two copies of the whole
            // picture at every draw (9 MB a frame for the curtain's right half).
            if (SDL_Texture* m = OwnSize(item) ? assets_->MirroredTexture(item.sprite) : nullptr) {
                SDL_SetTextureColorMod(m, Byte(item.color.r), Byte(item.color.g), Byte(item.color.b));
                SDL_SetTextureAlphaMod(m, Byte(item.color.a));
                SDL_SetTextureBlendMode(m, SDL_BLENDMODE_BLEND);
                SDL_FRect dst{item.rect.x, item.rect.y, item.rect.w, item.rect.h};
                SDL_RenderCopyF(r, m, nullptr, &dst);
                break;
            }
            SDL_Texture* t = assets_->WholeTexture(item.sprite);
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
        case Planned::Op::Grade: DrawGrade(item); break;
        case Planned::Op::Skip: break;
    }
}

void SdlRenderer::DrawGrade(const DrawItem& item) {
    // A grade changes what lies under it: the pixels are read back, graded and put back. Being
    // the same for every pixel, it gives the same picture however the frame is split into the
    // areas drawn again.
    SDL_Renderer* r = renderer_.get();
    SDL_Rect clip{}, area{};
    SDL_RenderGetClipRect(r, &clip);
    const SDL_Rect own = Truncated(item.rect);
    if (SDL_RectEmpty(&clip)) clip = SDL_Rect{0, 0, kCanvasW, kCanvasH};
    if (!SDL_IntersectRect(&clip, &own, &area)) return;
    std::vector<uint32_t> pixels(static_cast<size_t>(area.w) * static_cast<size_t>(area.h));
    if (SDL_RenderReadPixels(r, &area, SDL_PIXELFORMAT_ARGB8888, pixels.data(), area.w * 4) != 0) {
        WriteWarning(Error("Cannot read the pixels to grade"));
        return;
    }
    grade::ApplyArgb(grade::FromNumber(item.grade), pixels.data(), pixels.size());
    TexturePtr graded(SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, area.w, area.h));
    if (!graded || SDL_UpdateTexture(graded.get(), nullptr, pixels.data(), area.w * 4) != 0) {
        WriteWarning(Error("Cannot put the graded pixels back"));
        return;
    }
    SDL_SetTextureBlendMode(graded.get(), SDL_BLENDMODE_NONE);
    SDL_RenderCopy(r, graded.get(), nullptr, &area);
}

bool SdlRenderer::OwnSize(const DrawItem& item) {
    auto info = assets_->Picture(item.sprite);
    return info && item.rect.w == static_cast<float>(info->width) && item.rect.h == static_cast<float>(info->height);
}

void SdlRenderer::DrawTiled(SDL_Texture* tile, const SDL_Rect& at) {
    SDL_Renderer* r = renderer_.get();
    int tw = 0, th = 0;
    SDL_QueryTexture(tile, nullptr, nullptr, &tw, &th);
    if (tw <= 0 || th <= 0) return;
    // Only the tiles the clip lets through: a veil over the screen redrawn around a button
    // copies the few that cover it.
    SDL_Rect clip{}, area{};
    SDL_RenderGetClipRect(r, &clip);
    if (SDL_RectEmpty(&clip)) clip = {0, 0, kCanvasW, kCanvasH};
    if (!SDL_IntersectRect(&clip, &at, &area)) return;
    const int firstX = at.x + (area.x - at.x) / tw * tw, firstY = at.y + (area.y - at.y) / th * th;
    for (int y = firstY; y < area.y + area.h; y += th)
        for (int x = firstX; x < area.x + area.w; x += tw) {
            SDL_Rect src{0, 0, std::min(tw, at.x + at.w - x), std::min(th, at.y + at.h - y)};
            SDL_Rect dst{x, y, src.w, src.h};
            SDL_RenderCopy(r, tile, &src, &dst);
        }
}

std::optional<RgbImage> SdlRenderer::ReadScreen() {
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
        WriteWarning(Error("Cannot read the screen"));
        return std::nullopt;
    }
    return img;
}

std::optional<RgbImage> SdlRenderer::RenderOffscreen(const DrawList& list) {
    SDL_Renderer* r = renderer_.get();
    TexturePtr target(SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kCanvasW, kCanvasH));
    if (!target) {
        WriteWarning(Error("Cannot make an off-screen picture"));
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
        WriteWarning(Error("Cannot read the off-screen picture"));
        return std::nullopt;
    }
    return img;
}

void SdlRenderer::PresentCanvasSurface() {
    // A hidden or minimised window is not drawn into, as the renderer would not; it is shown
    // whole when it comes back.
    if (SDL_GetWindowFlags(window_.get()) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) {
        presentAll_ = true;
        return;
    }
    SDL_Surface* window = SDL_GetWindowSurface(window_.get());
    if (!window) {
        WriteWarning(Error("Cannot show the frame in the window"));
        return;
    }
    SDL_RenderFlush(renderer_.get());  // what is queued lands on the canvas before it is read
    Letterbox box = Letterbox::Fit(static_cast<float>(window->w), static_cast<float>(window->h));
    float scale = box.Width() / kCanvasWidth;
    bool shown = true;
    // The window keeps its pixels: only the redrawn areas are scaled into it.
    if (presentAll_ || scale <= 0) {
        WindowScaler::Clear(window);
        shown = scaler_.Show(canvasSurface_.get(), SDL_Rect{0, 0, kCanvasW, kCanvasH},
                             SDL_FRect{box.x, box.y, box.Width(), box.Height()}, window);
    } else {
        for (const SDL_Rect& a : painted_) {
            auto [src, dst] = WindowArea(a, box, scale);
            shown = scaler_.Show(canvasSurface_.get(), src, dst, window) && shown;
        }
    }
    if (!shown) WriteWarning(Error("Cannot scale the frame into the window"));
    if (SDL_UpdateWindowSurface(window_.get()) != 0) WriteWarning(Error("Cannot show the frame in the window"));
    presentAll_ = false;
}

void SdlRenderer::Present() {
    if (canvasSurface_) {
        PresentCanvasSurface();
        return;
    }
    // Other renderers keep no pixels between presents: the window gets the whole canvas.
    SDL_Renderer* r = renderer_.get();
    SDL_SetRenderTarget(r, nullptr);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r, &w, &h);
    Letterbox box = Letterbox::Fit(static_cast<float>(w), static_cast<float>(h));
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    SDL_FRect dst{box.x, box.y, box.Width(), box.Height()};
    SDL_RenderCopyF(r, canvasTexture_.get(), nullptr, &dst);
    SDL_RenderPresent(r);
    presentAll_ = false;
}

void SdlRenderer::EndFrame() {
    if (window_) {
        // Nothing changed and nothing covered the window: the frame shown stays.
        if (presentAll_ || !painted_.empty() || options_.redrawAlways) Present();
    } else {
        SDL_RenderFlush(renderer_.get());  // draw now, not when the screen is next read
    }
    painted_.clear();
    assets_->EndFrame();
    fonts_->EndFrame();
}

bool SdlRenderer::SaveScreenshot(const std::string& file, std::string& error) {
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

void SdlRenderer::SetTitle(const std::string& title) {
    if (window_) SDL_SetWindowTitle(window_.get(), title.c_str());
}

}  // namespace pp::sdl
