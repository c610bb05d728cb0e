// Scene data: what loads, and the one message a bad file gives.
#include "Probe.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/SceneLoader.h"
#include "platform/testing/RuntimeFixture.h"

namespace pp::test {
namespace {

// Feeds scene JSON to the loader and checks the objects it builds or the text of the
// SceneLoadError it throws. Some tests call LoadSceneFromJson directly and inspect the returned
// scene, which must stay alive while its objects are used; others go through AddScene and Load to
// see what the running game holds. SetUp sets the types hook to RegisterProbe before it calls
// rt(), because many scenes here name Probe and an unknown component type fails the load.
class SceneData : public RuntimeFixture {
protected:
    void SetUp() override {
        types = RegisterProbe;
        rt();
    }
};

TEST_F(SceneData, ObjectsFieldsAndWiringLoad) {
    backend.assets().AddPicture("Sprites/UI/btn-next", 200, 200);
    // Next stands before Canvas/Target in the text, yet its clicks name it: a wired target may be
    // an object further on in the file.
    auto scene = LoadSceneFromJson(R"({"objects": [
      {"name": "Canvas", "position": [540, 960], "size": [1080, 1920], "children": [
        {"name": "Next", "tag": "Go", "active": false, "position": [400, -800], "size": [200, 200], "scale": [-1, 1],
         "components": [{"type": "Image", "sprite": "Sprites/UI/btn-next", "color": "#FF7FA880"},
                        {"type": "Button", "interactable": false,
                         "onClick": [{"target": "Canvas/Target", "component": "Probe", "method": "PokeWith", "int": 3},
                                     {"target": "Canvas/Target", "component": "GameObject", "method": "SetActive", "bool": false}]}]},
        {"name": "Target", "components": [{"type": "Probe", "label": "t", "enabled": false}]}]}]})", "test.json", rt().Types());
    GameObject* next = scene->roots[0]->GetChild(0);
    EXPECT_EQ(next->Tag(), "Go");
    EXPECT_FALSE(next->ActiveSelf());
    EXPECT_EQ(next->LocalPosition(), (Vec2{400, -800}));
    EXPECT_EQ(next->LocalScale(), (Vec2{-1, 1}));
    auto* img = next->GetComponent<Image>();
    EXPECT_EQ(img->sprite.path, "Sprites/UI/btn-next");
    EXPECT_EQ(img->sprite.width, 200);
    // The last two hex digits are the alpha: 80 is 128 of 255, about 0.502.
    EXPECT_NEAR(img->color.a, 128 / 255.0, 1e-6);
    auto* button = next->GetComponent<Button>();
    EXPECT_FALSE(button->interactable);
    ASSERT_EQ(button->onClick.Listeners().size(), 2u);
    EXPECT_EQ(button->onClick.Listeners()[0].method, "PokeWith");
    // std::get throws if the argument was kept as another type, so this checks the type as well as
    // the value.
    EXPECT_EQ(std::get<int>(button->onClick.Listeners()[0].arg), 3);
    EXPECT_FALSE(scene->roots[0]->GetChild(1)->GetComponent<Probe>()->Enabled());
}

TEST_F(SceneData, EveryKindOfBadDataFailsWithOneMessageNamingFileObjectAndField) {
    struct Case {
        const char* json;
        std::vector<std::string> mentions;
    };
    const std::vector<Case> cases = {
        {R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})", {"bad.json", "'A'", "Nope"}},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "colour": 1}]}]})", {"bad.json", "'A'", "'colour'", "unknown field"}},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "label": 7}]}]})", {"'A'", "'label'", "string"}},
        {R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Button", "onClick": [{"target": "A/C", "component": "Probe", "method": "Poke"}]}]}]}]})",
         {"'A/B'", "'onClick'", "A/C"}},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe"}, {"type": "Button", "onClick": [{"target": "A", "component": "Probe", "method": "Fly"}]}]}]})",
         {"'A'", "'onClick'", "Fly"}},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe"}, {"type": "Button", "onClick": [{"target": "A", "component": "Probe", "method": "PokeWith", "string": "x"}]}]}]})",
         {"'onClick'", "int"}},
        {R"({"objects": [{"name": "A", "components": [{"type": "Button", "onClick": [{"target": "A", "component": "Probe", "method": "Poke"}]}]}]})",
         {"'onClick'", "no component Probe"}},
        {R"({"objects": [{"name": "A", "position": [1]}]})", {"'A'", "'position'"}},
        {R"({"objects": [{"name": "A", "active": "yes"}]})", {"'A'", "'active'"}},
        {R"({"objects": [{"name": "A", "wobble": 1}]})", {"'A'", "'wobble'"}},
        {R"({"objects": [{"name": "A", "components": [{"type": "Image", "color": [1, "x", 0]}]}]})", {"'A'", "'color'"}},
        {R"({"objects": [{"name": "A", "components": [{"type": "Button", "interactable": 1}]}]})", {"'A'", "'interactable'"}},
        {R"({"objects": {"name": "A"}})", {"bad.json", "objects"}},
        {R"({"objects": [)", {"bad.json", "JSON"}},
        {R"({"objects": [{"name": "A\nB", "components": [{"type": "No\r\npe"}]}]})", {"bad.json", "'A\\x0aB'", "'No\\x0d\\x0ape'"}},
    };
    for (const Case& c : cases) {
        try {
            LoadSceneFromJson(c.json, "bad.json", rt().Types());
            // Not fatal, so the remaining cases still run. An exception of another type is not
            // caught here and fails the test.
            ADD_FAILURE() << "loaded: " << c.json;
        } catch (const SceneLoadError& e) {
            std::string msg = e.what();
            // The message must stay on one line even when names hold line breaks. In the last case
            // the JSON escape \n becomes a real newline in the object's name, and the message must
            // show it as the four characters \x0a.
            EXPECT_EQ(msg.find('\n'), std::string::npos);
            for (auto& m : c.mentions) EXPECT_NE(msg.find(m), std::string::npos) << "'" << m << "' missing in: " << msg;
        }
    }
}

// Objects `levels` deep, each named "L<level>"; the deepest has `extra` keys.
std::string NestedObjects(int levels, const std::string& extra = "") {
    std::string open, close;
    // Two levels give L1 holding L2 with an empty children list: close gains one "]}" per level,
    // and the final "]}" ends the objects list. The extra text goes right after the deepest name,
    // so it must begin with a comma.
    for (int i = 1; i <= levels; ++i) {
        open += R"({"name": "L)" + std::to_string(i) + "\"" + (i == levels ? extra : "") + R"(, "children": [)";
        close += "]}";
    }
    return R"({"objects": [)" + open + close + "]}";
}

std::string LoadError(const std::string& json) {
    // A registry of its own with the platform types only: a scene that uses Probe would fail here.
    Registry types;
    RegisterPlatformTypes(types);
    try {
        LoadSceneFromJson(json, "deep.json", types);
    } catch (const SceneLoadError& e) {
        return e.what();
    }
    // Returned when nothing was thrown, so a comparison with an expected message fails and shows
    // why.
    return "loaded";
}

TEST_F(SceneData, NestingIsBoundedAndDeepObjectsKeepTheirPaths) {
    // Well within the bound: every object in place under its parent, and named by its whole path.
    auto scene = LoadSceneFromJson(NestedObjects(40), "deep.json", rt().Types());
    GameObject* go = scene->roots.at(0).get();
    std::string path = "L1";
    for (int i = 2; i <= 40; ++i) {
        ASSERT_EQ(go->ChildCount(), 1) << i;
        go = go->GetChild(0);
        // Builds the path the loader must report, L1/L2 and so on down to L40.
        path += "/L" + std::to_string(i);
    }
    EXPECT_EQ(go->Name(), "L40");
    EXPECT_EQ(LoadError(NestedObjects(40, R"(, "wobble": 1)")), "deep.json: object '" + path + "', field 'wobble': unknown object key");
    // A sibling after a deep branch is named from its parent, not from the branch.
    EXPECT_EQ(LoadError(R"({"objects": [{"name": "P", "children": [{"name": "A", "children": [{"name": "X"}]}, {"name": "B", "wobble": 1}]}]})"),
              "deep.json: object 'P/B', field 'wobble': unknown object key");

    // Deep enough to overflow the stack of a recursive build, or to take minutes copying paths.
    const struct {
        const char* what;
        std::string json;
    } deep[] = {
        {"objects 30000 deep", NestedObjects(30000)},
        {"lists in a field", R"({"objects": [{"name": "A", "components": [{"type": "Image", "color": )" + std::string(200000, '[') +
                                 std::string(200000, ']') + "}]}]}"},
        {"just past the bound", std::string(kMaxSceneDepth + 1, '[') + std::string(kMaxSceneDepth + 1, ']')},
    };
    // The bound counts JSON nesting, not objects: one object adds two levels, its own braces and
    // its children list, and the last case is nothing but lists. That case is no scene either, yet
    // the nesting error is the one expected, so depth has to be checked before the shape of the
    // data.
    for (const auto& c : deep)
        EXPECT_EQ(LoadError(c.json), "deep.json: nested deeper than " + std::to_string(kMaxSceneDepth) + " levels") << c.what;
}

TEST_F(SceneData, AFailedLoadKeepsTheCurrentScene) {
    AddScene("Good", R"({"objects": [{"name": "Here"}]})");
    AddScene("Bad", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})");
    Load("Good");
    EXPECT_THROW(Load("Bad"), SceneLoadError);
    // Here is still found, so the old scene may go only once the new one has loaded without an
    // error.
    EXPECT_NE(GameObject::Find("Here"), nullptr);
}

TEST_F(SceneData, AWiredCallThatNamesAScreenGetsItsNumberHoweverTheScreensAreNumbered) {
    const std::string scene = R"({"objects": [{"name": "A", "components": [{"type": "Probe"},
      {"type": "Button", "onClick": [{"target": "A", "component": "Probe", "method": "PokeWith", "scene": "DressUp"}]}]}]})";
    // 0 is among the numbers because it is a valid one: a loader that took it for a missing
    // argument would fail here.
    for (int number : {3, 12, 0}) {
        SCOPED_TRACE(number);
        SceneLibrary library;
        // Start takes 0, or 1 when DressUp itself needs 0, so the two numbers never clash.
        library.Add(number == 0 ? 1 : 0, "Start", "{}");
        library.Add(number, "DressUp", "{}");
        auto loaded = LoadSceneFromJson(scene, "s.json", rt().Types(), library);
        const auto& listeners = loaded->roots[0]->GetComponent<Button>()->onClick.Listeners();
        ASSERT_EQ(listeners.size(), 1u);
        EXPECT_EQ(std::get<int>(listeners[0].arg), number);
    }
    // Through the runtime: the screens it knows.
    AddScene(0, "Menu", R"({"objects": []})");
    AddScene(4, "DressUp", scene);
    Load("DressUp");
    Step();
    // The press runs PokeWith with the number DressUp was added under, 4 here.
    Comp<Button>("A")->Press();
    EXPECT_EQ(Comp<Probe>("A")->lastArg, 4);

    struct Case {
        // The rest of a listener object from its method on; it is spliced in after the "component"
        // key below.
        const char* call;
        std::vector<std::string> mentions;
    };
    const std::vector<Case> bad = {
        {R"("method": "PokeWith", "scene": "DresUp")", {"bad.json", "'A'", "'onClick'", "no screen named 'DresUp'"}},
        {R"("method": "PokeWith", "scene": "DressUp", "int": 2)", {"'onClick'", "one argument"}},
        {R"("method": "Poke", "scene": "DressUp")", {"'onClick'", "no argument"}},
        {R"("method": "PokeWith", "scene": 4)", {"'onClick'", "'scene' must name a screen"}},
    };
    for (const Case& c : bad) {
        std::string json = R"({"objects": [{"name": "A", "components": [{"type": "Probe"},
          {"type": "Button", "onClick": [{"target": "A", "component": "Probe", )" + std::string(c.call) + "}]}]}]}";
        try {
            // Uses the runtime's library, which holds DressUp from the steps above, so in the
            // first case only the misspelt name is at fault.
            LoadSceneFromJson(json, "bad.json", rt().Types(), rt().Scenes());
            ADD_FAILURE() << "loaded: " << c.call;
        } catch (const SceneLoadError& e) {
            for (auto& m : c.mentions) EXPECT_NE(std::string(e.what()).find(m), std::string::npos) << m << " missing in: " << e.what();
        }
    }
}

TEST_F(SceneData, ReferencesResolveToObjectsAndComponentsAndReadEmptyWhenTheTargetGoes) {
    struct Holder : Component {
        Ref<GameObject> obj;
        Ref<Image> img;
        std::array<Ref<Image>, 3> slots;
    };
    // Must come before Load: the scene names Holder, and each key it sets needs a field registered
    // under that name.
    rt().Types().Type<Holder>("Holder").Field("obj", &Holder::obj).Field("img", &Holder::img).Field("slots", &Holder::slots);
    AddScene("S", R"({"objects": [{"name": "H", "components": [{"type": "Holder", "obj": "P", "img": "P/Q", "slots": ["P/Q", null]}]},
                                  {"name": "P", "children": [{"name": "Q", "components": [{"type": "Image"}]}]}]})");
    Load("S");
    auto* h = Comp<Holder>("H");
    EXPECT_EQ(h->obj.Get(), Object("P"));
    EXPECT_EQ(h->img.Get(), Comp<Image>("P/Q"));
    EXPECT_EQ(h->slots[0].Get(), h->img.Get());
    // A null entry and an entry left out both give an empty reference: the scene lists two entries
    // for three slots.
    EXPECT_FALSE(h->slots[1]);
    EXPECT_FALSE(h->slots[2]);
    // Destroying P takes its child Q along, so the references to Q's Image must read empty too.
    // The pointer h stays valid because H is a separate root.
    Destroy(Object("P"));
    Step();
    EXPECT_FALSE(h->obj);
    EXPECT_FALSE(h->img);
    EXPECT_FALSE(h->slots[0]);
}

}  // namespace
}  // namespace pp::test
