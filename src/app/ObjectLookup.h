#pragma once

#include <string>

#include "platform/GameObject.h"

namespace pp::app {

// The object at a path from a scene root ("Canvas/Panel/Close"), active or not; the current scene
// is searched before the one that survives loads.
GameObject* FindObjectAtPath(const std::string& path);

}  // namespace pp::app
