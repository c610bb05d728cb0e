#include "WebpDecoder.h"

#include <SDL_endian.h>
#include <webp/decode.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <vector>

namespace pp::sdl {

namespace {
// Larger than any picture the game ships by far; a bigger file is refused unread.
constexpr std::streamoff kMaxFileBytes = std::streamoff{64} << 20;
}  // namespace

std::optional<WebpHeader> ReadWebpHeader(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    // Enough for the RIFF header and the first chunk's picture header, of every kind.
    unsigned char head[64];
    in.read(reinterpret_cast<char*>(head), sizeof head);
    WebPBitstreamFeatures f;
    if (in.gcount() < 30 || WebPGetFeatures(head, static_cast<size_t>(in.gcount()), &f) != VP8_STATUS_OK)
        return std::nullopt;
    if (f.width <= 0 || f.height <= 0) return std::nullopt;
    return WebpHeader{f.width, f.height, f.has_alpha != 0};
}

PictureDecoded DecodeWebp(const std::string& file, int width, int height, void* pixels, int pitch, bool alpha) {
    PictureDecoded out;
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) {
        out.error = "cannot open it";
        return out;
    }
    const std::streamoff size = in.tellg();
    if (size <= 0 || size > kMaxFileBytes) {
        out.error = "its size is out of bounds";
        return out;
    }
    std::vector<uint8_t> data(static_cast<size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(data.data()), size)) {
        out.error = "cannot read it";
        return out;
    }
    WebPBitstreamFeatures f;
    if (WebPGetFeatures(data.data(), data.size(), &f) != VP8_STATUS_OK) {
        out.error = "it is not a readable WebP file";
        return out;
    }
    if (f.width != width || f.height != height) {
        out.error = "its size changed while the game ran";
        return out;
    }
    if (!alpha && f.has_alpha) {
        out.needsAlpha = true;
        out.error = "it has transparent colours";
        return out;
    }
    auto* into = static_cast<uint8_t*>(pixels);
    const size_t bytes = static_cast<size_t>(pitch) * static_cast<size_t>(height);
    const uint8_t* done = nullptr;
    if (alpha) {
        done = WebPDecodeRGBAInto(data.data(), data.size(), into, bytes, pitch);
    } else if (SDL_BYTEORDER == SDL_LIL_ENDIAN) {
        // RGB888 is one 32-bit word 0x00RRGGBB: B, G, R, X in memory here; X is 255, as libpng fills it.
        done = WebPDecodeBGRAInto(data.data(), data.size(), into, bytes, pitch);
    } else {
        done = WebPDecodeARGBInto(data.data(), data.size(), into, bytes, pitch);
    }
    if (!done) {
        out.error = "its picture data is damaged";
        return out;
    }
    out.ok = true;
    out.opaque = !alpha || EveryPixelOpaque(pixels, width, height, pitch);
    return out;
}

}  // namespace pp::sdl
