#pragma once

#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace pp {

// Where prefab texts come from, by name ("SoundButton" is scenes/prefabs/SoundButton.json).
using PrefabSource = std::function<std::optional<std::string>(const std::string& name)>;

// Expands every prefab instance and every repeat rule in a list of objects of scene data (and
// below it) into plain objects.
//
// A prefab is one object of scene data in a file of its own, or several: {"objects": [...]}.
// An instance names it and changes what it needs:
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
// An instance of a prefab of several objects stands for them all, in its place in a list of
// children, and takes "override" only (its paths start with one of the prefab's objects).
//
// Paths in a prefab's fields and wiring name objects from the prefab's root ("Main/Music"; "." is
// the root itself), or, for a prefab of several objects, from the object it is instanced under.
// A path starting with "/" names an object from the scene root. Scene files name objects from the
// scene root, with or without the "/". Fields an instance sets are read where the instance is
// written. Each component keeps, under kFieldOriginKey, which of its fields came from which
// prefab instance; the scene builder reads their paths from there (ScenePath).
//
// An object with "repeat" stands for copies of itself (or of its "objects") that differ by an
// index; see RepeatRule.h.
//
// Prefabs may contain instances of other prefabs. A missing prefab, one that contains itself, a
// bad override path, a bad repeat rule, nesting deeper than kMaxDepth or more than kMaxObjects
// objects throws SceneLoadError naming the file and the object.
nlohmann::json ExpandObjects(const nlohmann::json& objects, const std::string& fileLabel, const PrefabSource& prefabs);

// Under this key of an expanded component: {"field": [root path, prefab name], ...} for every field
// written in a prefab. No scene data may use the key itself.
inline constexpr const char* kFieldOriginKey = "$from";

// Where a field was written: inside a prefab whose paths start at `root`, or in the scene file.
struct FieldOrigin {
    std::string root;
    std::string prefab;
};

// The path from the scene root of an object that a field names as `written`.
std::string ScenePath(const std::string& written, const std::optional<FieldOrigin>& origin);

}  // namespace pp
