// Every way the game writes what a child made, on a full disk and on one that cannot be written:
// the failure reaches the game's mishaps (for the screen that tells the child), the screen goes on
// as if nothing was kept, no file changes, and once the disk is fine again the same button keeps
// it. Each case runs on a small tmpfs of the test's own (skipped where the machine allows none),
// and again with the file operations failing as such a disk makes them fail.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "export/KeepMagazine.h"
#include "export/PicturePace.h"
#include "export/ScreenShot.h"
#include "platform/Button.h"
#include "platform/Files.h"
#include "platform/Slider.h"
#include "platform/sdl/DesktopGallery.h"
#include "stage/LoadReviste.h"
#include "stage/SerilizeElements.h"
#include "stage/StageFixture.h"
#include "support/ScratchDisk.h"

namespace pp::test {
namespace {

namespace fs = std::filesystem;

enum class Disk { Full, ReadOnly };
enum class Act { Save, Delete, Settings, Picture, Export };

struct Case {
    Act act;
    Disk disk;
    bool injected;  // the failures injected, not a real disk's
};

std::string Name(const Case& c) {
    static const char* kAct[] = {"Save", "Delete", "Settings", "Picture", "Export"};
    return std::string(kAct[static_cast<int>(c.act)]) + (c.disk == Disk::Full ? "OnAFullDisk" : "OnAReadOnlyDisk") +
           (c.injected ? "Injected" : "");
}
void PrintTo(const Case& c, std::ostream* os) { *os << Name(c); }

// What a full disk or a read-only one answers, where no such disk can be made.
class FullDisk : public FileOps {
public:
    ssize_t Write(int, const void*, size_t) override {
        errno = ENOSPC;
        return -1;
    }
};
class ReadOnlyDisk : public FileOps {
public:
    int Open(const char* p, int flags, mode_t m) override {
        if (flags & (O_CREAT | O_WRONLY | O_RDWR)) return Fail();
        return FileOps::Open(p, flags, m);
    }
    int Rename(const char*, const char*) override { return Fail(); }
    int Link(const char*, const char*) override { return Fail(); }

private:
    static int Fail() {
        errno = EROFS;
        return -1;
    }
};

const char* kTwo =
    R"({"Poze":[{"Vec":[1,2,0,0,0,0,0,0,1,0,0,0,1,1,1,1,1,1,1,1,0]},{"Vec":[2,0,0,1,2,0,0,0,0,0,0,0,2,2,0,0,0,2,0,0,1]}]})";
const char* kSettings = R"({"AdConsent":{"int":0},"Age":{"int":35},"MusicVolume":{"float":0.5}})";

class FailedWrites : public StageFixture, public ::testing::WithParamInterface<Case> {
protected:
    FailedWrites() : album_([this] { return Files::Join(backend.DataFolder(), "pictures"); }) {
        scenes = SceneLibrary::FromDirectory(PETALPRESS_SCENE_DIR);
        backend.albumOverride = &album_;
        backend.assets().AddClip(Oops(), 3.0f);
    }
    static std::string Oops() { return "Sounds/voice/en/voice.oops"; }
    // The gentle cloud and the spoken "Oops", on whatever screen is showing.
    bool OopsShown() {
        for (const auto& v : backend.audio().Playing())
            if (v.clip == Oops()) return Object("Canvas/Oops/Cloud")->ActiveSelf();
        return false;
    }
    void SetUp() override {
        data_ = backend.DataFolder();
        if (!GetParam().injected) {
            real_ = ScratchDisk::Mount(data_, 256 * 1024);
            if (!real_) GTEST_SKIP() << "no tmpfs of the test's own can be mounted here; the injected cases stand in";
        }
        Write("Saves.json", kTwo);
        Write("settings.json", kSettings);
        Write("pictures/Petal Press/2026-01-01 10-00-00-0.png", "an earlier picture");
        Write(FolderLock::kFileName, "");
    }
    void TearDown() override {
        Mend();
        if (real_) ScratchDisk::Unmount(data_);
    }

    void Write(const std::string& name, const std::string& text) {
        fs::path p = fs::path(data_) / name;
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
    // Every file in the data folder (its pictures too) with its bytes, but the disk's filler.
    std::map<std::string, std::string> Files() {
        std::map<std::string, std::string> out;
        for (const auto& e : fs::recursive_directory_iterator(data_)) {
            if (!e.is_regular_file() || e.path().filename() == "filler") continue;
            std::ifstream in(e.path(), std::ios::binary);
            std::ostringstream s;
            s << in.rdbuf();
            out[fs::relative(e.path(), data_).string()] = s.str();
        }
        return out;
    }
    void Break() {
        const Disk disk = GetParam().disk;
        if (real_) {
            ASSERT_TRUE(disk == Disk::Full ? ScratchDisk::Fill(data_) : ScratchDisk::SetReadOnly(data_, true));
        } else {
            pp::Files::SetFileOps(disk == Disk::Full ? static_cast<FileOps*>(&full_) : &readOnly_);
        }
        broken_ = true;
    }
    void Mend() {
        if (!broken_) return;
        broken_ = false;
        pp::Files::SetFileOps(nullptr);
        if (real_ && GetParam().disk == Disk::Full) ScratchDisk::Empty(data_);
        if (real_ && GetParam().disk == Disk::ReadOnly) ScratchDisk::SetReadOnly(data_, false);
    }
    void Open(const std::string& scene) {
        Load("Start");
        Step(2);
        Load(scene);
        Step(2);
    }
    void Press(const std::string& path) {
        auto* b = Comp<Button>(path);
        ASSERT_TRUE(b && b->Usable()) << path << " is ready to press";
        b->Press();
        Step();
    }
    void PressCamera() {
        auto* camera = FindObjectOfType<ScreenShot>();
        ASSERT_NE(camera, nullptr);
        camera->GetComponent<Button>()->Press();
        Step(3);
    }
    size_t PicturesInAlbum() {
        size_t n = 0;
        for (const auto& e : fs::directory_iterator(fs::path(data_) / "pictures/Petal Press")) n += e.is_regular_file();
        return n;
    }

    std::string data_;
    bool real_ = false;
    bool broken_ = false;
    FullDisk full_;
    ReadOnlyDisk readOnly_;
    sdl::DesktopGallery album_;
};

TEST_P(FailedWrites, TheFailureIsSaidTheFilesStayAndTheButtonTriesAgain) {
    const Act act = GetParam().act;
    // The screen set up as the child left it, just before the tap that keeps something.
    switch (act) {
        case Act::Save:
            Open("Cover");
            Press("Canvas/Thumb1");
            break;
        case Act::Delete:
            Open("Archive");
            Press("Canvas/ArchivePanel/Delete");
            break;
        case Act::Settings:
            Open("Cover");
            Object("Canvas/SettingsPanel")->SetActive(true);
            Step();
            Comp<Slider>("Canvas/SettingsPanel/Main/Music")->SetValue(0.25f);
            break;
        case Act::Picture:
            Open("Cover");
            Press("Canvas/Thumb1");  // the camera waits for a photo on the cover
            break;
        case Act::Export: Open("Archive"); break;
    }
    const auto before = Files();
    backend.ClearLog();
    Break();

    switch (act) {
        case Act::Save: Press("Canvas/Save"); break;
        case Act::Delete: Press("Canvas/DeleteConfirm/Yes"); break;
        case Act::Settings:
            Object("Canvas/SettingsPanel")->SetActive(false);  // closing the panel keeps the volumes
            Step();
            break;
        case Act::Picture: PressCamera(); break;
        case Act::Export:
            Press("Canvas/ArchivePanel/Tools/Keep");
            Step(2);
            break;
    }

    static const Mishap::Kind kKind[] = {Mishap::Kind::Save, Mishap::Kind::Delete, Mishap::Kind::Settings,
                                         Mishap::Kind::Picture, Mishap::Kind::Export};
    ASSERT_EQ(rt().Failures().Count(), 1u) << "said once, for the screen that tells the child";
    EXPECT_EQ(rt().Failures().Recent().back().kind, kKind[static_cast<int>(act)]);
    EXPECT_FALSE(rt().Failures().Recent().back().why.empty());
    // The child hears and sees it, for what a tap asked to keep; the settings are the grown-ups'.
    EXPECT_EQ(OopsShown(), act != Act::Settings);
    EXPECT_EQ(Files(), before) << "no file changed, and nothing half-written is left";
    for (const auto& line : backend.Log()) EXPECT_EQ(line.find("Exception in"), std::string::npos) << line;
    // The screen goes on as if nothing was kept.
    switch (act) {
        case Act::Save:
            EXPECT_FALSE(Object("Canvas/SavedSticker")->ActiveSelf()) << "no \"Saved!\"";
            EXPECT_FALSE(Object("Canvas/ButtonNext")->ActiveSelf()) << "no way on";
            break;
        case Act::Delete:
            EXPECT_TRUE(Object("Canvas/ArchivePanel")->ActiveInHierarchy());
            ASSERT_TRUE(LoadReviste::S());
            EXPECT_EQ(LoadReviste::S()->Poze.size(), 2u) << "both magazines still browsed";
            break;
        case Act::Settings: EXPECT_EQ(Settings::GetFloat("MusicVolume"), 0.25f) << "the music plays on as set"; break;
        case Act::Picture:
        case Act::Export:
            EXPECT_FALSE(Object("Canvas/CameraFlash")->ActiveSelf()) << "no flash for a picture not kept";
            break;
    }

    // The disk is fine again: the same tap keeps it now.
    Mend();
    StepSeconds(PicturePace::kSeconds);
    switch (act) {
        case Act::Save:
            Press("Canvas/Save");
            EXPECT_TRUE(Object("Canvas/SavedSticker")->ActiveSelf());
            EXPECT_EQ(SerilizeElements::ReadFile(SavesPath())->Poze.size(), 3u);
            break;
        case Act::Delete:
            Press("Canvas/ArchivePanel/Delete");
            Press("Canvas/DeleteConfirm/Yes");
            EXPECT_EQ(SerilizeElements::ReadFile(SavesPath())->Poze.size(), 1u);
            break;
        case Act::Settings:
            Object("Canvas/SettingsPanel")->SetActive(true);
            Step();
            Object("Canvas/SettingsPanel")->SetActive(false);
            Step();
            EXPECT_EQ(SettingsStore(Files::Join(data_, "settings.json"), nullptr).GetFloat("MusicVolume"), 0.25f)
                << "the change was kept for the next save";
            break;
        case Act::Picture:
            PressCamera();
            EXPECT_EQ(PicturesInAlbum(), 2u);
            break;
        case Act::Export:
            Press("Canvas/ArchivePanel/Tools/Keep");
            Step(2);
            EXPECT_EQ(PicturesInAlbum(), 2u);
            break;
    }
    EXPECT_EQ(rt().Failures().Count(), 1u) << "and that went well";
}

std::vector<Case> AllCases() {
    std::vector<Case> out;
    for (Act act : {Act::Save, Act::Delete, Act::Settings, Act::Picture, Act::Export})
        for (Disk disk : {Disk::Full, Disk::ReadOnly})
            for (bool injected : {false, true}) out.push_back({act, disk, injected});
    return out;
}

INSTANTIATE_TEST_SUITE_P(EveryWrite, FailedWrites, ::testing::ValuesIn(AllCases()),
                         [](const ::testing::TestParamInfo<Case>& info) { return Name(info.param); });

}  // namespace
}  // namespace pp::test
