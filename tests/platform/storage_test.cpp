// Settings persistence and the atomic file writer.
#include <fcntl.h>

#include "platform/Files.h"
#include "platform/testing/RuntimeFixture.h"

namespace pp::test {
namespace {

class Storage : public RuntimeFixture {
protected:
    std::string SettingsPath() { return Files::Join(backend.DataFolder(), "settings.json"); }
    void Restart() {
        runtime.reset();
        rt();
    }
};

TEST_F(Storage, SettingsSurviveARestartWithTheirTypes) {
    rt();
    Settings::SetFloat("MusicVolume", 0.25f);
    Settings::SetInt("Age", 12);
    Settings::SetString("Name", "Mia");
    Settings::SetInt("Gone", 1);
    Settings::DeleteKey("Gone");
    Settings::Save();
    Restart();
    EXPECT_FLOAT_EQ(Settings::GetFloat("MusicVolume", 1), 0.25f);
    EXPECT_EQ(Settings::GetInt("Age"), 12);
    EXPECT_EQ(Settings::GetString("Name"), "Mia");
    EXPECT_FALSE(Settings::HasKey("Gone"));
    EXPECT_EQ(Settings::GetInt("Missing", 7), 7);
    EXPECT_EQ(Settings::GetInt("MusicVolume", 3), 3) << "a float is not read as an int";
}

TEST_F(Storage, UnsavedChangesAreLostAndQuitSaves) {
    rt();
    Settings::SetInt("A", 1);
    Restart();
    EXPECT_FALSE(Settings::HasKey("A"));
    Settings::SetInt("B", 2);
    Application::Quit();
    EXPECT_TRUE(backend.QuitRequested());
    Restart();
    EXPECT_EQ(Settings::GetInt("B"), 2);
}

TEST_F(Storage, ACorruptSettingsFileStartsEmptyAndLogsOneLine) {
    for (const char* bad : {"{not json", "[1,2]", R"({"A": 3})", R"({"A": {"int": 99999999999}})", R"({"A": {"blob": 1}})", "\xff\xfe"}) {
        ASSERT_TRUE(Files::WriteAtomic(SettingsPath(), bad));
        backend.ClearLog();
        Restart();
        EXPECT_FALSE(Settings::HasKey("A")) << bad;
        EXPECT_EQ(backend.Log().size(), 1u) << bad;
        Settings::SetInt("A", 1);  // and the store works
        EXPECT_EQ(Settings::GetInt("A"), 1);
    }
}

// Fails the n-th file operation of a write (counting from 1).
class FailNth : public FileOps {
public:
    explicit FailNth(int n) : n_(n) {}
    int Open(const char* p, int f, mode_t m) override { return Hit() ? -1 : FileOps::Open(p, f, m); }
    ssize_t Write(int fd, const void* d, size_t s) override {
        if (Hit()) return -1;
        return FileOps::Write(fd, d, std::min<size_t>(s, 3));  // short writes, to be continued
    }
    int Fsync(int fd) override { return Hit() ? -1 : FileOps::Fsync(fd); }
    int Close(int fd) override {
        if (Hit()) {
            FileOps::Close(fd);
            return -1;
        }
        return FileOps::Close(fd);
    }
    int Rename(const char* a, const char* b) override { return Hit() ? -1 : FileOps::Rename(a, b); }
    int Unlink(const char* p) override { return FileOps::Unlink(p); }  // cleanup must work
    bool Hit() { return ++count_ == n_; }
    int count_ = 0;

private:
    int n_;
};

TEST_F(Storage, AtomicWriteKeepsTheOldContentWhicheverOperationFails) {
    rt();
    std::string path = Files::Join(backend.DataFolder(), "Saves.json");
    ASSERT_TRUE(Files::WriteAtomic(path, "old"));
    const std::string fresh = "a longer new text";
    for (int n = 1;; ++n) {
        FailNth ops(n);
        Files::SetFileOps(&ops);
        bool ok = Files::WriteAtomic(path, fresh);
        Files::SetFileOps(nullptr);
        if (ok) {
            EXPECT_EQ(Files::ReadAll(path), fresh);
            EXPECT_GT(n, 5) << "every step before the rename was tried";
            break;
        }
        EXPECT_EQ(Files::ReadAll(path), "old") << "failure at operation " << n;
        EXPECT_FALSE(Files::Exists(path + ".tmp")) << "temporary file left after failure " << n;
        ASSERT_LT(n, 100);
    }
}

// The browser copies the data folder to lasting storage when told a file changed: it must hear of
// every change, after the new content is in place, and of no attempt that failed.
TEST_F(Storage, ChangeObserverHearsEveryChangeOnceItIsInPlace) {
    rt();
    std::string path = Files::Join(backend.DataFolder(), "Saves.json");
    std::vector<std::string> heard;
    Files::SetChangeObserver([&](const std::string& p) {
        heard.push_back(p + "=" + Files::ReadAll(p).value_or("(gone)"));
    });
    ASSERT_TRUE(Files::WriteAtomic(path, "one"));
    FailNth failRename(6);  // open, two short writes, fsync, close; then the rename fails
    Files::SetFileOps(&failRename);
    EXPECT_FALSE(Files::WriteAtomic(path, "never"));
    Files::SetFileOps(nullptr);
    ASSERT_TRUE(Files::WriteAtomic(path, "two"));
    ASSERT_TRUE(Files::Remove(path));
    EXPECT_FALSE(Files::Remove(path)) << "nothing left to remove";
    Files::SetChangeObserver(nullptr);
    ASSERT_TRUE(Files::WriteAtomic(path, "unheard"));
    EXPECT_EQ(heard, (std::vector<std::string>{path + "=one", path + "=two", path + "=(gone)"}));
}

TEST_F(Storage, ReadAllRefusesMissingAndOversizedFiles) {
    rt();
    std::string path = Files::Join(backend.DataFolder(), "big");
    EXPECT_EQ(Files::ReadAll(path), std::nullopt);
    ASSERT_TRUE(Files::WriteAtomic(path, std::string(2000, 'x')));
    EXPECT_EQ(Files::ReadAll(path, 1000), std::nullopt);
    EXPECT_EQ(Files::ReadAll(path, 5000)->size(), 2000u);
}

}  // namespace
}  // namespace pp::test
