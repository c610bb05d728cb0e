/*
 * Reads picture files for the asset checks: cheap size queries that look only at the headers, and
 * a full decode into straight RGBA. The first bytes decide the format, not the extension; whatever
 * lacks a PNG header is tried as WebP. PNG pixels go through cairo and have their premultiplied
 * alpha undone, while WebP pixels arrive straight and can be placed inside a larger transparent
 * picture. Both paths fill a colour array and a separate alpha array that must stay in step.
 */
#include "Png.h"

#include <cairo.h>
#include <webp/decode.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>

namespace assets_test {

// A file that cannot be opened gives an empty vector, which the callers here take as failure.
std::vector<unsigned char> ReadBytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The 24 bytes are the 8-byte signature, the chunk's length and type, then width and height. A
// shorter file fails the read and gives nothing.
std::optional<PngSize> ReadPngSize(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char h[24] = {};
    if (!in.read(reinterpret_cast<char*>(h), sizeof h)) return std::nullopt;
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    for (int i = 0; i < 8; ++i)
        if (h[i] != sig[i]) return std::nullopt;
    if (h[12] != 'I' || h[13] != 'H' || h[14] != 'D' || h[15] != 'R') return std::nullopt;
    // Big-endian: bytes 00 00 01 2C give 300. Each byte is widened to unsigned before shifting, so
    // a high top byte cannot reach a sign bit.
    auto be32 = [&](int o) {
        return (std::uint32_t(h[o]) << 24) | (std::uint32_t(h[o + 1]) << 16) | (std::uint32_t(h[o + 2]) << 8) |
               std::uint32_t(h[o + 3]);
    };
    return PngSize{be32(16), be32(20)};
}

std::optional<PngSize> ReadPictureSize(const std::string& file) {
    if (auto png = ReadPngSize(file)) return png;
    const std::vector<unsigned char> bytes = ReadBytes(file);
    int w = 0, h = 0;
    if (bytes.empty() || !WebPGetInfo(bytes.data(), bytes.size(), &w, &h)) return std::nullopt;
    return PngSize{static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h)};
}

// ok_ is set last on both paths, so an early return leaves a picture that reports failure. The
// offset is used for WebP only; a PNG is taken as whole.
Picture::Picture(const std::string& file, const std::optional<pp::sdl::PictureOffset>& offset) {
    if (ReadPngSize(file)) {
        std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> s(cairo_image_surface_create_from_png(file.c_str()),
                                                                              &cairo_surface_destroy);
        // cairo reports a failed load through the surface's status, not by a null pointer.
        if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS) return;
        width_ = cairo_image_surface_get_width(s.get());
        height_ = cairo_image_surface_get_height(s.get());
        alphas_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), 255);
        rgba_.resize(alphas_.size() * 4);
        // RGB24 surfaces (opaque PNGs) carry no alpha byte; ARGB32 ones are premultiplied.
        const bool opaque = cairo_image_surface_get_format(s.get()) == CAIRO_FORMAT_RGB24;
        const unsigned char* data = cairo_image_surface_get_data(s.get());
        const int stride = cairo_image_surface_get_stride(s.get());
        for (int y = 0; y < height_; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
            for (int x = 0; x < width_; ++x) {
                const size_t i = static_cast<size_t>(y * width_ + x);
                const std::uint32_t a = opaque ? 255 : row[x] >> 24;
                alphas_[i] = static_cast<std::uint8_t>(a);
                for (int c = 0; c < 3; ++c) {
                    const std::uint32_t v = (row[x] >> (16 - 8 * c)) & 0xFF;
                    // Undoes the premultiplication, rounding to nearest: v 64 at alpha 128 gives
                    // (16320 + 64) / 128 = 128. Alpha 0 is handled apart to avoid dividing by
                    // zero.
                    rgba_[i * 4 + static_cast<size_t>(c)] = static_cast<std::uint8_t>(a == 0 ? 0 : (v * 255 + a / 2) / a);
                }
                rgba_[i * 4 + 3] = static_cast<std::uint8_t>(a);
            }
        }
        ok_ = true;
        return;
    }
    const std::vector<unsigned char> bytes = ReadBytes(file);
    if (bytes.empty()) return;
    std::unique_ptr<uint8_t, decltype(&WebPFree)> rgba(WebPDecodeRGBA(bytes.data(), bytes.size(), &width_, &height_), &WebPFree);
    if (!rgba) return;
    // The part's own size is kept because width_ and height_ become the whole picture's below.
    const int partW = width_, partH = height_;
    const int x0 = offset ? offset->x : 0, y0 = offset ? offset->y : 0;
    if (offset) {
        if (offset->x + partW > offset->width || offset->y + partH > offset->height) return;
        width_ = offset->width, height_ = offset->height;
    }
    alphas_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0);
    rgba_.assign(alphas_.size() * 4, 0);
    for (int y = 0; y < partH; ++y)
        for (int x = 0; x < partW; ++x) {
            // The two indices use different row widths: with a part 4 wide at 2, 3 in a picture 10
            // wide, its pixel 1, 1 goes from 5 to 43.
            const size_t to = static_cast<size_t>((y0 + y) * width_ + x0 + x), from = static_cast<size_t>(y * partW + x);
            std::copy_n(rgba.get() + from * 4, 4, rgba_.begin() + static_cast<long>(to * 4));
            alphas_[to] = rgba.get()[from * 4 + 3];
        }
    ok_ = true;
}

// There is no bounds check here, unlike in Alpha: x and y must lie inside a picture that loaded.
std::uint32_t Picture::Colour(int x, int y) const {
    const std::uint8_t* p = &rgba_[static_cast<size_t>(y * width_ + x) * 4];
    return (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
}

// Outside the picture, or when loading failed, the answer is 0, the same as for a transparent
// pixel.
int Picture::Alpha(int x, int y) const {
    if (!ok_ || x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return alphas_[static_cast<size_t>(y * width_ + x)];
}

// Pixels are replaced, not blended, so transparent ones in the part erase what was below. Both
// arrays are updated, since Alpha and Colour read different ones.
bool Picture::CopyOver(const Picture& part, int x, int y) {
    if (!ok_ || !part.ok_ || x < 0 || y < 0 || x + part.width_ > width_ || y + part.height_ > height_) return false;
    for (int row = 0; row < part.height_; ++row) {
        const size_t to = static_cast<size_t>((y + row) * width_ + x), from = static_cast<size_t>(row * part.width_);
        std::copy_n(part.rgba_.begin() + static_cast<long>(from * 4), part.width_ * 4, rgba_.begin() + static_cast<long>(to * 4));
        std::copy_n(part.alphas_.begin() + static_cast<long>(from), part.width_, alphas_.begin() + static_cast<long>(to));
    }
    return true;
}

std::vector<std::uint8_t> Picture::Alphas() const { return ok_ ? alphas_ : std::vector<std::uint8_t>{}; }

}  // namespace assets_test
