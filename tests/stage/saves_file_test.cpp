// The saved magazines file: appending, the eleven-entry limit, deleting, loading, and that no
// failure or crash during a save ever loses the magazines already saved.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <random>

#include "StageFixture.h"
#include "platform/SharedChanges.h"
#include "stage/SavesFile.h"
#include "stage/SavesFormat.h"
#include "stage/SerilizeElements.h"

namespace pp::test {
namespace {

const char* kSaveScene = R"({"name": "Save", "objects": [{"name": "Canvas", "position": [540, 960], "size": [1080, 1920], "children": [
  {"name": "Saved", "active": false, "size": [400, 160], "components": [{"type": "Image"}]},
  {"name": "Save", "size": [160, 160], "components": [{"type": "Image"}, {"type": "Button"},
     {"type": "SerilizeElements", "SavedSticker": "Canvas/Saved"}]}]}]})";

class SavesFile : public StageFixture {
protected:
    SerilizeElements& Saver() {
        if (!saver_) {
            AddScene("Save", kSaveScene);
            Load("Save");
            Step();
            saver_ = Comp<SerilizeElements>("Canvas/Save");
        }
        return *saver_;
    }
    // Gives character `cc` a magazine record whose slots 0-19 are a, a+1, ...
    void Record(int cc, int a) {
        for (int k = 0; k < 20; ++k) Char(cc).IDR[static_cast<size_t>(k)] = a + k;
    }
    void SaveAs(int cc, int a) {
        CharacterInit::CC() = cc;
        Record(cc, a);
        Saver().SaveDataAddElement();
    }
    // No writer's temporary file is left in the data folder.
    bool NoTemporaryFiles() {
        for (const auto& e : std::filesystem::directory_iterator(backend.DataFolder()))
            if (Files::IsTemporaryName(e.path().filename().string())) {
                ADD_FAILURE() << "left behind: " << e.path();
                return false;
            }
        return true;
    }
    SerilizeElements* saver_ = nullptr;
};

TEST_F(SavesFile, StartSetsThePathInTheDataFolder) {
    EXPECT_EQ(Saver().DataPath, SavesPath());
}

// Each case: the file before, the save (character, first value), the file after.
TEST_F(SavesFile, SavingAppendsKeepsElevenAndWritesTheModelBack) {
    struct Case {
        const char* what;
        std::string before;  // "" = no file
        int cc, a;
        std::string after;
    };
    const Case cases[] = {
        {"first save, no file", "", 3, 10, SavesOf({{10, 3}})},
        {"empty file", "\n", 0, 5, SavesOf({{5, 0}})},
        {"an empty set", R"({"Poze":[])", 1, 7, SavesOf({{7, 1}})},
        {"two kept in order", SavesOf({{1, 0}, {2, 4}}), 2, 3, SavesOf({{1, 0}, {2, 4}, {3, 2}})},
        {"10 become 11", SavesOf({{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}, {9, 0}, {10, 0}}), 4, 11,
         SavesOf({{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}, {9, 0}, {10, 0}, {11, 4}})},
        {"11 stay 11, oldest dropped",
         SavesOf({{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}, {9, 0}, {10, 0}, {11, 0}}), 4, 12,
         SavesOf({{2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}, {9, 0}, {10, 0}, {11, 0}, {12, 4}})},
        {"a hand-made 13 are trimmed to the newest 11",
         SavesOf({{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}, {9, 0}, {10, 0}, {11, 0}, {12, 0}, {13, 0}}),
         1, 14, SavesOf({{4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}, {9, 0}, {10, 0}, {11, 0}, {12, 0}, {13, 0}, {14, 1}})},
        {"other spacing is rewritten compact", "{ \"Poze\" : [ {\"Vec\": " + VecOf(1, 2) + "} ] }\n", 0, 2,
         SavesOf({{1, 2}, {2, 0}})},
    };
    for (const auto& c : cases) {
        if (c.before.empty()) Files::Remove(SavesPath());
        else WriteSaves(c.before);
        Saver().Seriz = {};
        SaveAs(c.cc, c.a);
        EXPECT_EQ(ReadSaves(), c.after) << c.what;
        EXPECT_EQ(Char(c.cc).IDR[20], c.cc) << c.what << ": the model's own record keeps her index";
        EXPECT_TRUE(Object("Canvas/Saved")->ActiveSelf()) << c.what << ": the player is told it is saved";
    }
}

TEST_F(SavesFile, AnUnreadableFileIsReplacedByWhatIsInMemory) {
    WriteSaves(SavesOf({{1, 0}, {2, 1}}));
    SaveAs(2, 3);  // the component now mirrors the file
    WriteSaves("{broken");
    SaveAs(3, 4);
    EXPECT_EQ(ReadSaves(), SavesOf({{1, 0}, {2, 1}, {3, 2}, {4, 3}}));
}

// Each damaged file: what the next save writes, whether a copy of the old file is kept beside it
// as Saves.json.bad, and what the log says. A copy is the file's bytes exactly as they were; what
// is not a regular file (a pipe, a link) is neither followed nor copied, and the log says so.
TEST_F(SavesFile, AFileNotReadWholeIsKeptAsideBeforeASaveWritesOverIt) {
    const std::string three = SavesOf({{1, 0}, {2, 1}, {3, 2}});
    const std::string body = three.substr(0, three.size() - 2);  // without the closing "]}"
    const std::string afterThree = SavesOf({{1, 0}, {2, 1}, {3, 2}, {9, 4}});
    const std::string onlyNew = SavesOf({{9, 4}});
    const std::string outside = Files::Join(backend.DataFolder(), "elsewhere.json");
    enum class Kept { Nothing, Copy, NotCopied };
    struct Case {
        const char* what;
        std::string before;  // "fifo" = a named pipe; "link" = a link to `outside`, which holds a damaged file
        std::string after;
        std::string says;  // "" = nothing logged about the file
        Kept kept;
    };
    const std::string salvaged3 = "is damaged; the 3 whole magazines in it were read back; a copy is kept at ";
    const Case cases[] = {
        {"a whole file", three, afterThree, "", Kept::Nothing},
        {"a whole file, spaced by hand", "{ \"Poze\": [\n" + body.substr(9) + "\n] }\n", afterThree, "", Kept::Nothing},
        {"an entry of 20 values", body + R"(,{"Vec":[1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20]}]})",
         afterThree, "holds 1 entry or key that cannot be read; a copy is kept at ", Kept::Copy},
        {"entries of the wrong kind", body + R"(,7,{"Vec":"x"},{"Vec":)" + VecOf(1, 0) + R"(,"Note":"hi"}]})",
         SavesOf({{1, 0}, {2, 1}, {3, 2}, {1, 0}, {9, 4}}), "holds 3 entries or keys that cannot be read", Kept::Copy},
        {"another key", R"({"Version":2,)" + three.substr(1), afterThree, "holds 1 entry or key", Kept::Copy},
        // Not whole JSON: its whole entries are read back, and the save writes them again.
        {"a trailing byte", three + "x", afterThree, salvaged3, Kept::Copy},
        {"no final brace", three.substr(0, three.size() - 1), afterThree, salvaged3, Kept::Copy},
        {"a trailing comma", body + ",]}", afterThree, salvaged3, Kept::Copy},
        {"cut off in the last entry", three.substr(0, three.size() - 7), SavesOf({{1, 0}, {2, 1}, {9, 4}}),
         "is damaged; the 2 whole magazines in it were read back; a copy is kept at ", Kept::Copy},
        {"a NUL in an entry", body.substr(0, 30) + std::string(1, '\0') + body.substr(31) + "]}",
         SavesOf({{2, 1}, {3, 2}, {9, 4}}), "is damaged; the 2 whole magazines in it were read back", Kept::Copy},
        {"nothing whole in it", three.substr(0, 40), onlyNew, "cannot be read as saved magazines; a copy is kept",
         Kept::Copy},
        // The JSON library reads a NUL as the end of the text: what follows it is not read.
        {"a NUL after the end", three + std::string(1, '\0') + "more", afterThree, "holds 1 entry or key", Kept::Copy},
        {"one byte over the size limit", three + std::string(SavesFormat::kMaxBytes + 1 - three.size(), ' '), onlyNew,
         "is larger than 65536 bytes; a copy is kept", Kept::Copy},
        {"a named pipe", "fifo", onlyNew, "is not a regular file; it is not copied", Kept::NotCopied},
        {"a link to a damaged file", "link", SavesOf({{1, 0}, {9, 4}}),
         "is damaged; the 1 whole magazine in it was read back; it is a symbolic link, which is not followed or copied",
         Kept::NotCopied},
        {"more than the game keeps",
         SavesOf({{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}, {9, 0}, {10, 0}, {11, 0}, {12, 0}}),
         SavesOf({{3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}, {9, 0}, {10, 0}, {11, 0}, {12, 0}, {9, 4}}),
         "holds 12 magazines, more than the 11 the game keeps; a copy is kept", Kept::Copy},
    };
    const std::string linked = SavesOf({{1, 0}}) + "x";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Files::Remove(SavesPath());
        if (c.before == "fifo") {
            ASSERT_EQ(mkfifo(SavesPath().c_str(), 0600), 0);
        } else if (c.before == "link") {
            ASSERT_TRUE(Files::WriteAtomic(outside, linked));
            ASSERT_EQ(symlink(outside.c_str(), SavesPath().c_str()), 0);
        } else {
            WriteSaves(c.before);
        }
        ASSERT_TRUE(Files::WriteAtomic(SavesPath() + ".bad", "an older copy"));
        Saver().Seriz = {};
        backend.ClearLog();
        SaveAs(4, 9);
        EXPECT_EQ(ReadSaves(), c.after);
        EXPECT_TRUE(Object("Canvas/Saved")->ActiveSelf());
        EXPECT_TRUE(NoTemporaryFiles());
        struct stat st {};
        ASSERT_EQ(lstat(SavesPath().c_str(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode)) << "the save is a file of its own";
        const bool copied = backend.LogContains("a copy is kept at " + SavesPath() + ".bad");
        if (c.says.empty()) {
            EXPECT_FALSE(copied);
            EXPECT_EQ(Files::ReadAll(SavesPath() + ".bad"), "an older copy");
            continue;
        }
        EXPECT_TRUE(backend.LogContains("Saved magazines file " + SavesPath() + " " + c.says.substr(0, c.says.find(';'))));
        EXPECT_TRUE(backend.LogContains(c.says));
        EXPECT_EQ(copied, c.kept == Kept::Copy);
        ASSERT_EQ(lstat((SavesPath() + ".bad").c_str(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode)) << "a copy is a file, never a link or a pipe";
        if (c.kept == Kept::NotCopied) EXPECT_EQ(Files::ReadAll(SavesPath() + ".bad"), "an older copy");
        else EXPECT_EQ(Files::ReadAll(SavesPath() + ".bad", size_t{1} << 20), c.before) << "the newest copy, as it was";
        if (c.before == "link") {
            EXPECT_EQ(Files::ReadAll(outside), linked) << "what the link pointed to is left as it was";
        }
    }
}

TEST_F(SavesFile, ADeleteKeepsACopyOfAFileNotReadWholeAndEveryEntryItCouldRead) {
    rt();
    const std::string file = SavesFormat::Write({}).substr(0, 9) + R"({"Vec":[1]},)" + SavesOf({{1, 0}, {2, 1}, {3, 2}}).substr(9);
    WriteSaves(file);
    SerilizeElements::DeleteElement(1);
    EXPECT_EQ(ReadSaves(), SavesOf({{1, 0}, {3, 2}}));
    EXPECT_EQ(Files::ReadAll(SavesPath() + ".bad"), file);
    EXPECT_TRUE(backend.LogContains("holds 1 entry or key that cannot be read; a copy is kept"));
}

TEST_F(SavesFile, WhenNoCopyCanBeKeptNothingIsWritten) {
    // A folder with something in it where the copy goes: no copy can replace it.
    ASSERT_EQ(mkdir((SavesPath() + ".bad").c_str(), 0700), 0);
    ASSERT_TRUE(Files::WriteAtomic(SavesPath() + ".bad/x", "x"));
    const std::string damaged = SavesOf({{1, 0}, {2, 1}}) + "x";
    WriteSaves(damaged);
    Saver().GetComponent<Button>()->onClick.AddListener("SaveDataAddElement", [&] { Saver().SaveDataAddElement(); });
    Saver().GetComponent<Button>()->Press();
    EXPECT_EQ(ReadSaves(), damaged);
    EXPECT_FALSE(Object("Canvas/Saved")->ActiveSelf()) << "not shown as saved";
    EXPECT_TRUE(backend.LogContains("no copy of it could be kept")) << "the failure reaches the log";
    WriteSaves(SavesFormat::Write({}).substr(0, 9) + R"({"Vec":[1]},)" + SavesOf({{1, 0}}).substr(9));
    const std::string partial = ReadSaves();
    EXPECT_THROW(SerilizeElements::DeleteElement(0), std::runtime_error);
    EXPECT_EQ(ReadSaves(), partial);
    Files::Remove(SavesPath() + ".bad/x");
    rmdir((SavesPath() + ".bad").c_str());
}

TEST_F(SavesFile, TheArchiveLogsAFileItCannotReadWhole) {
    rt();
    ASSERT_EQ(mkfifo(SavesPath().c_str(), 0600), 0);
    EXPECT_FALSE(SerilizeElements::LoadData());  // and does not wait on the pipe
    EXPECT_TRUE(backend.LogContains("Saved magazines file " + SavesPath() + " is not a regular file"));
    Files::Remove(SavesPath());
    WriteSaves(SavesFormat::Write({}).substr(0, 9) + "7," + SavesOf({{1, 0}}).substr(9));
    auto set = SerilizeElements::LoadData();
    ASSERT_TRUE(set);
    EXPECT_EQ(set->Poze.size(), 1u);
    EXPECT_TRUE(backend.LogContains("holds 1 entry or key that cannot be read"));
    EXPECT_FALSE(Files::Exists(SavesPath() + ".bad")) << "reading alone writes nothing";
}

TEST_F(SavesFile, SavingBeforeAPhotoIsChosenStoresZeros) {
    Files::Remove(SavesPath());
    CharacterInit::CC() = 2;
    Saver().SaveDataAddElement();
    EXPECT_EQ(ReadSaves(), R"({"Poze":[{"Vec":[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,2]}]})");
}

TEST_F(SavesFile, LoadTellsNoFileFromAnEmptySet) {
    rt();
    EXPECT_FALSE(SerilizeElements::LoadData()) << "no file";
    WriteSaves("");
    EXPECT_FALSE(SerilizeElements::LoadData()) << "empty file";
    WriteSaves("not json");
    EXPECT_FALSE(SerilizeElements::LoadData());
    WriteSaves(R"({"Poze":[]})");
    ASSERT_TRUE(SerilizeElements::LoadData());
    EXPECT_TRUE(SerilizeElements::LoadData()->Poze.empty());
    WriteSaves(SavesOf({{1, 0}, {5, 3}}));
    auto set = SerilizeElements::LoadData();
    ASSERT_TRUE(set);
    ASSERT_EQ(set->Poze.size(), 2u);
    EXPECT_EQ(set->Poze[1].Vec[0], 5);
    EXPECT_EQ(set->Poze[1].Vec[20], 3);
    // A file above the size bound is not read at all.
    WriteSaves(R"({"Poze":[],"pad":")" + std::string(SavesFormat::kMaxBytes, ' ') + "\"}");
    EXPECT_FALSE(SerilizeElements::LoadData());
}

TEST_F(SavesFile, AFolderInThePlaceOfTheFileIsNoFileAndIsNotReplaced) {
    Saver();
    ASSERT_EQ(mkdir(SavesPath().c_str(), 0755), 0);
    EXPECT_FALSE(SerilizeElements::LoadData());
    Saver().GetComponent<Button>()->onClick.AddListener("SaveDataAddElement", [&] { Saver().SaveDataAddElement(); });
    Saver().GetComponent<Button>()->Press();
    EXPECT_FALSE(Object("Canvas/Saved")->ActiveSelf()) << "nothing was saved";
    EXPECT_TRUE(NoTemporaryFiles());
    EXPECT_THROW(SerilizeElements::DeleteElement(0), std::runtime_error);
    rmdir(SavesPath().c_str());
}

TEST_F(SavesFile, DeleteMovesLaterEntriesUpOrFailsLeavingTheFile) {
    rt();
    const std::string three = SavesOf({{1, 0}, {2, 1}, {3, 2}});
    WriteSaves(three);
    SerilizeElements::DeleteElement(0);
    EXPECT_EQ(ReadSaves(), SavesOf({{2, 1}, {3, 2}}));
    SerilizeElements::DeleteElement(1);
    EXPECT_EQ(ReadSaves(), SavesOf({{2, 1}}));
    SerilizeElements::DeleteElement(0);
    EXPECT_EQ(ReadSaves(), R"({"Poze":[]})");

    struct Bad {
        const char* what;
        std::string file;  // "" = no file
        int id;
    };
    const Bad bad[] = {{"no file", "", 0},           {"empty file", "\n", 0},   {"not JSON", "{oops", 0},
                       {"past the end", three, 3},   {"negative", three, -1},   {"empty set", R"({"Poze":[]})", 0}};
    for (const auto& b : bad) {
        if (b.file.empty()) Files::Remove(SavesPath());
        else WriteSaves(b.file);
        EXPECT_THROW(SerilizeElements::DeleteElement(b.id), std::runtime_error) << b.what;
        if (b.file.empty()) EXPECT_FALSE(Files::Exists(SavesPath())) << b.what;
        else EXPECT_EQ(ReadSaves(), b.file) << b.what;
    }
}

// Makes the n-th file operation of the writer fail (from 1); writes are cut short to show that
// they are continued.
class FailNth : public FileOps {
public:
    explicit FailNth(int n) : n_(n) {}
    int Open(const char* p, int f, mode_t m) override { return Hit() ? Fail() : FileOps::Open(p, f, m); }
    ssize_t Write(int fd, const void* d, size_t s) override {
        return Hit() ? Fail() : FileOps::Write(fd, d, std::min<size_t>(s, 50));
    }
    int Fsync(int fd) override { return Hit() ? Fail() : FileOps::Fsync(fd); }
    int Close(int fd) override {
        if (Hit()) {
            FileOps::Close(fd);
            return Fail();
        }
        return FileOps::Close(fd);
    }
    int Rename(const char* a, const char* b) override { return Hit() ? Fail() : FileOps::Rename(a, b); }
    int Unlink(const char* p) override { return FileOps::Unlink(p); }  // the clean-up itself works
    bool Triggered() const { return count_ >= n_; }

private:
    bool Hit() { return ++count_ == n_; }
    static int Fail() {
        errno = EIO;
        return -1;
    }
    int n_;
    int count_ = 0;
};

TEST_F(SavesFile, EveryFailingFileOperationKeepsTheOldMagazinesWhole) {
    const std::string old = SavesOf({{1, 0}, {2, 1}, {3, 2}, {4, 3}, {5, 4}, {6, 0}, {7, 1}});
    const std::string next = SavesOf({{1, 0}, {2, 1}, {3, 2}, {4, 3}, {5, 4}, {6, 0}, {7, 1}, {8, 2}});
    Saver();
    bool succeeded = false;
    for (int n = 1; n < 100 && !succeeded; ++n) {
        WriteSaves(old);
        Object("Canvas/Saved")->SetActive(false);
        FailNth ops(n);
        Files::SetFileOps(&ops);
        CharacterInit::CC() = 2;
        Record(2, 8);
        backend.ClearLog();
        // As the save button does it: through the click, whose failure ends only the handler.
        Saver().GetComponent<Button>()->onClick.RemoveAllListeners();
        Saver().GetComponent<Button>()->onClick.AddListener("SaveDataAddElement", [&] { Saver().SaveDataAddElement(); });
        Saver().GetComponent<Button>()->Press();
        Files::SetFileOps(nullptr);
        const std::string now = ReadSaves();
        if (now == old) {
            EXPECT_TRUE(ops.Triggered()) << n;
            EXPECT_FALSE(Object("Canvas/Saved")->ActiveSelf()) << "a failed save is not shown as saved, op " << n;
            EXPECT_FALSE(backend.Log().empty()) << "the failure reaches the developer log, op " << n;
        } else {
            ASSERT_EQ(now, next) << "op " << n << " left a damaged file";
            EXPECT_TRUE(Object("Canvas/Saved")->ActiveSelf()) << n;
            succeeded = !ops.Triggered();  // past the last operation: nothing failed at all
        }
        EXPECT_TRUE(NoTemporaryFiles()) << "no temporary file left behind, op " << n;
    }
    EXPECT_TRUE(succeeded);
}

TEST_F(SavesFile, AFailedDeleteKeepsTheFile) {
    rt();
    const std::string two = SavesOf({{1, 0}, {2, 1}});
    for (int n = 1; n <= 4; ++n) {  // open, write, fsync, close of the new text
        WriteSaves(two);
        FailNth ops(n);
        Files::SetFileOps(&ops);
        EXPECT_THROW(SerilizeElements::DeleteElement(0), std::runtime_error) << n;
        Files::SetFileOps(nullptr);
        EXPECT_EQ(ReadSaves(), two) << n;
    }
}

// Where the change of the file comes later (in the browser, once another tab lets go), a save
// waits for it: "Saved!" comes with it, a second tap meanwhile is no second save, a failure is
// said when it is known, and a child who left the screen still has the magazine saved.
TEST_F(SavesFile, ASaveMadeLaterShowsWhenItIsDone) {
    WriteSaves(SavesOf({{1, 0}}));
    Saver();
    backend.deferChanges = true;
    SaveAs(2, 5);
    Saver().SaveDataAddElement();  // tapped again while the first waits
    EXPECT_EQ(backend.deferred().Waiting(), 1u) << "one save";
    EXPECT_FALSE(Object("Canvas/Saved")->ActiveSelf());
    EXPECT_EQ(ReadSaves(), SavesOf({{1, 0}}));
    EXPECT_EQ(backend.deferred().RunWaiting(), 1);
    Step();
    EXPECT_TRUE(Object("Canvas/Saved")->ActiveSelf());
    EXPECT_EQ(ReadSaves(), SavesOf({{1, 0}, {5, 2}}));

    backend.deferred().failAfterwards = "the browser's storage is full";
    SaveAs(3, 7);
    backend.deferred().RunWaiting();
    Step();
    EXPECT_FALSE(Object("Canvas/Saved")->ActiveSelf());
    EXPECT_TRUE(backend.LogContains("Could not save the magazine: the browser's storage is full"));
    ASSERT_EQ(rt().Failures().Count(), 1u);
    EXPECT_EQ(rt().Failures().Recent().back().kind, Mishap::Kind::Save);
    backend.deferred().failAfterwards.reset();

    WriteSaves(SavesOf({{1, 0}}));
    SaveAs(4, 9);
    AddScene("Elsewhere", R"({"objects": [{"name": "Canvas"}]})");
    Load("Elsewhere");  // the cover editor is gone before its save is made
    Step();
    backend.deferred().RunWaiting();
    Step();
    EXPECT_EQ(ReadSaves(), SavesOf({{1, 0}, {9, 4}}));
}

// A save kept after the frame of its tap (in the browser) shows its sticker as far along as a
// save kept at once: the pop keeps time with the tap wherever the game runs.
TEST_F(SavesFile, TheStickerOfASaveKeptLaterPopsInTimeWithTheTap) {
    AddScene(
        "Popping",
        R"({"name": "Popping", "objects": [{"name": "Canvas", "position": [540, 960], "size": [1080, 1920], "children": [
      {"name": "Saved", "active": false, "size": [400, 160], "components": [{"type": "Image"},
         {"type": "Animator", "states": {"Pop": {"duration": 1, "scale": [[0, 0, 0], [1, 1, 1]]}}}]},
      {"name": "Save", "size": [160, 160], "components": [{"type": "Image"}, {"type": "Button"},
         {"type": "SerilizeElements", "SavedSticker": "Canvas/Saved"}]}]}]})");
    float scale[2] = {};
    for (bool later : {false, true}) {
        SCOPED_TRACE(later ? "kept later" : "kept at once");
        backend.deferChanges = later;
        Load("Popping");
        Step();
        auto* saver = Comp<SerilizeElements>("Canvas/Save");
        saver->GetComponent<Button>()->onClick.AddListener("SaveDataAddElement",
                                                           [saver] { saver->SaveDataAddElement(); });
        Tap({540, 960});
        Step(2);
        if (later) {
            EXPECT_EQ(backend.deferred().RunWaiting(), 1);  // three frames after the tap
        }
        Step(3);
        ASSERT_TRUE(Object("Canvas/Saved")->ActiveSelf());
        scale[later] = Object("Canvas/Saved")->LocalScale().x;
    }
    EXPECT_GT(scale[0], 0.1f);
    EXPECT_FLOAT_EQ(scale[1], scale[0]);
}

// Games saving and deleting as fast as they can on one folder, each change under the folder's
// lock: none undoes another. Each game appends a magazine of its own and deletes it again; were
// two changes to meet, a magazine would come back or one be lost.
TEST_F(SavesFile, ChangesOfSeveralGamesAtOnceNeverUndoEachOther) {
    rt();
    const std::string three = SavesOf({{1, 0}, {2, 1}, {3, 2}});
    WriteSaves(three);
    const std::string path = SavesPath(), folder = backend.DataFolder();
    constexpr int kGames = 4, kChanges = 150;
    std::vector<pid_t> games;
    for (int g = 0; g < kGames; ++g) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid != 0) {
            games.push_back(pid);
            continue;
        }
        // The child: plain calls only, and its verdict in its exit code.
        for (int i = 0; i < kChanges; ++i) {
            Serilizer2 mine;
            mine.Vec[0] = 100000 * (g + 1) + i;
            mine.Vec[20] = g;
            auto run = [&](std::function<pp::SavesFile::Change()> change) {
                pp::SavesFile::Change made;
                LocalSharedChanges().Run(
                    folder,
                    [&] {
                        made = change();
                        return SharedChanges::Result{made.ok, made.why, {}};
                    },
                    [&](const SharedChanges::Result& r) {
                        if (!r.ok && made.why.empty()) made.why = r.why;
                    });
                return made;
            };
            if (auto a = run([&] { return pp::SavesFile::Append(path, mine, {}); }); !a.ok) {
                const std::string line = "save: " + a.why + "\n";
                if (write(2, line.data(), line.size()) < 0) _exit(6);
                _exit(3);
            }
            pp::SavesFile::Change removed = run([&] { return pp::SavesFile::Remove(path, mine, 0); });
            if (!removed.ok) _exit(4);
            if (removed.gone) _exit(5);  // another change wrote over the one that added it
        }
        _exit(0);
    }
    for (pid_t pid : games) {
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "3: a save failed, 4: a delete failed, 5: a saved magazine was lost";
    }
    EXPECT_EQ(ReadSaves(), three) << "every magazine added was deleted again, and nothing else";
    EXPECT_TRUE(NoTemporaryFiles());
}

// A child process saves magazine after magazine; it is killed at random moments. Whatever the
// moment, the file holds one whole record set in the writer's form: the one before or after a save.
TEST_F(SavesFile, KillingTheGameWhileSavingNeverLeavesAPartialFile) {
    WriteSaves(SavesOf({{0, 0}}));
    Saver();
    std::mt19937 rng(7);
    int sawProgress = 0;
    for (int round = 0; round < 40; ++round) {
        const std::string before = ReadSaves();
        // The child says when its first save is done, so that a busy machine cannot make every
        // kill land before the loop has begun.
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ready[0]);
            for (int i = 1;; ++i) {
                try {
                    SaveAs(i % 5, 1000000 * round + i);
                } catch (...) {
                    _exit(3);
                }
                if (i == 1) {
                    char one = 1;
                    if (write(ready[1], &one, 1) != 1) _exit(4);
                    close(ready[1]);
                }
            }
        }
        close(ready[1]);
        char got = 0;
        ASSERT_EQ(read(ready[0], &got, 1), 1) << "the saving loop did not start";
        close(ready[0]);
        usleep(std::uniform_int_distribution<useconds_t>(0, 4000)(rng));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving loop stopped by itself";

        const std::string now = ReadSaves();
        auto set = SavesFormat::Read(now);
        ASSERT_TRUE(set) << "round " << round << ": " << now;
        EXPECT_EQ(SavesFormat::Write(*set), now) << "round " << round << ": not a whole file in the writer's form";
        ASSERT_GE(set->Poze.size(), 1u);
        EXPECT_LE(set->Poze.size(), 11u);
        // Saves of one round follow each other: consecutive first values, the model in slot 20.
        for (size_t k = 1; k < set->Poze.size(); ++k) {
            const auto& a = set->Poze[k - 1].Vec;
            const auto& b = set->Poze[k].Vec;
            if (b[0] / 1000000 == round && a[0] / 1000000 == round) {
                EXPECT_EQ(b[0], a[0] + 1) << "round " << round;
            }
            EXPECT_EQ(b[20], (b[0] % 1000000) % 5);
        }
        if (now != before) ++sawProgress;
    }
    EXPECT_GT(sawProgress, 5) << "the kills came too early to test anything";
}

}  // namespace
}  // namespace pp::test
