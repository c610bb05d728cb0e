#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "GameObject.h"
#include "Prefabs.h"
#include "Registry.h"
#include "SceneLibrary.h"

namespace pp {

// Builds a scene from its JSON text. The objects are created inactive-to-the-engine: no hook has
// run yet; the runtime activates them once the scene is in place.
//
//   {"name": "DressUp",
//    "objects": [{"name": "Canvas", "tag": "", "active": true,
//                 "position": [540, 960], "size": [1080, 1920], "scale": [1, 1], "opacity": 1,
//                 "components": [{"type": "Image", "sprite": "Sprites/UI/bg-dressup"}],
//                 "children": [...]}]}
//
// Any component key other than "type" and "enabled" is a field of that type. An object with a
// "prefab" key is an instance of another piece of scene data, one with "repeat" stands for
// copies of itself (see Prefabs.h). A wired call may name a screen ("scene": "DressUp") for its
// number in the scene list. A bad type, field, value, method, path, screen or prefab throws
// SceneLoadError naming the file, the object and the field; text nested deeper than
// kMaxSceneDepth lists and objects throws one naming the file.
//
// The game's scenes nest 15 deep (6 levels of objects); each level of objects takes two.
inline constexpr int kMaxSceneDepth = 100;
// The number of a screen, by name, as the scene list gives it.
using SceneNumbers = std::function<std::optional<int>(const std::string& name)>;
std::unique_ptr<Scene> LoadSceneFromJson(const std::string& text, const std::string& fileLabel, const Registry& types,
                                         const PrefabSource& prefabs = {}, const SceneNumbers& numbers = {});
// The same with the prefabs and the screen numbers of `library`.
std::unique_ptr<Scene> LoadSceneFromJson(const std::string& text, const std::string& fileLabel, const Registry& types,
                                         const SceneLibrary& library);

}  // namespace pp
