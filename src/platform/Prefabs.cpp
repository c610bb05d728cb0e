#include "Prefabs.h"

#include <algorithm>
#include <vector>

#include <nlohmann/json.hpp>

#include "JsonDepth.h"
#include "Registry.h"

namespace pp {

using nlohmann::json;

namespace {

// Scene trees of this game are a dozen levels deep; far deeper data is a broken or hostile file.
constexpr int kMaxDepth = 64;
constexpr int kMaxRawDepth = 100;  // lists and objects in one prefab's text

class Expander {
public:
    Expander(std::string file, const PrefabSource& prefabs) : file_(std::move(file)), prefabs_(prefabs) {}

    json Expand(const json& v, const std::string& parentPath, int depth) {
        std::string path = PathOf(v, parentPath);
        if (depth > kMaxDepth) Fail(path, "objects nest deeper than " + std::to_string(kMaxDepth) + " levels");
        if (!v.is_object()) return v;  // the builder reports what is wrong with it
        json out = v.contains("prefab") ? Instance(v, parentPath, path, depth) : v;
        if (out.contains("children") && out["children"].is_array()) {
            json kids = json::array();
            for (const json& k : out["children"]) kids.push_back(Expand(k, path, depth + 1));
            out["children"] = std::move(kids);
        }
        return out;
    }

private:
    static std::string PathOf(const json& v, const std::string& parentPath) {
        std::string name = v.is_object() && v.contains("name") && v["name"].is_string() ? v["name"].get<std::string>()
                           : v.is_object() && v.contains("prefab") && v["prefab"].is_string() ? v["prefab"].get<std::string>()
                                                                                                : "GameObject";
        return parentPath.empty() ? name : parentPath + "/" + name;
    }

    [[noreturn]] void Fail(const std::string& object, const std::string& what) const {
        throw SceneLoadError(file_ + ": object '" + object + "': " + what);
    }

    json Instance(const json& v, const std::string& parentPath, const std::string& path, int depth) {
        if (!v["prefab"].is_string()) Fail(path, "\"prefab\" must be the name of a prefab");
        std::string name = v["prefab"].get<std::string>();
        if (std::find(stack_.begin(), stack_.end(), name) != stack_.end()) {
            std::string chain;
            for (const auto& s : stack_) chain += s + " > ";
            Fail(path, "prefab '" + name + "' contains itself (" + chain + name + ")");
        }
        std::optional<std::string> text = prefabs_ ? prefabs_(name) : std::nullopt;
        if (!text) Fail(path, "no prefab named '" + name + "'");
        // Checked on the raw text, as scenes are: parsing recurses once per level.
        if (JsonNestingDepth(*text, kMaxRawDepth) > kMaxRawDepth)
            Fail(path, "prefab '" + name + "' is nested deeper than " + std::to_string(kMaxRawDepth) + " levels");
        json base = json::parse(*text, nullptr, false);
        if (base.is_discarded() || !base.is_object()) Fail(path, "prefab '" + name + "' is not one object of scene data");
        // The prefab's object stands where the instance stands, under the instance's name.
        if (v.contains("name")) base["name"] = v["name"];
        stack_.push_back(name);
        // The prefab's own instances are expanded first, so the instance changes what they made.
        json expanded = Expand(base, parentPath, depth + 1);
        stack_.pop_back();
        expanded.erase("prefab");
        json change = v;
        change.erase("prefab");
        json overrides = change.contains("override") ? change["override"] : json::object();
        change.erase("override");
        Apply(expanded, change, path);
        if (!overrides.is_object()) Fail(path, "\"override\" must map object paths to changes");
        for (auto& [sub, edit] : overrides.items()) {
            json* target = FindBelow(expanded, sub);
            if (!target) Fail(path, "override '" + sub + "': prefab '" + name + "' has no object at that path");
            if (!edit.is_object()) Fail(path, "override '" + sub + "' must be an object");
            Apply(*target, edit, path + "/" + sub);
        }
        return expanded;
    }

    // A path of child names below `root`, each step the first child of that name.
    static json* FindBelow(json& root, const std::string& sub) {
        json* cur = &root;
        size_t start = 0;
        while (start <= sub.size()) {
            size_t slash = sub.find('/', start);
            std::string step = sub.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
            if (!cur->contains("children") || !(*cur)["children"].is_array()) return nullptr;
            json* next = nullptr;
            for (json& k : (*cur)["children"])
                if (k.is_object() && k.contains("name") && k["name"] == step) {
                    next = &k;
                    break;
                }
            if (!next) return nullptr;
            cur = next;
            if (slash == std::string::npos) break;
            start = slash + 1;
        }
        return cur;
    }

    void Apply(json& target, const json& change, const std::string& path) {
        for (auto& [key, value] : change.items()) {
            if (key == "components") {
                if (!value.is_array()) Fail(path, "\"components\" must be a list");
                if (!target.contains("components")) target["components"] = json::array();
                for (const json& c : value) MergeComponent(target["components"], c, path);
            } else if (key == "children") {
                if (!value.is_array()) Fail(path, "\"children\" must be a list");
                if (!target.contains("children")) target["children"] = json::array();
                for (const json& k : value) target["children"].push_back(k);
            } else {
                target[key] = value;
            }
        }
    }

    void MergeComponent(json& list, const json& c, const std::string& path) {
        if (!c.is_object() || !c.contains("type")) Fail(path, "each component needs a \"type\"");
        for (json& have : list)
            if (have.is_object() && have.contains("type") && have["type"] == c["type"]) {
                for (auto& [field, value] : c.items()) have[field] = value;
                return;
            }
        list.push_back(c);
    }

    std::string file_;
    const PrefabSource& prefabs_;
    std::vector<std::string> stack_;
};

}  // namespace

json ExpandPrefabs(const json& object, const std::string& fileLabel, const PrefabSource& prefabs) {
    return Expander(fileLabel, prefabs).Expand(object, "", 0);
}

}  // namespace pp
