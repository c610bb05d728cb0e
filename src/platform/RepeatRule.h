#pragma once

#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace pp {

// One object of scene data written once for copies that differ by an index: the six slots of a
// grid, the sparkles of each garment. The object carries the rule; so does a group, an object
// with only "repeat" and "objects", whose objects are copied together in their order.
//
//   {"repeat": {"count": 12, "step": [[230, 0], [0, -225], [690, 0]], "wrap": [3, 2]},
//    "prefab": "ItemSlot", "name": "Slot{i}", "position": [-230, 112.5],
//    "components": [{"type": "Button", "onClick": [{..., "method": "LoadCloths", "int": "{i}"}]}]}
//
// - "count": how many copies (0 to kMaxCount);
// - "first": the index of the first copy (default 1); "index": its placeholder's name ("i");
// - "each": {"name": [one value per copy], ...} gives further placeholders;
// - "step": [dx, dy] moves each copy's position on from the one before; with several steps and
//   "wrap" [n1, n2, ...], the first step is taken n1 - 1 times, then the second once and the count
//   starts again, and so on, as digits count: a grid of n1 columns, n2 rows, then pages.
// Every string of the copy is searched for placeholders "{name}": a string that is one
// placeholder becomes its value as it is (the index is a number); inside a longer string the
// value is written out. A repeat inside a repeat names its own placeholders. Braces around
// anything but a name are kept as they are.
class RepeatRule {
public:
    static constexpr int kMaxCount = 1000;

    // Reads the value of "repeat"; throws SceneLoadError saying what is wrong.
    explicit RepeatRule(const nlohmann::json& given);

    int Count() const { return count_; }
    // Copy k (0-based) of the object `written`, without its rule: the objects of a group or the
    // object itself. Throws SceneLoadError for a placeholder it does not know.
    nlohmann::json Copies(const nlohmann::json& written, int k) const;
    // The objects one copy makes, counted through children.
    static int ObjectsIn(const nlohmann::json& written);

private:
    using Values = std::map<std::string, nlohmann::json>;
    Values ValuesOf(int k) const;
    nlohmann::json Substitute(const nlohmann::json& v, const Values& values,
                              const std::set<std::string>& passing) const;
    std::string SubstituteText(const std::string& s, const Values& values, const std::set<std::string>& passing) const;
    void Move(nlohmann::json& object, int k) const;
    static std::set<std::string> NamesOf(const nlohmann::json& given);

    int count_ = 0;
    int first_ = 1;
    std::string index_ = "i";
    std::map<std::string, nlohmann::json> each_;
    std::vector<std::array<double, 2>> steps_;
    std::vector<int> wrap_;
};

}  // namespace pp
