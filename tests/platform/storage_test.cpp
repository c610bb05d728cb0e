// Settings persistence and the atomic file writer.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <random>
#include <vector>

#include <nlohmann/json.hpp>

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

std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (auto& l : lines) all += l + "\n";
    return all;
}

// Each hostile file: which settings survive the next start, whether the file is moved aside to
// settings.json.bad, and what the log says. After that, a save and another start give back
// exactly the same settings with nothing more to report.
TEST_F(Storage, HostileSettingsFilesCostOnlyTheirBadKeys) {
    using Values = SettingsFormat::Values;
    const std::string age = R"("Age":{"int":12})", consent = R"("AdConsent":{"int":0})", music = R"("MusicVolume":{"float":0.5})";
    const Values kept{{"Age", 12}, {"AdConsent", 0}};
    const Values all{{"Age", 12}, {"AdConsent", 0}, {"MusicVolume", 0.5f}};
    const std::string good = "{" + age + "," + consent + "," + music + "}";
    auto with = [&](const std::string& bad) { return "{" + age + "," + bad + "," + consent + "}"; };
    std::string deep = R"("Deep":)";
    for (int i = 0; i < 100000; ++i) deep += R"({"a":)";
    deep += "1" + std::string(100000, '}');
    struct Case {
        const char* what;
        std::string text;
        Values survive;
        bool setAside;
        std::vector<std::string> says;  // each a fragment of one log line
    };
    const Case cases[] = {
        {"a whole file", good, all, false, {}},
        {"a float above float range", with(R"("MusicVolume":{"float":1e39})"), kept, false,
         {R"(dropped the setting "MusicVolume" (a float out of range))"}},
        {"a float that overflows even a double", with(R"("MusicVolume":{"float":-1e400})"), kept, false, {R"("MusicVolume" (not valid JSON))"}},
        {"NaN", with(R"("MusicVolume":{"float":NaN})"), kept, false, {R"("MusicVolume" (not valid JSON))"}},
        {"an integer above 32 bits", with(R"("Volume":{"int":4294967296})"), kept, false, {R"("Volume" (an int out of range))"}},
        {"the largest 64-bit unsigned", with(R"("Volume":{"int":18446744073709551615})"), kept, false, {R"("Volume" (an int out of range))"}},
        {"below 32 bits", with(R"("Volume":{"int":-2147483649})"), kept, false, {R"("Volume" (an int out of range))"}},
        {"an int with a fraction", with(R"("Volume":{"int":1.5})"), kept, false, {R"("Volume" (an int that is not a whole number))"}},
        {"invalid UTF-8 in a key", with("\"Vol\xff\xfe\":{\"int\":1}"), kept, false, {R"("Vol\xff\xfe" (the key is not valid text))"}},
        {"a lone surrogate in a key", with(R"("\ud800":{"int":1})"), kept, false, {R"((the key is not valid text))"}},
        {"invalid UTF-8 in a string", with("\"Name\":{\"string\":\"Mi\xc3\"}"), kept, false, {R"("Name" (not valid JSON))"}},
        {"an untyped value", with(R"("Volume":3)"), kept, false, {R"("Volume" (not one {"type": value} pair))"}},
        {"two types", with(R"("Volume":{"int":1,"float":1})"), kept, false, {R"("Volume" (not one)"}},
        {"an unknown type", with(R"("Volume":{"blob":1})"), kept, false, {R"("Volume" (unknown type "blob"))"}},
        {"a string typed as int", with(R"("Volume":{"int":"1"})"), kept, false, {R"("Volume" (an int that is not a whole number))"}},
        {"a value nested 100000 deep", with(deep), kept, false, {R"("Deep" (nested too deep))"}},
        {"whole numbers and limits are fine",
         R"({"A":{"float":1},"B":{"float":-3.4028234663852886e38},"C":{"int":-2147483648},"D":{"int":2147483647}})",
         {{"A", 1.0f}, {"B", -FLT_MAX}, {"C", INT32_MIN}, {"D", INT32_MAX}}, false, {}},
        {"cut short", good.substr(0, good.size() - 8), kept, true,
         {"is corrupt from byte " + std::to_string(good.find("\"MusicVolume\"")) + "; kept the 2 settings before it; moved aside to " + SettingsPath() + ".bad"}},
        {"no closing brace", good.substr(0, good.size() - 1), all, true, {"kept the 3 settings before it"}},
        {"a trailing comma", good.substr(0, good.size() - 1) + ",}", all, true, {"kept the 3 settings before it"}},
        {"a trailing byte", good + "x", all, true, {"is corrupt from byte " + std::to_string(good.size())}},
        {"a trailing NUL", good + std::string(1, '\0'), all, true, {"kept the 3 settings before it"}},
        {"a missing colon", "{" + age + R"(,"AdConsent" {"int":0}})", {{"Age", 12}}, true, {"kept the 1 setting before it"}},
        {"not JSON at all", "{not json", {}, true, {"is corrupt; moved aside to " + SettingsPath() + ".bad; starting with empty settings"}},
        {"a list", "[1,2]", {}, true, {"is corrupt; moved aside"}},
        {"an empty file", "", {}, true, {"is corrupt; moved aside"}},
        {"binary", "\xff\xfe\x00\x01", {}, true, {"is corrupt; moved aside"}},
        {"one byte over the size limit", R"({"A":{"string":")" + std::string(SettingsFormat::kMaxBytes - 18, 'x') + "\"}}", {}, true,
         {"is larger than 1048576 bytes; moved aside"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Files::Remove(SettingsPath() + ".bad");
        ASSERT_TRUE(Files::WriteAtomic(SettingsPath(), c.text));
        backend.ClearLog();
        Restart();
        EXPECT_EQ(rt().Prefs().Values(), c.survive);
        ASSERT_EQ(backend.Log().size(), c.says.size()) << Joined(backend.Log());
        for (size_t k = 0; k < c.says.size(); ++k) EXPECT_NE(backend.Log()[k].find(c.says[k]), std::string::npos) << backend.Log()[k];
        if (c.setAside) {
            EXPECT_EQ(Files::ReadAll(SettingsPath() + ".bad", size_t{4} << 20), c.text) << "the file is kept as it was";
            // What could be read is on disk again at once, in the store's own form.
            if (c.survive.empty()) EXPECT_FALSE(Files::Exists(SettingsPath()));
            else EXPECT_EQ(Files::ReadAll(SettingsPath()), SettingsFormat::Write(c.survive));
        } else {
            EXPECT_FALSE(Files::Exists(SettingsPath() + ".bad"));
            EXPECT_EQ(Files::ReadAll(SettingsPath(), size_t{4} << 20), c.text) << "nothing is written before a save";
        }
        Settings::Save();
        backend.ClearLog();
        Restart();
        EXPECT_EQ(rt().Prefs().Values(), c.survive) << "read back equal after a save";
        EXPECT_TRUE(backend.Log().empty()) << Joined(backend.Log());
    }
}

TEST_F(Storage, OnlyTheNewestUnreadableSettingsFileIsKept) {
    ASSERT_TRUE(Files::WriteAtomic(SettingsPath(), "first"));
    Restart();
    ASSERT_TRUE(Files::WriteAtomic(SettingsPath(), "second"));
    Restart();
    EXPECT_EQ(Files::ReadAll(SettingsPath() + ".bad"), "second");
}

// Not a regular file: never waited on, moved aside like any unreadable file, and the store works.
TEST_F(Storage, APipeOrAFolderInPlaceOfTheSettingsIsMovedAside) {
    for (const char* kind : {"pipe", "folder"}) {
        SCOPED_TRACE(kind);
        rmdir((SettingsPath() + ".bad").c_str());
        Files::Remove(SettingsPath() + ".bad");
        ASSERT_EQ(std::strcmp(kind, "pipe") == 0 ? mkfifo(SettingsPath().c_str(), 0600) : mkdir(SettingsPath().c_str(), 0700), 0);
        backend.ClearLog();
        Restart();  // would block for ever on a pipe opened for reading without O_NONBLOCK
        ASSERT_EQ(backend.Log().size(), 1u);
        EXPECT_NE(backend.Log()[0].find(std::strcmp(kind, "pipe") == 0 ? "is not a regular file; moved aside" : "is a folder, not a file; moved aside"),
                  std::string::npos)
            << backend.Log()[0];
        struct stat st {};
        ASSERT_EQ(lstat((SettingsPath() + ".bad").c_str(), &st), 0);
        EXPECT_TRUE(std::strcmp(kind, "pipe") == 0 ? S_ISFIFO(st.st_mode) : S_ISDIR(st.st_mode));
        Settings::SetInt("Age", 9);
        Settings::Save();
        Restart();
        EXPECT_EQ(Settings::GetInt("Age"), 9);
        Files::Remove(SettingsPath());
    }
    rmdir((SettingsPath() + ".bad").c_str());
}

TEST_F(Storage, AnUnreadableFileThatCannotBeMovedAsideIsNeverWrittenOver) {
    // A folder with something in it at the place of the copy: the rename cannot replace it.
    ASSERT_EQ(mkdir((SettingsPath() + ".bad").c_str(), 0700), 0);
    ASSERT_TRUE(Files::WriteAtomic(SettingsPath() + ".bad/x", "x"));
    ASSERT_TRUE(Files::WriteAtomic(SettingsPath(), R"({"Age":{"int":12},)"));
    backend.ClearLog();
    Restart();
    EXPECT_EQ(Settings::GetInt("Age"), 12) << "what could be read is still used";
    ASSERT_EQ(backend.Log().size(), 1u);
    EXPECT_NE(backend.Log()[0].find("cannot be moved aside"), std::string::npos) << backend.Log()[0];
    Settings::SetInt("Age", 13);
    Application::Quit();
    EXPECT_EQ(Files::ReadAll(SettingsPath()), R"({"Age":{"int":12},)");
    EXPECT_TRUE(backend.LogContains("Settings are not saved"));
    Files::Remove(SettingsPath() + ".bad/x");
    rmdir((SettingsPath() + ".bad").c_str());
}

// Whatever the game stores is read back equal after a restart, bit for bit.
TEST_F(Storage, WhatIsSavedIsReadBackEqual) {
    rt();
    const float floats[] = {0.1f, -0.0f, FLT_MAX, -FLT_MAX, FLT_MIN, std::numeric_limits<float>::denorm_min(), 1e-30f, 16777217.0f};
    for (size_t k = 0; k < std::size(floats); ++k) Settings::SetFloat("F" + std::to_string(k), floats[k]);
    Settings::SetFloat("NotANumber", std::nanf(""));  // stored as 0: a file cannot hold it
    Settings::SetFloat("Infinite", -INFINITY);
    Settings::SetInt("Min", INT32_MIN);
    Settings::SetInt("Max", INT32_MAX);
    Settings::SetString("Quotes", "a \"b\" \\ c\n\t");
    Settings::SetString("Zero", std::string("a\0b", 3));
    Settings::SetString("Unicode", "Mía \xF0\x9F\x8C\xB8");
    Settings::SetString("Broken", "Mi\xc3");  // invalid UTF-8 is kept as the file gives it back
    Settings::SetInt("Key \xff", 5);
    Settings::SetString("", "empty key");
    const auto before = rt().Prefs().Values();
    EXPECT_EQ(Settings::GetString("Broken"), "Mi\xEF\xBF\xBD");
    EXPECT_EQ(Settings::GetInt("Key \xff"), 5) << "the same key finds its value";
    EXPECT_EQ(Settings::GetFloat("NotANumber", 7), 0.0f);
    Settings::Save();
    backend.ClearLog();
    Restart();
    EXPECT_TRUE(backend.Log().empty()) << Joined(backend.Log());
    ASSERT_EQ(rt().Prefs().Values(), before);
    for (size_t k = 0; k < std::size(floats); ++k) {
        float got = Settings::GetFloat("F" + std::to_string(k));
        EXPECT_EQ(std::memcmp(&got, &floats[k], sizeof got), 0) << floats[k];
    }
    EXPECT_EQ(Settings::GetString("Zero"), std::string("a\0b", 3));
    EXPECT_EQ(Settings::GetInt("Key \xff"), 5);
}

// The same values, floats compared bit for bit (-0 is not 0).
bool SameBits(const SettingsFormat::Values& a, const SettingsFormat::Values& b) {
    if (a.size() != b.size()) return false;
    for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j) {
        if (i->first != j->first || i->second.index() != j->second.index()) return false;
        if (auto* f = std::get_if<float>(&i->second)) {
            float g = std::get<float>(j->second);
            if (std::memcmp(f, &g, sizeof g) != 0) return false;
        } else if (i->second != j->second) {
            return false;
        }
    }
    return true;
}

// A settings file of random keys, types, values and spacing, as a hand, another version of the
// game or a damaged disk may leave it; some keys the reader drops.
std::string RandomSettingsFile(std::mt19937& rng) {
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    // JSON as a file holds it: escapes included.
    static const char* kKeyParts[] = {
        "Age", "MusicVolume", "Mía", R"(\u00e9t\u00e9)", R"(\ud83c\udf38)", "漢字", R"(a\"b)", R"(tab\there)",
        "",    R"(\\)",       "x/y", R"(\u0000)"};
    static const char* kFloats[] = {
        "0.5", "-0",       "-0.0",    "1e38", "1E-38", "3.4028234663852886e38", "1.401298464324817e-45",
        "0.1", "16777217", "-2.5e-3", "7"};
    static const char* kStrings[] = {"",         "Mia",      R"(Mía \ud83c\udf38)", R"(\n\t\\\")", R"(\u00e9)",
                                     "漢字かな", R"(\u0001)"};
    static const char* kBad[] = {R"(3)",           R"({"int":1.5})",        R"({"blob":1})", R"({"float":1e39})",
                                 R"({"int":"1"})", R"({"int":1,"float":2})"};
    auto space = [&] {
        static const char* kSpace[] = {"", "", " ", "\n", "\t", "\r\n  "};
        return std::string(kSpace[pick(6)]);
    };
    std::string text = space() + "{";
    const int keys = pick(30);
    for (int k = 0; k < keys; ++k) {
        if (k) text += space() + ",";
        text += space() + "\"" + kKeyParts[pick(12)] + std::to_string(pick(1000)) + "\"" + space() + ":" + space();
        switch (pick(5)) {
            case 0: text += R"({"int":)" + std::to_string(static_cast<int32_t>(rng())) + "}"; break;
            case 1: text += std::string(R"({"float":)") + kFloats[pick(11)] + "}"; break;
            case 2: {
                std::string value = kStrings[pick(7)];
                for (int n = pick(4); n > 0; --n) value += kStrings[pick(7)];
                text += R"({"string":")" + value + "\"}";
                break;
            }
            case 3:
                text += "{" + space() + R"("float")" + space() + ":" + space() + std::to_string(pick(2000) - 1000) +
                        ".25" + space() + "}";
                break;
            default: text += kBad[pick(6)]; break;
        }
    }
    return text + space() + "}" + space();
}

// Whatever the reader takes, the writer writes back so that it reads equal: one compact form,
// UTF-8, within the reader's limit, nothing left out, and the same text again from what it reads.
TEST(SettingsRoundTrip, EveryFileTheReaderTakesIsWrittenBackAndReadEqual) {
    std::mt19937 rng(27);
    std::vector<std::pair<std::string, std::string>> files;
    for (int i = 0; i < 400; ++i) files.emplace_back("random file " + std::to_string(i), RandomSettingsFile(rng));
    // Far larger than the game's own, and all read: one long text of two-byte letters (as ASCII
    // escapes it would not fit the limit), many small keys (indented they would not), and floats
    // written short.
    std::string accents;
    for (int i = 0; i < 180000; ++i) accents += "é";
    files.emplace_back("a 360 KB text of accented letters",
                       R"({"AdConsent":{"int":0},"Name":{"string":")" + accents + "\"}}");
    std::string many = "{";
    for (int i = 0; i < 45000; ++i) many += (i ? "," : "") + std::string("\"k") + std::to_string(i) + R"(":{"int":1})";
    files.emplace_back("45000 small keys", many + "}");
    for (const auto& [what, text] : files) {
        SCOPED_TRACE(what);
        ASSERT_LE(text.size(), SettingsFormat::kMaxBytes);
        SettingsFormat::Reading r = SettingsFormat::Read(text);
        ASSERT_FALSE(r.damagedAt) << text;
        std::vector<std::string> dropped;
        const std::string written = SettingsFormat::Write(r.values, &dropped);
        EXPECT_TRUE(dropped.empty()) << dropped.front();
        EXPECT_LE(written.size(), SettingsFormat::kMaxBytes);
        EXPECT_EQ(nlohmann::json::parse(written).dump(-1, ' ', /*ensure_ascii=*/false), written)
            << "one compact form, UTF-8";
        SettingsFormat::Reading back = SettingsFormat::Read(written);
        EXPECT_TRUE(SameBits(back.values, r.values));
        EXPECT_TRUE(back.dropped.empty() && !back.damagedAt) << "read whole";
        EXPECT_EQ(SettingsFormat::Write(back.values), written) << "written the same way again";
    }
}

// A file that reads but could not be written back whole costs only what cannot be stored: the
// largest keys first, each named in the log, never the grown-up's answer to the ads question.
TEST_F(Storage, AKeyThatCannotBeStoredIsLeftOutNeverTheWholeFile) {
    std::string floats = R"({"AdConsent":{"int":0})";
    // Floats written short ("1e38") take more room written exactly: the whole no longer fits.
    for (int i = 0; floats.size() < SettingsFormat::kMaxBytes - 40; ++i)
        floats += R"(,"f)" + std::to_string(i) + R"(":{"float":1e38})";
    floats += R"(,"Big":{"float":1e38}})";
    ASSERT_LE(floats.size(), SettingsFormat::kMaxBytes);
    ASSERT_TRUE(Files::WriteAtomic(SettingsPath(), floats));
    Restart();
    const size_t read = rt().Prefs().Values().size();
    Settings::SetInt("Age", 12);
    backend.ClearLog();
    Settings::Save();
    ASSERT_FALSE(backend.Log().empty());
    for (const auto& line : backend.Log())
        EXPECT_NE(line.find("could not store the setting \""), std::string::npos) << line;
    EXPECT_EQ(rt().Failures().Count(), 0u) << "the write itself succeeded";
    auto on = Files::ReadAll(SettingsPath(), SettingsFormat::kMaxBytes);
    ASSERT_TRUE(on);
    SettingsFormat::Reading r = SettingsFormat::Read(*on);
    EXPECT_FALSE(r.damagedAt);
    EXPECT_EQ(std::get<int>(r.values.at("AdConsent")), 0);
    EXPECT_EQ(std::get<int>(r.values.at("Age")), 12);
    EXPECT_EQ(r.values.size() + backend.Log().size(), read + 1) << "each key left out is named once";
    Restart();
    EXPECT_EQ(Settings::GetInt("AdConsent", 1), 0) << "the answer survives a relaunch";
}

// Two games on one folder: each save writes the game's own changes into the file as it is then,
// key by key, so neither undoes the other.
TEST_F(Storage, TwoGamesOnOneFolderMergeTheirSettingsKeyByKey) {
    ASSERT_TRUE(Files::WriteAtomic(SettingsPath(), R"({"Age":{"int":9},"Old":{"int":1}})"));
    SettingsStore a(SettingsPath(), &backend), b(SettingsPath(), &backend);
    a.SetFloat("MusicVolume", 0.25f);
    b.SetInt("AdConsent", 0);
    ASSERT_TRUE(a.Save());
    ASSERT_TRUE(b.Save());
    EXPECT_EQ(SettingsStore(SettingsPath(), nullptr).Values(),
              (SettingsFormat::Values{{"Age", 9}, {"Old", 1}, {"MusicVolume", 0.25f}, {"AdConsent", 0}}));
    EXPECT_EQ(b.GetFloat("MusicVolume"), 0.25f) << "after a save a game holds what the file holds";
    a.DeleteKey("Old");
    a.SetInt("Age", 10);
    ASSERT_TRUE(a.Save());
    b.SetFloat("SoundVolume", 0.5f);
    ASSERT_TRUE(b.Save());  // b still held "Old" and Age 9, but did not change them
    EXPECT_EQ(SettingsStore(SettingsPath(), nullptr).Values(),
              (SettingsFormat::Values{{"Age", 10}, {"MusicVolume", 0.25f}, {"AdConsent", 0}, {"SoundVolume", 0.5f}}));
    b.SetInt("Old", 2);
    ASSERT_TRUE(b.Save());
    EXPECT_EQ(SettingsStore(SettingsPath(), nullptr).GetInt("Old"), 2) << "set again after the delete: set";
}

// Where the write comes later (the browser, once another tab lets go), the store goes on with its
// values meanwhile, and a store gone by then (the game ended) still has its changes written.
TEST_F(Storage, SettingsWrittenLaterAreWrittenEvenWhenTheGameIsGone) {
    rt();
    backend.deferChanges = true;
    Settings::SetInt("Age", 7);
    EXPECT_TRUE(rt().Prefs().Save()) << "handed on, not known to have failed";
    EXPECT_FALSE(Files::Exists(SettingsPath()));
    EXPECT_EQ(Settings::GetInt("Age"), 7);
    {
        SettingsStore ending(SettingsPath(), &backend);
        ending.SetInt("Rate", 1);
        ending.Save();
    }
    EXPECT_EQ(backend.deferred().RunWaiting(), 2);
    backend.deferChanges = false;
    EXPECT_EQ(SettingsStore(SettingsPath(), nullptr).Values(), (SettingsFormat::Values{{"Age", 7}, {"Rate", 1}}));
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

// Only regular files are read; nothing else is opened in a way that could wait.
TEST_F(Storage, ReadRefusesAnythingButARegularFileWithoutWaiting) {
    rt();
    const std::string dir = backend.DataFolder();
    ASSERT_EQ(mkfifo(Files::Join(dir, "pipe").c_str(), 0600), 0);
    ASSERT_EQ(mkdir(Files::Join(dir, "folder").c_str(), 0700), 0);
    ASSERT_TRUE(Files::WriteAtomic(Files::Join(dir, "file"), "text"));
    ASSERT_TRUE(Files::WriteAtomic(Files::Join(dir, "big"), std::string(11, 'x')));
    struct Case {
        std::string path;
        Files::ReadStatus status;
        const char* why;
    };
    const Case cases[] = {
        {Files::Join(dir, "file"), Files::ReadStatus::Ok, ""},
        {Files::Join(dir, "missing"), Files::ReadStatus::Missing, "does not exist"},
        {Files::Join(dir, "file/below"), Files::ReadStatus::Missing, "does not exist"},
        {Files::Join(dir, "pipe"), Files::ReadStatus::NotAFile, "is not a regular file"},
        {"/dev/zero", Files::ReadStatus::NotAFile, "is not a regular file"},  // would never end
        {Files::Join(dir, "folder"), Files::ReadStatus::NotAFile, "is a folder, not a file"},
        {Files::Join(dir, "big"), Files::ReadStatus::TooLarge, "is larger than 10 bytes"},
    };
    for (const Case& c : cases) {
        Files::ReadResult r = Files::Read(c.path, 10);
        EXPECT_EQ(r.status, c.status) << c.path;
        EXPECT_EQ(r.why, c.why) << c.path;
        EXPECT_EQ(r.text, r.Ok() ? "text" : "") << c.path;
        EXPECT_EQ(Files::ReadAll(c.path, 10).has_value(), r.Ok()) << c.path;
    }
    // A pipe under the name an older writer gave its temporary file neither blocks the write nor
    // is touched: the writer's temporary names are its own.
    std::string path = Files::Join(dir, "Saves.json");
    ASSERT_EQ(mkfifo((path + ".tmp").c_str(), 0600), 0);
    EXPECT_TRUE(Files::WriteAtomic(path, "new"));
    EXPECT_EQ(Files::ReadAll(path), "new");
    struct stat st {};
    ASSERT_EQ(lstat((path + ".tmp").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    rmdir(Files::Join(dir, "folder").c_str());
}

// Every file in `dir`, hidden ones too, by name.
std::vector<std::string> FilesIn(const std::string& dir) {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(dir)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

// What a crash left in the middle of a write goes; what a running writer holds, and anything not
// named as the writers name their temporary files, stays.
TEST_F(Storage, StaleTemporaryFilesOfTheGameAreRemoved) {
    rt();
    const std::string dir = Files::Join(backend.DataFolder(), "album");
    ASSERT_EQ(mkdir(dir.c_str(), 0755), 0);
    pid_t gone = fork();
    ASSERT_GE(gone, 0);
    if (gone == 0) _exit(0);
    ASSERT_EQ(waitpid(gone, nullptr, 0), gone);
    const std::string dead = std::to_string(gone), alive = std::to_string(getpid());
    struct Case {
        std::string name;
        double ageSeconds;
        bool removed;
    };
    const Case cases[] = {
        {".petalpress-" + dead + "-Ab3dE9xQ.tmp", 120, true},    // its writer has ended
        {".petalpress-" + dead + "-0.tmp", 120, true},           // as earlier versions named them
        {".petalpress-" + dead + "-Zz9yY8xX.tmp", 5, false},     // too young to be sure
        {".petalpress-" + alive + "-Ab3dE9xQ.tmp", 120, false},  // a writer still running
        {".petalpress-" + alive + "-Cc4dE9xQ.tmp", 7200, true},  // older than any write
        {"Saves.json.tmp", 7200, false},
        {".petalpress-x-Ab3dE9xQ.tmp", 7200, false},
        {".petalpress-" + dead + "-Ab3dE9xQ.png", 7200, false},
        {"2024-03-03 14-05-09-42.png", 7200, false},
    };
    for (const Case& c : cases) {
        const std::string path = Files::Join(dir, c.name);
        ASSERT_TRUE(Files::WriteAtomic(path, "half a picture"));
        struct timeval times[2];
        gettimeofday(&times[0], nullptr);
        times[0].tv_sec -= static_cast<time_t>(c.ageSeconds);
        times[1] = times[0];
        ASSERT_EQ(utimes(path.c_str(), times), 0);
    }
    ASSERT_EQ(mkdir(Files::Join(dir, ".petalpress-" + dead + "-Dir00000.tmp").c_str(), 0755), 0);
    int expected = 0;
    for (const Case& c : cases) expected += c.removed ? 1 : 0;
    EXPECT_EQ(Files::RemoveStaleTemporaries(dir), expected);
    for (const Case& c : cases) EXPECT_EQ(Files::Exists(Files::Join(dir, c.name)), !c.removed) << c.name;
    EXPECT_TRUE(Files::Exists(Files::Join(dir, ".petalpress-" + dead + "-Dir00000.tmp"))) << "only files";
    EXPECT_EQ(Files::RemoveStaleTemporaries(Files::Join(dir, "missing")), 0);
}

// Two writers of one file never share a temporary file, and a write leaves nothing else behind.
TEST_F(Storage, EachWriteHasATemporaryFileOfItsOwn) {
    rt();
    const std::string path = Files::Join(backend.DataFolder(), "Saves.json");
    class Watch : public FileOps {
    public:
        int Open(const char* p, int f, mode_t m) override {
            if (f & O_CREAT) opened.push_back(p);
            return FileOps::Open(p, f, m);
        }
        std::vector<std::string> opened;
    } watch;
    Files::SetFileOps(&watch);
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(Files::WriteAtomic(path, "text " + std::to_string(i)));
    Files::SetFileOps(nullptr);
    ASSERT_EQ(watch.opened.size(), 20u);
    std::sort(watch.opened.begin(), watch.opened.end());
    EXPECT_EQ(std::unique(watch.opened.begin(), watch.opened.end()), watch.opened.end()) << "a name used twice";
    for (const auto& name : watch.opened)
        EXPECT_TRUE(Files::IsTemporaryName(std::filesystem::path(name).filename().string())) << name;
    EXPECT_EQ(FilesIn(backend.DataFolder()), std::vector<std::string>{"Saves.json"});
}

class NoLinks : public FileOps {
public:
    int Link(const char*, const char*) override {
        errno = EPERM;
        return -1;
    }
};

// The copy is whole and replaces an older one, by a hard link or, where there are none, by bytes.
TEST_F(Storage, KeepCopyLeavesTheFileAndAWholeCopy) {
    rt();
    const std::string from = Files::Join(backend.DataFolder(), "Saves.json"), to = from + ".bad";
    NoLinks noLinks;
    for (FileOps* ops : {static_cast<FileOps*>(nullptr), static_cast<FileOps*>(&noLinks)}) {
        SCOPED_TRACE(ops ? "copied bytes" : "hard link");
        ASSERT_TRUE(Files::WriteAtomic(to, "older copy"));
        ASSERT_TRUE(Files::WriteAtomic(from, std::string("damaged\0file", 12)));
        Files::SetFileOps(ops);
        std::string why;
        EXPECT_TRUE(Files::KeepCopy(from, to, &why)) << why;
        Files::SetFileOps(nullptr);
        EXPECT_EQ(Files::ReadAll(to), std::string("damaged\0file", 12));
        EXPECT_EQ(Files::ReadAll(from), std::string("damaged\0file", 12));
        // Replacing the file afterwards leaves the copy as it was.
        ASSERT_TRUE(Files::WriteAtomic(from, "new"));
        EXPECT_EQ(Files::ReadAll(to), std::string("damaged\0file", 12));
        EXPECT_FALSE(Files::Exists(to + ".tmp"));
    }
    std::string why;
    EXPECT_FALSE(Files::KeepCopy(from + ".missing", to, &why));
    EXPECT_FALSE(why.empty());
}

// A name already taken keeps its file: the new one is numbered, with or without hard links.
TEST_F(Storage, WriteNewNeverReplacesAFile) {
    rt();
    NoLinks noLinks;
    for (FileOps* ops : {static_cast<FileOps*>(nullptr), static_cast<FileOps*>(&noLinks)}) {
        SCOPED_TRACE(ops ? "renamed" : "hard link");
        const std::string dir = Files::Join(backend.DataFolder(), ops ? "renamed" : "linked");
        ASSERT_EQ(mkdir(dir.c_str(), 0755), 0);
        Files::SetFileOps(ops);
        std::string why;
        auto first = Files::WriteNew(dir, "2024-03-03 14-05-09-42", ".png", "one", &why);
        auto second = Files::WriteNew(dir, "2024-03-03 14-05-09-42", ".png", "two", &why);
        auto third = Files::WriteNew(dir, "2024-03-03 14-05-09-42", ".png", "three", &why);
        Files::SetFileOps(nullptr);
        ASSERT_TRUE(first && second && third) << why;
        EXPECT_EQ(*first, Files::Join(dir, "2024-03-03 14-05-09-42.png"));
        EXPECT_EQ(*second, Files::Join(dir, "2024-03-03 14-05-09-42 (2).png"));
        EXPECT_EQ(*third, Files::Join(dir, "2024-03-03 14-05-09-42 (3).png"));
        EXPECT_EQ(Files::ReadAll(*first), "one");
        EXPECT_EQ(Files::ReadAll(*second), "two");
        EXPECT_EQ(Files::ReadAll(*third), "three");
        EXPECT_EQ(FilesIn(dir).size(), 3u) << "no temporary file is left";
    }
}

// Whichever step fails (the disk full included), no picture carries the name and nothing is left.
TEST_F(Storage, WriteNewLeavesNothingWhenAStepFails) {
    rt();
    const std::string dir = backend.DataFolder();
    for (int n = 1;; ++n) {
        FailNth ops(n);
        Files::SetFileOps(&ops);
        std::string why;
        auto written = Files::WriteNew(dir, "picture", ".png", "a picture's bytes", &why);
        Files::SetFileOps(nullptr);
        if (written) {
            EXPECT_EQ(Files::ReadAll(*written), "a picture's bytes");
            EXPECT_GT(n, 5) << "every step before the naming was tried";
            break;
        }
        EXPECT_FALSE(why.empty());
        EXPECT_TRUE(FilesIn(dir).empty()) << "failure at operation " << n << " left " << FilesIn(dir).front();
        ASSERT_LT(n, 100);
    }
    ASSERT_TRUE(Files::Remove(Files::Join(dir, "picture.png")));

    class DiskFull : public FileOps {
        ssize_t Write(int, const void*, size_t) override {
            errno = ENOSPC;
            return -1;
        }
    } full;
    Files::SetFileOps(&full);
    std::string why;
    EXPECT_FALSE(Files::WriteNew(dir, "picture", ".png", "bytes", &why));
    Files::SetFileOps(nullptr);
    EXPECT_NE(why.find("No space left on device"), std::string::npos) << why;
    EXPECT_TRUE(FilesIn(dir).empty());
}

}  // namespace
}  // namespace pp::test
