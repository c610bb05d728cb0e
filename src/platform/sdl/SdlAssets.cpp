#include "SdlAssets.h"

#include <sys/stat.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <future>
#include <vector>

#include "Host.h"
#include "PngDecoder.h"
#include "WebpDecoder.h"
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
    bool alpha = true;  // RGBA, grey with alpha, or a palette (which may have transparent entries)
};

// Width and height from the signature and the IHDR chunk that every PNG starts with.
PngHeader ReadPngHeader(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, 26> head{};
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return {};
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (std::memcmp(head.data(), kSignature, 8) != 0 || std::memcmp(head.data() + 12, "IHDR", 4) != 0) return {};
    const unsigned char colourType = head[25];
    PngHeader h{true, BigEndian32(head.data() + 16), BigEndian32(head.data() + 20), colourType != 0 && colourType != 2};
    if (h.width == 0 || h.height == 0 || h.width > 0x7FFFFFFFu || h.height > 0x7FFFFFFFu) h.png = false;
    return h;
}

// The layouts SDL_image decodes to and SDL makes textures of: R, G, B, A bytes for a picture with
// alpha, the canvas's own layout for one without (copied, not converted, pixel by pixel).
// NOTE: the software renderer blends each layout with its own code, which rounds differently:
// keeping these keeps every screen's pixels as they were.
Uint32 FormatOf(bool alpha) { return alpha ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB888; }
// What the decodings in flight may hold at once besides the textures they fill: their buffers
// and the decoder's own pixels (lossless WebP keeps every pixel of the picture for its back
// references until it ends). Four pictures of a phone's screen fit; a full-screen picture goes
// beside smaller ones only.
constexpr size_t kDecodeBytesInFlight = size_t{16} << 20;
constexpr int kTileSide = 128;
// Buffers kept from picture to picture within a frame (decoding, and the scratch of a scaled
// copy of a cut picture). Kept longer, or more of them, they raise the peak of a change of
// screen by more than they save: the new screen's pictures mostly decode into textures.
constexpr size_t kPoolBytes = size_t{4} << 20;
constexpr size_t kTextureBudget = size_t{64} << 20;  // about eight full-screen pictures
constexpr size_t kFailed = ~size_t{0};               // a scaled copy that could not be made

size_t PixelBytes(int w, int h) { return static_cast<size_t>(w) * static_cast<size_t>(h) * 4; }

// Whether every 32-bit pixel equals the first; that one goes to `first`.
bool Uniform(const unsigned char* pixels, int w, int h, int pitch, uint32_t& first) {
    std::memcpy(&first, pixels, 4);
    for (int y = 0; y < h; ++y) {
        const unsigned char* row = pixels + static_cast<size_t>(y) * pitch;
        for (int x = 0; x < w; ++x)
            if (std::memcmp(row + static_cast<size_t>(x) * 4, &first, 4) != 0) return false;
    }
    return true;
}

// The smallest rectangle of the R, G, B, A pixels holding every one that is not fully transparent;
// empty when there is none. A fully transparent pixel changes nothing it is blended over.
SDL_Rect VisibleArea(const unsigned char* pixels, int w, int h, int pitch) {
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; ++y) {
        const unsigned char* row = pixels + static_cast<size_t>(y) * pitch;
        for (int x = 0; x < w; ++x)
            if (row[static_cast<size_t>(x) * 4 + 3] != 0) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    }
    if (x1 < 0) return {};
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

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

// Seconds of sound in an Ogg Vorbis file: the last page's position (the sample count, end trim
// included) over the rate in the identification header. Read from the file's two ends, with no
// decoding.
std::optional<float> OggVorbisLength(const std::string& file) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    const std::streamoff size = in.tellg();
    unsigned char head[58];
    in.seekg(0);
    if (size < 58 || !in.read(reinterpret_cast<char*>(head), sizeof head)) return std::nullopt;
    // The first page holds one packet, the identification header: 0x01 "vorbis", version, channels, rate.
    if (std::memcmp(head, "OggS", 4) != 0 || head[26] != 1 || std::memcmp(head + 28, "\x01vorbis", 7) != 0) return std::nullopt;
    const uint32_t rate = Little32(head + 28 + 12);
    if (rate == 0) return std::nullopt;
    // The last page starts within its largest possible size of the end.
    const std::streamoff tail = std::min<std::streamoff>(size, 65307 + 27);
    std::vector<unsigned char> end(static_cast<size_t>(tail));
    in.seekg(size - tail);
    if (!in.read(reinterpret_cast<char*>(end.data()), tail)) return std::nullopt;
    for (size_t at = end.size() - 27 + 1; at-- > 0;) {
        if (std::memcmp(end.data() + at, "OggS", 4) != 0 || end[at + 4] != 0) continue;
        uint64_t granule = 0;
        for (int i = 7; i >= 0; --i) granule = (granule << 8) | end[at + 6 + static_cast<size_t>(i)];
        if (granule == ~uint64_t{0}) continue;  // a page on which no packet ends
        return static_cast<float>(static_cast<double>(granule) / rate);
    }
    return std::nullopt;
}

// The stored pixels of a picture: its file, and over it the rectangle of a copy stored as its
// difference, copied as it is (the decoder writes every pixel of it, alpha included).
PictureDecoded DecodeStored(const std::string& file, bool webp, int w, int h, const std::string& patchFile,
                            const SDL_Rect& patch, unsigned char* pixels, int pitch, bool alpha) {
    PictureDecoded d = webp ? DecodeWebp(file, w, h, pixels, pitch, alpha) : DecodePng(file, w, h, pixels, pitch, alpha);
    if (!d.ok || patchFile.empty()) return d;
    unsigned char* at = pixels + static_cast<size_t>(patch.y) * pitch + static_cast<size_t>(patch.x) * 4;
    PictureDecoded over = DecodeWebp(patchFile, patch.w, patch.h, at, pitch, alpha);
    if (!over.ok) return over;
    d.opaque = d.opaque && over.opaque;
    return d;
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

SdlAssets::SdlAssets(std::string root, LogFn log)
    : root_(std::move(root)), log_(std::move(log)), pool_(kPoolBytes), budget_(kTextureBudget) {}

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
    // A picture with words has a copy of its own for a language, P.<code> beside P.
    std::string source = path;
    if (!language_.empty()) {
        const std::string own = path + "." + language_;
        if (File(own, ".webp") || File(own, ".png")) source = own;
    }
    std::string patchFile;
    const std::string from = BelowPatch(path, source, patchFile);
    // The game ships lossless WebP; a PNG is read where no WebP file is.
    auto file = File(from, ".webp");
    e.webp = file.has_value();
    if (!file) file = File(from, ".png");
    if (!file) {
        ReportOnce("missing:" + path, "Missing picture '" + path + "' (no file " + Files::Join(root_, path + ".webp") + " or .png); it is not drawn");
        return e;
    }
    e.file = *file;
    PngHeader head;
    if (e.webp) {
        if (auto w = ReadWebpHeader(*file)) head = {true, static_cast<uint32_t>(w->width), static_cast<uint32_t>(w->height), w->alpha};
    } else {
        head = ReadPngHeader(*file);
    }
    if (!head.png) {
        ReportOnce("png:" + path, "Picture " + *file + " is not a readable " + (e.webp ? "WebP" : "PNG") + " file; it is left out");
    } else if (head.width > static_cast<uint32_t>(kMaxPictureSide) || head.height > static_cast<uint32_t>(kMaxPictureSide)) {
        // Refused before decoding: a 16384 x 16384 picture alone would take a gigabyte.
        ReportOnce("large:" + path, "Picture " + *file + " is too large (" + std::to_string(head.width) + " x " + std::to_string(head.height) +
                                        ", at most " + std::to_string(kMaxPictureSide) + " on a side); it is left out");
    } else {
        const int w = static_cast<int>(head.width), h = static_cast<int>(head.height);
        e.info = PictureInfo{w, h};
        e.stored = {0, 0, w, h};
        e.alpha = head.alpha;
        PlaceStoredPart(e, from, w, h);
        if (from != source) PlacePatch(e, source);
        e.patchFile = e.patch.w > 0 ? patchFile : std::string{};
    }
    return e;
}

std::string SdlAssets::BelowPatch(const std::string& path, const std::string& source, std::string& patchFile) {
    if (!patches_) {
        const std::string file = Files::Join(root_, kPicturePatchesFile);
        std::vector<std::string> bad;
        std::optional<std::string> text = IsRegularFile(file) ? Files::ReadAll(file, size_t{4} << 20) : std::nullopt;
        patches_ = text ? ParsePicturePatches(*text, &bad) : PicturePatches{};
        if (!bad.empty())
            ReportOnce("patches", "Left out " + std::to_string(bad.size()) + " lines of " + file +
                                      " that place no picture, the first " + bad.front());
    }
    auto it = patches_->find(source);
    auto own = File(source, ".webp");
    if (it == patches_->end() || !own) return source;
    if (!File(it->second.below, ".webp")) {
        // The rectangle alone is not the picture: the one without words of its own stands in.
        ReportOnce("below:" + source, "Picture " + *own + " is stored over '" + it->second.below +
                                          "', which is missing; '" + path + "' is drawn instead");
        return path;
    }
    patchFile = *own;
    return it->second.below;
}

void SdlAssets::PlacePatch(PictureEntry& e, const std::string& path) {
    const PicturePatch& p = patches_->at(path);
    const std::optional<WebpHeader> head = ReadWebpHeader(Files::Join(root_, path + ".webp"));
    const SDL_Rect at{p.x - e.stored.x, p.y - e.stored.y, head ? head->width : 0, head ? head->height : 0};
    if (!head || at.x < 0 || at.y < 0 || at.w <= 0 || at.h <= 0 || at.x > e.stored.w - at.w || at.y > e.stored.h - at.h) {
        ReportOnce("patch:" + path, "Picture " + Files::Join(root_, path + ".webp") + " does not fit where " +
                                        kPicturePatchesFile + " puts it over '" + p.below + "'; that picture is drawn");
        return;
    }
    e.patch = at;
}

void SdlAssets::PlaceStoredPart(PictureEntry& e, const std::string& path, int w, int h) {
    if (!offsets_) {
        const std::string file = Files::Join(root_, kPictureOffsetsFile);
        std::vector<std::string> bad;
        std::optional<std::string> text = IsRegularFile(file) ? Files::ReadAll(file, size_t{4} << 20) : std::nullopt;
        offsets_ = text ? ParsePictureOffsets(*text, &bad) : PictureOffsets{};
        if (!bad.empty())
            ReportOnce("offsets", "Left out " + std::to_string(bad.size()) + " lines of " + file +
                                      " that place no picture, the first " + bad.front());
    }
    auto it = offsets_->find(path);
    if (it == offsets_->end()) return;
    const PictureOffset& o = it->second;
    if (o.width > kMaxPictureSide || o.height > kMaxPictureSide || o.x > o.width - w || o.y > o.height - h) {
        ReportOnce("offset:" + path, "Picture " + e.file + " (" + std::to_string(w) + " x " + std::to_string(h) +
                                         ") does not fit where " + kPictureOffsetsFile + " puts it (at " +
                                         std::to_string(o.x) + ", " + std::to_string(o.y) + " in " + std::to_string(o.width) +
                                         " x " + std::to_string(o.height) + "); it is drawn as stored");
        return;
    }
    e.info = PictureInfo{o.width, o.height};
    e.stored = {o.x, o.y, w, h};
    // Decoded and blended in the layout of the whole picture, which has transparent pixels.
    if (e.Cut()) e.alpha = true;
}

std::optional<PictureInfo> SdlAssets::Picture(const std::string& path) { return Entry(path).info; }

SDL_Rect SdlAssets::StoredPart(const std::string& path) {
    const PictureEntry& e = Entry(path);
    return e.info ? e.stored : SDL_Rect{};
}

SurfacePtr SdlAssets::WholePicture(const std::string& path) {
    PictureEntry& e = Entry(path);
    if (!e.info || e.decodeFailed) return nullptr;
    // A new surface is cleared: what is not stored stays transparent.
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, e.info->width, e.info->height, 32, FormatOf(true)));
    if (!s) return nullptr;
    auto* at = static_cast<unsigned char*>(s->pixels) + static_cast<size_t>(e.stored.y) * s->pitch + static_cast<size_t>(e.stored.x) * 4;
    PictureDecoded d = DecodeStored(e.file, e.webp, e.stored.w, e.stored.h, e.patchFile, e.patch, at, s->pitch, true);
    if (!d.ok) {
        ReportOnce("decode:" + path, "Picture " + e.file + " cannot be decoded (" + d.error + "); it is not drawn");
        return nullptr;
    }
    return s;
}

void SdlAssets::SetRenderer(SDL_Renderer* renderer) {
    DropTextures();
    renderer_ = renderer;
    SDL_RendererInfo info{};
    software_ = renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

void SdlAssets::AddBytes(PictureEntry& e, size_t bytes) {
    e.bytes += bytes;
    textureBytes_ += bytes;
}

void SdlAssets::DropBytes(PictureEntry& e, size_t bytes) {
    e.bytes -= bytes;
    textureBytes_ -= bytes;
}

void SdlAssets::Forget(PictureEntry& e) {
    e.texture.reset();
    e.whole.reset();
    e.mirror.reset();
    e.variants.clear();
    e.source.reset();
    e.decodedOnce = e.resized = false;
    DropBytes(e, e.bytes);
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
    (need.passing ? e.passingUse : e.steadyUse) = frame_;
    if (!e.info || e.decodeFailed) return false;
    if (need.natural && need.whole && e.Cut()) {
        e.wholeUse = frame_;
        return !e.whole;
    }
    if (need.natural) {
        e.textureUse = frame_;
        return !e.texture;
    }
    auto it = e.variants.find({need.source.x, need.source.y, need.source.w, need.source.h, need.w, need.h});
    if (it == e.variants.end()) return !e.source;
    it->second.lastUse = frame_;
    return false;
}

TexturePtr SdlAssets::NewTexture(int w, int h, Uint32 format) const {
    // The software renderer's streaming textures are plain memory that a picture is decoded or
    // stretched into in place; other renderers get static textures filled from a buffer, as
    // their streaming ones keep a second copy of the pixels.
    TexturePtr t(SDL_CreateTexture(renderer_, format, software_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, w, h));
    if (t) SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
    return t;
}

TexturePtr SdlAssets::TextureOf(const SDL_Surface* pixels, const SDL_Rect& part) const {
    TexturePtr t = NewTexture(part.w, part.h, pixels->format->format);
    const auto* first = static_cast<const unsigned char*>(pixels->pixels) + static_cast<size_t>(part.y) * pixels->pitch +
                        static_cast<size_t>(part.x) * 4;
    if (t && SDL_UpdateTexture(t.get(), nullptr, first, pixels->pitch) != 0) t.reset();
    return t;
}

TexturePtr SdlAssets::StretchedTexture(SDL_Surface* source, const SDL_Rect& part, int w, int h) const {
    // NOTE: the same stretch SDL's own scaled copy makes before it blends, so a picture drawn
    // from this copy has the very pixels it had when SDL scaled it at every frame.
    const Uint32 format = source->format->format;
    TexturePtr t = NewTexture(w, h, format);
    if (!t) return t;
    SDL_Rect src = part;
    if (software_) {
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(t.get(), nullptr, &pixels, &pitch) != 0) return nullptr;
        SurfacePtr into(SDL_CreateRGBSurfaceWithFormatFrom(pixels, w, h, 32, pitch, format));
        int rc = into ? SDL_SoftStretchLinear(source, &src, into.get(), nullptr) : -1;
        SDL_UnlockTexture(t.get());
        if (rc != 0) return nullptr;
        return t;
    }
    SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format));
    if (!out || SDL_SoftStretchLinear(source, &src, out.get(), nullptr) != 0 || SDL_UpdateTexture(t.get(), nullptr, out->pixels, out->pitch) != 0) return nullptr;
    return t;
}

SdlAssets::Variant SdlAssets::TileOf(const PictureEntry& e, int w, int h) const {
    // NOTE: a linear stretch of one colour is that colour everywhere, to the last bit (every
    // sample mixes equal pixels), so the tile stands for any part of the stretched copy.
    Variant v;
    const int tw = std::min(w, kTileSide), th = std::min(h, kTileSide);
    std::vector<uint32_t> pixels(static_cast<size_t>(tw) * static_cast<size_t>(th), e.colour);
    SurfacePtr tile(SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), tw, th, 32, tw * 4, FormatOf(e.alpha)));
    if (tile) v.texture = TextureOf(tile.get(), SDL_Rect{0, 0, tw, th});
    v.at = {0, 0, w, h};
    v.tiled = true;
    v.bytes = v.texture ? PixelBytes(tw, th) : kFailed;
    return v;
}

SdlAssets::Variant SdlAssets::CutVariant(const PictureEntry& e, SDL_Surface* stored, const Need& need) {
    Variant v;
    const SDL_Rect& src = need.source;  // of the whole picture
    SDL_Rect kept;                      // what of it is stored
    if (!SDL_IntersectRect(&e.stored, &src, &kept)) return v;  // it stretches only transparency
    // NOTE: SDL's stretch reads the part of the whole picture; rebuilt here from the stored
    // pixels and the transparency around them, it gives the very pixels the whole picture gives.
    BufferPool::Buffer part = pool_.Take(PixelBytes(src.w, src.h));
    // The software renderer's texture of the whole stretched size is stretched into straight; it
    // is kept as it is where what shows fills most of it, and cut to that otherwise.
    TexturePtr full = software_ ? NewTexture(need.w, need.h, stored->format->format) : nullptr;
    void* fullPixels = nullptr;
    int fullPitch = 0;
    if (full && SDL_LockTexture(full.get(), nullptr, &fullPixels, &fullPitch) != 0) full.reset();
    BufferPool::Buffer out = full ? BufferPool::Buffer{} : pool_.Take(PixelBytes(need.w, need.h));
    unsigned char* outPixels = full ? static_cast<unsigned char*>(fullPixels) : out.data();
    const int outPitch = full ? fullPitch : need.w * 4;
    bool ok = part && outPixels;
    if (ok) {
        const size_t row = static_cast<size_t>(src.w) * 4;
        const int top = kept.y - src.y, left = kept.x - src.x;
        std::memset(part.data(), 0, row * static_cast<size_t>(top));
        for (int y = 0; y < kept.h; ++y) {
            unsigned char* to = part.data() + row * static_cast<size_t>(top + y);
            const auto* from = static_cast<const unsigned char*>(stored->pixels) +
                               static_cast<size_t>(kept.y - e.stored.y + y) * stored->pitch + static_cast<size_t>(kept.x - e.stored.x) * 4;
            std::memset(to, 0, static_cast<size_t>(left) * 4);
            std::memcpy(to + static_cast<size_t>(left) * 4, from, static_cast<size_t>(kept.w) * 4);
            std::memset(to + static_cast<size_t>(left + kept.w) * 4, 0, static_cast<size_t>(src.w - left - kept.w) * 4);
        }
        std::memset(part.data() + row * static_cast<size_t>(top + kept.h), 0, row * static_cast<size_t>(src.h - top - kept.h));
        const Uint32 format = stored->format->format;
        SurfacePtr from(SDL_CreateRGBSurfaceWithFormatFrom(part.data(), src.w, src.h, 32, src.w * 4, format));
        SurfacePtr to(SDL_CreateRGBSurfaceWithFormatFrom(outPixels, need.w, need.h, 32, outPitch, format));
        ok = from && to && SDL_SoftStretchLinear(from.get(), nullptr, to.get(), nullptr) == 0;
        if (ok) {
            v.at = VisibleArea(outPixels, need.w, need.h, outPitch);
            // NOTE: a fully transparent pixel blends to nothing, so a texture wider than what
            // shows draws the same pixels.
            if (v.at.w > 0 && full && PixelBytes(v.at.w, v.at.h) * 4 >= PixelBytes(need.w, need.h) * 3) {
                SDL_UnlockTexture(full.get());
                fullPixels = nullptr;
                v.texture = std::move(full);
                v.at = {0, 0, need.w, need.h};
                v.bytes = PixelBytes(need.w, need.h);
            } else if (v.at.w > 0) {
                v.texture = TextureOf(to.get(), v.at);
                v.bytes = PixelBytes(v.at.w, v.at.h);
                ok = v.texture != nullptr;
            }
        }
    }
    if (fullPixels) SDL_UnlockTexture(full.get());
    pool_.Give(std::move(part));
    pool_.Give(std::move(out));
    if (!ok) v.bytes = kFailed;
    return v;
}

void SdlAssets::Fulfil(PictureEntry& e, const std::string& path, const Need& need, SDL_Surface* surface) {
    if (need.natural && need.whole && e.Cut()) {
        if (e.whole) return;
        const int w = e.info->width, h = e.info->height;
        BufferPool::Buffer all = pool_.Take(PixelBytes(w, h));
            if (!all) return;
        std::memset(all.data(), 0, PixelBytes(w, h));
        for (int y = 0; y < e.stored.h; ++y)
            std::memcpy(all.data() + (static_cast<size_t>(e.stored.y + y) * w + static_cast<size_t>(e.stored.x)) * 4,
                        static_cast<const unsigned char*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch,
                        static_cast<size_t>(e.stored.w) * 4);
        SurfacePtr view(SDL_CreateRGBSurfaceWithFormatFrom(all.data(), w, h, 32, w * 4, surface->format->format));
        if (view) e.whole = TextureOf(view.get(), SDL_Rect{0, 0, w, h});
        pool_.Give(std::move(all));
        if (e.whole) AddBytes(e, PixelBytes(w, h));
        return;
    }
    if (need.natural) {
        if (e.texture) return;
        e.texture = TextureOf(surface, SDL_Rect{0, 0, surface->w, surface->h});
        if (e.texture) AddBytes(e, PixelBytes(surface->w, surface->h));
        return;
    }
    VariantKey key{need.source.x, need.source.y, need.source.w, need.source.h, need.w, need.h};
    if (e.variants.count(key)) return;
    Variant v;
    if (e.uniform) {
        v = TileOf(e, need.w, need.h);
    } else if (e.Cut()) {
        v = CutVariant(e, surface, need);
    } else {
        v.texture = StretchedTexture(surface, need.source, need.w, need.h);
        v.at = {0, 0, need.w, need.h};
        v.bytes = v.texture ? PixelBytes(need.w, need.h) : kFailed;
    }
    if (v.bytes == kFailed) {
        ReportOnce("scale:" + path, "Picture " + e.file + " cannot be scaled (" + SDL_GetError() + ")");
        return;
    }
    v.lastUse = frame_;
    AddBytes(e, v.bytes);
    e.variants.emplace(key, std::move(v));
}

SdlAssets::Placed SdlAssets::Texture(const std::string& path) {
    PictureEntry& e = Entry(path);
    if (!e.info) return {};
    e.lastUse = e.textureUse = frame_;
    if (!e.texture && !e.decodeFailed && renderer_) Prepare({Need{path, true, false, {}, 0, 0}});
    return {e.texture.get(), e.stored};
}

SDL_Texture* SdlAssets::WholeTexture(const std::string& path) {
    PictureEntry& e = Entry(path);
    if (!e.Cut()) return Texture(path).texture;
    e.lastUse = e.wholeUse = frame_;
    if (!e.whole && !e.decodeFailed && renderer_) Prepare({Need{path, true, true, {}, 0, 0}});
    return e.whole.get();
}

SDL_Texture* SdlAssets::MirroredTexture(const std::string& path) {
    PictureEntry& e = Entry(path);
    if (!software_ || !e.info) return nullptr;
    e.lastUse = e.mirrorUse = frame_;
    if (e.mirror) return e.mirror.get();
    SDL_Texture* from = WholeTexture(path);
    Uint32 format = 0;
    int w = 0, h = 0;
    if (!from || SDL_QueryTexture(from, &format, nullptr, &w, &h) != 0) return nullptr;
    const Uint32 layout = SDL_ISPIXELFORMAT_ALPHA(format) && SDL_PIXELLAYOUT(format) == SDL_PACKEDLAYOUT_8888 ? format : Uint32{SDL_PIXELFORMAT_ARGB8888};
    TexturePtr mirror = NewTexture(w, h, layout);
    void *src = nullptr, *dst = nullptr;
    int srcPitch = 0, dstPitch = 0;
    // The software renderer's streaming textures are its pixels: locked, they are read as they are.
    if (!mirror || SDL_LockTexture(from, nullptr, &src, &srcPitch) != 0) return nullptr;
    bool ok = SDL_LockTexture(mirror.get(), nullptr, &dst, &dstPitch) == 0;
    if (ok) {
        ok = SDL_ConvertPixels(w, h, format, src, srcPitch, layout, dst, dstPitch) == 0;
        for (int y = 0; ok && y < h; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(static_cast<unsigned char*>(dst) + static_cast<size_t>(y) * dstPitch);
            std::reverse(row, row + w);
        }
        SDL_UnlockTexture(mirror.get());
    }
    SDL_UnlockTexture(from);
    if (!ok) return nullptr;
    e.mirror = std::move(mirror);
    AddBytes(e, PixelBytes(w, h));
    return e.mirror.get();
}

SdlAssets::Placed SdlAssets::Scaled(const std::string& path, const SDL_Rect& source, int w, int h) {
    PictureEntry& e = Entry(path);
    if (!e.info || w <= 0 || h <= 0) return {};
    e.lastUse = frame_;
    VariantKey key{source.x, source.y, source.w, source.h, w, h};
    auto it = e.variants.find(key);
    if (it == e.variants.end() && !e.decodeFailed && renderer_) {
        Prepare({Need{path, false, false, source, w, h}});
        it = e.variants.find(key);
    }
    if (it == e.variants.end()) return {};
    it->second.lastUse = frame_;
    return {it->second.texture.get(), it->second.at, it->second.tiled};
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

// One picture on its way from its file to what its needs ask for.
struct SdlAssets::Job {
    std::string path;
    std::vector<const Need*> needs;
    int w = 0, h = 0;   // of the stored pixels
    TexturePtr direct;  // decoded straight into this texture (software renderer, own size only)
    bool intoWhole = false;     // that texture is the whole picture, the stored part inside it
    BufferPool::Buffer buffer;  // or into this
    void* pixels = nullptr;
    int pitch = 0;
    std::future<PictureDecoded> done;
    PictureDecoded result;
};

bool SdlAssets::Start(Job& job, bool async) {
    PictureEntry& e = pictures_[job.path];
    auto all = [&](auto what) { return std::all_of(job.needs.begin(), job.needs.end(), what); };
    const bool onlyStored = all([&](const Need* n) { return n->natural && !(n->whole && e.Cut()); });
    const bool onlyWhole = all([&](const Need* n) { return n->natural && n->whole && e.Cut(); });
    if (software_ && !e.resized && (onlyStored || onlyWhole)) {
        // NOTE: a new texture is cleared, so a whole one decoded around its stored part is
        // transparent wherever nothing is stored.
        job.intoWhole = onlyWhole;
        job.direct = onlyWhole ? NewTexture(e.info->width, e.info->height, FormatOf(e.alpha)) : NewTexture(job.w, job.h, FormatOf(e.alpha));
        if (!job.direct || SDL_LockTexture(job.direct.get(), nullptr, &job.pixels, &job.pitch) != 0) return false;
        if (onlyWhole)
            job.pixels = static_cast<unsigned char*>(job.pixels) + static_cast<size_t>(e.stored.y) * job.pitch + static_cast<size_t>(e.stored.x) * 4;
    } else {
        job.buffer = pool_.Take(PixelBytes(job.w, job.h));
            if (!job.buffer) return false;
        job.pixels = job.buffer.data();
        job.pitch = job.w * 4;
    }
    auto work = [file = e.file, webp = e.webp, w = job.w, h = job.h, patchFile = e.patchFile, patch = e.patch,
                 pixels = static_cast<unsigned char*>(job.pixels), pitch = job.pitch, alpha = e.alpha] {
        return DecodeStored(file, webp, w, h, patchFile, patch, pixels, pitch, alpha);
    };
    if (async) job.done = std::async(std::launch::async, work);
    else job.result = work();
    return true;
}

void SdlAssets::Finish(Job& job) {
    PictureEntry& e = pictures_[job.path];
    if (job.done.valid()) job.result = job.done.get();
    if (job.direct) SDL_UnlockTexture(job.direct.get());
    if (!job.result.ok && job.result.needsAlpha && !e.alpha) {
        // Transparent through a colour key its header did not tell of: decoded again with alpha.
        e.alpha = true;
        pool_.Give(std::move(job.buffer));
        std::vector<Need> again;
        for (const Need* n : job.needs) again.push_back(*n);
        Prepare(again);
        return;
    }
    if (!job.result.ok) {
        e.decodeFailed = true;
        ReportOnce("decode:" + job.path, "Picture " + e.file + " cannot be decoded (" + job.result.error + "); it is not drawn");
    } else {
        if (e.decodedOnce && !job.needs.empty() && !job.needs.front()->natural) e.resized = true;
        e.decodedOnce = true;
        // A cut picture is transparent around its stored part, whatever that part holds.
        e.opaque = job.result.opaque && !e.Cut();
        // Only a picture that is stretched is looked at: at its own size it costs what it is.
        if (!job.direct && !e.Cut() && std::any_of(job.needs.begin(), job.needs.end(), [](const Need* n) { return !n->natural; }))
            e.uniform = Uniform(static_cast<const unsigned char*>(job.pixels), job.w, job.h, job.pitch, e.colour);
        if (job.direct && job.intoWhole) {
            e.whole = std::move(job.direct);
            AddBytes(e, PixelBytes(e.info->width, e.info->height));
        } else if (job.direct) {
            e.texture = std::move(job.direct);
            AddBytes(e, PixelBytes(job.w, job.h));
        } else {
            SurfacePtr view(SDL_CreateRGBSurfaceWithFormatFrom(job.pixels, job.w, job.h, 32, job.pitch, FormatOf(e.alpha)));
            if (view) {
                for (const Need* n : job.needs) Fulfil(e, job.path, *n, view.get());
                // A picture whose drawn size keeps changing (a growing button) keeps its pixels,
                // so each new size is one stretch and not one decoding.
                if (e.resized && !e.source) {
                    e.source.reset(SDL_ConvertSurface(view.get(), view->format, 0));
                    if (e.source) AddBytes(e, PixelBytes(job.w, job.h));
                }
            }
        }
    }
    pool_.Give(std::move(job.buffer));
}

void SdlAssets::Prepare(const std::vector<Need>& needs) {
    if (!renderer_) return;
    // One decoding per picture, however many sizes it is drawn at.
    std::vector<Job> jobs;
    std::map<std::string, size_t> jobOf;
    size_t incoming = 0;
    for (const Need& n : needs) {
        PictureEntry& e = Entry(n.path);
        if (!e.info || e.decodeFailed) continue;
        incoming += !n.natural ? PixelBytes(n.w, n.h)
                    : n.whole  ? PixelBytes(e.info->width, e.info->height)
                               : PixelBytes(e.stored.w, e.stored.h);
        if (e.source) {
            Fulfil(e, n.path, n, e.source.get());
            continue;
        }
        auto [it, fresh] = jobOf.try_emplace(n.path, jobs.size());
        if (fresh) {
            jobs.emplace_back();
            jobs.back().path = n.path;
            jobs.back().w = e.stored.w;
            jobs.back().h = e.stored.h;
        }
        jobs[it->second].needs.push_back(&n);
    }
    if (jobs.empty()) return;
    MakeRoom(incoming);
    // NOTE: only the decoding runs on other threads; textures are made and locked on the
    // renderer's thread. The workers run a few pictures ahead while this thread finishes the
    // textures in order, so at most that many decode buffers are alive at a time.
    // Where there are no threads to spare, each picture is decoded on this one, in turn.
    size_t ahead = jobs.size() == 1 ? 0 : host::DecodeThreads();
    std::vector<bool> started(jobs.size(), false);
    size_t next = 0;
    auto launch = [&] {
        Job& j = jobs[next];
        started[next] = Start(j, ahead > 0);
        if (!started[next]) j.result.error = *SDL_GetError() ? SDL_GetError() : "out of memory";
        ++next;
    };
    // What decodings in flight hold stays under kDecodeBytesInFlight, whatever the thread count.
    auto held = [&](size_t k) {
        const Job& j = jobs[k];
        const size_t bytes = PixelBytes(j.w, j.h);
        const bool buffered = k < next ? !j.direct
                                       : !(software_ && std::all_of(j.needs.begin(), j.needs.end(), [](const Need* n) { return n->natural; }));
        return (buffered ? bytes : 0) + (pictures_[j.path].webp ? bytes : 0);
    };
    auto room = [&](size_t done) {
        size_t inFlight = 0;
        for (size_t k = done; k < next; ++k) inFlight += held(k);
        return next == done || inFlight + held(next) <= kDecodeBytesInFlight;
    };
    for (size_t i = 0; i < jobs.size(); ++i) {
        while (next < jobs.size() && next < i + 1 + ahead && room(i)) launch();
        if (started[i] || !jobs[i].result.error.empty()) Finish(jobs[i]);
    }
}

bool SdlAssets::ReleaseUnmarked() {
    if (!releasePending_) return false;
    releasePending_ = false;
    screenFrame_ = frame_;
    for (auto& entry : pictures_) {
        PictureEntry& e = entry.second;  // a named reference: lambdas below capture it
        if (!e.bytes) continue;
        if (e.lastUse < frame_) {
            Forget(e);
            continue;
        }
        // Drawn at other sizes on the new screen (the stage's walls as the cover's thumbnails):
        // that is no size that keeps changing until this screen shows one.
        if (e.source) {
            e.source.reset();
            DropBytes(e, PixelBytes(e.stored.w, e.stored.h));
        }
        e.resized = e.decodedOnce = false;
        // Drawn on both screens, but maybe at another size: only what this one draws stays.
        if (e.texture && e.textureUse < frame_) {
            e.texture.reset();
            DropBytes(e, PixelBytes(e.stored.w, e.stored.h));
        }
        if (e.whole && e.wholeUse < frame_) {
            e.whole.reset();
            DropBytes(e, PixelBytes(e.info->width, e.info->height));
        }
        if (e.mirror && e.mirrorUse < frame_) {
            e.mirror.reset();
            DropBytes(e, PixelBytes(e.info->width, e.info->height));
        }
        std::erase_if(e.variants, [&](const auto& kv) {
            if (kv.second.lastUse >= frame_) return false;
            DropBytes(e, kv.second.bytes);
            return true;
        });
    }
    GiveBackFreedMemory();
    return true;
}

void SdlAssets::GiveBackFreedMemory() {
#if defined(__GLIBC__)
    // Small pictures (thumbnails, buttons) live on the heap between bigger blocks; what they
    // leave is handed back now, or each screen visited would keep its share resident.
    malloc_trim(0);
#endif
}

void SdlAssets::EndFrame() {
    // Scaled copies of the sizes a picture passed through (a page sliding by) go at once; the
    // others stay while the screen lives, as the pictures at their own size do, so a picture
    // shown now and then (eyes closing for a blink) is not decoded again each time.
    for (auto& entry : pictures_) {
        PictureEntry& e = entry.second;
        if (e.variants.size() <= 2) continue;
        std::erase_if(e.variants, [&](const auto& kv) {
            if (kv.second.lastUse >= frame_) return false;
            DropBytes(e, kv.second.bytes);
            return true;
        });
    }
    // The curtain, once open, waits for the next change of screen: 9 MB that it would otherwise
    // hold while the screen lives. Drawn again, it is decoded again.
    bool passed = false;
    for (auto& entry : pictures_) {
        PictureEntry& e = entry.second;
        if (e.bytes && e.lastUse < frame_ && e.passingUse >= screenFrame_ && e.steadyUse < screenFrame_) {
            Forget(e);
            passed = true;
        }
    }
    if (passed) GiveBackFreedMemory();
    MakeRoom(0);
    pool_.Clear();
    ++frame_;
}

std::optional<std::string> SdlAssets::ClipFile(const std::string& path) {
    if (auto f = File(path, ".ogg")) return f;
    return File(path, ".wav");
}

std::optional<float> SdlAssets::ClipLength(const std::string& path) {
    if (auto it = clipLengths_.find(path); it != clipLengths_.end()) return it->second;
    std::optional<float> length;
    if (auto file = ClipFile(path)) {
        length = WavLength(*file);
        if (!length) length = OggVorbisLength(*file);
        if (!length) {
            // Neither a plain WAVE file nor an Ogg Vorbis one: the mixer decodes it, when there is one.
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

std::optional<std::string> SdlAssets::Bytes(const std::string& name) {
    auto file = File(name, "");
    if (!file) return std::nullopt;
    return Files::ReadAll(*file, size_t{4} << 20);
}

void SdlAssets::PreferLanguage(const std::string& code) {
    if (code == language_) return;
    // What was read for the last language goes: every picture is found again, its own copy first.
    DropTextures();
    pictures_.clear();
    language_ = code;
}

std::optional<std::string> SdlAssets::Text(const std::string& path) {
    auto file = File(path, ".txt");
    if (!file) return std::nullopt;
    return Files::ReadAll(*file, size_t{4} << 20);
}

}  // namespace pp::sdl
