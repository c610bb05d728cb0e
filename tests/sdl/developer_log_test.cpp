// Where the developer log goes: a player's window keeps it in a file and prints only what went
// wrong; a developer's run prints it all; a long play keeps the file bounded, and the run before
// is kept beside it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "platform/sdl/DeveloperLog.h"
#include "support/TextFile.h"

namespace {

namespace fs = std::filesystem;
using pp::sdl::DeveloperLog;

using pp::test::ReadFile;

class DeveloperLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "petalpress-log-XXXXXX").string();
        ASSERT_TRUE(mkdtemp(tmpl.data()));
        dir_ = tmpl;
        folder_ = dir_;
        Fresh();
    }
    // A console with nothing on it yet, and a data folder of its own.
    void Fresh(const std::string& sub = "") {
        folder_ = dir_ / sub;
        fs::create_directories(folder_);
        console_.reset(std::tmpfile());
        ASSERT_TRUE(console_);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    // What reached the console so far.
    std::string Console() {
        std::fflush(console_.get());
        std::rewind(console_.get());
        std::string out;
        for (int c; (c = std::fgetc(console_.get())) != EOF;) out += static_cast<char>(c);
        return out;
    }
    std::string File() const { return (folder_ / "petalpress.log").string(); }

    fs::path dir_, folder_;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> console_{nullptr, std::fclose};
};

TEST_F(DeveloperLogTest, WarningsAlwaysReachTheConsoleAndTheFileKeepsEveryLine) {
    struct Case {
        const char* name;
        bool echoAll;
        bool keepFile;
        std::string console;  // after the notice of the file, when there is one
        std::string file;
    };
    const Case cases[] = {
        {"a player's window", false, true, "Missing picture 'x'\n", "AdMob awake...\nMissing picture 'x'\n"},
        {"--verbose and headless", true, false, "AdMob awake...\nMissing picture 'x'\n", ""},
        {"a run that prints nothing of its own (the export)", false, false, "Missing picture 'x'\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh(c.name);
        DeveloperLog log(c.echoAll, console_.get());
        std::string why;
        if (c.keepFile) {
            ASSERT_TRUE(log.KeepIn(File(), why)) << why;
        }
        log.Write("AdMob awake...", false);
        log.Write("Missing picture 'x'", true);
        std::string notice = c.keepFile ? "Developer log: " + File() + "\n" : "";
        EXPECT_EQ(Console(), notice + c.console);
        EXPECT_EQ(log.File(), c.keepFile ? File() : "");
        if (c.keepFile) EXPECT_EQ(ReadFile(File()), c.file);
        else EXPECT_FALSE(fs::exists(File()));
    }
}

TEST_F(DeveloperLogTest, TheRunBeforeIsKeptBesideTheFile) {
    {
        DeveloperLog first(false, console_.get());
        std::string why;
        ASSERT_TRUE(first.KeepIn(File(), why));
        first.Write("the first run", false);
    }
    DeveloperLog second(false, console_.get());
    std::string why;
    ASSERT_TRUE(second.KeepIn(File(), why));
    second.Write("the second run", false);
    EXPECT_EQ(ReadFile(File()), "the second run\n");
    EXPECT_EQ(ReadFile(DeveloperLog::PreviousFile(File())), "the first run\n");
}

TEST_F(DeveloperLogTest, ALongPlayStartsTheFileAfreshAndKeepsThePartBefore) {
    DeveloperLog log(false, console_.get());
    std::string why;
    ASSERT_TRUE(log.KeepIn(File(), why));
    const std::string line(999, 'a');  // a thousand bytes with its line break
    const long long fit = DeveloperLog::kMaxFileBytes / 1000;
    for (long long i = 0; i < fit; ++i) log.Write(line, false);
    EXPECT_FALSE(fs::exists(DeveloperLog::PreviousFile(File())));
    const std::string past(999, 'b');  // the one that does not fit
    log.Write(past, false);
    ASSERT_TRUE(fs::exists(DeveloperLog::PreviousFile(File())));
    EXPECT_EQ(static_cast<long long>(fs::file_size(DeveloperLog::PreviousFile(File()))), fit * 1000);
    EXPECT_EQ(ReadFile(File()), past + "\n");
    EXPECT_EQ(Console(), "Developer log: " + File() + "\n");  // nothing of it reached the console
}

TEST_F(DeveloperLogTest, AFileThatCannotBeMadeSendsEveryLineToTheConsole) {
    DeveloperLog log(false, console_.get());
    std::string why;
    EXPECT_FALSE(log.KeepIn((dir_ / "no such folder" / "petalpress.log").string(), why));
    EXPECT_FALSE(why.empty());
    log.Write("AdMob awake...", false);
    EXPECT_EQ(Console(), "AdMob awake...\n");
    EXPECT_EQ(log.File(), "");
}

}  // namespace
