// Scene data that instances other scene data: what an instance changes, nesting, and the errors.
#include <optional>
#include <string>
#include <vector>

#include "Probe.h"
#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Prefabs.h"
#include "platform/testing/RuntimeFixture.h"

namespace pp::test {
namespace {

// Loads small scenes written as JSON text and checks the object tree that results when an entry
// names a prefab in place of spelling out an object. A fixture test registers prefab and scene
// text by name, calls Load, then finds objects by their path from the scene root; where a button
// is pressed, a Step comes first. The failure test expects Load to throw SceneLoadError and
// searches the message for the file, the object path and the reason. Two tests need no runtime and
// call ScenePath and SceneLibrary directly.
const char* kIconButton = R"({"name": "IconButton", "size": [160, 160],
  "components": [{"type": "Image", "sprite": "Sprites/UI/btn"}, {"type": "Button"},
                 {"type": "AudioSource", "clip": "Sounds/click"}],
  "children": [{"name": "Glow", "size": [180, 180], "components": [{"type": "Image", "sprite": "Sprites/UI/glow"}]}]})";

// Points at another object, as a component field that names one does.
class Link : public Component {
public:
    // Written as a path in scene data and read through Get() after the load, so a test can see
    // which object a path led to without pressing a button.
    Ref<GameObject> to;
};

// Matches the form that the fixture's `types` member takes. Both types have to be registered
// because kDialog carries a Probe and a Link on its root.
void RegisterProbeAndLink(Registry& r) {
    RegisterProbe(r);
    r.Type<Link>("Link").Field("to", &Link::to);
}

// A dialog that reaches its own parts: its root, a child, and the scene's log from the scene root.
const char* kDialog = R"({"name": "Dialog", "components": [{"type": "Probe"}, {"type": "Link", "to": "Body/Text"}],
  "children": [
    {"name": "Body", "children": [{"name": "Text"}]},
    {"name": "Yes", "components": [{"type": "Button", "onClick": [
       {"target": ".", "component": "Probe", "method": "Poke"},
       {"target": "/Canvas/Log", "component": "Probe", "method": "PokeWith", "int": 7}]}]}]})";

// GoogleTest builds a new fixture object for each test, so the tests that need "Dialog" add it
// again themselves; only IconButton is set up here for the whole group.
class Prefabs : public RuntimeFixture {
protected:
    Prefabs() {
        types = RegisterProbeAndLink;
        // The scenes name pictures such as Sprites/UI/next that are never added one by one, so the
        // asset backend is told to know them all. The click clip named by IconButton is added by
        // hand below.
        backend.assets().KnowEveryPicture(true);
        backend.assets().AddClip("Sounds/click", 0.2f);
        AddPrefab("IconButton", kIconButton);
    }
};

// A listed component whose type the prefab already has changes that component in place, and a type
// it lacks is added after the others: Image and Button are altered, Probe is new, so 3 + 1 gives
// the 4 components checked below. "override" reaches a child by name, while "children" appends
// after the prefab's own, which puts Glow at 0 and Badge at 1.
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
    // Next replaced this sprite and switched its Glow off, so these two checks also show that one
    // instance's changes do not leak into another made from the same prefab.
    EXPECT_EQ(plain->GetComponent<Image>()->sprite.path, "Sprites/UI/btn");
    EXPECT_TRUE(plain->GetChild(0)->ActiveSelf());

    // Wiring in an instance names objects from the scene root, as anywhere else.
    Step();
    next->GetComponent<Button>()->Press();
    EXPECT_EQ(Comp<Probe>("Canvas/Target")->calls, 1);
}

// Override keys are paths below the instance: "Right" is an object that Bar itself instances, and
// "Right/Glow" goes one prefab further in, to a child that only IconButton describes. Left is
// checked beside Right to show that its twin kept the IconButton values.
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

// Inside a prefab "Body/Text" starts at the instance's root, "." is that root, and a leading '/'
// starts at the scene root. The two dialogs sit at different depths, Canvas/Left and
// Canvas/Panel/Right, so the same text has to lead to two different objects.
TEST_F(Prefabs, OnePrefabInstancedTwiceReachesItsOwnObjects) {
    AddPrefab("Dialog", kDialog);
    AddScene("S", R"({"objects": [{"name": "Canvas", "children": [
      {"name": "Log", "components": [{"type": "Probe"}]},
      {"prefab": "Dialog", "name": "Left"},
      {"name": "Panel", "children": [{"prefab": "Dialog", "name": "Right"}]}]}]})");
    Load("S");
    Step();
    EXPECT_EQ(Comp<Link>("Canvas/Left")->to.Get(), Object("Canvas/Left/Body/Text"));
    EXPECT_EQ(Comp<Link>("Canvas/Panel/Right")->to.Get(), Object("Canvas/Panel/Right/Body/Text"));
    // One press runs both onClick entries of the Yes button: Poke on the Probe of its own dialog's
    // root, then PokeWith 7 on the shared log.
    Comp<Button>("Canvas/Panel/Right/Yes")->Press();
    EXPECT_EQ(Comp<Probe>("Canvas/Panel/Right")->calls, 1);
    EXPECT_EQ(Comp<Probe>("Canvas/Left")->calls, 0) << "the other instance's root is not this one's";
    EXPECT_EQ(Comp<Probe>("Canvas/Log")->lastArg, 7) << "a path with '/' starts at the scene root";
}

// Three texts write the same "to" field, and each path is read from the root of the text that
// wrote it last. Pair writes "B/Body" for A, which gives Canvas/Pair/B/Body; the scene writes
// "Canvas/Log" for B, which is already a full path; Dialog's own "Body/Text" is replaced in both.
TEST_F(Prefabs, EachFieldIsReadWhereItWasWritten) {
    AddPrefab("Dialog", kDialog);
    // A prefab of two dialogs that wires one to the other, from its own root; the scene then
    // points one of them elsewhere, from the scene root.
    AddPrefab("Pair", R"({"name": "Pair", "children": [
      {"prefab": "Dialog", "name": "A", "components": [{"type": "Link", "to": "B/Body"}]},
      {"prefab": "Dialog", "name": "B"}]})");
    // Log is more than B's new link target: every Dialog wires its button to /Canvas/Log, and
    // wiring to an object that does not exist fails the load.
    AddScene("S", R"({"objects": [{"name": "Canvas", "children": [
      {"name": "Log", "components": [{"type": "Probe"}]},
      {"prefab": "Pair", "override": {"B": {"components": [{"type": "Link", "to": "Canvas/Log"}]}}}]}]})");
    Load("S");
    EXPECT_EQ(Comp<Link>("Canvas/Pair/A")->to.Get(), Object("Canvas/Pair/B/Body"));
    EXPECT_EQ(Comp<Link>("Canvas/Pair/B")->to.Get(), Object("Canvas/Log"));
    // What neither changed is still the dialog's own.
    Step();
    // Only B's Link was rewritten by the scene. The button's "." was written in Dialog, so it must
    // still mean Canvas/Pair/B and not the scene root.
    Comp<Button>("Canvas/Pair/B/Yes")->Press();
    EXPECT_EQ(Comp<Probe>("Canvas/Pair/B")->calls, 1);
}

// A prefab with a top-level "objects" list has no root of its own, so its objects become siblings
// at the place of the entry: First, two from Tail, Last and Other make 5 children. Its paths then
// start at the parent, so "Panel" means Canvas/Panel in one use and Canvas/Other/Panel in the
// other.
TEST_F(Prefabs, APrefabOfSeveralObjectsStandsInTheirPlaceAndReachesFromItsParent) {
    AddPrefab("Tail", R"({"objects": [
      {"name": "Panel", "active": false, "components": [{"type": "Probe", "label": "panel"}]},
      {"name": "Opener", "components": [{"type": "Button", "onClick": [
         {"target": "Panel", "component": "GameObject", "method": "SetActive", "bool": true}]}]}]})");
    AddScene("S", R"({"objects": [{"name": "Canvas", "children": [
      {"name": "First"},
      {"prefab": "Tail", "override": {"Panel": {"components": [{"type": "Probe", "label": "changed"}]}}},
      {"name": "Last"},
      {"name": "Other", "children": [{"prefab": "Tail"}]}]}]})");
    Load("S");
    GameObject* canvas = Object("Canvas");
    ASSERT_EQ(canvas->ChildCount(), 5);
    std::vector<std::string> names;
    for (int i = 0; i < canvas->ChildCount(); ++i) names.push_back(canvas->GetChild(i)->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"First", "Panel", "Opener", "Last", "Other"}));
    // With no root in between, the override key "Panel" names one of the prefab's top-level
    // objects, and the second use of Tail keeps the label as written.
    EXPECT_EQ(Comp<Probe>("Canvas/Panel")->label, "changed");
    EXPECT_EQ(Comp<Probe>("Canvas/Other/Panel")->label, "panel");
    Step();
    Comp<Button>("Canvas/Other/Opener")->Press();
    EXPECT_TRUE(Object("Canvas/Other/Panel")->ActiveSelf());
    // Both panels start inactive and share a name. This one staying off shows that the press did
    // not reach the first Panel in the scene.
    EXPECT_FALSE(Object("Canvas/Panel")->ActiveSelf());
}

// With an origin, a plain path is joined to the origin's scene path, "." gives that path itself,
// and a leading '/' ignores the origin and is dropped. Without one, the path already counts from
// the scene root. The empty origin path must not leave a slash in front: the result is "Panel",
// not "/Panel".
TEST(ScenePaths, FromTheRootOfWhereTheyWereWritten) {
    const FieldOrigin panel{"Canvas/SettingsPanel", "SettingsPanel"};
    struct Case {
        const char* written;
        std::optional<FieldOrigin> origin;
        const char* scenePath;
    };
    const std::vector<Case> cases = {
        {"Main/Music", panel, "Canvas/SettingsPanel/Main/Music"},
        {".", panel, "Canvas/SettingsPanel"},
        {"/Canvas/Curtain", panel, "Canvas/Curtain"},
        {"Canvas/Curtain", std::nullopt, "Canvas/Curtain"},
        {"/Canvas/Curtain", std::nullopt, "Canvas/Curtain"},
        {"Panel", FieldOrigin{"", "Tail"}, "Panel"},  // several objects instanced at the scene root
    };
    for (const Case& c : cases) EXPECT_EQ(ScenePath(c.written, c.origin), c.scenePath) << c.written;
}

// Adding the broken prefabs is expected to pass quietly, since those calls stand outside the try
// block; the error is due when a scene that instances one is loaded.
TEST_F(Prefabs, BadPrefabsFailTheLoadNamingTheFileAndTheObject) {
    // A cycle through two prefabs, while Circle below contains itself directly. The message gives
    // the chain by prefab name, Loop1 > Loop2 > Loop1, but the object path starts with the name
    // the scene gave, L.
    AddPrefab("Loop1", R"({"name": "Loop1", "children": [{"prefab": "Loop2"}]})");
    AddPrefab("Loop2", R"({"name": "Loop2", "children": [{"prefab": "Loop1"}]})");
    AddPrefab("NotAnObject", R"([1, 2])");
    // The brackets balance, so the text is well-formed JSON. It is an array like NotAnObject, yet
    // the depth has to be what gets reported.
    AddPrefab("Deep", std::string(200000, '[') + std::string(200000, ']'));
    AddPrefab("Dialog", kDialog);
    // The error must show the path as written, 'Bdy', and as looked up, 'Canvas/M/Bdy', along with
    // the prefab's name, because the scene's own text does not contain the mistake.
    AddPrefab("Misspelt", R"({"name": "M", "components": [{"type": "Link", "to": "Bdy"}]})");
    AddPrefab("Two", R"({"objects": [{"name": "A"}, {"name": "B"}]})");
    // A prefab in the single-object form needs one root, and Two would put two objects in that
    // place.
    AddPrefab("TwoAtTheRoot", R"({"prefab": "Two"})");
    AddPrefab("Circle", R"({"objects": [{"name": "A"}, {"prefab": "Circle"}]})");
    AddPrefab("Mixed", R"({"objects": [{"name": "A"}], "name": "X"})");
    std::string deep = R"({"name": "D"})";
    // 100 wraps around the first object give 101 objects inside one another, which tests the depth
    // limit on the scene's own text and not on a prefab's.
    for (int i = 0; i < 100; ++i) deep = R"({"name": "D", "children": [)" + deep + "]}";
    struct Case {
        std::string objects;
        std::vector<std::string> mentions;
    };
    // Objects in the messages go by the name the instance gives or, failing that, by the prefab's
    // own, as in 'Canvas/M'. The last row shows that a "$from" key written in scene data is
    // refused.
    const std::vector<Case> cases = {
        {R"({"name": "Canvas", "children": [{"prefab": "IconButon", "name": "Next"}]})", {"Bad.json", "'Canvas/Next'", "no prefab named 'IconButon'"}},
        {R"({"prefab": "Loop1", "name": "L"})", {"Bad.json", "'L/Loop2/Loop1'", "contains itself", "Loop1 > Loop2 > Loop1"}},
        {R"({"prefab": "IconButton", "name": "B", "override": {"Halo": {"active": false}}})", {"Bad.json", "'B'", "override 'Halo'"}},
        {R"({"prefab": "NotAnObject", "name": "N"})", {"Bad.json", "'N'", "not one object"}},
        {R"({"prefab": 3, "name": "P"})", {"Bad.json", "'P'", "name of a prefab"}},
        {deep, {"Bad.json", "deeper than"}},
        {R"({"prefab": "Deep", "name": "D"})", {"Bad.json", "'D'", "prefab 'Deep' is nested deeper than"}},
        {R"({"name": "Canvas", "children": [{"prefab": "Misspelt"}]})",
         {"Bad.json", "'Canvas/M'", "field 'to'", "prefab Misspelt", "'Bdy'", "'Canvas/M/Bdy'"}},
        {R"({"prefab": "Dialog", "override": {"Yes": {"components": [{"type": "Button", "onClick": [{"target": "Body", "component": "Probe", "method": "Poke"}]}]}}})",
         {"Bad.json", "'Dialog/Yes'", "'onClick'", "no object at path 'Body'"}},
        {R"({"name": "Canvas", "children": [{"prefab": "Two", "name": "T"}]})", {"Bad.json", "'Canvas/T'", "only \"override\"", "'name'"}},
        {R"({"name": "Canvas", "children": [{"prefab": "TwoAtTheRoot"}]})", {"Bad.json", "prefab 'Two' holds several objects"}},
        {R"({"name": "Canvas", "children": [{"prefab": "Two", "override": {"C": {}}}]})", {"Bad.json", "override 'C'"}},
        {R"({"name": "Canvas", "children": [{"prefab": "Circle"}]})", {"Bad.json", "contains itself", "Circle > Circle"}},
        {R"({"name": "Canvas", "children": [{"prefab": "Mixed"}]})", {"Bad.json", "must hold only"}},
        {R"({"name": "A", "components": [{"type": "Probe", "$from": {"label": ["X", "Y"]}}]})", {"Bad.json", "'A'", "$from"}},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        // The text of the nested case runs to about 2900 characters, so the trace shows only the
        // beginning.
        SCOPED_TRACE(c.objects.substr(0, 80));
        std::string name = "Bad" + std::to_string(i);
        AddScene(name, R"({"objects": [)" + c.objects + "]}");
        try {
            Load(name);
            // A non-fatal failure, so the remaining rows still run when one scene loads by
            // mistake.
            ADD_FAILURE() << "loaded";
        } catch (const SceneLoadError& e) {
            for (std::string m : c.mentions) {
                // The table cannot know a row's index, so "Bad.json" stands for the real file: row
                // 5 must mention Bad5.json. The loop takes each string by value to be able to
                // change it.
                if (m == "Bad.json") m = name + ".json";
                EXPECT_NE(std::string(e.what()).find(m), std::string::npos) << m << " missing in: " << e.what();
            }
        }
    }
}

// "Good" comes first because the refusals would prove nothing if lookup found no prefab at all.
// "x.json" is among them because a prefab is named without its extension.
TEST(PrefabFolder, NamesThatAreNotPlainFileNamesFindNothing) {
    SceneLibrary lib;
    lib.AddPrefab("Good", "{}");
    EXPECT_TRUE(lib.PrefabText("Good"));
    for (const char* name : {"../scenes", "a/b", "", "x.json"}) EXPECT_FALSE(lib.PrefabText(name)) << name;
}

}  // namespace
}  // namespace pp::test
