#include "Prefabs.h"

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "JsonDepth.h"
#include "Registry.h"
#include "RepeatRule.h"

namespace pp {

using nlohmann::json;

namespace {

// Scene trees of this game are a dozen levels deep; far deeper data is a broken or hostile file.
constexpr int kMaxDepth = 64;
constexpr int kMaxRawDepth = 100;  // lists and objects in one prefab's text
// The largest screen has a few hundred objects; repeats and prefabs must not make millions.
constexpr int kMaxObjects = 20000;

// Where a piece of scene data was written: in the scene file, or in a prefab whose paths start at
// `root`.
struct Origin {
    bool inPrefab = false;
    FieldOrigin at;
};

class Expander {
public:
    Expander(std::string file, const PrefabSource& prefabs) : file_(std::move(file)), prefabs_(prefabs) {}

    json ExpandList(const json& list, const std::string& parentPath, const Origin& from, int depth) {
        json out = json::array();
        for (const json& v : list) {
            if (v.is_object() && v.contains("repeat")) Repeat(out, v, parentPath, from, depth);
            else ExpandInto(out, v, parentPath, from, depth);
        }
        return out;
    }

private:
    static std::string Join(const std::string& parentPath, const std::string& name) {
        return parentPath.empty() ? name : parentPath + "/" + name;
    }

    // The name the object will have: its own, else its prefab's (which may be an instance too).
    std::string NameOf(const json& v, int depth = 0) {
        if (!v.is_object()) return "GameObject";
        if (v.contains("name") && v["name"].is_string()) return v["name"].get<std::string>();
        if (!v.contains("prefab") || !v["prefab"].is_string() || depth > kMaxDepth) return "GameObject";
        const json* base = Parsed(v["prefab"].get<std::string>());
        return base && !IsGroup(*base) ? NameOf(*base, depth + 1) : v["prefab"].get<std::string>();
    }

    [[noreturn]] void Fail(const std::string& object, const std::string& what) const {
        throw SceneLoadError(file_ + ": object '" + object + "': " + what);
    }

    static bool IsGroup(const json& prefab) { return prefab.contains("objects"); }

    // The prefab's data, read once per load; nothing when there is none or it is not scene data.
    const json* Parsed(const std::string& name) {
        auto it = parsed_.find(name);
        if (it == parsed_.end()) {
            std::optional<std::string> text = prefabs_ ? prefabs_(name) : std::nullopt;
            Prefab p;
            p.found = text.has_value();
            // Checked on the raw text, as scenes are: parsing recurses once per level.
            p.tooDeep = p.found && JsonNestingDepth(*text, kMaxRawDepth) > kMaxRawDepth;
            if (p.found && !p.tooDeep) p.data = json::parse(*text, nullptr, false);
            it = parsed_.emplace(name, std::move(p)).first;
        }
        const Prefab& p = it->second;
        return p.found && !p.tooDeep && p.data.is_object() ? &p.data : nullptr;
    }

    // The prefab an instance names, checked; `path` is where the instance stands, for messages.
    const json& Load(const json& v, const std::string& path) {
        if (!v["prefab"].is_string()) Fail(path, "\"prefab\" must be the name of a prefab");
        std::string name = v["prefab"].get<std::string>();
        if (std::find(stack_.begin(), stack_.end(), name) != stack_.end()) {
            std::string chain;
            for (const auto& s : stack_) chain += s + " > ";
            Fail(path, "prefab '" + name + "' contains itself (" + chain + name + ")");
        }
        const json* base = Parsed(name);
        const Prefab& p = parsed_.at(name);
        if (!p.found) Fail(path, "no prefab named '" + name + "'");
        if (p.tooDeep)
            Fail(path, "prefab '" + name + "' is nested deeper than " + std::to_string(kMaxRawDepth) + " levels");
        if (!base) Fail(path, "prefab '" + name + "' is not one object of scene data nor {\"objects\": [...]}");
        if (IsGroup(*base) && (base->size() != 1 || !(*base)["objects"].is_array()))
            Fail(path, "prefab '" + name + "' of several objects must hold only \"objects\": [...]");
        return *base;
    }

    void Repeat(json& out, const json& v, const std::string& parentPath, const Origin& from, int depth) {
        const bool group = !v.contains("name") && v.contains("objects");
        const std::string path = Join(parentPath, group ? "(repeated objects)" : NameOf(v));
        std::optional<RepeatRule> rule;
        try {
            rule.emplace(v["repeat"]);
        } catch (const SceneLoadError& e) {
            Fail(path, std::string("repeat: ") + e.what());
        }
        if (objects_ + static_cast<long long>(rule->Count()) * RepeatRule::ObjectsIn(v) > kMaxObjects)
            Fail(path, "the scene would have more than " + std::to_string(kMaxObjects) + " objects");
        for (int k = 0; k < rule->Count(); ++k) {
            json copies;
            try {
                copies = rule->Copies(v, k);
            } catch (const SceneLoadError& e) {
                Fail(path, std::string("repeat: ") + e.what());
            }
            for (const json& c : copies) ExpandInto(out, c, parentPath, from, depth);
        }
    }

    // One object of a list: itself expanded, or the objects of a prefab of several.
    void ExpandInto(json& out, const json& v, const std::string& parentPath, const Origin& from, int depth) {
        if (v.is_object() && v.contains("prefab")) {
            std::string path = Join(parentPath, NameOf(v));
            if (depth > kMaxDepth) Fail(path, "objects nest deeper than " + std::to_string(kMaxDepth) + " levels");
            const json& base = Load(v, path);
            if (IsGroup(base)) {
                for (auto& [key, value] : v.items())
                    if (key != "prefab" && key != "override")
                        Fail(path,
                             "an instance of a prefab of several objects takes only \"override\", not '" + key + "'");
                std::string name = v["prefab"].get<std::string>();
                stack_.push_back(name);
                json objects = ExpandList(base["objects"], parentPath, Origin{true, {parentPath, name}}, depth + 1);
                stack_.pop_back();
                Override(objects, v, parentPath, false, name, from, depth);
                for (json& o : objects) out.push_back(std::move(o));
                return;
            }
        }
        out.push_back(ExpandObject(v, parentPath, from, depth));
    }

    json ExpandObject(const json& v, const std::string& parentPath, const Origin& from, int depth) {
        const std::string path = Join(parentPath, NameOf(v));
        if (depth > kMaxDepth) Fail(path, "objects nest deeper than " + std::to_string(kMaxDepth) + " levels");
        if (++objects_ > kMaxObjects)
            Fail(path, "the scene would have more than " + std::to_string(kMaxObjects) + " objects");
        if (!v.is_object()) return v;  // the builder reports what is wrong with it
        if (v.contains("repeat")) Fail(path, "\"repeat\" stands only in a list of objects");
        if (v.contains("prefab")) return Instance(v, parentPath, path, from, depth);
        json out = v;
        if (out.contains("components") && out["components"].is_array())
            for (json& c : out["components"]) c = Annotated(c, from, path);
        if (out.contains("children") && out["children"].is_array())
            out["children"] = ExpandList(out["children"], path, from, depth + 1);
        return out;
    }

    json Instance(const json& v, const std::string& parentPath, const std::string& path, const Origin& from,
                  int depth) {
        const json& base = Load(v, path);
        std::string name = v["prefab"].get<std::string>();
        if (IsGroup(base))
            Fail(path, "prefab '" + name + "' holds several objects: it stands only in a list of objects");
        // The prefab's object stands where the instance stands, under the instance's name.
        json root = base;
        if (v.contains("name")) root["name"] = v["name"];
        stack_.push_back(name);
        // The prefab's own instances are expanded first, so the instance changes what they made.
        json expanded = ExpandObject(root, parentPath, Origin{true, {path, name}}, depth + 1);
        stack_.pop_back();
        Apply(expanded, v, path, from, depth);
        json made = json::array({std::move(expanded)});
        Override(made, v, path, true, name, from, depth);
        return std::move(made[0]);
    }

    // "override" of an instance, applied to what it made: one object standing at `at`, whose paths
    // lead below it, or several objects under `at`, whose paths start with one of them.
    void Override(json& made, const json& v, const std::string& at, bool single, const std::string& prefab,
                  const Origin& from, int depth) {
        if (!v.contains("override")) return;
        const std::string path = single ? at : Join(at, prefab);
        const json& overrides = v["override"];
        if (!overrides.is_object()) Fail(path, "\"override\" must map object paths to changes");
        for (auto& [sub, edit] : overrides.items()) {
            json* target = single ? FindBelow(made[0], sub) : FindIn(made, sub);
            if (!target) Fail(path, "override '" + sub + "': prefab '" + prefab + "' has no object at that path");
            if (!edit.is_object()) Fail(path, "override '" + sub + "' must be an object");
            Apply(*target, edit, Join(at, sub), from, depth);
        }
    }

    // The first object named `step` in a list of objects.
    static json* Named(json& list, const std::string& step) {
        if (!list.is_array()) return nullptr;
        for (json& k : list)
            if (k.is_object() && k.contains("name") && k["name"] == step) return &k;
        return nullptr;
    }

    // A path of names whose first step is one of the objects of `list`.
    static json* FindIn(json& list, const std::string& sub) {
        size_t slash = sub.find('/');
        json* first = Named(list, sub.substr(0, slash));
        if (!first || slash == std::string::npos) return first;
        return FindBelow(*first, sub.substr(slash + 1));
    }

    // A path of child names below `root`, each step the first child of that name.
    static json* FindBelow(json& root, const std::string& sub) {
        if (!root.is_object() || !root.contains("children")) return nullptr;
        return FindIn(root["children"], sub);
    }

    // A component as written in `from`: each field remembers the prefab it came from, if any.
    json Annotated(const json& c, const Origin& from, const std::string& path) const {
        if (!c.is_object()) return c;  // the builder reports it
        if (c.contains(kFieldOriginKey))
            Fail(path, std::string("\"") + kFieldOriginKey + "\" is a name the loader keeps for itself");
        if (!from.inPrefab) return c;
        json out = c;
        json& origin = out[kFieldOriginKey] = json::object();
        for (auto& [key, value] : c.items())
            if (key != "type" && key != "enabled") origin[key] = json::array({from.at.root, from.at.prefab});
        return out;
    }

    // An instance's keys, components and children, written in `from`, applied to what it made.
    void Apply(json& target, const json& change, const std::string& path, const Origin& from, int depth) {
        for (auto& [key, value] : change.items()) {
            if (key == "prefab" || key == "override") continue;
            if (key == "components") {
                if (!value.is_array()) Fail(path, "\"components\" must be a list");
                if (!target.contains("components")) target["components"] = json::array();
                if (!target["components"].is_array()) Fail(path, "\"components\" must be a list");
                for (const json& c : value) MergeComponent(target["components"], Annotated(c, from, path), path);
            } else if (key == "children") {
                if (!value.is_array()) Fail(path, "\"children\" must be a list");
                if (!target.contains("children")) target["children"] = json::array();
                if (!target["children"].is_array()) Fail(path, "\"children\" must be a list");
                for (json& k : ExpandList(value, path, from, depth + 1)) target["children"].push_back(std::move(k));
            } else {
                target[key] = value;
            }
        }
    }

    void MergeComponent(json& list, const json& c, const std::string& path) {
        if (!c.is_object() || !c.contains("type")) Fail(path, "each component needs a \"type\"");
        for (json& have : list)
            if (have.is_object() && have.contains("type") && have["type"] == c["type"]) {
                for (auto& [field, value] : c.items()) {
                    if (field == kFieldOriginKey) continue;
                    have[field] = value;
                    // The field is read where its new value was written.
                    if (c.contains(kFieldOriginKey) && c[kFieldOriginKey].contains(field)) {
                        have[kFieldOriginKey][field] = c[kFieldOriginKey][field];
                    } else if (have.contains(kFieldOriginKey)) {
                        have[kFieldOriginKey].erase(field);
                        if (have[kFieldOriginKey].empty()) have.erase(kFieldOriginKey);
                    }
                }
                return;
            }
        list.push_back(c);
    }

    struct Prefab {
        bool found = false;
        bool tooDeep = false;
        json data;
    };

    std::string file_;
    const PrefabSource& prefabs_;
    std::vector<std::string> stack_;
    std::map<std::string, Prefab> parsed_;
    long long objects_ = 0;
};

}  // namespace

json ExpandObjects(const json& objects, const std::string& fileLabel, const PrefabSource& prefabs) {
    return Expander(fileLabel, prefabs).ExpandList(objects, "", Origin{}, 0);
}

std::string ScenePath(const std::string& written, const std::optional<FieldOrigin>& origin) {
    if (!written.empty() && written[0] == '/') return written.substr(1);
    if (!origin) return written;
    if (written == ".") return origin->root;
    return origin->root.empty() ? written : origin->root + "/" + written;
}

}  // namespace pp
