#pragma once

// The reference the game is measured against: what a good plain SDL2 program does with one
// screen's pictures and words, shared by the program (bench/plain_sdl.cpp) and the frame
// benchmark (bench/render_bench.cpp). It
//   - decodes every picture once, on as many threads as the game decodes on (IMG_Load);
//   - draws a picture shipped cut to its visible part (picture-offsets.txt beside the pictures)
//     as that part alone, scaled to its share of the drawn size and placed by its offset;
//   - scales each picture once to the size it is drawn at (SDL_SoftStretchLinear), so that every
//     frame copies it 1:1, and copies an opaque picture at full opacity without blending;
//   - renders each run of text once (SDL_ttf, TTF_RenderUTF8_Blended) and copies it;
//   - draws the whole screen every frame: a clear and one copy per item, on the headless
//     1080 x 1920 software canvas or straight into a window at the window's scale.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

namespace plain {

struct Item {
    char kind = 'P';   // P picture, F fill, T text
    std::string file;  // P: the picture file
    std::string text;  // T: one laid-out run
    float fontSize = 0;
    bool bold = false;
    SDL_FRect rect{};
    Uint8 r = 255, g = 255, b = 255, a = 255;
    bool flip = false, clipped = false;
    SDL_Rect clip{};
};

inline void WriteList(std::ostream& out, const std::vector<Item>& items) {
    for (const Item& it : items)
        out << it.kind << '\t' << it.file << '\t' << it.rect.x << '\t' << it.rect.y << '\t' << it.rect.w << '\t'
            << it.rect.h << '\t' << int(it.r) << '\t' << int(it.g) << '\t' << int(it.b) << '\t' << int(it.a) << '\t'
            << it.flip << '\t' << it.clipped << '\t' << it.clip.x << '\t' << it.clip.y << '\t' << it.clip.w << '\t'
            << it.clip.h << '\t' << it.fontSize << '\t' << it.bold << '\t' << it.text << '\n';
}

inline std::vector<Item> ReadList(const std::string& file) {
    std::vector<Item> items;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> f;
        std::stringstream ss(line);
        for (std::string part; std::getline(ss, part, '\t');) f.push_back(part);
        if (f.size() == 18) f.emplace_back();  // an empty text at the end of the line
        if (f.size() != 19 || f[0].size() != 1) continue;
        Item it;
        it.kind = f[0][0];
        it.file = f[1];
        it.rect = {std::stof(f[2]), std::stof(f[3]), std::stof(f[4]), std::stof(f[5])};
        it.r = static_cast<Uint8>(std::stoi(f[6]));
        it.g = static_cast<Uint8>(std::stoi(f[7]));
        it.b = static_cast<Uint8>(std::stoi(f[8]));
        it.a = static_cast<Uint8>(std::stoi(f[9]));
        it.flip = f[10] == "1";
        it.clipped = f[11] == "1";
        it.clip = {std::stoi(f[12]), std::stoi(f[13]), std::stoi(f[14]), std::stoi(f[15])};
        it.fontSize = std::stof(f[16]);
        it.bold = f[17] == "1";
        it.text = f[18];
        items.push_back(it);
    }
    return items;
}

// Where the stored part of a picture file sits in its whole picture, and the whole size.
struct Placement {
    int x = 0, y = 0, w = 0, h = 0;  // the part
    int wholeW = 0, wholeH = 0;
};

// The placement of `file` from the offsets file of the asset folder it is in (found by going up
// from the file), or nothing where the picture is stored whole.
inline std::optional<Placement> PlacementOf(const std::string& file) {
    namespace fs = std::filesystem;
    static std::map<std::string, std::map<std::string, Placement>> folders;  // asset folder: its list
    for (fs::path dir = fs::path(file).parent_path(); !dir.empty() && dir != dir.root_path(); dir = dir.parent_path()) {
        const fs::path list = dir / "picture-offsets.txt";
        if (!fs::exists(list)) continue;
        auto [at, fresh] = folders.try_emplace(dir.string());
        if (fresh) {
            std::ifstream in(list);
            std::string line;
            while (std::getline(in, line)) {
                std::stringstream ss(line);
                std::string path;
                Placement p;
                if (line.empty() || line[0] == '#' || !std::getline(ss, path, '\t')) continue;
                if (ss >> p.x >> p.y >> p.wholeW >> p.wholeH) at->second[path] = p;
            }
        }
        std::string path = fs::path(file).lexically_relative(dir).replace_extension().generic_string();
        auto found = at->second.find(path);
        if (found == at->second.end()) return std::nullopt;
        return found->second;
    }
    return std::nullopt;
}

// One screen, ready to draw: its pictures decoded, scaled and made textures, its words rendered.
class Screen {
public:
    // `scale` maps the 1080 x 1920 canvas onto the target (0.5 for a 540 x 960 window).
    Screen(SDL_Renderer* r, std::vector<Item> items, const std::string& fontDir, unsigned threads, float scale)
        : renderer_(r), items_(std::move(items)), scale_(scale) {
        for (Item& it : items_) {
            it.rect = {it.rect.x * scale, it.rect.y * scale, it.rect.w * scale, it.rect.h * scale};
            if (it.clipped)
                it.clip = {
                    static_cast<int>(std::floor(it.clip.x * scale)), static_cast<int>(std::floor(it.clip.y * scale)),
                    static_cast<int>(std::ceil(it.clip.w * scale)), static_cast<int>(std::ceil(it.clip.h * scale))};
        }
        Decode(threads);
        for (const Item& it : items_) draws_.push_back(Prepare(it, fontDir));
    }
    ~Screen() {
        for (auto& [key, t] : scaled_) SDL_DestroyTexture(t.texture);
        for (auto& [key, t] : texts_) SDL_DestroyTexture(t.texture);
        for (auto& [key, f] : fonts_) TTF_CloseFont(f);
    }
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    void Draw() const {
        SDL_Renderer* r = renderer_;
        SDL_RenderSetClipRect(r, nullptr);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        for (size_t i = 0; i < items_.size(); ++i) {
            const Item& it = items_[i];
            const Prepared& p = draws_[i];
            SDL_RenderSetClipRect(r, it.clipped ? &it.clip : nullptr);
            if (it.kind == 'F') {
                SDL_SetRenderDrawBlendMode(r, it.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                SDL_SetRenderDrawColor(r, it.r, it.g, it.b, it.a);
                SDL_RenderFillRectF(r, &it.rect);
                continue;
            }
            if (!p.texture) continue;
            SDL_SetTextureColorMod(p.texture, it.r, it.g, it.b);
            SDL_SetTextureAlphaMod(p.texture, it.a);
            SDL_SetTextureBlendMode(p.texture, p.opaque && it.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            if (it.flip) SDL_RenderCopyEx(r, p.texture, nullptr, &p.at, 0, nullptr, SDL_FLIP_HORIZONTAL);
            else SDL_RenderCopy(r, p.texture, nullptr, &p.at);
        }
        SDL_RenderFlush(r);
    }

private:
    struct Prepared {
        SDL_Texture* texture = nullptr;
        bool opaque = false;
        SDL_Rect at{};
    };
    struct Made {
        SDL_Texture* texture = nullptr;
        bool opaque = false;
        int w = 0, h = 0;
        SDL_Rect part{};  // a picture's: what it covers of the drawn rectangle
    };

    // Each picture is decoded, scaled to every size it is drawn at and looked at for transparency
    // on the worker threads, the decoded picture freed at once; this thread makes the textures.
    struct Sized {
        std::string file;
        int w, h;
        SDL_Surface* surface = nullptr;
        bool opaque = false;
        SDL_Rect part{};  // what the surface covers of the drawn rectangle
    };
    static SDL_Rect At(const Item& it) {
        return {static_cast<int>(std::lround(it.rect.x)), static_cast<int>(std::lround(it.rect.y)),
                static_cast<int>(std::lround(it.rect.w)), static_cast<int>(std::lround(it.rect.h))};
    }
    void Decode(unsigned threads) {
        std::vector<std::string> files;
        std::vector<std::vector<Sized>> jobs;
        for (const Item& it : items_) {
            if (it.kind != 'P') continue;
            SDL_Rect at = At(it);
            if (at.w <= 0 || at.h <= 0) continue;
            size_t f = std::find(files.begin(), files.end(), it.file) - files.begin();
            if (f == files.size()) files.push_back(it.file), jobs.emplace_back();
            auto& sizes = jobs[f];
            if (std::none_of(sizes.begin(), sizes.end(), [&](const Sized& z) { return z.w == at.w && z.h == at.h; }))
                sizes.push_back({it.file, at.w, at.h});
        }
        std::vector<std::optional<Placement>> placed;
        for (const std::string& f : files) placed.push_back(PlacementOf(f));
        std::atomic<size_t> next{0};
        auto work = [&] {
            for (size_t i; (i = next++) < files.size();) {
                SDL_Surface* s = IMG_Load(files[i].c_str());
                if (!s) continue;
                bool opaque = Opaque(s) && !placed[i];
                for (Sized& z : jobs[i]) {
                    z.opaque = opaque;
                    z.part = {0, 0, z.w, z.h};
                    if (const auto& p = placed[i]) {
                        const double kx = static_cast<double>(z.w) / p->wholeW, ky = static_cast<double>(z.h) / p->wholeH;
                        const int x0 = static_cast<int>(std::lround(p->x * kx)), y0 = static_cast<int>(std::lround(p->y * ky));
                        const int x1 = static_cast<int>(std::lround((p->x + s->w) * kx));
                        const int y1 = static_cast<int>(std::lround((p->y + s->h) * ky));
                        z.part = {x0, y0, std::max(1, x1 - x0), std::max(1, y1 - y0)};
                    }
                    if (s->w == z.part.w && s->h == z.part.h) {
                        z.surface = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
                        continue;
                    }
                    SDL_Surface* src = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
                    z.surface = SDL_CreateRGBSurfaceWithFormat(0, z.part.w, z.part.h, 32, SDL_PIXELFORMAT_ARGB8888);
                    SDL_SoftStretchLinear(src, nullptr, z.surface, nullptr);
                    SDL_FreeSurface(src);
                }
                SDL_FreeSurface(s);
            }
        };
        std::vector<std::thread> pool;
        for (unsigned t = 1; t < std::max(1u, threads); ++t) pool.emplace_back(work);
        work();
        for (auto& t : pool) t.join();
        for (auto& sizes : jobs)
            for (Sized& z : sizes) {
                Made m;
                m.opaque = z.opaque;
                m.part = z.part;
                if (z.surface) {
                    m.texture = SDL_CreateTextureFromSurface(renderer_, z.surface);
                    SDL_FreeSurface(z.surface);
                }
                scaled_[std::make_tuple(z.file, z.w, z.h)] = m;
            }
    }

    static bool Opaque(SDL_Surface* s) {
        if (!s->format->Amask) return true;
        SDL_Surface* rgba =
            s->format->format == SDL_PIXELFORMAT_RGBA32 ? s : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        bool opaque = true;
        for (int y = 0; y < rgba->h && opaque; ++y) {
            const Uint8* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
            for (int x = 0; x < rgba->w; ++x)
                if (row[x * 4 + 3] != 255) {
                    opaque = false;
                    break;
                }
        }
        if (rgba != s) SDL_FreeSurface(rgba);
        return opaque;
    }

    Prepared Prepare(const Item& it, const std::string& fontDir) {
        Prepared p;
        if (it.kind == 'T') {
            const Made& m = Text(it, fontDir);
            p.texture = m.texture;
            p.at = {static_cast<int>(it.rect.x), static_cast<int>(it.rect.y), m.w, m.h};
            return p;
        }
        if (it.kind != 'P') return p;
        p.at = At(it);
        auto found = scaled_.find(std::make_tuple(it.file, p.at.w, p.at.h));
        if (found == scaled_.end()) return p;
        p.texture = found->second.texture;
        p.opaque = found->second.opaque;
        const SDL_Rect& part = found->second.part;
        p.at.x += it.flip ? p.at.w - part.x - part.w : part.x;
        p.at.y += part.y;
        p.at.w = part.w, p.at.h = part.h;
        return p;
    }

    const Made& Text(const Item& it, const std::string& fontDir) {
        int size = std::clamp(static_cast<int>(std::lround(it.fontSize * scale_)), 1, 1024);
        auto key = std::make_tuple(it.text, size, it.bold);
        auto found = texts_.find(key);
        if (found != texts_.end()) return found->second;
        Made m;
        TTF_Font*& font = fonts_[{size, it.bold}];
        if (!font)
            font = TTF_OpenFont((fontDir + (it.bold ? "/DejaVuSans-Bold.ttf" : "/DejaVuSans.ttf")).c_str(), size);
        if (font && !it.text.empty())
            if (SDL_Surface* s = TTF_RenderUTF8_Blended(font, it.text.c_str(), SDL_Color{255, 255, 255, 255})) {
                m.texture = SDL_CreateTextureFromSurface(renderer_, s);
                m.w = s->w, m.h = s->h;
                SDL_FreeSurface(s);
            }
        return texts_.emplace(key, m).first->second;
    }

    SDL_Renderer* renderer_;
    std::vector<Item> items_;
    float scale_;
    std::vector<Prepared> draws_;
    std::map<std::tuple<std::string, int, int>, Made> scaled_;
    std::map<std::tuple<std::string, int, bool>, Made> texts_;
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
};

}  // namespace plain
