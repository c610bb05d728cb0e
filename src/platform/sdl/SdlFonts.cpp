/*
 * Measures and draws text through three caches: each font file's bytes, a face per pixel size and
 * weight, and a texture per distinct run of text. Face and Open fill the first two, Find the
 * third. Measuring works without a renderer, but Bounds and Draw give nothing until SetRenderer
 * has been called. EndFrame advances the frame number by which unused runs are told apart.
 */
#include "SdlFonts.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/DrawList.h"
#include "platform/Files.h"

namespace pp::sdl {

namespace {
constexpr size_t kMaxRuns = 600;  // runs kept between frames; a screen shows far fewer

// Sizes that round alike share a face and its runs: 23.6 and 24.2 both give 24, and 0.2 is raised
// to 1.
int PixelSize(float size) { return std::clamp(static_cast<int>(std::lround(size)), 1, 1024); }
Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }
}  // namespace

SdlFonts::SdlFonts(std::string regularFile, std::string boldFile, std::function<void(const std::string&)> log)
    : files_{std::move(regularFile), std::move(boldFile)}, log_(std::move(log)) {
    if (TTF_Init() != 0) {
        if (log_) log_(std::string("Text cannot be drawn: ") + TTF_GetError());
        return;
    }
    ready_ = true;
}

SdlFonts::~SdlFonts() {
    runs_.clear();
    // Members are destroyed after this body, which would be after TTF_Quit; the faces have to be
    // closed before it.
    faces_.clear();
    if (ready_) TTF_Quit();
}

TTF_Font* SdlFonts::Face(float size, bool bold) {
    if (!ready_) return nullptr;
    auto key = std::make_pair(PixelSize(size), bold);
    auto it = faces_.find(key);
    if (it != faces_.end()) return it->second.get();
    FontPtr face = Open(bold ? 1 : 0, key.first);
    if (!face && bold) face = Open(0, key.first);
    if (!face && !reportedMissing_) {
        reportedMissing_ = true;
        if (log_) log_("No font at " + files_[0] + " (" + TTF_GetError() + "); text is not drawn");
    }
    TTF_Font* raw = face.get();
    // A null face is stored as well, so a font that cannot be opened is not tried again at every
    // call.
    faces_[key] = std::move(face);
    return raw;
}

FontPtr SdlFonts::Open(int weight, int pixels) {
    // The file is read once; every size opens from memory.
    std::optional<std::string>& bytes = data_[weight];
    // A failed read is kept as an empty string, which stops the file from being read again for
    // each size.
    if (!bytes) bytes = Files::ReadAll(files_[weight], size_t{32} << 20).value_or(std::string());
    if (bytes->empty()) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    // The 1 hands the stream to SDL_ttf to close, but not the bytes: data_ must stay unchanged
    // while any face is open.
    return FontPtr(rw ? TTF_OpenFontRW(rw, 1, pixels) : nullptr);
}

float SdlFonts::TextWidth(const std::string& utf8, float size, bool bold) {
    if (utf8.empty()) return 0;
    TTF_Font* f = Face(size, bold);
    int w = 0, h = 0;
    if (f && TTF_SizeUTF8(f, utf8.c_str(), &w, &h) == 0) return static_cast<float>(w);
    // Without a face, an estimate keeps layout sensible.
    size_t chars = std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
    // Only bytes that begin a UTF-8 character were counted, so an accented letter of two bytes is
    // one. Ten characters at size 40 give 220.
    return static_cast<float>(chars) * size * 0.55f;
}

float SdlFonts::LineHeight(float size) {
    TTF_Font* f = Face(size, false);
    return f ? static_cast<float>(TTF_FontLineSkip(f)) : size * 1.2f;
}

void SdlFonts::SetRenderer(SDL_Renderer* renderer) {
    // Textures belong to the renderer that made them, so they go before it is replaced; the faces
    // stay.
    DropTextures();
    renderer_ = renderer;
}

void SdlFonts::DropTextures() { runs_.clear(); }

SdlFonts::Run* SdlFonts::Find(const DrawItem& item) {
    if (!renderer_ || item.text.empty()) return nullptr;
    Key key{item.text, PixelSize(item.fontSize), item.bold};
    auto it = runs_.find(key);
    if (it == runs_.end()) {
        TTF_Font* f = Face(item.fontSize, item.bold);
        if (!f) return nullptr;
        Run run;
        SurfacePtr surface(TTF_RenderUTF8_Blended(f, item.text.c_str(), SDL_Color{255, 255, 255, 255}));
        if (surface) {
            run.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
            run.w = surface->w;
            run.h = surface->h;
        }
        if (run.texture) SDL_SetTextureBlendMode(run.texture.get(), SDL_BLENDMODE_BLEND);
        // Stored even when no texture could be made, so the failure is not repeated each frame;
        // callers must check the texture. The pointer returned holds until EndFrame or
        // DropTextures removes the run.
        it = runs_.emplace(key, std::move(run)).first;
    }
    it->second.lastUse = frame_;
    return &it->second;
}

// Asking for the bounds also marks the run as used, so text that is on the screen but not redrawn
// stays cached.
std::optional<SDL_Rect> SdlFonts::Bounds(const DrawItem& item) {
    Run* run = Find(item);
    if (!run || !run->texture) return std::nullopt;
    // Where the renderer puts it: the whole-pixel part of the position, at the run's size.
    return SDL_Rect{static_cast<int>(item.rect.x), static_cast<int>(item.rect.y), run->w, run->h};
}

void SdlFonts::Draw(const DrawItem& item) {
    Run* run = Find(item);
    if (!run || !run->texture) return;
    // Items of different colours share one texture, so the tint is set again at every draw.
    SDL_SetTextureColorMod(run->texture.get(), Byte(item.color.r), Byte(item.color.g), Byte(item.color.b));
    SDL_SetTextureAlphaMod(run->texture.get(), Byte(item.color.a));
    SDL_FRect dst{item.rect.x, item.rect.y, static_cast<float>(run->w), static_cast<float>(run->h)};
    SDL_RenderCopyF(renderer_, run->texture.get(), nullptr, &dst);
}

void SdlFonts::EndFrame() {
    if (runs_.size() > kMaxRuns) {
        // Keep what this frame drew; drop the rest (changing labels, old screens).
        std::erase_if(runs_, [&](const auto& entry) { return entry.second.lastUse < frame_; });
    }
    // Advanced only after the clean-up, which compares against the frame just drawn.
    ++frame_;
}

}  // namespace pp::sdl
