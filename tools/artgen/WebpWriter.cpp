/*
 * Turns pixels into a lossless WebP file and checks the result by decoding it before anything is
 * written. When a cache directory is given, a hash of the pixels and settings names an entry
 * there, and an entry that decodes to the same pixels is copied out instead of encoding again.
 * Otherwise the pixels are encoded, verified, written to the requested file and then offered to
 * the cache. Reusing an entry renews its file time, which the pruning pass compares with its age
 * limit.
 */
#include "WebpWriter.h"

#include <webp/decode.h>
#include <webp/encode.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <vector>

namespace art {

namespace fs = std::filesystem;

namespace {

// Raise when the encoder's settings below change, so old cached files are no longer looked up.
constexpr uint64_t kSettingsTag = 1;

uint64_t Mix(uint64_t h, uint64_t v) {
    h ^= v;
    h *= 0x100000001B3ull;  // FNV-1a's prime, over whole words
    // Multiplying carries changes only towards the high bits, so the shift folds them back into
    // the low ones.
    return h ^ (h >> 29);
}

std::string CacheKey(const StraightPixels& p, int effort) {
    uint64_t h = 0xCBF29CE484222325ull;
    h = Mix(h, kSettingsTag);
    // The highest effort is left out, so the files cached before efforts could differ stay found.
    if (effort != 9) h = Mix(h, 0x45FF0000ull + static_cast<uint64_t>(effort));
    // Another libwebp release may encode differently, so it gets its own entries.
    h = Mix(h, static_cast<uint64_t>(WebPGetEncoderVersion()));
    // Width fills the upper half and height the lower, so 2x3 gives 0x200000003 and differs from
    // 3x2.
    h = Mix(h, (static_cast<uint64_t>(p.width) << 32) | static_cast<uint64_t>(p.height));
    h = Mix(h, p.opaque ? 1 : 0);
    // Whole 8-byte words are hashed first and the rest byte by byte: 20 bytes make two words, then
    // bytes 16 to 19.
    const size_t words = p.bytes.size() / 8;
    for (size_t i = 0; i < words; ++i) {
        uint64_t w;
        std::memcpy(&w, p.bytes.data() + i * 8, 8);
        h = Mix(h, w);
    }
    for (size_t i = words * 8; i < p.bytes.size(); ++i) h = Mix(h, p.bytes[i]);
    // Sixteen hex digits and the terminating zero.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
    return std::string(hex) + "-" + std::to_string(p.width) + "x" + std::to_string(p.height) + ".webp";
}

std::vector<unsigned char> Encode(const StraightPixels& p, int effort) {
    WebPConfig config;
    // The preset refuses an effort outside 0 to 9, which ends in this exception.
    if (!WebPConfigInit(&config) || !WebPConfigLosslessPreset(&config, effort))
        throw std::runtime_error("libwebp cannot be set up");
    config.exact = 1;  // the colour of transparent pixels is kept: scaling blends it in at the edges
    WebPPicture picture;
    if (!WebPPictureInit(&picture)) throw std::runtime_error("libwebp cannot be set up");
    // Must be set before the import, which would otherwise convert to YUV and lose colour.
    picture.use_argb = 1;
    picture.width = p.width;
    picture.height = p.height;
    // Frees the pixel memory the import allocates on every way out; the struct itself stays on the
    // stack.
    std::unique_ptr<WebPPicture, decltype(&WebPPictureFree)> owned(&picture, &WebPPictureFree);
    const bool imported = p.opaque ? WebPPictureImportRGB(&picture, p.bytes.data(), p.width * 3)
                                   : WebPPictureImportRGBA(&picture, p.bytes.data(), p.width * 4);
    if (!imported) throw std::runtime_error("out of memory");
    WebPMemoryWriter writer;
    WebPMemoryWriterInit(&writer);
    picture.writer = WebPMemoryWrite;
    picture.custom_ptr = &writer;
    const bool ok = WebPEncode(&config, &picture) != 0;
    // Copied and cleared before the result is checked, so a failed encode also releases the
    // writer's buffer.
    std::vector<unsigned char> out(writer.mem, writer.mem + writer.size);
    WebPMemoryWriterClear(&writer);
    if (!ok) throw std::runtime_error("libwebp error " + std::to_string(picture.error_code));
    return out;
}

// Whether the file decodes to exactly the pixels, with alpha exactly when they have any.
bool DecodesTo(const std::vector<unsigned char>& file, const StraightPixels& p) {
    WebPBitstreamFeatures features;
    if (WebPGetFeatures(file.data(), file.size(), &features) != VP8_STATUS_OK) return false;
    if (features.width != p.width || features.height != p.height || (features.has_alpha != 0) == p.opaque) return false;
    const int channels = p.opaque ? 3 : 4;
    std::vector<unsigned char> decoded(p.bytes.size());
    const int stride = p.width * channels;
    const uint8_t* done = p.opaque
                              ? WebPDecodeRGBInto(file.data(), file.size(), decoded.data(), decoded.size(), stride)
                              : WebPDecodeRGBAInto(file.data(), file.size(), decoded.data(), decoded.size(), stride);
    return done && decoded == p.bytes;
}

// A file that cannot be opened gives an empty vector, which the caller takes as a cache miss.
std::vector<unsigned char> ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

void WriteWebp(const StraightPixels& pixels, const std::string& file, const std::string& cacheDir, int effort) {
    fs::path cached;
    if (!cacheDir.empty()) {
        cached = fs::path(cacheDir) / CacheKey(pixels, effort);
        std::vector<unsigned char> bytes = ReadFile(cached);
        if (!bytes.empty() && DecodesTo(bytes, pixels)) {
            WriteFileAtomically(file, bytes);
            std::error_code ignored;  // only the age of the entry, for pruning
            fs::last_write_time(cached, fs::file_time_type::clock::now(), ignored);
            return;
        }
    }
    std::vector<unsigned char> bytes = Encode(pixels, effort);
    if (!DecodesTo(bytes, pixels))
        throw std::runtime_error("the WebP file would not decode to the pixels drawn: " + file);
    // Outside the try below: failing to write the requested file must reach the caller, unlike
    // failing to fill the cache.
    WriteFileAtomically(file, bytes);
    if (cached.empty()) return;
    try {
        fs::create_directories(cached.parent_path());
        WriteFileAtomically(cached.string(), bytes);
    } catch (const std::exception&) {
        // A cache that cannot be written only makes the next build slower.
    }
}

void PruneWebpCache(const std::string& cacheDir, int days) {
    if (cacheDir.empty()) return;
    std::error_code ec;
    // With 30 days the limit lies 720 hours back.
    const auto oldest = fs::file_time_type::clock::now() - std::chrono::hours(24) * days;
    // The error code makes a missing directory an empty loop instead of an exception.
    for (fs::directory_iterator it(cacheDir, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code ignored;
        const fs::path ext = it->path().extension();
        if ((ext == ".webp" || ext == ".part") && it->last_write_time(ignored) < oldest)
            fs::remove(it->path(), ignored);
    }
}

}  // namespace art
