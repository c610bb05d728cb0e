// Runs the generator itself: its output must not change between runs, and its failures must
// be reported as failures.
#include "Png.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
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
// from other pictures, eye frames and filters.
const std::vector<std::string> kSubset = {
    "Sprites/ELEMENTE JOC/ELEMENTE_DRESSUP/pers1",   "Sprites/ELEMENTE JOC/ELEMENTE_DRESSUP/posete/",
    "Sprites/ELEMENTE JOC/ELEMENTE_DRESSUP/rochii/", "Sprites/decorat/confetti/",
    "Sprites/decorat/podele/",                        "Sprites/revista/titluri/",
    "Sprites/revista/filtre/",                        "Sprites/PREZENTARE ELEMENTE/B-coafura",
    "Sprites/butoane&co/cat",                         "Sprites/UI/btn-",
};

std::vector<std::string> OnlyArgs(const fs::path& out) {
    std::vector<std::string> args;
    for (const auto& p : kSubset) {
        args.push_back("--only");
        args.push_back(p);
    }
    args.push_back(out.string());
    return args;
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
    ASSERT_EQ(RunArtgen({"--sheet", "models", PETALPRESS_TEST_ASSET_DIR, sheet.string()}), 0);
    auto size = assets_test::ReadPngSize(sheet.string());
    ASSERT_TRUE(size.has_value());
    EXPECT_GT(size->width, 1000u);
}

TEST_F(ArtgenRun, BadRequestsFailInsteadOfPretendingToSucceed) {
    EXPECT_NE(RunArtgen({}), 0);
    EXPECT_NE(RunArtgen({"--sheet", "no-such-group", PETALPRESS_TEST_ASSET_DIR, (root_ / "x.png").string()}), 0);
    EXPECT_NE(RunArtgen({"--only", "Sprites/no/such/prefix", (root_ / "out").string()}), 0);
    // An output folder that cannot be created is a failure, not a quiet success.
    const fs::path blocker = root_ / "file";
    { std::FILE* f = std::fopen(blocker.c_str(), "w"); ASSERT_NE(f, nullptr); std::fclose(f); }
    EXPECT_NE(RunArtgen({"--only", "Sprites/UI/btn-ok", (blocker / "inside").string()}), 0);
}
