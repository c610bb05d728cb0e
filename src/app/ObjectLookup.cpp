/*
 * Looks up an object by path among the running game's scene roots.
 */
#include "ObjectLookup.h"

#include "platform/Runtime.h"

namespace pp::app {

GameObject* FindObjectAtPath(const std::string& path) {
    return path.empty() ? nullptr : GameObject::FindAtPath(Runtime::Current().Roots(), path);
}

}  // namespace pp::app
