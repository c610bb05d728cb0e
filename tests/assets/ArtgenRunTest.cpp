// Runs the generator itself: its output must not change between runs, and its failures must
// be reported as failures.
#include "Png.h"

#include <cairo.h>
#include <webp/decode.h>

#include "platform/sdl/PictureOffsets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Single-quoted for the shell: asset paths hold spaces and '&'.
std::string Quote(const std::string& s) {
    std::string q(1, '\'');
    for (char c : s) {
        if (c == '\'') {
            q.append("'\\''");
        } else {
            q.push_back(c);
        }
    }
    q.push_back('\'');
    return q;
}

int RunArtgen(const std::vector<std::string>& args) {
    std::string cmd = Quote(PETALPRESS_TEST_ARTGEN);
    for (const auto& a : args) {
        cmd.push_back(' ');
        cmd += Quote(a);
    }
    cmd += " >/dev/null 2>&1";
    int rc = std::system(cmd.c_str());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

class ArtgenRun : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() /
                ("petalpress-artgen-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    void TearDown() override { fs::remove_all(root_); }
    fs::path root_;
};

// The pictures most at risk of varying: random scatter (confetti, glitter), text, icons made
// from other pictures, eye frames, expressions and filters, colour layers split by threads that
// share the work, stickers fitted to their canvas.
const std::vector<std::string> kSubset = {
    "Sprites/ELEMENTE JOC/ELEMENTE_DRESSUP/pers1",   "Sprites/ELEMENTE JOC/ELEMENTE_DRESSUP/posete/",
    "Sprites/ELEMENTE JOC/ELEMENTE_DRESSUP/rochii/", "Sprites/decorat/confetti/",
    "Sprites/decorat/podele/",                        "Sprites/revista/titluri/",
    "Sprites/revista/filtre/",                        "Sprites/PREZENTARE ELEMENTE/B-coafura",
    "Sprites/butoane&co/cat",                         "Sprites/UI/btn-",
    "Sprites/UI/paint-pot",                           "Sprites/stickers/",
};

// The build's cache of encoded pictures keeps these runs quick; what it hands back is checked
// against the pictures drawn anew, so the runs still compare two drawings.
std::vector<std::string> OnlyArgs(const fs::path& out) {
    std::vector<std::string> args = {"--png", (out / "png").string()};
    if (std::string cache = PETALPRESS_TEST_PICTURE_CACHE; !cache.empty()) args.insert(args.end(), {"--cache", cache});
    for (const auto& p : kSubset) {
        args.push_back("--only");
        args.push_back(p);
    }
    args.push_back((out / "assets").string());
    return args;
}

std::vector<unsigned char> RgbaOf(const fs::path& webp, int* width = nullptr, int* height = nullptr) {
    const std::vector<unsigned char> bytes = assets_test::ReadBytes(webp.string());
    int w = 0, h = 0;
    std::unique_ptr<uint8_t, decltype(&WebPFree)> rgba(WebPDecodeRGBA(bytes.data(), bytes.size(), &w, &h), &WebPFree);
    if (!rgba) return {};
    if (width) *width = w;
    if (height) *height = h;
    return {rgba.get(), rgba.get() + static_cast<size_t>(w) * static_cast<size_t>(h) * 4};
}

pp::sdl::PictureOffsets OffsetsIn(const fs::path& assets) {
    const std::vector<unsigned char> text = assets_test::ReadBytes((assets / pp::sdl::kPictureOffsetsFile).string());
    return pp::sdl::ParsePictureOffsets(std::string(text.begin(), text.end()));
}

// The picture `path` shipped in `assets` as the game draws it: its stored part placed by its offset.
std::vector<unsigned char> WholeRgbaOf(const fs::path& assets, const std::string& path) {
    int w = 0, h = 0;
    std::vector<unsigned char> part = RgbaOf(assets / (path + ".webp"), &w, &h);
    const pp::sdl::PictureOffsets offsets = OffsetsIn(assets);
    auto it = offsets.find(path);
    if (part.empty() || it == offsets.end()) return part;
    const pp::sdl::PictureOffset& o = it->second;
    std::vector<unsigned char> whole(static_cast<size_t>(o.width) * static_cast<size_t>(o.height) * 4, 0);
    for (int y = 0; y < h; ++y)
        std::copy_n(part.begin() + static_cast<long>(y) * w * 4, w * 4, whole.begin() + (static_cast<long>(o.y + y) * o.width + o.x) * 4);
    return whole;
}

std::vector<unsigned char> RgbaOfPng(const fs::path& png) {
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> s(cairo_image_surface_create_from_png(png.c_str()),
                                                                          &cairo_surface_destroy);
    if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS) return {};
    const int w = cairo_image_surface_get_width(s.get()), h = cairo_image_surface_get_height(s.get());
    const bool opaque = cairo_image_surface_get_format(s.get()) == CAIRO_FORMAT_RGB24;
    const unsigned char* data = cairo_image_surface_get_data(s.get());
    std::vector<unsigned char> out;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t p = reinterpret_cast<const uint32_t*>(data + y * cairo_image_surface_get_stride(s.get()))[x];
            const uint32_t a = opaque ? 255 : p >> 24;
            for (int shift : {16, 8, 0}) {
                const uint32_t c = (p >> shift) & 0xFF;
                out.push_back(static_cast<unsigned char>(a == 0 ? 0 : (c * 255 + a / 2) / a));
            }
            out.push_back(static_cast<unsigned char>(a));
        }
    return out;
}

std::vector<fs::path> FilesUnder(const fs::path& dir) {
    std::vector<fs::path> out;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file()) out.push_back(e.path());
    return out;
}

}  // namespace

TEST_F(ArtgenRun, TwoRunsWriteTheSameBytes) {
    const fs::path a = root_ / "a", b = root_ / "b";
    ASSERT_EQ(RunArtgen(OnlyArgs(a)), 0);
    ASSERT_EQ(RunArtgen(OnlyArgs(b)), 0);
    int files = 0;
    for (const auto& e : fs::recursive_directory_iterator(a)) {
        if (!e.is_regular_file()) continue;
        ++files;
        const fs::path twin = b / fs::relative(e.path(), a);
        ASSERT_TRUE(fs::exists(twin)) << twin;
        EXPECT_TRUE(assets_test::ReadBytes(e.path().string()) == assets_test::ReadBytes(twin.string()))
            << fs::relative(e.path(), a) << " differs between runs";
    }
    EXPECT_GT(files, 100);
}

TEST_F(ArtgenRun, ContactSheetsAreWrittenFromTheAssetTree) {
    const fs::path sheet = root_ / "models.png";
    ASSERT_EQ(RunArtgen({"--sheet", "models", PETALPRESS_TEST_PNG_DIR, sheet.string()}), 0);
    auto size = assets_test::ReadPngSize(sheet.string());
    ASSERT_TRUE(size.has_value());
    EXPECT_GT(size->width, 1000u);
}

TEST_F(ArtgenRun, BadRequestsFailInsteadOfPretendingToSucceed) {
    EXPECT_NE(RunArtgen({}), 0);
    EXPECT_NE(RunArtgen({"--sheet", "no-such-group", PETALPRESS_TEST_PNG_DIR, (root_ / "x.png").string()}), 0);
    EXPECT_NE(RunArtgen({"--only", "Sprites/no/such/prefix", (root_ / "out").string()}), 0);
    // An output folder that cannot be created is a failure, not a quiet success.
    const fs::path blocker = root_ / "file";
    { std::FILE* f = std::fopen(blocker.c_str(), "w"); ASSERT_NE(f, nullptr); std::fclose(f); }
    EXPECT_NE(RunArtgen({"--only", "Sprites/UI/btn-ok", (blocker / "inside").string()}), 0);
}

// A cached file is a hint, never trusted: one that holds another picture of the same size (as a
// colliding hash would) or a cut-off file still gives the picture drawn now.
TEST_F(ArtgenRun, AWrongOrDamagedCachedPictureIsNotShipped) {
    // Both 120 x 120, and each its only picture of the prefix (a picture with words has copies).
    const std::string ok = "Sprites/UI/num1", yes = "Sprites/UI/num2";
    auto run = [&](const std::string& only, const fs::path& cache, const fs::path& out) {
        return RunArtgen({"--png", (out / "png").string(), "--cache", cache.string(), "--only", only, (out / "assets").string()});
    };
    ASSERT_EQ(run(yes, root_ / "cache-yes", root_ / "yes"), 0);
    const std::vector<fs::path> yesCached = FilesUnder(root_ / "cache-yes");
    ASSERT_EQ(yesCached.size(), 1u);
    struct Case {
        const char* name;
        std::function<void(const fs::path& entry)> spoil;
    };
    const Case cases[] = {
        {"another picture's file", [&](const fs::path& entry) { fs::copy_file(yesCached[0], entry, fs::copy_options::overwrite_existing); }},
        {"a cut-off file", [](const fs::path& entry) { fs::resize_file(entry, fs::file_size(entry) / 2); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path cache = root_ / ("cache-" + std::string(c.name)), out = root_ / c.name;
        ASSERT_EQ(run(ok, cache, out), 0);
        const std::vector<fs::path> cached = FilesUnder(cache);
        ASSERT_EQ(cached.size(), 1u);
        c.spoil(cached[0]);
        fs::remove_all(out);
        ASSERT_EQ(run(ok, cache, out), 0);
        const std::vector<unsigned char> shipped = WholeRgbaOf(out / "assets", ok);
        ASSERT_FALSE(shipped.empty());
        EXPECT_TRUE(shipped == RgbaOfPng(out / "png" / (ok + ".png")));
        // The entry is made right again for the next build.
        EXPECT_TRUE(RgbaOf(cached[0]) == RgbaOf(out / "assets" / (ok + ".webp")));
    }
}
