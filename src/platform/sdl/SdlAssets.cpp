#include "SdlAssets.h"

#include <sys/stat.h>

#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <future>
#include <vector>

#include "Host.h"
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

// Width and height from the signature and the IHDR chunk that every PNG starts with.
std::optional<PictureInfo> PngSize(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, 24> head{};
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return std::nullopt;
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (std::memcmp(head.data(), kSignature, 8) != 0 || std::memcmp(head.data() + 12, "IHDR", 4) != 0) return std::nullopt;
    uint32_t w = BigEndian32(head.data() + 16), h = BigEndian32(head.data() + 20);
    // Larger than any texture a phone can hold; also keeps the byte count below from overflowing.
    if (w == 0 || h == 0 || w > 16384 || h > 16384) return std::nullopt;
    return PictureInfo{static_cast<int>(w), static_cast<int>(h)};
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
    if (auto file = File(path, ".png")) {
        e.info = PngSize(*file);
        if (!e.info) ReportOnce("png:" + path, "Picture " + *file + " is not a readable PNG file; it is left out");
    }
    return e;
}

std::optional<PictureInfo> SdlAssets::Picture(const std::string& path) { return Entry(path).info; }

void SdlAssets::SetRenderer(SDL_Renderer* renderer) {
    DropTextures();
    renderer_ = renderer;
}

void SdlAssets::DropTextures() {
    for (auto& [path, e] : pictures_) {
        e.texture.reset();
        e.bytes = 0;
    }
    textureBytes_ = 0;
}

SDL_Texture* SdlAssets::Texture(const std::string& path) {
    PictureEntry& e = Entry(path);
    if (!e.info) {
        ReportOnce("missing:" + path, "Missing picture '" + path + "'; it is not drawn");
        return nullptr;
    }
    e.lastUse = frame_;
    if (e.texture) return e.texture.get();
    if (e.decodeFailed || !renderer_) return nullptr;
    MakeRoom(static_cast<size_t>(e.info->width) * static_cast<size_t>(e.info->height) * 4);
    std::string file = Files::Join(root_, path + ".png");
    return MakeTexture(e, path, SurfacePtr(IMG_Load(file.c_str())));
}

void SdlAssets::MakeRoom(size_t incoming) {
    while (textureBytes_ + incoming > budget_) {
        PictureEntry* oldest = nullptr;
        for (auto& [path, e] : pictures_)
            if (e.texture && e.lastUse < frame_ && (!oldest || e.lastUse < oldest->lastUse)) oldest = &e;
        if (!oldest) break;
        oldest->texture.reset();
        textureBytes_ -= oldest->bytes;
        oldest->bytes = 0;
    }
}

SDL_Texture* SdlAssets::MakeTexture(PictureEntry& e, const std::string& path, SurfacePtr surface) {
    if (surface) e.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
    if (!e.texture) {
        e.decodeFailed = true;
        ReportOnce("decode:" + path, "Picture " + Files::Join(root_, path + ".png") + " cannot be decoded (" + SDL_GetError() + "); it is not drawn");
        return nullptr;
    }
    SDL_SetTextureBlendMode(e.texture.get(), SDL_BLENDMODE_BLEND);
    e.bytes = static_cast<size_t>(surface->w) * static_cast<size_t>(surface->h) * 4;
    textureBytes_ += e.bytes;
    return e.texture.get();
}

namespace {
struct Decoded {
    SurfacePtr surface;
    std::string error;
};
}  // namespace

void SdlAssets::Preload(const std::vector<std::string>& paths) {
    if (!renderer_) return;
    std::vector<std::string> due;
    for (const std::string& path : paths) {
        PictureEntry& e = Entry(path);
        if (e.info && !e.texture && !e.decodeFailed && std::find(due.begin(), due.end(), path) == due.end()) due.push_back(path);
    }
    if (due.size() < 2) return;
    size_t incoming = 0;
    for (const std::string& path : due) {
        const PictureInfo& info = *pictures_[path].info;
        incoming += static_cast<size_t>(info.width) * static_cast<size_t>(info.height) * 4;
    }
    // With no thread to spare, each picture is decoded as it is first drawn.
    size_t workers = host::DecodeThreads();
    if (workers == 0) return;
    MakeRoom(incoming);
    // NOTE: only the decoding runs on other threads; textures belong to the renderer's thread and
    // are made here, in order, once every picture of the batch is decoded.
    for (size_t start = 0; start < due.size(); start += workers) {
        size_t end = std::min(due.size(), start + workers);
        std::vector<std::future<Decoded>> decoded;
        for (size_t i = start; i < end; ++i) {
            std::string file = Files::Join(root_, due[i] + ".png");
            decoded.push_back(std::async(std::launch::async, [file] {
                Decoded d{SurfacePtr(IMG_Load(file.c_str())), {}};
                if (!d.surface) d.error = SDL_GetError();
                // SDL keeps its error text per thread; a thread it did not start must free it.
                SDL_TLSCleanup();
                return d;
            }));
        }
        for (size_t i = start; i < end; ++i) {
            Decoded d = decoded[i - start].get();
            if (!d.surface) SDL_SetError("%s", d.error.c_str());
            MakeTexture(pictures_[due[i]], due[i], std::move(d.surface));
        }
    }
}

void SdlAssets::EndFrame() {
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
