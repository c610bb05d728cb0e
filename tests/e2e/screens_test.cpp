// Every screen of the real game, drawn only where it changed, must look exactly as when every
// frame is drawn whole: the game runs the same script twice, once with --redraw always, and the
// screenshots are compared pixel for pixel. The scripts move things on each screen (blinking eyes,
// paging strips, a turned model, a flash, growing buttons) so that many frames redraw a part only.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "support/ChildProcess.h"

namespace {

namespace fs = std::filesystem;

// Turns each row of a table into one test that runs the game as a child process in two redraw
// modes and compares the pictures it leaves behind. WithShots writes a row's steps out as a script
// with numbered screenshot paths, and RunGame plays it to the end. Each mode has its own directory
// under one temporary directory, so shot N of one run pairs with shot N of the other. Load brings
// both to one pixel layout before Difference describes any mismatch in words.
struct ScreenCase {
    const char* name;
    const char* script;  // SHOT stands for the screenshot file of each step: shot1.png, shot2.png, ...
};

// Each script must end in a newline, because WithShots puts "quit" straight after it. The names
// become test name suffixes, so they must be unique and hold only letters, digits or underscores.
const ScreenCase kScreens[] = {
    {"Start", "frames 2\nSHOT\nwait 1.5\nSHOT\nframes 7\nSHOT\n"},
    {"Chooser", "scene Chooser\nframes 2\nSHOT\nclick Canvas/NextButton\nframes 3\nSHOT\nwait 1\nSHOT\n"},
    {"DressUp",
     "scene DressUp\nframes 2\nSHOT\nwait 3\nSHOT\n"
     "click Canvas/CategoryPanel/View/CategoryBar/Cat2\nframes 2\nSHOT\n"
     "click Canvas/ItemPanel/View/Chenar/Slot5\nframes 5\nSHOT\nwait 2.2\nSHOT\n"},
    {"Stage",
     "scene Stage\nframes 2\nSHOT\nclick Canvas/BPereti\nclick Canvas/BLumini\nframes 3\nSHOT\n"
     "click Canvas/BConfetti\nwait 1\nSHOT\nclick Canvas/BPodea\nframes 1\nSHOT\n"},
    {"Photo", "scene Photo\nframes 2\nSHOT\nclick Canvas/Shutter\nframes 3\nSHOT\nwait 1\nclick Canvas/Turn\nframes 2\nSHOT\nwait 1\nSHOT\n"},
    {"Cover", "scene Cover\nframes 2\nSHOT\nwait 1\nSHOT\n"},
};

void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }

// With dir /tmp/x, "frames 2\nSHOT\n" becomes "frames 2\nscreenshot /tmp/x/shot1.png\nquit\n" and
// shots is 1. The count restarts at 0 on each call, so the second mode's run does not add to the
// first's.
std::string WithShots(const std::string& script, const fs::path& dir, int& shots) {
    std::string out;
    size_t at = 0;
    shots = 0;
    for (size_t next; (next = script.find("SHOT", at)) != std::string::npos; at = next + 4) {
        out += script.substr(at, next - at);
        out += "screenshot " + (dir / ("shot" + std::to_string(++shots) + ".png")).string();
    }
    return out + script.substr(at) + "quit\n";
}

int RunGame(const std::vector<std::string>& args, const fs::path& log) {
    std::vector<std::string> argv{PETALPRESS_BIN};
    argv.insert(argv.end(), args.begin(), args.end());
    return pp::test::RunProcess(std::move(argv), "/dev/null", log);
}

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Null when the file cannot be read or converted. RGB888 takes four bytes a pixel in SDL, which is
// what lets Difference read rows as Uint32.
SurfacePtr Load(const fs::path& file) {
    SurfacePtr loaded(IMG_Load(file.c_str()), SDL_FreeSurface);
    if (!loaded) return SurfacePtr(nullptr, SDL_FreeSurface);
    return SurfacePtr(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGB888, 0), SDL_FreeSurface);
}

// Empty when equal, else where and how they first differ.
std::string Difference(const SDL_Surface& a, const SDL_Surface& b) {
    // Must come first: the loops below use a's bounds for both surfaces.
    if (a.w != b.w || a.h != b.h) return "sizes differ";
    int count = 0;
    std::string first;
    for (int y = 0; y < a.h; ++y) {
        // The pitch is in bytes and may exceed four times the width, so the row offset is added
        // before the cast to Uint32.
        auto* ra = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(a.pixels) + y * a.pitch);
        auto* rb = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(b.pixels) + y * b.pitch);
        // The mask drops the top byte, which holds no colour in this format.
        for (int x = 0; x < a.w; ++x)
            if ((ra[x] & 0xFFFFFF) != (rb[x] & 0xFFFFFF)) {
                if (count++ == 0) first = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
            }
    }
    if (count == 0) return {};
    return std::to_string(count) + " pixels differ, the first at " + first;
}

class Screens : public ::testing::TestWithParam<ScreenCase> {
protected:
    static void SetUpTestSuite() { SDL_Init(0); }
};

TEST_P(Screens, DrawingOnlyWhatChangedLooksLikeDrawingEverything) {
    const ScreenCase& c = GetParam();
    std::string tmpl = (fs::temp_directory_path() / "petalpress-screens-XXXXXX").string();
    // mkdtemp replaces the X's in place, so the path is usable only after this call.
    ASSERT_TRUE(mkdtemp(tmpl.data()));
    fs::path dir = tmpl;
    int shots = 0;
    for (const char* mode : {"always", "changes"}) {
        fs::path out = dir / mode;
        fs::create_directories(out / "data");
        // The temporary stream closes at the end of this statement, so the script is wholly
        // written before the game starts.
        std::ofstream(out / "run.script") << WithShots(c.script, out, shots);
        int rc = RunGame({"--headless", "--redraw", mode, "--assets", PETALPRESS_ASSET_DIR, "--scenes", PETALPRESS_SCENE_DIR,
                      "--data-dir", (out / "data").string(), "--script", (out / "run.script").string()},
                     out / "log.txt");
        ASSERT_EQ(rc, 0) << mode << ": see " << (out / "log.txt");
    }
    // Without a shot the loop below would compare nothing and the test would pass.
    ASSERT_GT(shots, 0);
    bool same = true;
    for (int i = 1; i <= shots; ++i) {
        std::string shot = "shot" + std::to_string(i) + ".png";
        SurfacePtr whole = Load(dir / "always" / shot), changed = Load(dir / "changes" / shot);
        // Stops here on a null surface, since both are dereferenced next.
        ASSERT_TRUE(whole && changed) << shot << " missing in " << dir;
        std::string diff = Difference(*whole, *changed);
        EXPECT_EQ(diff, "") << c.name << ", " << shot;
        same = same && diff.empty();
    }
    std::error_code ec;
    // The error_code overload does not throw, so a failed cleanup cannot fail the test.
    if (same) fs::remove_all(dir, ec);
    else std::fprintf(stderr, "kept %s for a look\n", dir.c_str());
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, Screens, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.name); });

}  // namespace
