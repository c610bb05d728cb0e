// Runs the real petalpress binary headless on the sample scenes in tests/e2e/scenes and looks at
// what it wrote: exit code, messages, screenshots and the settings file.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/ChildProcess.h"
#include "support/PngFile.h"

namespace {

namespace fs = std::filesystem;

using pp::test::Png;
using pp::test::ReadFile;
using pp::test::Rgb;

// The sample board, in canvas pixels (1080 x 1920, origin top-left).
constexpr Rgb kBackground{0x33, 0x66, 0xCC};
constexpr Rgb kPanelRed{0xFF, 0x00, 0x00};
constexpr Rgb kMagenta{0xFF, 0x00, 0xFF};
constexpr Rgb kYellow{0xFF, 0xFF, 0x00};
constexpr Rgb kCyan{0x00, 0xFF, 0xFF};
constexpr Rgb kBlack{0, 0, 0};
// The points below are canvas pixels, so they can be looked up directly in a 1080 x 1920
// screenshot; for another window size they have to be mapped first, as the letterbox test does.
constexpr SDL_Point kPanelCentre{300, 420};  // inside the panel, clear of its label
constexpr SDL_Point kPictureCentre{540, 1110};
// Where the corrupt and the missing picture would be drawn. The tests expect plain background at
// both, since a picture that cannot be loaded leaves nothing on the screen.
constexpr SDL_Point kBrokenCentre{190, 860};
constexpr SDL_Point kMissingCentre{890, 860};

// What one run of the game left behind. An exit code of -1 means the process was never started, so
// it matches neither the 0 nor the 2 the tests look for.
struct RunResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Creates the parent folders first, so a test can put a file into the data folder before the game
// has ever made it. An existing file is replaced whole, which lets a loop reset the same file on
// each pass.
void WriteFile(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

// Writes an opaque w x h PNG, asking `colour` for each pixel by column and row from the top left.
// The ASSERTs return from this helper alone: the failure is recorded, but the calling test goes
// on.
void WritePng(const fs::path& p, int w, int h, const std::function<Rgb(int, int)>& colour) {
    fs::create_directories(p.parent_path());
    // RGBA32 names the order of the bytes in memory, red first, on any byte order of the machine;
    // that is why the four channels can be written one by one below.
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface);
    ASSERT_TRUE(s);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Rgb c = colour(x, y);
            // Rows are stepped by the pitch and not by w * 4, because a surface may pad its rows.
            auto* px = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
            px[0] = static_cast<Uint8>(c.r), px[1] = static_cast<Uint8>(c.g), px[2] = static_cast<Uint8>(c.b), px[3] = 255;
        }
    ASSERT_EQ(IMG_SavePNG(s.get(), p.c_str()), 0) << IMG_GetError();
}


::testing::AssertionResult Near(const Png& shot, SDL_Point p, Rgb want) {
    // Returns an AssertionResult instead of a bool, so that a failed EXPECT_TRUE names the pixel,
    // the colour found and the colour wanted.
    Rgb got = shot.At(p);
    if (pp::test::Close(got, want)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << p.x << ", " << p.y << ") is " << got << ", expected " << want;
}

// Each test gets a folder with its own pictures, sounds, app data and script.
class EndToEnd : public ::testing::Test {
protected:
    // Starts SDL with no subsystem: this process only makes surfaces and saves PNGs, while the
    // screen and sound belong to the game it launches.
    static void SetUpTestSuite() { SDL_Init(0); }

    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "petalpress-e2e-XXXXXX").string();
        // mkdtemp writes the unique name over the X's in place, so it needs the string's own
        // writable buffer, and dir_ can be taken from it only afterwards.
        ASSERT_TRUE(mkdtemp(tmpl.data()));
        dir_ = tmpl;
        assets_ = dir_ / "assets";
        data_ = dir_ / "data";
        // One flat colour, so the picture shows pure magenta at its centre however far it is
        // scaled.
        WritePng(assets_ / "Sprites/test/magenta.png", 8, 8, [](int, int) { return kMagenta; });
        WritePng(assets_ / "Sprites/test dir/spaced.png", 4, 4, [](int, int) { return kYellow; });
        // Yellow in columns 0 to 9 and cyan in 10 to 19: two different halves are what makes
        // mirroring visible on a screenshot.
        WritePng(assets_ / "Sprites/test/halves.png", 20, 10, [](int x, int) { return x < 10 ? kYellow : kCyan; });
        // A PNG cut off after its header: sized at load, fails at decoding.
        std::string png = ReadFile(assets_ / "Sprites/test/magenta.png");
        // The PNG signature takes 8 bytes and the header chunk 25, so the size is complete after
        // 33; the 45 bytes kept end 12 bytes into what follows.
        WriteFile(assets_ / "Sprites/test/corrupt.png", png.substr(0, 45));
        WriteFile(assets_ / "Sounds/test/broken.wav", "RIFF\x10\x00\x00\x00WAVEjunkjunkjunk");
    }
    void TearDown() override {
        // The error code overload keeps a failed removal from throwing out of the teardown. After
        // a failed test the folder stays, with the script, the output and the screenshots in it.
        std::error_code ec;
        if (!HasFailure()) fs::remove_all(dir_, ec);
        else std::fprintf(stderr, "kept %s for a look\n", dir_.c_str());
    }

    fs::path Path(const std::string& name) const { return dir_ / name; }

    // Starts the game with the sample scenes (or the game's own with `sampleFolders` false), these
    // assets and data folder, and `script` when given; its output goes to stdout.txt and stderr.txt.
    pid_t Start(std::vector<std::string> args, const std::string& script = "", bool sampleFolders = true) {
        // Builds the command line in a fixed order: the program, the sample folders, the script,
        // then the test's own arguments. A test that passes `sampleFolders` false must name its
        // data folder and --headless itself if it needs them.
        std::vector<std::string> argv{PETALPRESS_BIN};
        if (sampleFolders) {
            argv.insert(argv.end(), {"--headless", "--scenes", PETALPRESS_E2E_SCENES, "--assets", assets_.string(), "--data-dir", data_.string()});
        }
        // An empty script means no --script option at all, not an empty script file. The file has
        // one fixed name, so a second start in the same test replaces the script of the first.
        if (!script.empty()) {
            WriteFile(Path("run.script"), script);
            argv.insert(argv.end(), {"--script", Path("run.script").string()});
        }
        argv.insert(argv.end(), args.begin(), args.end());

        return pp::test::StartProcess(std::move(argv), Path("stdout.txt"), Path("stderr.txt"));
    }

    // Waits for the game to end; a game still running after `seconds` is killed and reported
    // as not having ended.
    std::optional<RunResult> Finish(pid_t pid, double seconds = 1e9) {
        // The default limit of 1e9 seconds is over thirty years, in effect no limit. Tests that
        // expect a possible hang pass their own.
        std::optional<int> code = pp::test::WaitProcess(pid, seconds);
        if (!code) return std::nullopt;
        RunResult r;
        r.exitCode = *code;
        // The output files are read only after the process has ended, so they hold everything it
        // wrote.
        r.out = ReadFile(Path("stdout.txt"));
        r.err = ReadFile(Path("stderr.txt"));
        return r;
    }

    // Runs the game to its end (see Start).
    RunResult Run(std::vector<std::string> args, const std::string& script = "", bool sampleFolders = true) {
        pid_t pid = Start(std::move(args), script, sampleFolders);
        // A game that could not be started is reported as a result with exit code -1 and the
        // reason in `err`, so the caller's usual exit code check fails with a readable message.
        if (pid < 0) {
            RunResult r;
            r.err = std::string("cannot start ") + PETALPRESS_BIN;
            return r;
        }
        // Taking the value without a check relies on the default time limit of Finish, which is
        // never reached in practice.
        return *Finish(pid);
    }

    // True once the game's log (its stderr) holds `text`, within `seconds`.
    bool LogShows(const std::string& text, double seconds) {
        // Reads the whole file again every 20 ms. It does not look at the process, so a game that
        // dies early is noticed only when the time is up; the caller then still has to end and
        // collect it.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < deadline) {
            if (ReadFile(Path("stderr.txt")).find(text) != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

    // dir_ is the root of everything: assets_ and data_ lie inside it, next to run.script,
    // stdout.txt, stderr.txt and the screenshots, so removing dir_ cleans up the whole test.
    fs::path dir_, assets_, data_;
};

std::string Describe(const RunResult& r) { return "exit " + std::to_string(r.exitCode) + "\nstderr:\n" + r.err + "\nstdout:\n" + r.out; }

TEST_F(EndToEnd, PressingAButtonShowsThePanelOnTheScreenshot) {
    // Full paths go into the script, so the screenshots land in the test's folder whatever
    // directory the game runs in.
    auto shot = [&](const char* name) { return Path(name).string(); };
    RunResult r = Run({"--scene", "Board"},
                      "frames 2\n"
                      "screenshot " + shot("before.png") + "\n"
                      "press SetActive true\n"
                      "expect-active Canvas/Panel\n"
                      "screenshot " + shot("shown.png") + "\n"
                      "click Canvas/HidePanel\n"
                      "screenshot " + shot("hidden.png") + "\n");
    ASSERT_EQ(r.exitCode, 0) << Describe(r);

    Png before(Path("before.png")), shown(Path("shown.png")), hidden(Path("hidden.png"));
    ASSERT_TRUE(before.Ok() && shown.Ok() && hidden.Ok());
    EXPECT_EQ(shown.Width(), 1080);
    EXPECT_EQ(shown.Height(), 1920);
    // The same pixel is followed through three shots: background before the press, red while the
    // panel is shown, background again after the click that hides it.
    EXPECT_TRUE(Near(before, kPanelCentre, kBackground));
    EXPECT_TRUE(Near(shown, kPanelCentre, kPanelRed));
    EXPECT_TRUE(Near(hidden, kPanelCentre, kBackground));
    // Pictures are drawn from PNG files, scaled to their rectangle; a negative x scale mirrors.
    EXPECT_TRUE(Near(shown, kPictureCentre, kMagenta));
    // The file has yellow on the left and cyan on the right, so cyan 50 pixels left of the centre
    // and yellow 50 to the right prove that it was mirrored.
    EXPECT_TRUE(Near(shown, {540 - 50, 860}, kCyan));
    EXPECT_TRUE(Near(shown, {540 + 50, 860}, kYellow));
}

// A tap lands where the player sees the button, whatever shape the window has.
TEST_F(EndToEnd, TapsReachButtonsThroughTheLetterbox) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string tap;
        bool panelShown;
    };
    // In a 1200 x 800 window the canvas is 450 x 800 with 375-pixel bars left and right, so canvas
    // (240, 1560) is window (475, 650). Window (190, 650) is on the bar, where a stretched canvas
    // would have put the button.
    const Case cases[] = {
        {"canvas point", {}, "tap 240 1560", true},
        {"window point in a wide window", {"--window", "1200x800"}, "tap-window 475 650", true},
        {"window point on the bar", {"--window", "1200x800"}, "tap-window 190 650", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto args = c.args;
        args.insert(args.end(), {"--scene", "Board"});
        std::string shot = Path("tap.png").string();
        // The script checks the panel only where the tap should hit. For the tap on the bar the
        // screenshot alone decides, by showing background where the panel would be.
        RunResult r = Run(args, "frames 1\n" + c.tap + "\nscreenshot " + shot + "\n" +
                                    (c.panelShown ? "expect-active Canvas/Panel\n" : ""));
        ASSERT_EQ(r.exitCode, 0) << Describe(r);
        Png s(shot);
        ASSERT_TRUE(s.Ok());
        // Without --window the shot has the size of the canvas, so canvas points need no mapping.
        if (c.args.empty()) {
            EXPECT_TRUE(Near(s, kPanelCentre, c.panelShown ? kPanelRed : kBackground));
        } else {
            ASSERT_EQ(s.Width(), 1200);
            ASSERT_EQ(s.Height(), 800);
            // Maps the panel's point into the window: x is 375 + 300 * 450 / 1080 = 500 and y is
            // 420 * 800 / 1920 = 175. Multiplying before dividing matters, as 450 / 1080 alone
            // would be 0 in integers.
            SDL_Point panel{375 + kPanelCentre.x * 450 / 1080, kPanelCentre.y * 800 / 1920};
            EXPECT_TRUE(Near(s, panel, c.panelShown ? kPanelRed : kBackground));
            // The canvas covers x from 375 up to 825, so x = 100 and x = 1100 lie on the left and
            // right bars, which must stay black.
            EXPECT_TRUE(Near(s, {100, 400}, kBlack));
            EXPECT_TRUE(Near(s, {1100, 400}, kBlack));
        }
    }
}

TEST_F(EndToEnd, AFailedScriptLineStopsTheRunWithExitCode2AndNamesTheLine) {
    // `script` is run, `line` is where it must stop and `says` is a part of the message it must
    // give.
    struct Case {
        std::string script;
        std::string line;
        std::string says;
    };
    const Case cases[] = {
        {"frames 1\nfrobnicate now\n", "line 2", "unknown command 'frobnicate'"},
        {"frames 1\n\n# a comment\npress NoSuchMethod\n", "line 4", "no active, interactable button calls 'NoSuchMethod'"},
        {"press SetActive false\npress SetActive maybe\n", "line 2", "calls 'SetActive' with 'maybe'"},
        {"click Canvas/Nowhere\n", "line 1", "no object at 'Canvas/Nowhere'"},
        {"press-each SetActive Canvas/Nowhere Image sprite\n", "line 1", "no object at 'Canvas/Nowhere'"},
        {"press-each SetActive Canvas/Picture Slider value\n", "line 1", "'Canvas/Picture' has no Slider"},
        {"press-each SetActive Canvas/Picture Image shade\n", "line 1", "Image has no field 'shade' to read"},
        {"press-each SetActive Canvas/Picture Image sprite\n", "line 1", "Image.sprite holds no values to press"},
        {"press-each SetActive Canvas/Month Dropdown options\n", "line 1", "calls 'SetActive' with 'Month'"},
        {"frames 1\nexpect-active Canvas/Panel\n", "line 2", "'Canvas/Panel' is not active"},
        {"expect-sprite Canvas/Picture Sprites/test/halves\n", "line 1", "shows 'Sprites/test/magenta', not 'Sprites/test/halves'"},
        {"expect-sprite Canvas/Missing Sprites/test/missing\n", "line 1", "shows no picture"},
        {"select Canvas/Picture 0\n", "line 1", "has no dropdown"},
        {"drag Canvas/Picture 0.5\n", "line 1", "has no slider or scrollbar"},
        {"scene Nowhere\n", "line 1", "no scene named 'Nowhere'"},
        {"tap 10\n", "line 1", "tap needs two numbers"},
        {"frames many\n", "line 1", "frames needs a count"},
        {"expect-log a line nobody wrote\n", "line 1", "no line of the developer log contains"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        std::string after = Path("after.png").string();
        // The screenshot added after each script is a tripwire: its file appears only if the run
        // carries on past the failed line. No case may leave it behind, since they all use the
        // same path.
        RunResult r = Run({"--scene", "Board"}, c.script + "screenshot " + after + "\n");
        EXPECT_EQ(r.exitCode, 2) << Describe(r);
        EXPECT_NE(r.err.find(c.line + ": "), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_FALSE(fs::exists(after)) << "the run went on after the failed line";
    }
}

TEST_F(EndToEnd, DragAndSelectReachSlidersAndDropdowns) {
    RunResult r = Run({"--scene", "Board"},
                      "drag Canvas/Volume 0.75\n"
                      "expect-active Canvas/SliderMoved\n"
                      "select Canvas/Month 2\n"
                      "expect-active Canvas/MonthChosen\n"
                      "select Canvas/Month 3\n");
    EXPECT_EQ(r.exitCode, 2) << Describe(r);
    EXPECT_NE(r.err.find("line 5: the dropdown at 'Canvas/Month' has 3 entries, no entry 3"), std::string::npos) << r.err;
}

// A swipe is a press, a move a frame and a release: it drags what it pressed, and clicks only when
// it ends on what it began on.
TEST_F(EndToEnd, SwipesDragSlidersAndClickOnlyWhereTheyEnd) {
    // The first swipe starts on the button and ends far from it, so the panel stays hidden; the
    // second moves 20 pixels each way and still counts as a click. The last number is the count of
    // moves, and the final line asks for 241, which is refused.
    RunResult r = Run({"--scene", "Board"},
                      "swipe 240 1560 900 1900 4\n"
                      "expect-inactive Canvas/Panel\n"
                      "swipe 240 1560 260 1580 3\n"
                      "expect-active Canvas/Panel\n"
                      "expect-inactive Canvas/SliderMoved\n"
                      "swipe 300 1260 780 1260 6\n"
                      "expect-active Canvas/SliderMoved\n"
                      "swipe 300 1260 780 1260 241\n");
    EXPECT_EQ(r.exitCode, 2) << Describe(r);
    EXPECT_NE(r.err.find("line 8: swipe needs a start, an end and the moves between"), std::string::npos) << r.err;
}

TEST_F(EndToEnd, PathsWithSpacesAreWrittenInQuotes) {
    RunResult r = Run({"--scene", "Board"},
                      "expect-sprite \"Canvas/Spaced\" \"Sprites/test dir/spaced\"\n"
                      "expect-active \"Canvas/Spaced\"\n"
                      "expect-sprite Canvas/Spaced \"Sprites/test dir/other\"\n");
    // The last line names a wrong picture on purpose: the message then shows that both quoted
    // arguments arrived whole, spaces included.
    EXPECT_EQ(r.exitCode, 2) << Describe(r);
    EXPECT_NE(r.err.find("line 3: 'Canvas/Spaced' shows 'Sprites/test dir/spaced', not 'Sprites/test dir/other'"), std::string::npos) << r.err;
}

// The timer object switches itself off 0.45 s of game time after its button is pressed.
// press runs one frame, frames 1 another, wait 0.3 as many as make 0.3 s: 0.5 s in all at a
// step of 0.1 s, 10/24 s at the default step of 1/24 s.
TEST_F(EndToEnd, WaitAndFramesAdvanceGameTimeByTheFixedStep) {
    // `timerStillOn` is the state expected at the end of the script, after the wait.
    struct Case {
        std::vector<std::string> args;
        bool timerStillOn;
    };
    // At the default step 0.3 s is 7.2 frames, rounded up to 8, so with the two before them 10
    // frames give about 0.417 s, short of the 0.45 s. At a step of 0.1 s the wait takes 3 frames
    // and the total of 0.5 s is past it.
    const Case cases[] = {
        {{}, true},
        {{"--fixed-dt", "0.1"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.empty() ? "default step" : "step 0.1");
        auto args = c.args;
        args.insert(args.end(), {"--scene", "Board"});
        RunResult r = Run(args,
                          "press Play Go\n"
                          "frames 1\n"
                          "expect-active Canvas/Timer\n"
                          "wait 0.3\n"
                          "expect-active Canvas/Timer\n");
        if (c.timerStillOn) {
            EXPECT_EQ(r.exitCode, 0) << Describe(r);
        } else {
            EXPECT_EQ(r.exitCode, 2) << Describe(r);
            EXPECT_NE(r.err.find("line 5: 'Canvas/Timer' is not active"), std::string::npos) << r.err;
        }
    }
}

TEST_F(EndToEnd, QuitEndsTheScriptAndTheRunSucceeds) {
    // The panel is hidden at the start, so the line after quit would end the run with exit code 2
    // if it were reached.
    RunResult r = Run({"--scene", "Board"}, "frames 1\nquit\nexpect-active Canvas/Panel\n");
    EXPECT_EQ(r.exitCode, 0) << Describe(r);
}

TEST_F(EndToEnd, StartsInSceneNumberZeroWithoutAsking) {
    std::string shot = Path("start.png").string();
    // No --scene is given here; the title object and the colour near the corner tell which scene
    // came up.
    RunResult r = Run({}, "expect-active Canvas/Title\nscreenshot " + shot + "\n");
    ASSERT_EQ(r.exitCode, 0) << Describe(r);
    Png s(shot);
    ASSERT_TRUE(s.Ok());
    EXPECT_TRUE(Near(s, {40, 40}, {0xFF, 0xCC, 0x00}));
}

TEST_F(EndToEnd, ACorruptSettingsFileLeavesTheGameRunning) {
    // Starts as valid JSON and breaks off in the middle, so a reader gets some way into it before
    // it fails.
    WriteFile(data_ / "settings.json", "{\"MusicVolume\": {\"float\": 0.5}, oops");
    RunResult r = Run({"--scene", "Board"},
                      "frames 2\n"
                      "expect-log is corrupt\n"
                      "press SetActive true\n"
                      "expect-active Canvas/Panel\n");
    ASSERT_EQ(r.exitCode, 0) << Describe(r);
    // Quitting saved the settings afresh: the file is whole again.
    std::string saved = ReadFile(data_ / "settings.json");
    // The broken tail must be gone, which shows that the file was written anew on quitting and not
    // left as it was found.
    EXPECT_EQ(saved.find("oops"), std::string::npos) << saved;
    EXPECT_EQ(saved.front(), '{') << saved;
}

TEST_F(EndToEnd, MissingAndCorruptAssetsLeaveTheGameRunning) {
    std::string shot = Path("assets.png").string();
    RunResult r = Run({"--scene", "Board"},
                      "frames 3\n"
                      "expect-log corrupt.png cannot be decoded\n"
                      "expect-log Sounds/test/broken.wav cannot be decoded\n"
                      "press SetActive true\n"
                      "expect-active Canvas/Panel\n"
                      "screenshot " + shot + "\n");
    ASSERT_EQ(r.exitCode, 0) << Describe(r);
    Png s(shot);
    ASSERT_TRUE(s.Ok());
    // Neither bad picture may leave a mark, while the panel and the sound picture below must still
    // be drawn: one bad asset does not spoil the rest of the scene.
    EXPECT_TRUE(Near(s, kBrokenCentre, kBackground));
    EXPECT_TRUE(Near(s, kMissingCentre, kBackground));
    EXPECT_TRUE(Near(s, kPanelCentre, kPanelRed));
    EXPECT_TRUE(Near(s, kPictureCentre, kMagenta));
}

// The start of a PNG file: signature and header chunk of a picture of w x h (8-bit RGBA), with
// no picture data after it.
std::string PngHead(uint32_t w, uint32_t h) {
    // The string gathers the chunk's type and data together, because the checksum covers both but
    // not the length before them.
    std::string ihdr = "IHDR";
    // PNG stores numbers with the high byte first: 20000 is 0x4E20 and becomes 00 00 4E 20.
    for (uint32_t v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8) ihdr += static_cast<char>((v >> shift) & 0xFF);
    // 8 bits a channel, colour type 6 (RGBA), then zero for compression, filter and interlace. The
    // explicit length is needed, as the string would otherwise end at the first zero byte.
    ihdr += std::string("\x08\x06\x00\x00\x00", 5);
    // The CRC-32 that PNG asks for, worked out bit by bit without a table: it starts with all bits
    // set and is inverted at the end. With a wrong checksum the header could be turned down as
    // damaged, and not for its size.
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char c : ihdr) {
        crc ^= c;
        // 0 - (crc & 1) is all ones when the low bit is set and zero when it is not, so the
        // polynomial is mixed in only for a set bit, without a branch.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    crc ^= 0xFFFFFFFFu;
    // The 8 signature bytes, then the chunk length 13 in 4 bytes: width 4, height 4 and the 5
    // settings bytes. The length of 12 is given because the text contains zero bytes.
    std::string out("\x89PNG\r\n\x1a\n\x00\x00\x00\x0d", 12);
    out += ihdr;
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((crc >> shift) & 0xFF);
    return out;
}

TEST_F(EndToEnd, PicturesLargerThan4096OnASideAreRefusedAndMissingOnesNamed) {
    // Just over the cap, far over it (refused from its header, never decoded), and at the cap.
    WritePng(assets_ / "Sprites/test/magenta.png", 4097, 2, [](int, int) { return kMagenta; });
    // Decoded, this picture would take 20000 * 20000 * 4 bytes, or 1.6 GB. There is no picture
    // data behind the header, so only a check made on the header can give the right message.
    WriteFile(assets_ / "Sprites/test/halves.png", PngHead(20000, 20000));
    // Exactly 4096 is still allowed; together with the 4097 above it pins the limit from both
    // sides.
    WritePng(assets_ / "Sprites/test dir/spaced.png", 4096, 2, [](int, int) { return kYellow; });
    std::string shot = Path("large.png").string();
    RunResult r = Run({"--scene", "Board"}, "frames 2\nscreenshot " + shot + "\n");
    ASSERT_EQ(r.exitCode, 0) << Describe(r);
    EXPECT_NE(r.err.find("Sprites/test/magenta.png is too large (4097 x 2, at most 4096 on a side)"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("Sprites/test/halves.png is too large (20000 x 20000, at most 4096 on a side)"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("spaced.png is too large"), std::string::npos) << r.err;
    // The picture that is only a header must be refused for its size, not reported as a broken
    // file.
    EXPECT_EQ(r.err.find("not a readable PNG"), std::string::npos) << r.err;
    // One line names the missing picture and the file looked for.
    std::string missing = "Missing picture 'Sprites/test/missing' (no file " + (assets_ / "Sprites/test/missing.webp").string() + " or .png)";
    // The second search starts one character after the first hit, so any repeat is found: a
    // picture missing on every frame is to be logged once.
    size_t first = r.err.find(missing);
    EXPECT_NE(first, std::string::npos) << r.err;
    EXPECT_EQ(r.err.find(missing, first + 1), std::string::npos) << "logged more than once:\n" << r.err;
    Png s(shot);
    ASSERT_TRUE(s.Ok());
    // A refused picture is left out, not shrunk to fit, so the background shows through.
    EXPECT_TRUE(Near(s, kPictureCentre, kBackground));
}

TEST_F(EndToEnd, BadCommandLinesExitWith2AndSayWhy) {
    struct Case {
        std::vector<std::string> args;
        std::string says;
    };
    // Each case must end with exit code 2 and a message that names the option or value at fault.
    // 2026 is no leap year, so its February 29 has the right form but is not a real date.
    const Case cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--window", "wide"}, "--window: 'wide' is not a size"},
        {{"--window", "0x900"}, "--window: '0x900' is not a size"},
        {{"--fixed-dt", "-1"}, "--fixed-dt: '-1'"},
        {{"--fixed-dt"}, "--fixed-dt needs"},
        {{"--scene"}, "--scene needs a value"},
        {{"--redraw", "sometimes"}, "--redraw needs 'changes' (the default) or 'always'"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--pictures"}, "--pictures needs a value"},
        {{"--export-magazine", "0", "--out", "x.png"}, "--export-magazine needs the number of a saved magazine: 1 is the newest"},
        {{"--export-magazine", "1", "--out", "x.png", "--script", "run.script"}, "--export-magazine runs without a script"},
        {{"--headless", "--scene", "Nowhere"}, "no scene named 'Nowhere'"},
        {{"--headless", "--assets", "/nonexistent/petalpress"}, "asset folder /nonexistent/petalpress does not exist"},
        {{"--headless", "--script", "/nonexistent/run.script"}, "cannot read the script /nonexistent/run.script"},
        {{"--now", "2026-02-29T10:00:00"}, "--now: '2026-02-29T10:00:00' is not a real local date and time"},
        {{"--now", "15.03.2026"}, "--now: '15.03.2026' is not"},
        {{"--now"}, "--now needs a local date and time"},
        {{"--redraw", "never"}, "--redraw never needs --headless"},
        {{"--monkey", "-3"}, "--monkey needs a seed"},
        {{"--monkey", "1"}, "--monkey needs --headless"},
        {{"--headless", "--monkey", "1", "--script", "/dev/null"}, "--monkey and --script do not go together"},
        {{"--events", "10"}, "--events needs --monkey SEED"},
        {{"--headless", "--monkey", "1", "--events", "0"}, "--events needs a count of events from 1"},
        {{"--headless", "--monkey", "1", "--seconds", "never"}, "--seconds needs a time in seconds"},
        {{"--invariants"}, "--invariants needs --script FILE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.front());
        std::vector<std::string> args = c.args;
        // Cases that begin with --headless get the sample scenes and a data folder of the test's
        // own. The comparison is exact, so --headless=yes gets neither.
        if (args.front() == "--headless") args.insert(args.end(), {"--scenes", PETALPRESS_E2E_SCENES, "--data-dir", data_.string()});
        RunResult r = Run(args, "", false);
        EXPECT_EQ(r.exitCode, 2) << Describe(r);
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
}

TEST_F(EndToEnd, HelpAndVersionPrintAndSucceed) {
    // The help is looked for on stdout, unlike the messages for a bad command line, which go to
    // stderr.
    RunResult help = Run({"--help"}, "", false);
    EXPECT_EQ(help.exitCode, 0);
    for (const char* flag : {"--data-dir", "--assets", "--scenes", "--scene", "--window", "--headless", "--script", "--fixed-dt",
                             "--now", "--pictures", "--export-magazine N --out FILE.png"})
        EXPECT_NE(help.out.find(flag), std::string::npos) << flag;
    RunResult version = Run({"--version"}, "", false);
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_NE(version.out.find(PETALPRESS_VERSION_TEXT), std::string::npos) << version.out;
}

// A quit signal ends the game as the close button does: the quit runs and the settings are
// written in the store's own form. A closed terminal (SIGHUP) is one too.
TEST_F(EndToEnd, QuitSignalsEndTheGameAsTheCloseButtonDoes) {
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        const std::string name = signal == SIGTERM ? "SIGTERM" : signal == SIGINT ? "SIGINT" : "SIGHUP";
        SCOPED_TRACE(name);
        // Written again for every signal, because the pass before left the file in the store's
        // compact form, and an unchanged file would then look like a saved one.
        WriteFile(data_ / "settings.json", R"({ "Age" : { "int" : 12 } })");  // spaced by hand
        pid_t pid = Start({"--scene", "Board"}, "wait 3600\n");
        ASSERT_GT(pid, 0);
        // The signal is held back until a frame has been drawn, so that it meets a running game
        // and not one still starting up.
        if (!LogShows("First frame drawn", 60)) {
            // FAIL leaves the test at once, so the game is killed and waited for first; otherwise
            // it would live on after the test.
            kill(pid, SIGKILL);
            Finish(pid);
            FAIL() << "the game did not start: " << ReadFile(Path("stderr.txt"));
        }
        kill(pid, signal);
        auto r = Finish(pid, 60);
        // Finish gives nothing when the time runs out, so this has to stop the test before the
        // result is used.
        ASSERT_TRUE(r) << "still running a minute after " << name;
        EXPECT_EQ(r->exitCode, 0) << Describe(*r);
        EXPECT_NE(r->err.find("Quitting on " + name), std::string::npos) << r->err;
        // The whole text is compared: the value 12 must survive and the spaces must be gone, which
        // shows that the store wrote the file.
        EXPECT_EQ(ReadFile(data_ / "settings.json"), R"({"Age":{"int":12}})");
    }
}

// A monkey run told to stop (a CI job's time is up) stops as its own time limit would stop it:
// the run so far is a pass, with its summary, not a broken invariant.
TEST_F(EndToEnd, AMonkeyRunStopsCleanlyOnAQuitSignal) {
    const fs::path log = Path("monkey.script");
    // Passes its folders itself and plays without the sample scenes. The count of events is far
    // more than the run can get through before the signal, so it cannot end on its own first.
    pid_t pid = Start({"--headless", "--data-dir", data_.string(), "--pictures", Path("pictures").string(), "--redraw",
                       "never", "--monkey", "5", "--events", "100000000", "--monkey-log", log.string()},
                      "", false);
    ASSERT_GT(pid, 0);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    // Counts the lines of the monkey's log, opening it afresh each time, until there are 100; a
    // file not there yet counts as 0. This makes sure that the run is well under way when it is
    // stopped.
    while (std::count(std::istreambuf_iterator<char>(*std::make_unique<std::ifstream>(log)), {}, '\n') < 100 &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // Sent even if the log never reached 100 lines; the checks below then decide.
    kill(pid, SIGTERM);
    auto r = Finish(pid, 60);
    ASSERT_TRUE(r) << "still running a minute after SIGTERM";
    EXPECT_EQ(r->exitCode, 0) << Describe(*r);
    EXPECT_NE(r->out.find("stopped by SIGTERM"), std::string::npos) << r->out;
    EXPECT_NE(r->out.find("magazines: "), std::string::npos) << "the summary: " << r->out;
    EXPECT_EQ(r->err.find("broken invariant"), std::string::npos)
        << r->err.substr(r->err.size() > 2000 ? r->err.size() - 2000 : 0);
}

// Named pipes in place of the settings and the saved magazines: the game neither waits on them
// nor stops; it says what it found, moves the settings pipe aside, copies nothing of the saves
// pipe (a pipe holds no magazines) and saves a magazine into a new file.
TEST_F(EndToEnd, PipesInPlaceOfTheSettingsAndTheSavesAreLoggedAndTheGameGoesOn) {
    // mkfifo does not create folders, so the data folder has to be there first.
    fs::create_directories(data_);
    const fs::path settings = data_ / "settings.json", saves = data_ / "Saves.json";
    ASSERT_EQ(mkfifo(settings.c_str(), 0600), 0);
    ASSERT_EQ(mkfifo(saves.c_str(), 0600), 0);
    pid_t pid = Start({"--headless", "--data-dir", data_.string()},
                      "scene Chooser\n"
                      "frames 2\n"
                      "scene Cover\n"
                      "frames 2\n"
                      "click Canvas/Thumb1\n"
                      "click Canvas/Save\n"
                      "expect-active Canvas/SavedSticker\n"
                      "quit\n",
                      false);
    ASSERT_GT(pid, 0);
    // Opening a pipe that nobody writes to can block for ever. The limit turns such a hang into a
    // failure with the log so far.
    auto r = Finish(pid, 120);
    ASSERT_TRUE(r) << "blocked on a pipe: " << ReadFile(Path("stderr.txt"));
    ASSERT_EQ(r->exitCode, 0) << Describe(*r);
    for (const std::string& line :
         {"Settings file " + settings.string() + " is not a regular file; moved aside to " + settings.string() + ".bad",
          "Saved magazines file " + saves.string() + " is not a regular file",
          "Saved magazines file " + saves.string() + " is not a regular file; it is not copied"})
        EXPECT_NE(r->err.find(line), std::string::npos) << line << "\n" << r->err;
    // Both names must now belong to ordinary files: the settings written on quitting and the
    // magazine saved by the script.
    EXPECT_TRUE(fs::is_regular_file(settings));
    EXPECT_TRUE(fs::is_regular_file(saves));
    // Searching backwards from position 0 can match only at the very start, so this asks what the
    // file begins with.
    EXPECT_EQ(ReadFile(saves).rfind(R"({"Poze":[{"Vec":[)", 0), 0u) << ReadFile(saves);
    // The settings pipe was renamed and is still a pipe under its new name, while the saves pipe
    // gets no .bad copy.
    EXPECT_TRUE(fs::is_fifo(data_ / "settings.json.bad"));
    EXPECT_FALSE(fs::exists(data_ / "Saves.json.bad"));
}

}  // namespace
