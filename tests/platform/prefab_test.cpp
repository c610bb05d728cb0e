// Scene data that instances other scene data: what an instance changes, nesting, and the errors.
#include <string>
#include <vector>

#include "Probe.h"
#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/testing/RuntimeFixture.h"

namespace pp::test {
namespace {

const char* kIconButton = R"({"name": "IconButton", "size": [160, 160],
  "components": [{"type": "Image", "sprite": "Sprites/UI/btn"}, {"type": "Button"},
                 {"type": "AudioSource", "clip": "Sounds/click"}],
  "children": [{"name": "Glow", "size": [180, 180], "components": [{"type": "Image", "sprite": "Sprites/UI/glow"}]}]})";

class Prefabs : public RuntimeFixture {
protected:
    Prefabs() {
        types = RegisterProbe;
        backend.assets().KnowEveryPicture(true);
        backend.assets().AddClip("Sounds/click", 0.2f);
        AddPrefab("IconButton", kIconButton);
    }
};

TEST_F(Prefabs, AnInstanceChangesKeysFieldsAndChildrenAndAddsWhatItLists) {
    AddScene("S", R"({"objects": [{"name": "Canvas", "children": [
      {"prefab": "IconButton", "name": "Next", "position": [430, -820],
       "components": [{"type": "Image", "sprite": "Sprites/UI/next"},
                      {"type": "Button", "onClick": [{"target": "Canvas/Target", "component": "Probe", "method": "Poke"}]},
                      {"type": "Probe", "label": "extra"}],
       "override": {"Glow": {"active": false, "components": [{"type": "Image", "sprite": "Sprites/UI/glow2"}]}},
       "children": [{"name": "Badge"}]},
      {"prefab": "IconButton"},
      {"name": "Target", "components": [{"type": "Probe"}]}]}]})");
    Load("S");
    GameObject* next = Object("Canvas/Next");
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->LocalPosition(), (Vec2{430, -820}));
    EXPECT_EQ(next->Size(), (Vec2{160, 160}));  // kept from the prefab
    EXPECT_EQ(next->GetComponent<Image>()->sprite.path, "Sprites/UI/next");
    EXPECT_EQ(next->GetComponent<AudioSource>()->clip.path, "Sounds/click");
    EXPECT_EQ(next->GetComponent<Probe>()->label, "extra");
    EXPECT_EQ(next->Components().size(), 4u);  // Image, Button, AudioSource from the prefab, then Probe
    ASSERT_EQ(next->ChildCount(), 2);
    EXPECT_EQ(next->GetChild(0)->Name(), "Glow");
    EXPECT_FALSE(next->GetChild(0)->ActiveSelf());
    EXPECT_EQ(next->GetChild(0)->GetComponent<Image>()->sprite.path, "Sprites/UI/glow2");
    EXPECT_EQ(next->GetChild(1)->Name(), "Badge");

    // The untouched instance is the prefab as written, under the prefab's own name.
    GameObject* plain = Object("Canvas/IconButton");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->GetComponent<Image>()->sprite.path, "Sprites/UI/btn");
    EXPECT_TRUE(plain->GetChild(0)->ActiveSelf());

    // Wiring in an instance names objects from the scene root, as anywhere else.
    Step();
    next->GetComponent<Button>()->Press();
    EXPECT_EQ(Comp<Probe>("Canvas/Target")->calls, 1);
}

TEST_F(Prefabs, PrefabsInstanceOtherPrefabsAndTheOuterInstanceReachInside) {
    AddPrefab("Bar", R"({"name": "Bar", "children": [{"prefab": "IconButton", "name": "Left"}, {"prefab": "IconButton", "name": "Right"}]})");
    AddScene("S", R"({"objects": [{"prefab": "Bar", "name": "Top",
      "override": {"Right": {"components": [{"type": "Image", "sprite": "Sprites/UI/right"}]},
                   "Right/Glow": {"size": [10, 10]}}}]})");
    Load("S");
    EXPECT_EQ(Comp<Image>("Top/Left")->sprite.path, "Sprites/UI/btn");
    EXPECT_EQ(Comp<Image>("Top/Right")->sprite.path, "Sprites/UI/right");
    EXPECT_EQ(Object("Top/Right/Glow")->Size(), (Vec2{10, 10}));
    EXPECT_EQ(Object("Top/Left/Glow")->Size(), (Vec2{180, 180}));
}

TEST_F(Prefabs, BadPrefabsFailTheLoadNamingTheFileAndTheObject) {
    AddPrefab("Loop1", R"({"name": "Loop1", "children": [{"prefab": "Loop2"}]})");
    AddPrefab("Loop2", R"({"name": "Loop2", "children": [{"prefab": "Loop1"}]})");
    AddPrefab("NotAnObject", R"([1, 2])");
    AddPrefab("Deep", std::string(200000, '[') + std::string(200000, ']'));
    std::string deep = R"({"name": "D"})";
    for (int i = 0; i < 100; ++i) deep = R"({"name": "D", "children": [)" + deep + "]}";
    struct Case {
        std::string objects;
        std::vector<std::string> mentions;
    };
    const std::vector<Case> cases = {
        {R"({"name": "Canvas", "children": [{"prefab": "IconButon", "name": "Next"}]})", {"Bad.json", "'Canvas/Next'", "no prefab named 'IconButon'"}},
        {R"({"prefab": "Loop1", "name": "L"})", {"Bad.json", "'L/Loop2/Loop1'", "contains itself", "Loop1 > Loop2 > Loop1"}},
        {R"({"prefab": "IconButton", "name": "B", "override": {"Halo": {"active": false}}})", {"Bad.json", "'B'", "override 'Halo'"}},
        {R"({"prefab": "NotAnObject", "name": "N"})", {"Bad.json", "'N'", "not one object"}},
        {R"({"prefab": 3, "name": "P"})", {"Bad.json", "'P'", "name of a prefab"}},
        {deep, {"Bad.json", "deeper than"}},
        {R"({"prefab": "Deep", "name": "D"})", {"Bad.json", "'D'", "prefab 'Deep' is nested deeper than"}},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.objects.substr(0, 80));
        std::string name = "Bad" + std::to_string(i);
        AddScene(name, R"({"objects": [)" + c.objects + "]}");
        try {
            Load(name);
            ADD_FAILURE() << "loaded";
        } catch (const SceneLoadError& e) {
            for (std::string m : c.mentions) {
                if (m == "Bad.json") m = name + ".json";
                EXPECT_NE(std::string(e.what()).find(m), std::string::npos) << m << " missing in: " << e.what();
            }
        }
    }
}

TEST(PrefabFolder, NamesThatAreNotPlainFileNamesFindNothing) {
    SceneLibrary lib;
    lib.AddPrefab("Good", "{}");
    EXPECT_TRUE(lib.PrefabText("Good"));
    for (const char* name : {"../scenes", "a/b", "", "x.json"}) EXPECT_FALSE(lib.PrefabText(name)) << name;
}

}  // namespace
}  // namespace pp::test
