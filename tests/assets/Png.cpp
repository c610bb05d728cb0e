#include "Png.h"

#include <fstream>
#include <iterator>

namespace assets_test {

std::vector<unsigned char> ReadBytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::optional<PngSize> ReadPngSize(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char h[24] = {};
    if (!in.read(reinterpret_cast<char*>(h), sizeof h)) return std::nullopt;
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    for (int i = 0; i < 8; ++i)
        if (h[i] != sig[i]) return std::nullopt;
    if (h[12] != 'I' || h[13] != 'H' || h[14] != 'D' || h[15] != 'R') return std::nullopt;
    auto be32 = [&](int o) {
        return (std::uint32_t(h[o]) << 24) | (std::uint32_t(h[o + 1]) << 16) | (std::uint32_t(h[o + 2]) << 8) |
               std::uint32_t(h[o + 3]);
    };
    return PngSize{be32(16), be32(20)};
}

Picture::Picture(const std::string& file)
    : surface_(cairo_image_surface_create_from_png(file.c_str()), &cairo_surface_destroy) {}

bool Picture::ok() const { return cairo_surface_status(surface_.get()) == CAIRO_STATUS_SUCCESS; }
int Picture::width() const { return cairo_image_surface_get_width(surface_.get()); }
int Picture::height() const { return cairo_image_surface_get_height(surface_.get()); }

int Picture::Alpha(int x, int y) const {
    if (x < 0 || y < 0 || x >= width() || y >= height()) return 0;
    const unsigned char* data = cairo_image_surface_get_data(surface_.get());
    const int stride = cairo_image_surface_get_stride(surface_.get());
    std::uint32_t p = reinterpret_cast<const std::uint32_t*>(data + y * stride)[x];
    // RGB24 surfaces (opaque PNGs) carry no alpha byte.
    if (cairo_image_surface_get_format(surface_.get()) == CAIRO_FORMAT_RGB24) return 255;
    return static_cast<int>(p >> 24);
}

std::vector<std::uint8_t> Picture::Alphas() const {
    if (!ok()) return {};
    const int w = width(), h = height();
    std::vector<std::uint8_t> out(static_cast<size_t>(w) * static_cast<size_t>(h), 255);
    if (cairo_image_surface_get_format(surface_.get()) == CAIRO_FORMAT_RGB24) return out;
    const unsigned char* data = cairo_image_surface_get_data(surface_.get());
    const int stride = cairo_image_surface_get_stride(surface_.get());
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x) out[static_cast<size_t>(y * w + x)] = static_cast<std::uint8_t>(row[x] >> 24);
    }
    return out;
}

}  // namespace assets_test
