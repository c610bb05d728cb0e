#include "ObjectLookup.h"

#include "platform/Runtime.h"

namespace pp::app {

GameObject* FindObjectAtPath(const std::string& path) {
    if (path.empty()) return nullptr;
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        parts.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    for (GameObject* root : Runtime::Current().Roots()) {
        if (root->IsBeingDestroyed() || root->Name() != parts[0]) continue;
        GameObject* go = root;
        for (size_t i = 1; go && i < parts.size(); ++i) go = go->FindChild(parts[i]);
        if (go) return go;
    }
    return nullptr;
}

}  // namespace pp::app
