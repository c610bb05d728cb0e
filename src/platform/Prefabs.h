#pragma once

#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace pp {

// Where prefab texts come from, by name ("SoundButton" is scenes/prefabs/SoundButton.json).
using PrefabSource = std::function<std::optional<std::string>(const std::string& name)>;

// Expands every prefab instance in one object of scene data (and below it) into plain objects.
//
// A prefab is one object in scene data, kept in a file of its own. An instance names it and
// changes what it needs:
//
//   {"prefab": "SoundButton", "name": "Next", "position": [430, -820],
//    "components": [{"type": "Image", "sprite": "Sprites/UI/next"},
//                   {"type": "Button", "onClick": [...]}],
//    "override": {"Icon": {"active": false}},
//    "children": [...]}
//
// - object keys (name, tag, active, position, size, scale, opacity) replace the prefab's;
// - a component whose type the prefab's object already has changes the fields it lists; any
//   other component is added after the prefab's own;
// - "override" maps a path below the instance ("Figure", "Figure/Eyes") to the same kind of
//   change for that object of the prefab;
// - children are added after the prefab's children.
// Prefabs may contain instances of other prefabs. A missing prefab, one that contains itself, a
// bad override path or nesting deeper than kMaxDepth throws SceneLoadError naming the file and
// the object.
nlohmann::json ExpandPrefabs(const nlohmann::json& object, const std::string& fileLabel, const PrefabSource& prefabs);

}  // namespace pp
