// Saved magazines files that earlier versions of the game wrote read to the same records, and
// the archive draws every cover in them exactly as it drew it when the file was made.
//
// Each file has a drawing beside it (golden/NAME.drawn.txt): the archive's cover, magazine by
// magazine in the order the archive shows them, as a list of what is drawn where. A change that
// draws a magazine differently fails here and leaves what it drew in the build tree
// (NAME.drawn.got.txt) to compare.
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "StageFixture.h"
#include "platform/SceneLibrary.h"
#include "stage/LoadReviste.h"
#include "stage/SavesFormat.h"
#include "stage/SerilizeElements.h"
#include "support/TextFile.h"

namespace pp::test {
namespace {


// One line per drawn item: picture, rectangle, mirroring, colour and clip.
std::string Describe(const DrawList& list) {
    std::ostringstream s;
    s.setf(std::ios::fixed);
    s.precision(2);
    for (const DrawItem& item : list.items) {
        s << (item.kind == DrawItem::Kind::Sprite  ? "sprite "
              : item.kind == DrawItem::Kind::Solid ? "solid "
                                                   : "text ")
          << '"' << (item.kind == DrawItem::Kind::Text ? item.text : item.sprite) << '"' << " at " << item.rect.x << ' '
          << item.rect.y << ' ' << item.rect.w << ' ' << item.rect.h << (item.flipX ? " mirrored" : "") << " colour "
          << item.color.r << ' ' << item.color.g << ' ' << item.color.b << ' ' << item.color.a;
        if (item.clipped)
            s << " clip " << item.clip.x << ' ' << item.clip.y << ' ' << item.clip.w << ' ' << item.clip.h;
        s << '\n';
    }
    return s.str();
}

class GoldenSaves : public StageFixture {
protected:
    GoldenSaves() { scenes = SceneLibrary::FromDirectory(PETALPRESS_SCENE_DIR); }

    // The archive opened on the file: every magazine in the order Next walks them from the newest,
    // each headed by its entry in the file (1 the oldest).
    std::string DrawnArchive(const std::string& file) {
        Load("Start");
        Step(2);
        WriteSaves(file);
        Load("Archive");
        Step(2);
        GameObject* cover = Object("Canvas/ArchivePanel/Cover");
        if (!cover || !LoadReviste::S()) return "<no archive>";
        std::string out;
        const size_t count = LoadReviste::S()->Poze.size();
        for (size_t k = 0; k < count; ++k) {
            if (k) Comp<Button>("Canvas/ArchivePanel/Next")->Press();
            out += "entry " + std::to_string(LoadReviste::NrCurent() + 1) + " of " + std::to_string(count) + "\n";
            out += Describe(rt().SubtreeDrawList(cover, {0, 0, 1080, 1440}));
        }
        return out;
    }
};

TEST_F(GoldenSaves, FilesOfEarlierGamesReadWholeAndDrawAsBefore) {
    const std::string source = PETALPRESS_SOURCE_DIR;
    struct Golden {
        std::string saves;  // from the source folder
        std::string drawn;
    };
    const Golden files[] = {
        {"tests/stage/golden/playthrough.saves.json", "tests/stage/golden/playthrough.drawn.txt"},
        {"tests/stage/golden/magazine.saves.json", "tests/stage/golden/magazine.drawn.txt"},
        {"tests/stage/golden/five-models.saves.json", "tests/stage/golden/five-models.drawn.txt"},
    };
    for (const Golden& g : files) {
        SCOPED_TRACE(g.saves);
        const std::string text = ReadFile(source + "/" + g.saves);
        ASSERT_FALSE(text.empty());

        WriteSaves(text);
        const auto disk = SerilizeElements::Inspect(SavesPath());
        ASSERT_TRUE(disk.set);
        EXPECT_EQ(disk.problem, "") << "the file reads whole";
        // Each record as the file holds it; slots of categories added since read as 0.
        const auto file = nlohmann::json::parse(text)["Poze"];
        ASSERT_EQ(disk.set->Poze.size(), file.size());
        for (size_t e = 0; e < file.size(); ++e) {
            std::vector<int> want = file[e]["Vec"].get<std::vector<int>>();
            want.resize(Serilizer2::kSlots, 0);
            EXPECT_EQ(disk.set->Poze[e].Vec, want) << "entry " << e + 1;
        }

        const std::string got = DrawnArchive(text);
        const std::string want = ReadFile(source + "/" + g.drawn);
        if (got == want) continue;
        const std::string gotFile = std::filesystem::path(g.drawn).stem().string() + ".got.txt";
        std::ofstream(gotFile, std::ios::binary) << got;
        const auto a = Lines(want), b = Lines(got);
        size_t i = 0;
        while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
        ADD_FAILURE() << "the archive draws " << g.saves << " differently from " << g.drawn << " (what it drew is in "
                      << std::filesystem::absolute(gotFile).string() << ")\nfirst difference, line " << i + 1
                      << ":\n  want: " << (i < a.size() ? a[i] : "<end>")
                      << "\n  got:  " << (i < b.size() ? b[i] : "<end>");
    }
}

// A file of magazines in chosen colours, and one of the same file's magazines without any: each
// reads whole, is written back byte for byte, and the archive draws it as it did when made.
TEST_F(GoldenSaves, MagazinesInColoursReadWholeAndDrawAsBefore) {
    const std::string source = PETALPRESS_SOURCE_DIR;
    const std::string text = ReadFile(source + "/tests/stage/golden/coloured.saves.json");
    ASSERT_FALSE(text.empty());
    WriteSaves(text);
    const auto disk = SerilizeElements::Inspect(SavesPath());
    ASSERT_TRUE(disk.set);
    EXPECT_EQ(disk.problem, "");
    EXPECT_EQ(SavesFormat::Write(*disk.set), text);

    const std::string got = DrawnArchive(text);
    const std::string want = ReadFile(source + "/tests/stage/golden/coloured.drawn.txt");
    if (got != want) {
        std::ofstream("coloured.drawn.got.txt", std::ios::binary) << got;
        ADD_FAILURE() << "the archive draws coloured.saves.json differently (what it drew is in "
                      << std::filesystem::absolute("coloured.drawn.got.txt").string() << ")";
    }
}

}  // namespace
}  // namespace pp::test
