// The pictures the real game stores, on its own screens and assets, headless: the cover editor's
// camera, the archive's camera and keep button with --pictures, and the command line's
// --export-magazine N --out FILE.png with its errors.
#include <unistd.h>

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/ChildProcess.h"
#include "support/PngFile.h"
#include "support/ScratchDisk.h"

namespace {

namespace fs = std::filesystem;

using pp::test::Close;
using pp::test::Png;
using pp::test::ReadFile;
using pp::test::Rgb;

struct RunResult {
    int exitCode = -1;
    std::string out, err;
};

// Three saved magazines, oldest first, each with a title of its own (slot 17).
const char* kThreeMagazines =
    R"({"Poze":[{"Vec":[1,2,0,0,0,0,0,0,1,0,0,0,1,1,1,1,1,1,1,1,0]},{"Vec":[2,0,0,1,2,0,0,0,0,0,0,0,2,2,0,0,0,2,0,0,1]},)"
    R"({"Vec":[1,3,1,0,0,0,0,1,0,1,1,1,3,0,2,3,2,3,2,2,4]}]})";

class Pictures : public ::testing::Test {
protected:
    static void SetUpTestSuite() { SDL_Init(0); }
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "petalpress-pictures-XXXXXX").string();
        ASSERT_TRUE(mkdtemp(tmpl.data()));
        dir_ = tmpl;
        data_ = dir_ / "data";
        pictures_ = dir_ / "pictures";
        fs::create_directories(data_);
    }
    void TearDown() override {
        std::error_code ec;
        if (!HasFailure()) fs::remove_all(dir_, ec);
        else std::fprintf(stderr, "kept %s for a look\n", dir_.c_str());
    }

    RunResult Run(std::vector<std::string> args, const std::string& script = "") {
        std::vector<std::string> argv{PETALPRESS_BIN, "--assets", PETALPRESS_ASSET_DIR, "--scenes", PETALPRESS_SCENE_DIR,
                                      "--data-dir", data_.string()};
        if (!script.empty()) {
            std::ofstream(dir_ / "run.script") << script;
            argv.insert(argv.end(), {"--headless", "--pictures", pictures_.string(), "--script", (dir_ / "run.script").string()});
        }
        argv.insert(argv.end(), args.begin(), args.end());
        RunResult r;
        r.exitCode = pp::test::RunProcess(std::move(argv), dir_ / "stdout.txt", dir_ / "stderr.txt");
        if (r.exitCode < 0) return r;
        r.out = ReadFile(dir_ / "stdout.txt");
        r.err = ReadFile(dir_ / "stderr.txt");
        return r;
    }
    // The pictures in the game's album, by name.
    std::vector<std::string> Album() const {
        std::vector<std::string> out;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(pictures_ / "Petal Press", ec)) out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
    fs::path InAlbum(const std::string& name) const { return pictures_ / "Petal Press" / name; }
    void WriteSaves(const std::string& text) { std::ofstream(data_ / "Saves.json", std::ios::binary) << text; }

    fs::path dir_, data_, pictures_;
};

std::string Describe(const RunResult& r) { return "exit " + std::to_string(r.exitCode) + "\nstderr:\n" + r.err + "\nstdout:\n" + r.out; }

// The cover editor's camera stores the screen as it is drawn, upright and at the screen's size,
// with the cover and without its buttons or the ad banner.
TEST_F(Pictures, TheCoverEditorsCameraStoresTheScreenWithoutButtonsOrBanner) {
    RunResult r = Run({}, "age 30 adult\ncall AdMob AdMob Initialize\nwait 1\ncall AdMob AdBanner SetHidden false\n"
                          "scene Photo\nclick Canvas/Shutter\nwait 1\nscene Cover\nclick Canvas/Thumb1\nclick Canvas/BTitlu\nwait 1\n"
                          "screenshot " + (dir_ / "screen.png").string() + "\n"
                          "click Canvas/Camera\nframes 2\nexpect-log Picture saved: \nquit\n");
    ASSERT_EQ(r.exitCode, 0) << Describe(r);
    std::vector<std::string> album = Album();
    ASSERT_EQ(album.size(), 1u);
    EXPECT_TRUE(std::regex_match(album[0], std::regex(R"(\d{4}-\d\d-\d\d \d\d-\d\d-\d\d-\d{1,3}\.png)"))) << album[0];
    Png picture(InAlbum(album[0])), screen(dir_ / "screen.png");
    ASSERT_TRUE(picture.Ok() && screen.Ok());
    EXPECT_EQ(picture.Width(), 1080);
    EXPECT_EQ(picture.Height(), 1920);
    // The cover where the screen shows it, top and bottom (a picture upside down fails both).
    for (auto [x, y] : {std::pair{540, 420}, std::pair{540, 680}, std::pair{400, 1250}}) {
        EXPECT_TRUE(Close(picture.At(x, y), screen.At(x, y))) << "(" << x << ", " << y << "): " << picture.At(x, y) << " against " << screen.At(x, y);
    }
    // The buttons (back, a cover element, save) and the banner's place are the backdrop's.
    for (auto [x, y] : {std::pair{110, 110}, std::pair{150, 1440}, std::pair{540, 1650}, std::pair{540, 1850}}) {
        EXPECT_FALSE(Close(picture.At(x, y), screen.At(x, y), 12)) << "(" << x << ", " << y << ") still shows " << screen.At(x, y);
    }
}

// The archive's two buttons: the camera's picture of the screen, and the kept magazine, which is
// the one on show drawn alone: the same bytes the command line writes for it, whatever the window.
TEST_F(Pictures, TheArchiveKeepsTheMagazineOnShowAsTheCommandLineDrawsIt) {
    WriteSaves(kThreeMagazines);
    RunResult cli = Run({"--export-magazine", "2", "--out", (dir_ / "second.png").string()});
    ASSERT_EQ(cli.exitCode, 0) << Describe(cli);
    EXPECT_NE(cli.out.find("Magazine 2 of 3 written to"), std::string::npos) << cli.out;
    const std::string exported = ReadFile(dir_ / "second.png");

    for (const char* window : {"1080x1920", "540x960", "1200x800"}) {
        SCOPED_TRACE(window);
        std::error_code ec;
        fs::remove_all(pictures_, ec);
        RunResult r = Run({"--window", window}, "scene Archive\nframes 2\nclick Canvas/ArchivePanel/Prev\n"
                                                "click Canvas/ArchivePanel/Camera\nframes 3\n"
                                                "click Canvas/ArchivePanel/Tools/Keep\nframes 2\nquit\n");
        ASSERT_EQ(r.exitCode, 0) << Describe(r);
        std::vector<std::string> album = Album();
        ASSERT_EQ(album.size(), 2u);
        EXPECT_TRUE(std::regex_match(album[0], std::regex(R"(Magazine \d{4}-\d\d-\d\d \d\d-\d\d-\d\d-\d{1,3}\.png)"))) << album[0];
        EXPECT_TRUE(std::regex_match(album[1], std::regex(R"(Petal Press \d{4}-\d\d-\d\d at \d\d\.\d\d\.\d\d\.png)"))) << album[1];
        EXPECT_EQ(ReadFile(InAlbum(album[0])), exported) << "the kept magazine is the command line's picture of magazine 2";
        Png capture(InAlbum(album[1]));
        ASSERT_TRUE(capture.Ok());
        EXPECT_EQ(capture.Width(), 1080);
        EXPECT_EQ(capture.Height(), 1920);
    }

    Png kept(dir_ / "second.png");
    ASSERT_TRUE(kept.Ok());
    EXPECT_EQ(kept.Width(), 1080);
    EXPECT_EQ(kept.Height(), 1920);
    // Paper above and below the cover, the cover's own pictures in between.
    for (int y : {10, 230, 1690, 1910}) EXPECT_TRUE(Close(kept.At(540, y), {0xFF, 0xF6, 0xEC}, 0)) << y << ": " << kept.At(540, y);
    EXPECT_FALSE(Close(kept.At(540, 960), {0xFF, 0xF6, 0xEC}, 20));
}

TEST_F(Pictures, TwoExportsOfOneMagazineAreTheSameBytesAndTouchNothingElse) {
    WriteSaves(kThreeMagazines);
    RunResult a = Run({"--export-magazine", "1", "--out", (dir_ / "a.png").string()});
    RunResult b = Run({"--export-magazine=1", "--out=" + (dir_ / "b.png").string()});
    RunResult older = Run({"--export-magazine", "3", "--out", (dir_ / "c.png").string()});
    ASSERT_EQ(a.exitCode, 0) << Describe(a);
    ASSERT_EQ(b.exitCode, 0) << Describe(b);
    ASSERT_EQ(older.exitCode, 0) << Describe(older);
    EXPECT_EQ(ReadFile(dir_ / "a.png"), ReadFile(dir_ / "b.png"));
    EXPECT_NE(ReadFile(dir_ / "a.png"), ReadFile(dir_ / "c.png")) << "another magazine, another picture";
    std::vector<std::string> data;
    for (const auto& e : fs::directory_iterator(data_)) data.push_back(e.path().filename().string());
    EXPECT_EQ(data, std::vector<std::string>{"Saves.json"}) << "no settings, no ads log, nothing else is written";
    EXPECT_EQ(ReadFile(data_ / "Saves.json"), kThreeMagazines);
    EXPECT_FALSE(fs::exists(pictures_));
}

// The export draws the cover's colour grade over its photo and its issue marks: each grade moves
// the cover's colours at a glance (mean colour and how colourful it is), black and white leaves
// none, and the marks' label shows only on the magazine that has them.
TEST_F(Pictures, AnExportedCoverShowsItsColourGradeAndIssueMarks) {
    // One magazine, its filter none and then each grade (slot 19), oldest first; the last also with marks.
    const std::string vec = R"({"Vec":[1,0,0,0,0,0,0,0,3,0,0,0,2,0,1,0,0,0,0,)";
    std::string saves = R"({"Poze":[)";
    for (int filter : {0, 9, 10, 11, 12, 13}) saves += vec + std::to_string(filter) + ",0]},";
    saves += vec + R"(0,0],"Issue":{"number":7,"year":2026,"month":3}}]})";
    WriteSaves(saves);
    struct Look {
        double r = 0, g = 0, b = 0, saturation = 0;
    };
    auto look = [&](int newest) {
        const fs::path out = dir_ / ("m" + std::to_string(newest) + ".png");
        RunResult r = Run({"--export-magazine", std::to_string(newest), "--out", out.string()});
        EXPECT_EQ(r.exitCode, 0) << Describe(r);
        Png png(out);
        Look l;
        if (!png.Ok()) return l;
        int n = 0;
        // The photo of the cover (drawn from y 240 to 1680), clear of the marks' corner.
        for (int y = 300; y < 1380; y += 9)
            for (int x = 60; x < 1020; x += 9, ++n) {
                const Rgb c = png.At(x, y);
                l.r += c.r, l.g += c.g, l.b += c.b;
                const int hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
                l.saturation += hi ? static_cast<double>(hi - lo) / hi : 0;
            }
        l.r /= n, l.g /= n, l.b /= n, l.saturation /= n;
        return l;
    };
    auto apart = [](const Look& a, const Look& b) {
        return std::hypot(a.r - b.r, a.g - b.g, a.b - b.b) + 255 * std::abs(a.saturation - b.saturation);
    };
    const Look plain = look(7);
    std::vector<Look> graded;
    for (int newest = 6; newest >= 2; --newest) graded.push_back(look(newest));
    for (size_t i = 0; i < graded.size(); ++i) {
        EXPECT_GE(apart(graded[i], plain), 25) << "grade " << i + 1;
        for (size_t k = i + 1; k < graded.size(); ++k) EXPECT_GE(apart(graded[i], graded[k]), 20) << i + 1 << " and " << k + 1;
    }
    EXPECT_GT(graded[0].r - graded[0].b, plain.r - plain.b + 20) << "warm";
    EXPECT_GT(graded[1].b - graded[1].r, plain.b - plain.r + 20) << "cool";
    EXPECT_LT(graded[2].saturation, 0.02) << "black and white";
    EXPECT_GT(graded[3].saturation, plain.saturation * 1.2) << "pop";

    // The label of the marks: white in the cover's lower right corner, on the marked one only.
    look(1);
    Png marked(dir_ / "m1.png"), unmarked(dir_ / "m7.png");
    ASSERT_TRUE(marked.Ok() && unmarked.Ok());
    const SDL_Point inLabel{700, 1440};
    EXPECT_TRUE(Close(marked.At(inLabel), {0xFF, 0xFF, 0xFF}, 12)) << marked.At(inLabel);
    EXPECT_FALSE(Close(unmarked.At(inLabel), marked.At(inLabel), 12)) << unmarked.At(inLabel);
    EXPECT_EQ(marked.At(540, 700), unmarked.At(540, 700)) << "the rest of the cover is the same";
}

// The export's temporary file is its own: a file of another program under "X.png.tmp" stays as
// it is, and a crash of the game's own leaves nothing that the next start does not take away.
TEST_F(Pictures, AnExportTouchesNoOtherFileBesideItsOwn) {
    WriteSaves(kThreeMagazines);
    fs::create_directories(dir_ / "out");
    std::ofstream(dir_ / "out" / "magazine.png.tmp", std::ios::binary) << "someone else's";
    RunResult r = Run({"--export-magazine", "1", "--out", (dir_ / "out" / "magazine.png").string()});
    ASSERT_EQ(r.exitCode, 0) << Describe(r);
    EXPECT_EQ(ReadFile(dir_ / "out" / "magazine.png.tmp"), "someone else's");
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir_ / "out")) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    EXPECT_EQ(out, (std::vector<std::string>{"magazine.png", "magazine.png.tmp"}));

    // What a game that crashed in the middle of a picture left in the album goes at the next start.
    fs::create_directories(pictures_ / "Petal Press");
    const fs::path stale = pictures_ / "Petal Press" / ".petalpress-999999999-Ab3dE9xQ.tmp";
    std::ofstream(stale, std::ios::binary) << "half a picture";
    fs::last_write_time(stale, fs::file_time_type::clock::now() - std::chrono::hours(2));
    RunResult game = Run({}, "quit\n");
    ASSERT_EQ(game.exitCode, 0) << Describe(game);
    EXPECT_FALSE(fs::exists(stale));
}

// An export onto a full disk or one that cannot be written fails with the reason, and the
// picture that was there under the name stays as it was.
TEST_F(Pictures, AnExportToADiskThatCannotTakeItSaysWhyAndKeepsTheOldPicture) {
    const fs::path out = dir_ / "out";
    fs::create_directories(out);
    if (!pp::test::ScratchDisk::Mount(out.string(), 64 * 1024))
        GTEST_SKIP() << "no tmpfs of the test's own can be mounted here";
    WriteSaves(kThreeMagazines);
    std::ofstream(out / "magazine.png", std::ios::binary) << "the picture kept last week";
    for (const char* disk : {"full", "read-only"}) {
        SCOPED_TRACE(disk);
        ASSERT_TRUE(std::string(disk) == "full" ? pp::test::ScratchDisk::Fill(out.string())
                                                : pp::test::ScratchDisk::SetReadOnly(out.string(), true));
        RunResult r = Run({"--export-magazine", "1", "--out", (out / "magazine.png").string()});
        EXPECT_EQ(r.exitCode, 1) << Describe(r);
        EXPECT_NE(r.err.find("cannot write " + (out / "magazine.png").string()), std::string::npos) << r.err;
        EXPECT_EQ(ReadFile(out / "magazine.png"), "the picture kept last week");
        for (const auto& e : fs::directory_iterator(out))
            EXPECT_TRUE(e.path().filename() == "magazine.png" || e.path().filename() == "filler")
                << "left behind: " << e.path();
    }
    pp::test::ScratchDisk::Unmount(out.string());
}

TEST_F(Pictures, AnExportThatCannotBeDoneSaysWhyAndWritesNothing) {
    struct Case {
        const char* what;
        const char* saves;  // nullptr: no file
        std::vector<std::string> args;
        int exitCode;
        const char* message;
    };
    const std::string out = (dir_ / "out.png").string();
    const Case cases[] = {
        {"no saves", nullptr, {"--export-magazine", "1", "--out", out}, 1, "no magazines are saved yet"},
        {"damaged saves", "{\"Poze\": not json", {"--export-magazine", "1", "--out", out}, 1, "the saved magazines cannot be read"},
        {"no such magazine", kThreeMagazines, {"--export-magazine", "4", "--out", out}, 1, "there is no magazine 4: 3 are saved (1 is the newest)"},
        {"an empty archive", R"({"Poze":[]})", {"--export-magazine", "1", "--out", out}, 1, "no magazines are saved yet"},
        {"a folder that is not there", kThreeMagazines, {"--export-magazine", "1", "--out", (dir_ / "none/out.png").string()}, 1,
         "cannot write"},
        {"no number", kThreeMagazines, {"--export-magazine", "first", "--out", out}, 2, "needs the number of a saved magazine"},
        {"no file", kThreeMagazines, {"--export-magazine", "1"}, 2, "needs --out FILE.png"},
        {"a file without a magazine", kThreeMagazines, {"--out", out}, 2, "--out goes with --export-magazine"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::error_code ec;
        fs::remove(data_ / "Saves.json", ec);
        if (c.saves) WriteSaves(c.saves);
        RunResult r = Run(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << Describe(r);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_FALSE(fs::exists(out));
        if (c.saves) {
            EXPECT_EQ(ReadFile(data_ / "Saves.json"), c.saves) << "the saves are only read";
        }
    }
}

}  // namespace
