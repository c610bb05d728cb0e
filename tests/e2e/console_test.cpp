// What the real game prints in the terminal it is started from: one line where there is no
// screen to show it on, and from a window the path of its developer log and what went wrong,
// nothing more; --verbose and a headless run print the log as it is written.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "support/ChildProcess.h"
#include "support/TextFile.h"

namespace {

namespace fs = std::filesystem;

using pp::test::Lines;
using pp::test::ReadFile;
// Sets (or, with nothing, unsets) environment variables of this process, which the game inherits,
// and puts them back as they were.
class Environment {
public:
    explicit Environment(const std::map<std::string, std::optional<std::string>>& values) {
        for (const auto& [name, value] : values) {
            const char* was = std::getenv(name.c_str());
            before_[name] = was ? std::optional<std::string>(was) : std::nullopt;
            Set(name, value);
        }
    }
    ~Environment() {
        for (const auto& [name, value] : before_) Set(name, value);
    }
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;

private:
    static void Set(const std::string& name, const std::optional<std::string>& value) {
        if (value) setenv(name.c_str(), value->c_str(), 1);
        else unsetenv(name.c_str());
    }
    std::map<std::string, std::optional<std::string>> before_;
};

class Console : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "petalpress-console-XXXXXX").string();
        ASSERT_TRUE(mkdtemp(tmpl.data()));
        dir_ = tmpl;
    }
    void TearDown() override {
        std::error_code ec;
        if (!HasFailure()) fs::remove_all(dir_, ec);
        else std::fprintf(stderr, "kept %s for a look\n", dir_.c_str());
    }

    struct Run {
        int exitCode = -1;
        std::string out, err;
    };
    // The game with `args`, its data folder in `data`, killed (exit code -1) if it runs past a minute.
    Run Start(const std::string& data, std::vector<std::string> args) {
        std::vector<std::string> argv{PETALPRESS_BIN, "--data-dir", (dir_ / data).string()};
        argv.insert(argv.end(), args.begin(), args.end());
        pid_t pid = pp::test::StartProcess(std::move(argv), dir_ / "stdout.txt", dir_ / "stderr.txt");
        Run r;
        if (pid < 0) return r;
        r.exitCode = pp::test::WaitProcess(pid, 60).value_or(-1);
        r.out = ReadFile(dir_ / "stdout.txt");
        r.err = ReadFile(dir_ / "stderr.txt");
        return r;
    }
    std::string Script(const std::string& text) {
        std::ofstream(dir_ / "run.script") << text;
        return (dir_ / "run.script").string();
    }

    fs::path dir_;
};

constexpr const char* kNoDisplay = "petalpress: No display: run it in a desktop session, or use --headless";

TEST_F(Console, WithNoDisplayTheGameSaysSoInOneLineAndEndsWithAFailure) {
    struct Case {
        const char* name;
        std::map<std::string, std::optional<std::string>> env;
    };
    const fs::path runtime = dir_ / "runtime";  // a session folder with no display server's socket in it
    fs::create_directories(runtime);
    // NOTE: SDL's video drivers, trying a display that does not answer, open the session bus, and
    // libdbus keeps what it allocates until the process ends: a leak check under the sanitizers
    // would report it against the game.
    std::ofstream(dir_ / "lsan.supp") << "leak:libdbus-1.so\n";
    const std::string leaks = "suppressions=" + (dir_ / "lsan.supp").string() + ":print_suppressions=0";
    const Case cases[] = {
        {"no display named", {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}}},
        {"a display named that nothing serves",
         {{"DISPLAY", ":97"}, {"WAYLAND_DISPLAY", std::nullopt}, {"XDG_RUNTIME_DIR", runtime.string()}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto env = c.env;
        env["SDL_VIDEODRIVER"] = std::nullopt;
        env["LSAN_OPTIONS"] = leaks;
        Environment set(env);
        Run r = Start("data", {});
        EXPECT_EQ(r.exitCode, 1) << r.err;
        EXPECT_EQ(r.err, std::string(kNoDisplay) + "\n");
        EXPECT_EQ(r.out, "");
    }
    // Headless, the same machine plays.
    Environment set({{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}});
    Run headless = Start("data", {"--headless", "--script", Script("frames 2\n")});
    EXPECT_EQ(headless.exitCode, 0) << headless.err;
}

TEST_F(Console, AWindowKeepsItsLogInTheDataFolderAndPrintsOnlyWhatWentWrong) {
    // SDL's drivers that need no screen or sound card, chosen as a player might choose others.
    Environment set({{"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"}});
    const std::string script = Script("frames 24\n");
    struct Case {
        const char* name;
        std::vector<std::string> args;
        bool keepsFile;
        bool logOnConsole;
    };
    const Case cases[] = {
        {"a player's window", {}, true, false},
        {"--verbose", {"--verbose"}, false, true},
        {"headless", {"--headless"}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args{"--script", script};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const fs::path data = dir_ / c.name;
        Run r = Start(c.name, args);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const fs::path file = data / "petalpress.log";
        EXPECT_EQ(fs::exists(file), c.keepsFile);
        const std::string log = c.keepsFile ? ReadFile(file) : r.err;
        EXPECT_NE(log.find("First frame drawn"), std::string::npos) << log;
        EXPECT_NE(log.find("AdMob awake..."), std::string::npos) << log;
        if (!c.logOnConsole) {
            EXPECT_EQ(r.err, "Developer log: " + file.string() + "\n");
        }
    }
}

TEST_F(Console, WhatWentWrongReachesAQuietConsoleAndTheLog) {
    Environment set({{"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"}});
    // The sample screens with none of their pictures.
    fs::create_directories(dir_ / "no pictures");
    Run r = Start("data", {"--scenes", PETALPRESS_E2E_SCENES, "--assets", (dir_ / "no pictures").string(), "--scene",
                           "Board", "--script", Script("frames 3\n")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string missing = "Missing picture 'Sprites/test/missing'";
    std::vector<std::string> lines = Lines(r.err);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "Developer log: " + (dir_ / "data" / "petalpress.log").string());
    EXPECT_NE(r.err.find(missing), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("First frame drawn"), std::string::npos) << r.err;
    const std::string log = ReadFile(dir_ / "data" / "petalpress.log");
    EXPECT_NE(log.find(missing), std::string::npos) << log;
    EXPECT_NE(log.find("First frame drawn"), std::string::npos) << log;
}

TEST_F(Console, AnExportPrintsOnlyItsAnswer) {
    // Drawn with no window: nothing of the game's own log reaches the terminal, only the outcome.
    Run r = Start("data", {"--export-magazine", "1", "--out", (dir_ / "magazine.png").string()});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "");
    std::vector<std::string> lines = Lines(r.err);
    ASSERT_EQ(lines.size(), 1u) << r.err;
    EXPECT_EQ(lines.front().rfind("petalpress: no magazines are saved yet", 0), 0u) << r.err;
}

}  // namespace
