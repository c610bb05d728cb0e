// Two and three games on one data folder at the same time, as two windows of one family
// computer: each saves magazine after magazine and deletes the one its archive shows. Whatever
// the order their changes meet in, every magazine that showed "Saved!" is in the file unless a
// game deleted it (or, when two deleted the same one, the eleven kept pushed the oldest out), and
// every delete took the magazine on show and no other. Each game's log says what it saved,
// deleted and pushed out; the file must agree with all of them together.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/ChildProcess.h"
#include "support/TextFile.h"

namespace {

namespace fs = std::filesystem;
using pp::test::ReadFile;

constexpr int kRounds = 50;

// A record as the game's log line gives it ("1,0,...,2") and as the file holds it ([1,0,...,2]).
using Record = std::string;

// Game `model` (0-based): photographed once, then for each round a cover told apart by its title
// and subtitle, saved (the script stops unless "Saved!" shows; with eleven kept, as the answer
// "make room" saves), and the archive's magazine on show deleted (with its question answered).
std::string Script(int model) {
    std::ostringstream s;
    s << "scene Chooser\n";
    for (int i = 0; i < model; ++i) s << "click Canvas/NextButton\n";
    s << "scene Photo\nclick Canvas/Shutter\nwait 1\n";
    for (int round = 0; round < kRounds; ++round) {
        s << "scene Cover\nclick Canvas/Thumb1\n";
        for (int i = 0; i <= round % 8; ++i) s << "click Canvas/BTitlu\n";
        for (int i = 0; i <= round / 8 % 8; ++i) s << "click Canvas/BSubtitlu\n";
        // Saved as "make room" saves: another game may have filled the eleven since this one
        // looked, and a script cannot tell whether the question will come.
        s << "call Canvas/Save ArchiveRoom MakeRoom\nexpect-active Canvas/SavedSticker\n";
        s << "scene Archive\nclick Canvas/ArchivePanel/Delete\nclick Canvas/DeleteConfirm/Yes\n";
    }
    s << "quit\n";
    return s.str();
}

// The records of the log lines that start with `prefix`.
std::vector<Record> Lines(const std::string& log, const std::string& prefix) {
    std::vector<Record> out;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(prefix, 0) == 0) out.push_back(line.substr(prefix.size()));
    return out;
}

// The records in a saves file written by the game, in order.
std::vector<Record> InFile(const std::string& text) {
    std::vector<Record> out;
    const std::string open = "{\"Vec\":[";
    for (size_t at = text.find(open); at != std::string::npos; at = text.find(open, at)) {
        at += open.size();
        size_t end = text.find(']', at);
        out.push_back(text.substr(at, end - at));
    }
    return out;
}

class SharedFolder : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "petalpress-shared-XXXXXX").string();
        ASSERT_TRUE(mkdtemp(tmpl.data()));
        dir_ = tmpl;
        fs::create_directories(dir_ / "data");
    }
    void TearDown() override {
        std::error_code ec;
        if (!HasFailure()) fs::remove_all(dir_, ec);
        else std::fprintf(stderr, "kept %s for a look\n", dir_.c_str());
    }
    fs::path dir_;
};

TEST_P(SharedFolder, EverySavedMagazineIsKeptAndEachDeleteTakesTheOneOnShow) {
    const int games = GetParam();
    // Three older magazines (of the fifth model, whom no game plays): the archive never empties,
    // so every round finds a magazine to delete.
    const std::vector<Record> seeds = {"2,0,0,0,0,0,0,0,0,0,0,0,3,3,0,0,1,0,0,0,4",
                                       "2,0,0,0,0,0,0,0,0,0,0,0,4,4,0,0,2,0,0,0,4",
                                       "2,0,0,0,0,0,0,0,0,0,0,0,5,5,0,0,3,0,0,0,4"};
    std::string file = "{\"Poze\":[";
    for (size_t i = 0; i < seeds.size(); ++i) file += (i ? "," : "") + std::string("{\"Vec\":[") + seeds[i] + "]}";
    std::ofstream(dir_ / "data" / "Saves.json", std::ios::binary) << file << "]}";

    std::vector<pid_t> pids;
    for (int g = 0; g < games; ++g) {
        const fs::path script = dir_ / ("game" + std::to_string(g) + ".script");
        std::ofstream(script) << Script(g);
        pids.push_back(pp::test::StartProcess(
            {PETALPRESS_BIN, "--headless", "--data-dir", (dir_ / "data").string(), "--pictures",
             (dir_ / "pictures").string(), "--redraw", "never", "--script", script.string()},
            dir_ / ("game" + std::to_string(g) + ".out"), dir_ / ("game" + std::to_string(g) + ".err")));
        ASSERT_GT(pids.back(), 0);
    }
    std::multiset<Record> expected(seeds.begin(), seeds.end());
    std::vector<Record> deletedByAll;
    int gone = 0;
    for (int g = 0; g < games; ++g) {
        SCOPED_TRACE("game " + std::to_string(g));
        std::optional<int> code = pp::test::WaitProcess(pids[static_cast<size_t>(g)], 600);
        const std::string log = ReadFile(dir_ / ("game" + std::to_string(g) + ".err"));
        ASSERT_TRUE(code) << "still running after ten minutes";
        EXPECT_EQ(*code, 0) << "every save showed \"Saved!\" and every step was there to take:\n"
                            << log.substr(log.size() > 3000 ? log.size() - 3000 : 0);
        EXPECT_EQ(log.find("Exception in"), std::string::npos);
        EXPECT_EQ(log.find("Could not"), std::string::npos) << "no save or delete failed";
        const std::vector<Record> saved = Lines(log, "Magazine saved: ");
        EXPECT_EQ(saved.size(), static_cast<size_t>(kRounds));
        for (const Record& r : saved) expected.insert(r);
        for (const Record& r : Lines(log, "Magazine deleted: ")) deletedByAll.push_back(r);
        for (const Record& r : Lines(log, "The oldest magazine made room for the new one: ")) deletedByAll.push_back(r);
        gone += static_cast<int>(Lines(log, "The magazine to delete was gone already: ").size());
    }
    // Each delete took exactly the magazine its archive showed: what is left is what was there,
    // and saved, less what was deleted or pushed out, nothing more and nothing less.
    for (const Record& r : deletedByAll) {
        auto it = expected.find(r);
        ASSERT_NE(it, expected.end()) << "deleted a magazine no game saved, or one deleted twice: " << r;
        expected.erase(it);
    }
    const std::vector<Record> left = InFile(ReadFile(dir_ / "data" / "Saves.json"));
    EXPECT_EQ(std::multiset<Record>(left.begin(), left.end()), expected);
    EXPECT_GE(deletedByAll.size() + static_cast<size_t>(gone), static_cast<size_t>(games * kRounds))
        << "one delete a round";
    EXPECT_FALSE(fs::exists(dir_ / "data" / "Saves.json.bad")) << "the file was always whole";
    for (const auto& e : fs::directory_iterator(dir_ / "data"))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << "left behind: " << e.path();
    std::printf("%d games, %d rounds each: %zu magazines deleted or pushed out, %d found gone already, %zu left\n",
                games, kRounds, deletedByAll.size(), gone, left.size());
}

INSTANTIATE_TEST_SUITE_P(Games, SharedFolder, ::testing::Values(2, 3), [](const ::testing::TestParamInfo<int>& info) {
    return std::to_string(info.param) + "Games";
});

}  // namespace
