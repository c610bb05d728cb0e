/*
 * Turns scene text into a tree of objects with components, in a fixed order: depth check, parsing,
 * prefab expansion, building, then the deferred fixups. SceneBuilder is also the LoadContext that
 * field setters receive, so a setter can resolve paths, look up scene numbers or postpone work
 * until the tree is complete. Its where_ and origin_ describe the field being handled, and both
 * error messages and path lookups depend on them. Load errors pass through LoadSceneFromJson,
 * which makes them a single line.
 */
#include "SceneLoader.h"

#include <nlohmann/json.hpp>

#include "JsonDepth.h"

namespace pp {

using nlohmann::json;

namespace detail {

// Builds one scene and holds references to the scene, the registry and the number lookup, so these
// must outlive it. The fixups capture this, so the builder must stay in place until RunFixups is
// done.
class SceneBuilder : public LoadContext {
public:
    SceneBuilder(Scene& scene, std::string file, const Registry& types, const SceneNumbers& numbers)
        : scene_(scene), file_(std::move(file)), types_(types), numbers_(numbers) {}

    const Registry& Types() const override { return types_; }

    // Searches only the roots added so far, and a root is added after its whole tree is built. A
    // setter that calls this during Build therefore can't find objects of its own tree; such
    // lookups belong in Defer.
    GameObject* Resolve(const std::string& path) override {
        std::string full = ScenePathOf(path);
        if (path.empty() || full.empty()) return nullptr;
        std::vector<GameObject*> roots;
        for (auto& r : scene_.roots) roots.push_back(r.get());
        return GameObject::FindAtPath(roots, full);
    }

    // The result depends on origin_, so it is right only while the field is being set or while its
    // fixup runs.
    std::string ScenePathOf(const std::string& path) const override { return ScenePath(path, origin_); }

    // Calling an empty std::function throws, so a load without a number lookup answers "unknown"
    // instead.
    std::optional<int> SceneNumber(const std::string& name) const override {
        return numbers_ ? numbers_(name) : std::nullopt;
    }

    // NOTE: a fixup runs after every object exists, and reads its paths where its field was
    // written, so it keeps that field's origin with its message.
    void Defer(std::function<void()> fixup) override {
        // where_ and origin_ are copied because the next field overwrites them long before the
        // fixup runs.
        fixups_.push_back([this, where = where_, origin = origin_, fixup = std::move(fixup)] {
            // Resolve and ScenePathOf read origin_, so it has to be restored before the fixup asks
            // for a path.
            origin_ = origin;
            try {
                fixup();
            } catch (const SceneLoadError& e) {
                throw SceneLoadError(where + ": " + e.what());
            }
        });
    }

    // `path` holds the parent's path on entry and on return; each level appends its own name
    // to it for the time being rather than copying the whole path.
    std::unique_ptr<GameObject> Build(const json& v, std::string& path) {
        // The object's own name isn't known yet, so the message names its parent, or "(root)" at
        // the top level.
        if (!v.is_object()) Fail(path.empty() ? "(root)" : path, "", "an object must be a JSON object");
        std::string name = "GameObject";
        if (v.contains("name")) {
            if (!v["name"].is_string()) Fail(path, "name", "must be a string");
            name = v["name"].get<std::string>();
        }
        // With "Canvas" on entry and a child named "Title", the path becomes "Canvas/Title" and is
        // cut back to 6 characters at the end. An error leaves it extended, which does no harm
        // because the load ends there.
        const size_t parentLength = path.size();
        if (!path.empty()) path += '/';
        path += name;
        auto go = std::make_unique<GameObject>(name);
        // A key outside the known set is an error and not skipped, so a misspelt "postion" stops
        // the load instead of leaving the object at its default place.
        for (auto& [key, value] : v.items()) {
            if (key == "name" || key == "children" || key == "components") continue;
            try {
                if (key == "tag") {
                    go->SetTag(value.get<std::string>());
                } else if (key == "active") {
                    if (!value.is_boolean()) throw SceneLoadError("must be true or false");
                    go->activeSelf_ = value.get<bool>();
                } else if (key == "position") {
                    go->SetLocalPosition(ReadVec(value));
                } else if (key == "size") {
                    go->SetSize(ReadVec(value));
                } else if (key == "scale") {
                    go->SetLocalScale(ReadVec(value));
                } else if (key == "opacity") {
                    // The conversion to float would also accept true as 1, so the type is checked
                    // first.
                    if (!value.is_number()) throw SceneLoadError("must be a number");
                    go->SetOpacity(value.get<float>());
                } else {
                    throw SceneLoadError("unknown object key");
                }
            } catch (const json::exception& e) {
                // Reached when a conversion meets the wrong type, for example a number given as
                // "tag". Fail throws out of the handler, so the catch below doesn't wrap the
                // message a second time.
                Fail(path, key, std::string("wrong type: ") + e.what());
            } catch (const SceneLoadError& e) {
                Fail(path, key, e.what());
            }
        }
        if (v.contains("components")) {
            const json& comps = v["components"];
            if (!comps.is_array()) Fail(path, "components", "must be a list");
            // Components come before children, so a setter running now sees an object without
            // children.
            for (const json& c : comps) BuildComponent(*go, c, path);
        }
        if (v.contains("children")) {
            const json& kids = v["children"];
            if (!kids.is_array()) Fail(path, "children", "must be a list");
            for (const json& k : kids) {
                auto child = Build(k, path);
                // children_ owns the child and parent_ is a plain pointer back. It stays valid
                // because moving the unique_ptr doesn't move the object.
                child->parent_ = go.get();
                go->children_.push_back(std::move(child));
            }
        }
        path.resize(parentLength);
        return go;
    }

    void AddRoot(std::unique_ptr<GameObject> root) {
        root->scene_ = &scene_;
        scene_.roots.push_back(std::move(root));
    }

    // Runs the fixups in the order their fields were read. A fixup must not call Defer, since
    // growing the list would invalidate this loop.
    void RunFixups() {
        for (auto& f : fixups_) f();
    }

    // Gives messages such as "Start.json: object 'Canvas/Title', field 'size': expected [x, y]";
    // an empty field name drops that part.
    [[noreturn]] void Fail(const std::string& object, const std::string& field, const std::string& what) {
        std::string msg = file_ + ": object '" + object + "'";
        if (!field.empty()) msg += ", field '" + field + "'";
        throw SceneLoadError(msg + ": " + what);
    }

private:
    static Vec2 ReadVec(const json& v) {
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) throw SceneLoadError("expected [x, y]");
        return {v[0].get<float>(), v[1].get<float>()};
    }

    // Creates the component through the registry, then hands each key to the setter registered
    // under that name. The component joins the object only after its last field is accepted.
    void BuildComponent(GameObject& go, const json& c, const std::string& path) {
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) Fail(path, "components", "each component needs a \"type\"");
        std::string type = c["type"].get<std::string>();
        const TypeInfo* info = types_.Find(type);
        if (!info) Fail(path, "type", "unknown component type '" + type + "'");
        auto comp = info->create();
        for (auto& [key, value] : c.items()) {
            // The origin key is a note from the prefab expansion and not a field of the component.
            if (key == "type" || key == kFieldOriginKey) continue;
            // Both members are set before the setter runs, because the setter may resolve a path
            // or call Defer, which copies them.
            origin_ = OriginOf(c, key);
            where_ = file_ + ": object '" + path + "', component " + type + ", field '" + key + "'";
            if (origin_) where_ += " (written in prefab " + origin_->prefab + ")";
            try {
                // "enabled" belongs to every component, so it is handled here and not looked up
                // among the type's fields.
                if (key == "enabled") {
                    if (!value.is_boolean()) throw SceneLoadError("expected true or false");
                    comp->enabled_ = value.get<bool>();
                    continue;
                }
                auto f = info->fields.find(key);
                if (f == info->fields.end()) throw SceneLoadError("unknown field");
                if (!f->second.set) throw SceneLoadError("read only: the component decides it, scene data cannot set it");
                f->second.set(*comp, value, *this);
            } catch (const SceneLoadError& e) {
                throw SceneLoadError(where_ + ": " + e.what());
            } catch (const json::exception& e) {
                throw SceneLoadError(where_ + ": " + e.what());
            }
        }
        // The owner is set after the fields, so a setter must not rely on it; work that needs the
        // object has to be deferred.
        comp->owner_ = &go;
        go.components_.push_back(std::move(comp));
    }

    // Where the expander says a field was written; nothing for the scene file itself.
    static std::optional<FieldOrigin> OriginOf(const json& component, const std::string& field) {
        if (!component.contains(kFieldOriginKey)) return std::nullopt;
        const json& origins = component[kFieldOriginKey];
        if (!origins.is_object() || !origins.contains(field)) return std::nullopt;
        const json& o = origins[field];
        if (!o.is_array() || o.size() != 2 || !o[0].is_string() || !o[1].is_string()) return std::nullopt;
        return FieldOrigin{o[0].get<std::string>(), o[1].get<std::string>()};
    }

    Scene& scene_;
    std::string file_;
    const Registry& types_;
    const SceneNumbers& numbers_;
    std::string where_;
    std::optional<FieldOrigin> origin_;
    std::vector<std::function<void()>> fixups_;
};

std::unique_ptr<Scene> LoadScene(const std::string& text, const std::string& fileLabel, const Registry& types,
                                 const PrefabSource& prefabs, const SceneNumbers& numbers) {
    // Checked on the raw text: parsing and building recurse once per level.
    if (JsonNestingDepth(text, kMaxSceneDepth) > kMaxSceneDepth)
        throw SceneLoadError(fileLabel + ": nested deeper than " + std::to_string(kMaxSceneDepth) + " levels");
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) throw SceneLoadError(fileLabel + ": not valid JSON");
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array())
        throw SceneLoadError(fileLabel + ": a scene needs an \"objects\" list");
    auto scene = std::make_unique<Scene>();
    if (doc.contains("name") && doc["name"].is_string()) scene->name = doc["name"].get<std::string>();
    // The builder refers to the Scene object itself, which stays at the same address when the
    // unique_ptr is returned.
    SceneBuilder loader(*scene, fileLabel, types, numbers);
    // One path string serves all roots: Build restores it on return, so it is empty again for the
    // next one.
    std::string path;
    for (const json& o : ExpandObjects(doc["objects"], fileLabel, prefabs)) loader.AddRoot(loader.Build(o, path));
    // Has to wait until the last root is added, or a reference to a later object would not be
    // found.
    loader.RunFixups();
    return scene;
}

}  // namespace detail

namespace {
// Names in the data may hold line breaks and other control characters; a load error stays one
// line of the log.
std::string OneLine(const std::string& message) {
    std::string out;
    for (char c : message) {
        // A plain char may be negative for bytes from 0x80 up. As unsigned they pass the test
        // below, so UTF-8 names stay readable.
        auto u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u != 0x7F) {
            out += c;
            continue;
        }
        static const char* hex = "0123456789abcdef";
        // A line break, 0x0A, becomes the four characters \x0a: the high four bits pick the first
        // digit and the low four the second.
        out += "\\x";
        out += hex[u >> 4];
        out += hex[u & 15];
    }
    return out;
}
}  // namespace

std::unique_ptr<Scene> LoadSceneFromJson(const std::string& text, const std::string& fileLabel, const Registry& types,
                                         const PrefabSource& prefabs, const SceneNumbers& numbers) {
    try {
        return detail::LoadScene(text, fileLabel, types, prefabs, numbers);
    } catch (const SceneLoadError& e) {
        // Only load errors are rewritten; other exceptions, such as running out of memory, pass
        // through unchanged.
        throw SceneLoadError(OneLine(e.what()));
    }
}

std::unique_ptr<Scene> LoadSceneFromJson(const std::string& text, const std::string& fileLabel, const Registry& types,
                                         const SceneLibrary& library) {
    // Both lambdas hold the library by reference, which is enough because they are used only
    // during this call.
    return LoadSceneFromJson(
        text, fileLabel, types, [&library](const std::string& name) { return library.PrefabText(name); },
        [&library](const std::string& name) -> std::optional<int> {
            const SceneLibrary::Entry* e = library.ByName(name);
            // An empty result keeps an unknown name apart from a scene whose number is 0.
            return e ? std::optional<int>(e->number) : std::nullopt;
        });
}

}  // namespace pp
