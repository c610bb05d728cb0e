// Every registered type is placed in a shipped scene or prefab, or is on the list below of the ones
// that are not, each with the reason (HACKING.md keeps the same list).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "app/GameTypes.h"
#include "platform/Registry.h"

namespace pp {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Compares the types the program registers with the types its scene data uses. CollectTypes
// gathers the names from each parsed file into one set, and the test then wants every registered
// name in exactly one place: that set, or this map, whose values are the reasons. A name in the
// map must also still be registered.
const std::map<std::string, std::string> kPlacedNowhere = {
    {"AdReward", "the rewarded ad: no screen offers a reward yet"},
    {"AdMob1", "an older ad script, kept for scene data that names it"},
    {"AdMob2", "an older ad script, kept for scene data that names it"},
    {"BannerControl2", "an older ad script, kept for scene data that names it"},
    {"BannerAddControl", "its banner operations are static; the game calls them without an object"},
    {"CanvasScript", "holds the screen shape and the older banner's size, read by name"},
    {"ScrollButtons", "arrow buttons for a scroll bar; the shipped pagers page with MenuControls"},
    {"TextBoxes", "timed text boxes; no screen shows a sequence of them"},
};

// The type of every component in a piece of scene data, overrides of prefab instances included.
void CollectTypes(const json& v, std::set<std::string>& out) {
    if (v.is_object()) {
        for (const auto& [key, value] : v.items()) {
            // Only a "type" inside a components array counts, so the same key elsewhere is not
            // taken for a component. The walk still goes on into every value, the components too,
            // which is how nested objects and overrides are reached.
            if (key == "components" && value.is_array())
                for (const json& c : value)
                    if (c.is_object() && c.contains("type") && c["type"].is_string())
                        out.insert(c["type"].get<std::string>());
            CollectTypes(value, out);
        }
    } else if (v.is_array()) {
        for (const json& e : v) CollectTypes(e, out);
    }
}

TEST(SceneTypes, EveryRegisteredTypeIsPlacedInAShippedSceneOrListedWithItsReason) {
    // directory_iterator does not go into subfolders, so prefabs is named beside the scene folder.
    std::set<std::string> placed;
    for (const fs::path& dir : {fs::path(PETALPRESS_SCENE_DIR), fs::path(PETALPRESS_SCENE_DIR) / "prefabs"})
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.path().extension() == ".json") {
                std::ifstream in(entry.path());
                CollectTypes(json::parse(in), placed);
            }
    // A type known to be placed is looked for first: with nothing collected, the loop below would
    // blame each unlisted type in turn.
    ASSERT_TRUE(placed.count("LoadCharacterDressup")) << "the scenes were not found in " << PETALPRESS_SCENE_DIR;

    Registry types;
    RegisterPlatformTypes(types);
    RegisterGameTypes(types);
    for (const std::string& name : types.Names()) {
        bool listed = kPlacedNowhere.count(name) > 0;
        if (placed.count(name))
            EXPECT_FALSE(listed) << name << " is placed in a scene now: take it off the list (and HACKING.md's)";
        else
            EXPECT_TRUE(listed) << name
                                << " is registered but placed in no scene or prefab: place it, or list it "
                                   "here and in HACKING.md with the reason";
    }
    // The loop above starts from the registered names, so it cannot notice an entry whose type is
    // gone.
    for (const auto& [name, why] : kPlacedNowhere) EXPECT_TRUE(types.Find(name)) << name << " is not registered";
}

}  // namespace
}  // namespace pp
