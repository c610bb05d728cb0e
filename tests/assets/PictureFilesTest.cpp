// The shipped pictures are lossless WebP files: each must give the game, through its own
// decoders, the very bytes the PNG the generator drew gives, in the layout the game picks for it
// (with alpha, or the canvas's own without), so that every screen stays the same pixel for pixel.
#include "AssetPaths.h"
#include "Png.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/sdl/PngDecoder.h"
#include "platform/sdl/WebpDecoder.h"

namespace fs = std::filesystem;
using namespace assets_test;

namespace {

std::string Join(const std::vector<std::string>& v, size_t max = 20) {
    std::string s;
    for (size_t i = 0; i < v.size() && i < max; ++i) s += "\n  " + v[i];
    if (v.size() > max) s += "\n  ... and " + std::to_string(v.size() - max) + " more";
    return s;
}

// Asset paths (without extension) of the files with `extension` under `root`.
std::vector<std::string> AssetPathsUnder(const fs::path& root, const std::string& extension) {
    std::vector<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        if (!e.is_regular_file() || e.path().extension() != extension) continue;
        fs::path rel = fs::relative(e.path(), root);
        rel.replace_extension();
        out.push_back(rel.generic_string());
    }
    return out;
}

struct Decoded {
    pp::sdl::PictureDecoded result;
    std::vector<unsigned char> pixels;
};

Decoded Decode(const std::string& file, bool webp, int w, int h, bool alpha) {
    Decoded d;
    d.pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0xA5);
    d.result = webp ? pp::sdl::DecodeWebp(file, w, h, d.pixels.data(), w * 4, alpha)
                    : pp::sdl::DecodePng(file, w, h, d.pixels.data(), w * 4, alpha);
    return d;
}

// The game decodes a PNG with alpha unless its colour type has none (grey or RGB).
bool PngHasAlpha(const std::string& file) {
    const std::vector<unsigned char> head = ReadBytes(file);
    return head.size() > 25 && head[25] != 0 && head[25] != 2;
}

// Why the shipped picture of `path` differs from the PNG drawn of it, or empty.
std::string Difference(const std::string& path) {
    const std::string png = PngOf(path), webp = FileOf(path);
    if (!fs::is_regular_file(webp)) return "no WebP file shipped";
    auto size = ReadPngSize(png);
    auto head = pp::sdl::ReadWebpHeader(webp);
    if (!size || !head) return "a header cannot be read";
    const int w = static_cast<int>(size->width), h = static_cast<int>(size->height);
    if (head->width != w || head->height != h) return "another size";
    if (head->alpha != PngHasAlpha(png)) return "alpha in one file only (the textures would blend differently)";
    for (bool alpha : {true, false}) {
        if (!alpha && head->alpha) continue;
        Decoded a = Decode(png, false, w, h, alpha), b = Decode(webp, true, w, h, alpha);
        if (!a.result.ok || !b.result.ok) return "cannot be decoded: " + a.result.error + b.result.error;
        if (a.pixels != b.pixels) return alpha ? "other R, G, B, A bytes" : "other bytes in the canvas's layout";
        if (a.result.opaque != b.result.opaque) return "opaque in one file only";
    }
    return {};
}

}  // namespace

TEST(PictureFiles, EveryShippedPictureDecodesToThePixelsDrawn) {
    const std::vector<std::string> drawn = AssetPathsUnder(PETALPRESS_TEST_PNG_DIR, ".png");
    ASSERT_FALSE(drawn.empty()) << "no PNG drawn under " << PETALPRESS_TEST_PNG_DIR;
    std::vector<std::string> wrong;
    for (const std::string& path : drawn)
        if (std::string why = Difference(path); !why.empty()) wrong.push_back(path + ": " + why);
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " of " << drawn.size() << " pictures differ:" << Join(wrong);
}

TEST(PictureFiles, OnlyWebpPicturesAreShippedAndEachWasDrawn) {
    std::vector<std::string> png = AssetPathsUnder(PETALPRESS_TEST_ASSET_DIR, ".png");
    EXPECT_TRUE(png.empty()) << "PNG files in the asset folder:" << Join(png);
    std::vector<std::string> stale;
    for (const std::string& path : AssetPathsUnder(PETALPRESS_TEST_ASSET_DIR, ".webp"))
        if (!fs::is_regular_file(PngOf(path))) stale.push_back(path);
    EXPECT_TRUE(stale.empty()) << "shipped pictures the generator no longer draws:" << Join(stale);
}

TEST(PictureFiles, TheDecoderRefusesWhatIsNotAWholeWebpFile) {
    const fs::path dir = fs::temp_directory_path() / ("petalpress-webp-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::vector<unsigned char> good = ReadBytes(FileOf("Sprites/UI/btn-ok"));
    ASSERT_GT(good.size(), 100u);
    auto head = pp::sdl::ReadWebpHeader(FileOf("Sprites/UI/btn-ok"));
    ASSERT_TRUE(head);
    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
        bool header;  // the header alone still reads
    };
    std::vector<unsigned char> cut(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
    std::vector<unsigned char> flipped = good;
    for (size_t i = 40; i < flipped.size(); i += 7) flipped[i] ^= 0x5A;
    const Case cases[] = {
        {"cut off", cut, true},
        {"damaged", flipped, true},
        {"a PNG", ReadBytes(PngOf("Sprites/UI/btn-ok")), false},
        {"empty", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = dir / "picture.webp";
        {
            std::FILE* f = std::fopen(file.c_str(), "wb");
            ASSERT_NE(f, nullptr);
            if (!c.bytes.empty()) std::fwrite(c.bytes.data(), 1, c.bytes.size(), f);
            std::fclose(f);
        }
        EXPECT_EQ(pp::sdl::ReadWebpHeader(file.string()).has_value(), c.header);
        Decoded d = Decode(file.string(), true, head->width, head->height, true);
        EXPECT_FALSE(d.result.ok);
        EXPECT_FALSE(d.result.error.empty());
    }
    // Asked for at another size than its header said when the game first looked.
    EXPECT_FALSE(Decode(FileOf("Sprites/UI/btn-ok"), true, head->width + 1, head->height, true).result.ok);
    fs::remove_all(dir);
}
