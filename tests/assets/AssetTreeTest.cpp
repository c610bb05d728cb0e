/*
 * Checks the shipped asset folder as a whole: the pictures from GamePictures and those named in
 * the scene data must exist as files, and shipped sizes must match the expected ones. The scene
 * test goes from JSON files to expanded objects to a set of paths, and only then looks for the
 * pictures. The picture tests gather what is wrong into one list, so a run reports it together.
 * The last test feeds the PNG header reader input it must refuse.
 */
#include "AssetPaths.h"
#include "Png.h"
#include "platform/Prefabs.h"
#include "platform/SceneLibrary.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace assets_test;

namespace {

// The category bar lists picture bases (`NumeButoane`) that the game completes with its
// `TerminatieOn` / `TerminatieOff` suffixes; the pictures it asks for are the completed names.
bool CollectButtonBases(const nlohmann::json& obj, std::set<std::string>& out) {
    auto bases = obj.find("NumeButoane");
    if (bases == obj.end() || !bases->is_array()) return false;
    std::vector<std::string> suffixes;
    // A suffix that is absent or not a string is passed over. Base "a" with "On" and "Off" gives
    // "aOn" and "aOff"; with no suffix at all, the base itself is the name.
    for (const char* key : {"TerminatieOn", "TerminatieOff"}) {
        auto it = obj.find(key);
        if (it != obj.end() && it->is_string()) suffixes.push_back(it->get<std::string>());
    }
    for (const auto& b : *bases) {
        if (!b.is_string()) continue;
        if (suffixes.empty()) out.insert(b.get<std::string>());
        for (const auto& s : suffixes) out.insert(b.get<std::string>() + s);
    }
    // True even for an empty list: it tells the walk that the bases under this key are dealt with.
    return true;
}

// Every string under the document that names a picture, walked without recursion so a deep
// document cannot exhaust the stack.
void CollectSpritePaths(const nlohmann::json& doc, std::set<std::string>& out) {
    // Holds pointers into `doc`, which must stay unchanged during the walk. The order of visits
    // does not matter, as the results go into a set.
    std::vector<const nlohmann::json*> todo = {&doc};
    while (!todo.empty()) {
        const nlohmann::json* j = todo.back();
        todo.pop_back();
        if (j->is_string()) {
            const std::string& s = j->get_ref<const std::string&>();
            if (s.starts_with("Sprites/")) out.insert(s);
        } else if (j->is_object()) {
            const bool bases = CollectButtonBases(*j, out);
            // The bare bases are kept out of the walk, since an unfinished name would otherwise be
            // collected and looked for as a picture.
            for (auto it = j->begin(); it != j->end(); ++it)
                if (!(bases && it.key() == "NumeButoane")) todo.push_back(&it.value());
        } else if (j->is_array()) {
            for (const auto& child : *j) todo.push_back(&child);
        }
    }
}

}  // namespace

TEST(AssetTree, EveryPictureTheGameAsksForExists) {
    std::vector<std::string> missing;
    for (const ExpectedPicture& p : GamePictures())
        if (!fs::is_regular_file(FileOf(p.path))) missing.push_back(p.path);
    EXPECT_TRUE(missing.empty()) << missing.size() << " pictures missing:" << Join(missing);
}

TEST(AssetTree, EverySpriteNamedInSceneDataExists) {
    const fs::path dir = PETALPRESS_TEST_SCENE_DIR;
    if (!fs::is_directory(dir)) GTEST_SKIP() << "no scene folder at " << dir;
    const pp::SceneLibrary library = pp::SceneLibrary::FromDirectory(dir.string());
    const pp::PrefabSource prefabs = [&](const std::string& name) { return library.PrefabText(name); };
    std::set<std::string> paths;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
        if (!e.is_regular_file() || e.path().extension() != ".json") continue;
        std::ifstream in(e.path());
        // With exceptions off, broken JSON comes back as a discarded value; the failure is
        // recorded and the other files are still checked.
        nlohmann::json doc = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
        if (doc.is_discarded()) {
            ADD_FAILURE() << e.path() << " is not valid JSON";
            continue;
        }
        // What the data names once its repeats and prefabs are laid out ("num{i}" is num1 to num3).
        if (doc.is_object() && doc.contains("objects")) {
            doc = pp::ExpandObjects(doc["objects"], e.path().filename().string(), prefabs);
        } else if (doc.is_object() && !doc.contains("scenes")) {
            // A document that is one object is wrapped in a list, the form ExpandObjects is given
            // above. A file with "scenes" and no "objects" is collected as it stands.
            doc = pp::ExpandObjects(nlohmann::json::array({doc}), e.path().filename().string(), prefabs);
        }
        CollectSpritePaths(doc, paths);
    }
    std::vector<std::string> missing;
    for (const std::string& p : paths)
        if (!fs::is_regular_file(FileOf(p))) missing.push_back(p);
    EXPECT_TRUE(missing.empty()) << "scene data names pictures that were not drawn:" << Join(missing);
}

TEST(AssetTree, LayersShareTheirCanvasAndFixedPicturesHaveTheirSize) {
    std::vector<std::string> wrong;
    for (const ExpectedPicture& p : GamePictures()) {
        auto size = ShippedSize(p.path);
        if (!size) continue;  // reported by the existence test
        // Figure and stage entries carry 0 here; their canvas supplies the size in the lines
        // below.
        std::uint32_t w = p.width, h = p.height;
        if (p.canvas == Canvas::Figure) w = 640, h = 1280;
        if (p.canvas == Canvas::Stage) w = 1080, h = 1440;
        if (size->width != w || size->height != h)
            wrong.push_back(p.path + ": " + std::to_string(size->width) + " x " + std::to_string(size->height) +
                            ", expected " + std::to_string(w) + " x " + std::to_string(h));
    }
    EXPECT_TRUE(wrong.empty()) << Join(wrong);
}

TEST(AssetTree, PngHeaderReaderRejectsWhatIsNotAPng) {
    const fs::path tmp = fs::temp_directory_path() / "petalpress-not-a-png.png";
    {
        // The block closes the stream, so the text is written out before ReadPngSize opens the
        // file.
        std::ofstream out(tmp, std::ios::binary);
        out << "GIF89a this is not a png at all, but long enough";
    }
    EXPECT_FALSE(ReadPngSize(tmp.string()).has_value());
    EXPECT_FALSE(ReadPngSize((fs::temp_directory_path() / "petalpress-no-such-file.png").string()).has_value());
    fs::remove(tmp);
}
