// Objects written once for copies that differ by an index: names, positions, fields and wiring.
#include <string>
#include <vector>

#include "Probe.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/testing/RuntimeFixture.h"

namespace pp::test {
namespace {

// Loads scenes in which one entry with a "repeat" rule stands for several objects, and checks the
// copies that come out of it. The fixture supplies a Slot prefab and a helper that lists child
// names in order; the tests then look at names, positions, fields and button wiring after Load.
// Placeholders such as {i} are filled for every copy, and positions move by the rule's step. The
// last test gives rules that break a limit or a form and expects the load to fail with a message
// naming the file, the object and the fault.
class Repeats : public RuntimeFixture {
protected:
    Repeats() {
        types = RegisterProbe;
        backend.assets().KnowEveryPicture(true);
        // The Button has no wiring and the Icon's Image has no sprite; the repeated entry supplies
        // both, so what the tests read there comes from the copies and not from the prefab.
        AddPrefab("Slot", R"({"name": "Slot", "size": [220, 220], "components": [{"type": "Button"}],
          "children": [{"name": "Icon", "components": [{"type": "Image"}]}]})");
    }
    // The names of the children of `path`, in order.
    std::vector<std::string> Children(const std::string& path) {
        std::vector<std::string> names;
        GameObject* go = Object(path);
        // A path that finds nothing gives an empty list, so the comparison fails with readable
        // output where a null pointer would crash.
        for (int i = 0; go && i < go->ChildCount(); ++i) names.push_back(go->GetChild(i)->Name());
        return names;
    }
};

TEST_F(Repeats, AGridOfPrefabInstancesTakesItsIndexInNamesFieldsAndWiring) {
    // With "wrap" [3, 2] the copy number, counted from 0, is split into column, row and page, each
    // with its own step. Slot12 is copy 11: column 11 % 3 = 2, row 3 % 2 = 1, page 3 / 2 = 1. So x
    // = -230 + 2*230 + 690 = 920 and y = 112.5 - 225 = -112.5.
    AddScene("S", R"({"objects": [{"name": "Canvas", "components": [{"type": "Probe"}], "children": [
      {"name": "Before"},
      {"repeat": {"count": 12, "step": [[230, 0], [0, -225], [690, 0]], "wrap": [3, 2]},
       "prefab": "Slot", "name": "Slot{i}", "position": [-230, 112.5],
       "components": [{"type": "Button", "onClick": [{"target": "Canvas", "component": "Probe", "method": "PokeWith", "int": "{i}"}]}],
       "override": {"Icon": {"components": [{"type": "Image", "sprite": "Sprites/items/item{i}"}]}}},
      {"name": "After"}]}]})");
    Load("S");
    std::vector<std::string> names{"Before"};
    for (int i = 1; i <= 12; ++i) names.push_back("Slot" + std::to_string(i));
    names.push_back("After");
    EXPECT_EQ(Children("Canvas"), names);

    // Three columns, two rows, then the next page to the right.
    const struct {
        int slot;
        Vec2 at;
    } places[] = {{1, {-230, 112.5}}, {3, {230, 112.5}},   {4, {-230, -112.5}}, {6, {230, -112.5}},
                  {7, {460, 112.5}},  {10, {460, -112.5}}, {12, {920, -112.5}}};
    for (const auto& p : places) {
        std::string slot = "Canvas/Slot" + std::to_string(p.slot);
        EXPECT_EQ(Object(slot)->LocalPosition(), p.at) << slot;
        EXPECT_EQ(Object(slot)->Size(), (Vec2{220, 220})) << "the prefab's own size";
        EXPECT_EQ(Comp<Image>(slot + "/Icon")->sprite.path, "Sprites/items/item" + std::to_string(p.slot));
        const auto& calls = Comp<Button>(slot)->onClick.Listeners();
        ASSERT_EQ(calls.size(), 1u);
        // std::get<int> also requires the argument to be held as an int, so a placeholder left as
        // text would not get past this line.
        EXPECT_EQ(std::get<int>(calls[0].arg), p.slot) << "a whole placeholder is the index itself, a number";
    }
    Step();
    Comp<Button>("Canvas/Slot8")->Press();
    EXPECT_EQ(Comp<Probe>("Canvas")->lastArg, 8);
}

TEST_F(Repeats, EachCopyTakesItsOwnValuesAndAGroupIsCopiedTogether) {
    // The lists under "each" run side by side, so copy 2 takes Shoes, [0, -560] and p6 together. A
    // "repeat" beside "objects" copies the whole group per step, which gives Frame0, Photo0,
    // Frame1, Photo1 and not both frames first. A count of 0 is allowed and leaves no object
    // behind.
    AddScene("S", R"({"objects": [{"name": "Canvas", "children": [
      {"repeat": {"count": 3, "each": {"part": ["Hair", "Shoes", "Bag"], "at": [[0, 470], [0, -560], [190, -60]],
                                       "picture": ["p2", "p6", "p4"]}},
       "name": "{part}", "position": "{at}",
       "components": [{"type": "Image", "sprite": "Sprites/Particles/{picture}"}, {"type": "Probe", "label": "{part} at {i}"}]},
      {"repeat": {"count": 2, "first": 0, "index": "n", "step": [300, 0]}, "objects": [
        {"name": "Frame{n}", "position": [-150, 0]},
        {"name": "Photo{n}", "position": [-150, 20], "children": [
          {"repeat": {"count": 2, "index": "k"}, "name": "Mark{n}-{k}", "components": [{"type": "Probe", "label": "{n}{k}"}]}]}]},
      {"repeat": {"count": 0}, "name": "Never"}]}]})");
    Load("S");
    EXPECT_EQ(Children("Canvas"),
              (std::vector<std::string>{"Hair", "Shoes", "Bag", "Frame0", "Photo0", "Frame1", "Photo1"}));
    EXPECT_EQ(Object("Canvas/Shoes")->LocalPosition(), (Vec2{0, -560}));
    EXPECT_EQ(Comp<Image>("Canvas/Bag")->sprite.path, "Sprites/Particles/p4");
    EXPECT_EQ(Comp<Probe>("Canvas/Bag")->label, "Bag at 3") << "inside a longer string the value is written out";
    // The second copy moves by one step, -150 + 300 = 150, and both members of the group move
    // together. The shift counts copies and not the index: Slot1 in the test above has index 1 and
    // stays unmoved.
    EXPECT_EQ(Object("Canvas/Frame1")->LocalPosition(), (Vec2{150, 0}));
    EXPECT_EQ(Object("Canvas/Photo1")->LocalPosition(), (Vec2{150, 20}));
    // The inner rule has to use another index name, k, so that both numbers can appear in one
    // name. It starts at 1 by default, while the outer one was told to start at 0.
    EXPECT_EQ(Children("Canvas/Photo1"), (std::vector<std::string>{"Mark1-1", "Mark1-2"}));
    EXPECT_EQ(Comp<Probe>("Canvas/Photo0/Mark0-2")->label, "02");
}

TEST_F(Repeats, BadRulesFailTheLoadNamingTheFileTheObjectAndWhatIsWrong) {
    // A repeat at the root of a prefab is refused even when the instance stands in a list, because
    // a prefab in this form has to be one object.
    AddPrefab("Repeated", R"({"repeat": {"count": 2}, "name": "R{i}"})");
    struct Case {
        std::string child;
        std::vector<std::string> mentions;
    };
    // The messages show names as written, with placeholders unfilled. Two nested counts of 1000
    // each keep to the limit for one rule but ask for 1,000,000 objects, so a separate limit of
    // 20000 on the total must catch them. The last row fails because a lone "{i}" becomes a
    // number, which a string field does not accept.
    const std::vector<Case> cases = {
        {R"({"repeat": {"count": 2}, "name": "A{j}"})", {"'Canvas/A{j}'", "repeat", "'{j}'", "it has i"}},
        {R"({"repeat": {"count": 2, "each": {"x": [1]}}, "name": "A"})", {"'Canvas/A'", "'x'", "2 copies"}},
        {R"({"repeat": {"count": 2, "step": [10, 0]}, "name": "A"})", {"'Canvas/A'", "\"position\""}},
        {R"({"repeat": {"count": 2, "step": [10, 0]}, "objects": [{"name": "A", "position": [0, 0]}, {"name": "B"}]})",
         {"'Canvas/(repeated objects)'", "\"position\""}},
        {R"({"repeat": {"count": 2, "step": [[10, 0], [0, 10]]}, "name": "A", "position": [0, 0]})",
         {"'Canvas/A'", "\"wrap\""}},
        {R"({"repeat": {"count": 2, "step": 10}, "name": "A", "position": [0, 0]})", {"'Canvas/A'", "\"step\""}},
        {R"({"repeat": {"count": 1001}, "name": "A"})", {"'Canvas/A'", "\"count\"", "1000"}},
        {R"({"repeat": {"count": "3"}, "name": "A"})", {"'Canvas/A'", "\"count\""}},
        {R"({"repeat": {"step": [1, 0]}, "name": "A"})", {"'Canvas/A'", "needs a \"count\""}},
        {R"({"repeat": {"count": 2, "times": 3}, "name": "A"})", {"'Canvas/A'", "'times'"}},
        {R"({"repeat": {"count": 2, "index": "a b"}, "name": "A"})", {"'Canvas/A'", "\"index\""}},
        {R"({"repeat": [2], "name": "A"})", {"'Canvas/A'", "must be an object"}},
        {R"({"repeat": {"count": 2}, "name": "A{i}", "children": [{"repeat": {"count": 2}, "name": "B{i}"}]})",
         {"'Canvas/A{i}'", "names of its own", "'i'"}},
        {R"({"repeat": {"count": 2, "each": {"at": [[0, 1], [2, 3]]}}, "name": "A{at}"})",
         {"'Canvas/A{at}'", "'{at}'", "whole value"}},
        {R"({"repeat": {"count": 2}, "name": "G", "objects": [{"name": "A"}]})",
         {"'Canvas/G'", "only \"repeat\" and \"objects\""}},
        {R"({"prefab": "Repeated"})", {"'Canvas/R{i}'", "only in a list of objects"}},
        {R"({"repeat": {"count": 1000, "index": "a"}, "name": "A", "children": [{"repeat": {"count": 1000}, "name": "B"}]})",
         {"'Canvas/A/B'", "more than 20000 objects"}},
        {R"({"repeat": {"count": 2}, "name": "A", "components": [{"type": "Probe", "label": "{i}"}]})",
         {"'Canvas/A'", "'label'", "expected a string, found number"}},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.child);
        std::string name = "Bad" + std::to_string(i);
        // The rule is placed among Canvas's children, where repeats are allowed, so the object
        // paths in the table begin with Canvas.
        AddScene(name, R"({"objects": [{"name": "Canvas", "children": [)" + c.child + "]}]}");
        try {
            Load(name);
            ADD_FAILURE() << "loaded";
        } catch (const SceneLoadError& e) {
            std::string message = e.what();
            // rfind with position 0 can only match at the very start, so the message has to open
            // with the file name and not merely contain it.
            EXPECT_EQ(message.rfind(name + ".json: ", 0), 0u) << message;
            for (const std::string& m : c.mentions)
                EXPECT_NE(message.find(m), std::string::npos) << m << " missing in: " << message;
        }
    }
}

}  // namespace
}  // namespace pp::test
