// The registry's read side: what a component's fields hold now, in the form scene data gives them,
// and what its operations take.
#include <nlohmann/json.hpp>

#include "Probe.h"
#include "platform/DebugView.h"
#include "platform/Image.h"
#include "platform/Slider.h"
#include "platform/testing/RuntimeFixture.h"

namespace pp::test {
namespace {

using nlohmann::json;

// Loads a component that has many kinds of field, then asks the registry for the values as JSON
// and compares them with what scene data would say. Registration gives every field its name and,
// where there is one, its reader; Load fills the component from text, and the Get helper reads the
// live object back through the registry. One test feeds those values into new scenes to close the
// circle. Others cover what must not be readable or settable, what type information lists, and how
// a debug dump picks fields. Local component types are registered only in the tests that use them.
enum class Mood { Calm, Cheerful, Sleepy };

// One field of every kind a component may have.
struct Everything : Component {
    // The defaults differ from the values in kScene (0 against -3, false against true, Calm
    // against 2), so a field that was never loaded shows up in the comparison.
    int count = 0;
    float speed = 0;
    bool on = false;
    std::string name;
    Vec2 offset;
    Color tint;
    Sprite picture;
    AudioClip sound;
    // Scene data holds the number and not the name: 2 is Sleepy, counted from 0. Reordering Mood
    // would change what existing scenes mean.
    Mood mood = Mood::Calm;
    std::vector<int> steps;
    std::array<std::string, 2> pair;
    Ref<GameObject> target;
    // A reference to a component is written and read back as the path of the object that carries
    // it, here "Panel/Icon".
    Ref<Image> image;
    Event<> onDone;
    int level = 0;
    void SetLevel(int v) { level = v * 10; }  // what reads back is what the setter made of it
    int Level() const { return level; }
    // Registered without a getter, so the field is listed by its type but Get must refuse it.
    void SetSecret(int) {}
    // The bodies are empty because only the parameter types matter: the registry derives
    // ArgKind::Float and ArgKind::String from them.
    void Go(float) {}
    void Greet(const std::string&) {}
};

// Probe is registered too because kScene puts one on Box and wires two of the onDone calls to it.
void RegisterEverything(Registry& r) {
    RegisterProbe(r);
    r.Type<Everything>("Everything")
        .Field("count", &Everything::count)
        .Field("speed", &Everything::speed)
        .Field("on", &Everything::on)
        .Field("name", &Everything::name)
        .Field("offset", &Everything::offset)
        .Field("tint", &Everything::tint)
        .Field("picture", &Everything::picture)
        .Field("sound", &Everything::sound)
        .Field("mood", &Everything::mood)
        .Field("steps", &Everything::steps)
        .Field("pair", &Everything::pair)
        .Field("target", &Everything::target)
        .Field("image", &Everything::image)
        .Field("onDone", &Everything::onDone)
        .Setter("level", &Everything::SetLevel, &Everything::Level)
        .Setter("secret", &Everything::SetSecret)
        .Method("Go", &Everything::Go)
        .Method("Greet", &Everything::Greet);
}

class RegistryRead : public RuntimeFixture {
protected:
    // Only this picture and this clip are added, and the backend is not told to know every
    // picture, so "Sprites/missing" really is missing in a later test.
    void SetUp() override {
        types = RegisterEverything;
        backend.assets().AddPicture("Sprites/a", 4, 4);
        backend.assets().AddClip("Sounds/b", 1.5f);
    }
    // A refused read is recorded as a failure naming the field, and the test goes on with the null
    // that a fresh json holds. Null is also a proper answer for an empty reference, so the
    // returned flag has to be checked separately. Tests that expect a refusal call the registry
    // directly.
    json Get(const Component& c, const std::string& field) {
        json v;
        EXPECT_TRUE(rt().Types().Get(c, field, v)) << field;
        return v;
    }
};

const char* kScene = R"({"objects": [
  {"name": "Box", "components": [{"type": "Everything", "count": -3, "speed": 0.5, "on": true, "name": "Lydia",
     "offset": [10, -20], "tint": "#FF000080", "picture": "Sprites/a", "sound": "Sounds/b", "mood": 2,
     "steps": [1, 2, 3], "pair": ["x", "y"], "target": "Panel", "image": "Panel/Icon", "level": 4,
     "onDone": [{"target": "Box", "component": "Probe", "method": "PokeWith", "int": 7},
                {"target": "Box", "component": "Probe", "method": "Poke"},
                {"target": "Box", "component": "Everything", "method": "Go", "float": 1.5},
                {"target": "Box", "component": "Everything", "method": "Greet", "string": "hi"}]},
    {"type": "Probe"}]},
  {"name": "Panel", "children": [{"name": "Icon", "components": [{"type": "Image"}]}]}]})";

TEST_F(RegistryRead, EveryKindOfFieldReadsBackInTheFormSceneDataGivesIt) {
    AddScene("S", kScene);
    Load("S");
    auto* box = Comp<Everything>("Box");
    struct Case {
        const char* field;
        json want;
    };
    // "#FF000080" reads back as four numbers: FF is 255/255 = 1 for red, and 80 is 128/255 for
    // alpha. The onDone entries come back with method and argument only, without target or
    // component.
    const Case cases[] = {
        {"count", -3},
        {"speed", 0.5},
        {"on", true},
        {"name", "Lydia"},
        {"offset", {10, -20}},
        {"tint", {1.0f, 0.0f, 0.0f, 128 / 255.0f}},
        {"picture", "Sprites/a"},
        {"sound", "Sounds/b"},
        {"mood", 2},
        {"steps", {1, 2, 3}},
        {"pair", {"x", "y"}},
        {"target", "Panel"},
        {"image", "Panel/Icon"},
        {"level", 40},
        {"onDone", json::parse(R"([{"method": "PokeWith", "int": 7}, {"method": "Poke"},
                                   {"method": "Go", "float": 1.5}, {"method": "Greet", "string": "hi"}])")},
    };
    for (const Case& c : cases) EXPECT_EQ(Get(*box, c.field), c.want) << c.field;

    // What reads back loads again to the same value.
    for (const Case& c : cases) {
        // Fed back in, the level of 40 would pass through the setter again and become 400.
        if (std::string(c.field) == "onDone" || std::string(c.field) == "level")
            continue;  // targets; the setter's scale
        // Starting from the full scene keeps Panel and Icon in place for the two reference fields.
        // Only Box's first component is replaced, so a single field is set and the rest stay at
        // their defaults.
        json again = json::parse(kScene);
        again["objects"][0]["components"][0] = {{"type", "Everything"}, {c.field, Get(*box, c.field)}};
        AddScene(std::string("Again-") + c.field, again.dump());
        Load(std::string("Again-") + c.field);
        Step();  // the scene before is gone
        EXPECT_EQ(Get(*Comp<Everything>("Box"), c.field), c.want) << c.field;
        Load("S");
        Step();
        // The next turn reads from box, and the old pointer belonged to a scene that has since
        // been replaced, so it has to be looked up again.
        box = Comp<Everything>("Box");
    }
}

TEST_F(RegistryRead, ValuesAreWhatTheComponentHoldsNow) {
    AddScene("S", R"({"objects": [
      {"name": "Box", "components": [{"type": "Everything", "picture": "Sprites/missing", "target": "Panel"}]},
      {"name": "Music", "components": [{"type": "Slider", "value": 0.25}]},
      {"name": "Panel"}]})");
    Load("S");
    auto* box = Comp<Everything>("Box");
    EXPECT_EQ(Get(*box, "picture"), json()) << "a missing picture is no picture";
    Comp<Slider>("Music")->SetValue(0.75f);
    // 0.25 and 0.75 are exact in binary, so a float compared with a JSON double can be tested for
    // plain equality here.
    EXPECT_EQ(Get(*Comp<Slider>("Music"), "value"), 0.75);
    box->count = 12;
    EXPECT_EQ(Get(*box, "count"), 12);
    Destroy(Object("Panel"));
    Step();
    EXPECT_EQ(Get(*box, "target"), json()) << "a reference to a destroyed object reads as none";
}

TEST_F(RegistryRead, TypesListTheirFieldsAndWhatTheirOperationsTake) {
    AddScene("S", kScene);
    Load("S");
    const Registry& r = rt().Types();
    const TypeInfo* type = r.TypeOf(*Comp<Everything>("Box"));
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->name, "Everything");
    EXPECT_EQ(type->MethodNames(), (std::vector<std::string>{"Go", "Greet"}));
    EXPECT_EQ(type->Method("Go")->arg, ArgKind::Float);
    EXPECT_EQ(type->Method("Greet")->arg, ArgKind::String);
    EXPECT_EQ(r.Find("Probe")->Method("Poke")->arg, ArgKind::None);
    // Asking for an unknown method gives a null pointer, so callers have to check before reading
    // arg.
    EXPECT_EQ(type->Method("Fly"), nullptr);
    std::vector<std::string> fields = type->FieldNames();
    // 14 plain fields plus "level" and the write-only "secret" make 16; methods are not counted.
    // The names come sorted although registration starts with count, speed, on.
    EXPECT_EQ(fields.size(), 16u);
    EXPECT_TRUE(std::is_sorted(fields.begin(), fields.end()));

    // A field set only through an operation, a field nobody declared, a type made outside the
    // registry: nothing to read, and no value made up.
    json v = "untouched";
    EXPECT_FALSE(r.Get(*Comp<Everything>("Box"), "secret", v));
    EXPECT_FALSE(r.Get(*Comp<Everything>("Box"), "colour", v));
    struct Stranger : Component {};
    Stranger stranger;
    EXPECT_EQ(r.TypeOf(stranger), nullptr);
    EXPECT_FALSE(r.Get(stranger, "count", v));
    // The three refused reads share v, so this shows that none of them wrote to it before
    // returning false.
    EXPECT_EQ(v, "untouched");
}

// What a component decides for itself (the question a panel asks now) reads back, and scene data
// that tries to set it fails the load with the file, the object and the field.
TEST_F(RegistryRead, AValueTheComponentDecidesReadsBackAndSceneDataCannotSetIt) {
    struct Quiz : Component {
        std::vector<int> asked{7, 2, 9};
        std::vector<int> Asked() const { return asked; }
    };
    // Quiz is local to this test, so it is registered from a lambda here, which then takes the
    // place of the function SetUp had stored in types.
    auto define = [](Registry& r) {
        RegisterEverything(r);
        r.Type<Quiz>("Quiz").Getter("asked", &Quiz::Asked);
    };
    types = define;
    AddScene("S", R"({"objects": [{"name": "Gate", "components": [{"type": "Quiz"}]}]})");
    Load("S");
    auto* quiz = Comp<Quiz>("Gate");
    EXPECT_EQ(Get(*quiz, "asked"), json({7, 2, 9}));
    quiz->asked = {1};
    EXPECT_EQ(Get(*quiz, "asked"), json({1})) << "read when asked, not when loaded";

    // A list of ints is the right form for this field, so the read-only rule is the only ground
    // for refusing it.
    AddScene("Bad", R"({"objects": [{"name": "Gate", "components": [{"type": "Quiz", "asked": [1, 2, 3]}]}]})");
    try {
        Load("Bad");
        ADD_FAILURE() << "scene data set a value only the component decides";
    } catch (const SceneLoadError& e) {
        EXPECT_NE(std::string(e.what()).find("object 'Gate', component Quiz, field 'asked': read only"), std::string::npos)
            << e.what();
    }
}

// A type of the game says what the tree dump shows of it, and the dump shows exactly that.
TEST_F(RegistryRead, TheTreeDumpShowsTheFieldsATypeMarksInTheirOrder) {
    struct Meter : Component {
        int level = 3;
        bool lit = false;
        std::string label = "fuel";
        std::vector<std::string> names{"low", "high"};
        // This is 2^24 + 1; passing it through a float would print 16777216.
        int odometer = 16777217;  // no float holds it
    };
    // Each Dumped applies to the Field just before it. "names" has none, so it is not shown itself
    // and only serves as the list that "level" picks from.
    rt().Types()
        .Type<Meter>("Meter")
        .Field("label", &Meter::label)
        .Dumped(Dump::Quoted)
        .Field("names", &Meter::names)
        .Field("level", &Meter::level)
        .Dumped(Dump::ChosenFrom, "names")
        .Field("lit", &Meter::lit)
        .Dumped(Dump::WhenFalse)
        .Field("odometer", &Meter::odometer)
        .Dumped(Dump::Plain);
    AddScene("S", R"({"objects": [{"name": "Gauge", "components": [{"type": "Meter", "level": 1}]}]})");
    Load("S");
    std::string tree = DebugView::DumpTree(rt().Roots());
    // The scene sets level to 1, which picks names[1], "high", counting from 0; the default of 3
    // would lie outside the two names. A false `lit` appears as "(not lit)", and the parts follow
    // the order of registration.
    EXPECT_NE(tree.find("[Meter \"fuel\" \"high\" (entry 1 of 2) (not lit) 16777217]"), std::string::npos) << tree;
}

}  // namespace
}  // namespace pp::test
