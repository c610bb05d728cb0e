#include "SdlAssets.h"

#include <sys/stat.h>

#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <deque>
#include <fstream>
#include <future>
#include <thread>
#include <vector>

#include "platform/Files.h"

namespace pp::sdl {

namespace {

bool IsRegularFile(const std::string& file) {
    struct stat st {};
    return ::stat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

uint32_t BigEndian32(const unsigned char* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}
uint32_t Little32(const unsigned char* p) {
    return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}
uint16_t Little16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

struct PngHeader {
    bool png = false;
    uint32_t width = 0, height = 0;
};

// Width and height from the signature and the IHDR chunk that every PNG starts with.
PngHeader ReadPngHeader(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, 24> head{};
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return {};
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (std::memcmp(head.data(), kSignature, 8) != 0 || std::memcmp(head.data() + 12, "IHDR", 4) != 0) return {};
    PngHeader h{true, BigEndian32(head.data() + 16), BigEndian32(head.data() + 20)};
    if (h.width == 0 || h.height == 0 || h.width > 0x7FFFFFFFu || h.height > 0x7FFFFFFFu) h.png = false;
    return h;
}

bool AllOpaque(SDL_Surface* s) {
    if (!s->format->Amask) return true;
    if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return false;
    bool opaque = true;
    const Uint32 mask = s->format->Amask;
    for (int y = 0; y < s->h && opaque; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + static_cast<size_t>(y) * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if ((row[x] & mask) != mask) {
                opaque = false;
                break;
            }
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    return opaque;
}

size_t PixelBytes(int w, int h) { return static_cast<size_t>(w) * static_cast<size_t>(h) * 4; }

// Seconds of sound in a RIFF WAVE file, from its "fmt " and "data" chunks.
std::optional<float> WavLength(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char riff[12];
    if (!in.read(reinterpret_cast<char*>(riff), 12)) return std::nullopt;
    if (std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0) return std::nullopt;
    uint32_t byteRate = 0;
    for (int chunks = 0; chunks < 64; ++chunks) {
        unsigned char head[8];
        if (!in.read(reinterpret_cast<char*>(head), 8)) return std::nullopt;
        uint32_t size = Little32(head + 4);
        if (std::memcmp(head, "fmt ", 4) == 0) {
            if (size < 16 || size > 4096) return std::nullopt;
            std::vector<unsigned char> fmt(size);
            if (!in.read(reinterpret_cast<char*>(fmt.data()), size)) return std::nullopt;
            uint16_t channels = Little16(fmt.data() + 2);
            uint32_t rate = Little32(fmt.data() + 4);
            uint16_t bits = Little16(fmt.data() + 14);
            byteRate = rate * channels * ((bits + 7u) / 8u);
            if (size % 2) in.seekg(1, std::ios::cur);
        } else if (std::memcmp(head, "data", 4) == 0) {
            if (byteRate == 0) return std::nullopt;
            return static_cast<float>(static_cast<double>(size) / byteRate);
        } else {
            in.seekg(static_cast<std::streamoff>(size + (size % 2)), std::ios::cur);
        }
    }
    return std::nullopt;
}

}  // namespace

bool IsSafeAssetPath(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.back() == '/') return false;
    if (path.find('\0') != std::string::npos || path.find('\\') != std::string::npos) return false;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        std::string segment = path.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..") return false;
        start = end + 1;
    }
    return true;
}

SdlAssets::SdlAssets(std::string root, LogFn log) : root_(std::move(root)), log_(std::move(log)) {}

void SdlAssets::ReportOnce(const std::string& key, const std::string& line) {
    if (reported_.insert(key).second && log_) log_(line);
}

std::optional<std::string> SdlAssets::File(const std::string& path, const char* extension) const {
    if (!IsSafeAssetPath(path)) return std::nullopt;
    std::string file = Files::Join(root_, path + extension);
    if (!IsRegularFile(file)) return std::nullopt;
    return file;
}

SdlAssets::PictureEntry& SdlAssets::Entry(const std::string& path) {
    auto it = pictures_.find(path);
    if (it != pictures_.end()) return it->second;
    PictureEntry& e = pictures_[path];
    if (!IsSafeAssetPath(path)) {
        ReportOnce("path:" + path, "Refused the picture path '" + path + "': it leaves the asset folder");
        return e;
    }
    auto file = File(path, ".png");
    if (!file) {
        ReportOnce("missing:" + path, "Missing picture '" + path + "' (no file " + Files::Join(root_, path + ".png") + "); it is not drawn");
        return e;
    }
    PngHeader head = ReadPngHeader(*file);
    if (!head.png) {
        ReportOnce("png:" + path, "Picture " + *file + " is not a readable PNG file; it is left out");
    } else if (head.width > static_cast<uint32_t>(kMaxPictureSide) || head.height > static_cast<uint32_t>(kMaxPictureSide)) {
        // Refused before decoding: a 16384 x 16384 picture alone would take a gigabyte.
        ReportOnce("large:" + path, "Picture " + *file + " is too large (" + std::to_string(head.width) + " x " + std::to_string(head.height) +
                                        ", at most " + std::to_string(kMaxPictureSide) + " on a side); it is left out");
    } else {
        e.info = PictureInfo{static_cast<int>(head.width), static_cast<int>(head.height)};
    }
    return e;
}

std::optional<PictureInfo> SdlAssets::Picture(const std::string& path) { return Entry(path).info; }

void SdlAssets::SetRenderer(SDL_Renderer* renderer) {
    DropTextures();
    renderer_ = renderer;
}

void SdlAssets::Forget(PictureEntry& e) {
    e.texture.reset();
    e.variants.clear();
    e.source.reset();
    textureBytes_ -= e.bytes;
    e.bytes = 0;
}

void SdlAssets::DropTextures() {
    for (auto& [path, e] : pictures_) Forget(e);
    textureBytes_ = 0;
}

bool SdlAssets::Opaque(const std::string& path) {
    auto it = pictures_.find(path);
    return it != pictures_.end() && it->second.opaque;
}

bool SdlAssets::UseAndCheck(const Need& need) {
    PictureEntry& e = Entry(need.path);
    e.lastUse = frame_;
    if (!e.info || e.decodeFailed) return false;
    if (need.natural) return !e.texture;
    auto it = e.variants.find({need.source.x, need.source.y, need.source.w, need.source.h, need.w, need.h});
    if (it == e.variants.end()) return !e.source;
    it->second.lastUse = frame_;
    return false;
}

SurfacePtr SdlAssets::Decode(const std::string& path) const {
    std::string file = Files::Join(root_, path + ".png");
    SurfacePtr s(IMG_Load(file.c_str()));
    // Stretching works on 32-bit pixels; the pictures are mostly decoded as such already.
    if (s && s->format->BytesPerPixel != 4) s.reset(SDL_ConvertSurfaceFormat(s.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    return s;
}

SurfacePtr SdlAssets::Stretch(SDL_Surface* source, const SDL_Rect& part, int w, int h) const {
    // NOTE: the same stretch SDL's own scaled copy makes before it blends, so a picture drawn
    // from this copy has the very pixels it had when SDL scaled it at every frame.
    SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, source->format->format));
    if (!out) return nullptr;
    SDL_Rect src = part;
    if (SDL_SoftStretchLinear(source, &src, out.get(), nullptr) != 0) return nullptr;
    return out;
}

void SdlAssets::Fulfil(PictureEntry& e, const std::string& path, const Need& need, SDL_Surface* surface) {
    if (need.natural) {
        if (e.texture) return;
        e.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface));
        if (!e.texture) return;
        e.bytes += PixelBytes(surface->w, surface->h);
        textureBytes_ += PixelBytes(surface->w, surface->h);
        return;
    }
    VariantKey key{need.source.x, need.source.y, need.source.w, need.source.h, need.w, need.h};
    if (e.variants.count(key)) return;
    SurfacePtr scaled = Stretch(surface, need.source, need.w, need.h);
    Variant v;
    if (scaled) v.texture.reset(SDL_CreateTextureFromSurface(renderer_, scaled.get()));
    if (!v.texture) {
        ReportOnce("scale:" + path, "Picture " + Files::Join(root_, path + ".png") + " cannot be scaled (" + SDL_GetError() + ")");
        return;
    }
    v.lastUse = frame_;
    v.bytes = PixelBytes(need.w, need.h);
    e.bytes += v.bytes;
    textureBytes_ += v.bytes;
    e.variants.emplace(key, std::move(v));
}

void SdlAssets::Adopt(PictureEntry& e, const std::string& path, SurfacePtr surface, const std::vector<const Need*>& needs) {
    if (!surface) {
        e.decodeFailed = true;
        ReportOnce("decode:" + path, "Picture " + Files::Join(root_, path + ".png") + " cannot be decoded (" + SDL_GetError() + "); it is not drawn");
        return;
    }
    if (e.decodedOnce && !needs.empty() && !needs.front()->natural) e.resized = true;
    e.decodedOnce = true;
    e.opaque = AllOpaque(surface.get());
    for (const Need* n : needs) Fulfil(e, path, *n, surface.get());
    for (auto& [key, v] : e.variants)
        if (v.texture) SDL_SetTextureBlendMode(v.texture.get(), SDL_BLENDMODE_BLEND);
    if (e.texture) SDL_SetTextureBlendMode(e.texture.get(), SDL_BLENDMODE_BLEND);
    // A picture whose drawn size keeps changing (a growing button) keeps its pixels, so each new
    // size is one stretch and not one decoding; every other picture lets them go at once.
    if (e.resized && !e.source) {
        e.bytes += PixelBytes(surface->w, surface->h);
        textureBytes_ += PixelBytes(surface->w, surface->h);
        e.source = std::move(surface);
    }
}

SDL_Texture* SdlAssets::Texture(const std::string& path) {
    PictureEntry& e = Entry(path);
    if (!e.info) return nullptr;
    e.lastUse = frame_;
    if (e.texture) return e.texture.get();
    if (e.decodeFailed || !renderer_) return nullptr;
    Need need{path, true, {}, 0, 0};
    MakeRoom(PixelBytes(e.info->width, e.info->height));
    if (e.source) Fulfil(e, path, need, e.source.get());
    else Adopt(e, path, Decode(path), {&need});
    if (e.texture) SDL_SetTextureBlendMode(e.texture.get(), SDL_BLENDMODE_BLEND);
    return e.texture.get();
}

SDL_Texture* SdlAssets::Scaled(const std::string& path, const SDL_Rect& source, int w, int h) {
    PictureEntry& e = Entry(path);
    if (!e.info || w <= 0 || h <= 0) return nullptr;
    e.lastUse = frame_;
    VariantKey key{source.x, source.y, source.w, source.h, w, h};
    if (auto it = e.variants.find(key); it != e.variants.end()) {
        it->second.lastUse = frame_;
        return it->second.texture.get();
    }
    if (e.decodeFailed || !renderer_) return nullptr;
    Need need{path, false, source, w, h};
    MakeRoom(PixelBytes(w, h));
    if (e.source) Fulfil(e, path, need, e.source.get());
    else Adopt(e, path, Decode(path), {&need});
    auto it = e.variants.find(key);
    if (it == e.variants.end()) return nullptr;
    SDL_SetTextureBlendMode(it->second.texture.get(), SDL_BLENDMODE_BLEND);
    return it->second.texture.get();
}

void SdlAssets::MakeRoom(size_t incoming) {
    while (textureBytes_ + incoming > budget_) {
        PictureEntry* oldest = nullptr;
        for (auto& [path, e] : pictures_)
            if (e.bytes && e.lastUse < frame_ && (!oldest || e.lastUse < oldest->lastUse)) oldest = &e;
        if (!oldest) break;
        Forget(*oldest);
    }
}

namespace {
struct Decoded {
    SurfacePtr surface;
    std::string error;
};
}  // namespace

void SdlAssets::Prepare(const std::vector<Need>& needs) {
    if (!renderer_) return;
    // One decoding per picture, however many sizes it is drawn at.
    std::vector<std::string> due;
    std::map<std::string, std::vector<const Need*>> byPath;
    size_t incoming = 0;
    for (const Need& n : needs) {
        PictureEntry& e = Entry(n.path);
        if (!e.info || e.decodeFailed || e.source) continue;
        auto [it, fresh] = byPath.try_emplace(n.path);
        if (fresh) due.push_back(n.path);
        it->second.push_back(&n);
        incoming += n.natural ? PixelBytes(e.info->width, e.info->height) : PixelBytes(n.w, n.h);
    }
    if (due.empty()) return;
    MakeRoom(incoming);
    // NOTE: only the decoding runs on other threads; textures belong to the renderer's thread.
    // The workers run ahead by a few pictures while this thread makes the textures in order, so
    // at most that many decoded pictures wait in memory at a time.
    size_t window = std::max<size_t>(1, std::min<size_t>(std::thread::hardware_concurrency(), 4));
    if (due.size() == 1) window = 0;
    auto launch = [&](size_t i) {
        return std::async(std::launch::async, [this, path = due[i]] {
            Decoded d{Decode(path), {}};
            if (!d.surface) d.error = SDL_GetError();
            // SDL keeps its error text per thread; a thread it did not start must free it.
            SDL_TLSCleanup();
            return d;
        });
    };
    std::deque<std::future<Decoded>> running;
    size_t next = 0;
    for (; next < std::min(window, due.size()); ++next) running.push_back(launch(next));
    for (size_t i = 0; i < due.size(); ++i) {
        Decoded d;
        if (running.empty()) {
            d.surface = Decode(due[i]);
        } else {
            d = running.front().get();
            running.pop_front();
            if (next < due.size()) running.push_back(launch(next++));
            if (!d.surface) SDL_SetError("%s", d.error.c_str());
        }
        Adopt(pictures_[due[i]], due[i], std::move(d.surface), byPath[due[i]]);
    }
}

void SdlAssets::EndFrame() {
    if (releaseAtEnd_) {
        // The textures only the screen just left used go with it.
        releaseAtEnd_ = false;
        for (auto& [path, e] : pictures_)
            if (e.bytes && e.lastUse < frame_) Forget(e);
    }
    // Scaled copies not drawn this frame (a page sliding by, an old size) go as well.
    for (auto& [path, e] : pictures_) {
        if (e.variants.empty()) continue;
        std::erase_if(e.variants, [&](const auto& kv) {
            if (kv.second.lastUse >= frame_) return false;
            e.bytes -= kv.second.bytes;
            textureBytes_ -= kv.second.bytes;
            return true;
        });
    }
    MakeRoom(0);
    ++frame_;
}

std::optional<std::string> SdlAssets::ClipFile(const std::string& path) {
    if (auto f = File(path, ".wav")) return f;
    return File(path, ".ogg");
}

std::optional<float> SdlAssets::ClipLength(const std::string& path) {
    if (auto it = clipLengths_.find(path); it != clipLengths_.end()) return it->second;
    std::optional<float> length;
    if (auto file = ClipFile(path)) {
        length = WavLength(*file);
        if (!length) {
            // Not a plain WAVE file (an Ogg Vorbis clip, say): the mixer decodes it, when there is one.
            int freq = 0, channels = 0;
            Uint16 format = 0;
            if (Mix_QuerySpec(&freq, &format, &channels)) {
                ChunkPtr chunk(Mix_LoadWAV(file->c_str()));
                int bytesPerFrame = channels * (SDL_AUDIO_BITSIZE(format) / 8);
                if (chunk && bytesPerFrame > 0 && freq > 0)
                    length = static_cast<float>(static_cast<double>(chunk->alen) / (static_cast<double>(freq) * bytesPerFrame));
            } else if (file->size() > 4 && file->compare(file->size() - 4, 4, ".ogg") == 0) {
                length = 0.0f;  // silent run: the clip exists, its length does not matter
            }
            if (!length) ReportOnce("clip:" + path, "Sound " + *file + " cannot be decoded; it is not played");
        }
    }
    clipLengths_[path] = length;
    return length;
}

std::optional<std::string> SdlAssets::Text(const std::string& path) {
    auto file = File(path, ".txt");
    if (!file) return std::nullopt;
    return Files::ReadAll(*file, size_t{4} << 20);
}

}  // namespace pp::sdl
