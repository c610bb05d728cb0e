/*
 * Turns scene data into component fields and back, finds registered component types by name or C++
 * class, and makes wired calls callable. A field's value goes through the FieldCodec of its type:
 * Read checks the kind of JSON and reports a mismatch as SceneLoadError through detail::Fail, and
 * Write gives the JSON form back. Object references and wired calls need two steps: their JSON is
 * checked while fields are read, and their objects are looked up in a deferred fixup, once the
 * scene's objects exist. Type lookups rest on two maps that Registry::Type fills together, one
 * from name to TypeInfo and one from C++ class to name.
 */
#include "Registry.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "Animator.h"
#include "AudioSource.h"
#include "Button.h"
#include "Dropdown.h"
#include "Image.h"
#include "Mask.h"
#include "ParticleSystem.h"
#include "RichText.h"
#include "ScrollView.h"
#include "ScreenCaptureSaver.h"
#include "Scrollbar.h"
#include "Slider.h"
#include "SpokenLine.h"
#include "StartCalls.h"
#include "Text.h"
#include "Toggle.h"

namespace pp {

using nlohmann::json;

const char* ArgKindName(ArgKind k) {
    switch (k) {
        case ArgKind::Int: return "an int";
        case ArgKind::Float: return "a float";
        case ArgKind::Bool: return "a bool";
        case ArgKind::String: return "a string";
        // None reads as "no" so that the message in BindWiredCall comes out as "takes no
        // argument".
        default: return "no";
    }
}

// The pointer goes into the map: declaring more fields leaves it valid, but registering the type
// again empties the map and leaves it dangling.
const FieldInfo* TypeInfo::Field(const std::string& field) const {
    auto it = fields.find(field);
    return it == fields.end() ? nullptr : &it->second;
}

const MethodInfo* TypeInfo::Method(const std::string& method) const {
    auto it = methods.find(method);
    return it == methods.end() ? nullptr : &it->second;
}

std::vector<std::string> TypeInfo::FieldNames() const {
    std::vector<std::string> out;
    for (const auto& [name, f] : fields) out.push_back(name);
    return out;
}

std::vector<std::string> TypeInfo::MethodNames() const {
    std::vector<std::string> out;
    for (const auto& [name, m] : methods) out.push_back(name);
    return out;
}

bool TypeInfo::Get(const Component& c, const std::string& field, json& out) const {
    const FieldInfo* f = Field(field);
    // A field declared through Setter without a getter, or one whose type has no Write, is known
    // but has an empty get.
    if (!f || !f->get) return false;
    // Cleared only once a getter is found, so when the result is false the caller's value stays as
    // it was.
    out = json();
    f->get(c, out);
    return true;
}

const TypeInfo* Registry::Find(const std::string& name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : &it->second;
}

// Goes from class to name to TypeInfo and matches the exact class of the object: a subclass of a
// registered class is not found unless it is registered itself. A class registered under two names
// is found under the later one.
const TypeInfo* Registry::TypeOf(const Component& c) const {
    auto it = byType_.find(std::type_index(typeid(c)));
    return it == byType_.end() ? nullptr : Find(it->second);
}

bool Registry::Get(const Component& c, const std::string& field, json& out) const {
    const TypeInfo* type = TypeOf(c);
    return type && type->Get(c, field, out);
}

std::string Registry::NameOf(const Component& c) const {
    auto it = byType_.find(std::type_index(typeid(c)));
    // An unregistered class still gets a printable name, but that text depends on the compiler, so
    // it suits messages and not comparisons.
    return it == byType_.end() ? std::string(typeid(c).name()) : it->second;
}

std::vector<std::string> Registry::Names() const {
    std::vector<std::string> out;
    for (const auto& [name, info] : types_) out.push_back(name);
    return out;
}

namespace detail {
std::string TypeNameOf(const json& v) { return v.type_name(); }
// Declared [[noreturn]]: ResolveOrFail ends with this call and no return statement, and the
// readers use their value right after the check, so it has to keep throwing.
void Fail(const std::string& what) { throw SceneLoadError(what); }
GameObject* ResolveOrFail(LoadContext& ctx, const std::string& path) {
    GameObject* go = ctx.Resolve(path);
    if (go) return go;
    // The full path is added only when it differs from the written one, as it can for a path
    // written inside a prefab.
    std::string full = ctx.ScenePathOf(path);
    Fail("no object at path '" + path + "'" + (full != path ? " ('" + full + "' from the scene root)" : ""));
}
Component* ComponentOrFail(GameObject* go, const std::string& typeName) {
    Component* c = go->GetComponentByType(typeName);
    if (!c) Fail("object '" + go->Path() + "' has no component " + typeName);
    return c;
}
// Null and an empty string give the same result, which the Ref codec takes as "no object" and
// clears the reference without deferring a lookup.
std::string RefPath(const json& v) {
    if (v.is_null()) return "";
    if (!v.is_string()) Fail("expected an object path (string) or null, found " + TypeNameOf(v));
    return v.get<std::string>();
}
void WritePath(const GameObject* go, json& out) { out = go ? json(go->Path()) : json(); }
// Each new element starts as null and is filled in place. The reference passed to each holds only
// during that call, since the next emplace_back may move the elements. A count of 0 gives [], not
// null.
void WriteList(size_t count, json& out, const std::function<void(size_t, json&)>& each) {
    out = json::array();
    for (size_t i = 0; i < count; ++i) each(i, out.emplace_back());
}
void WriteCalls(const std::vector<std::pair<std::string, CallArg>>& calls, json& out) {
    out = json::array();
    for (const auto& [method, arg] : calls) {
        json& call = out.emplace_back(json{{"method", method}});
        // A call without an argument holds the empty alternative, which matches no branch, so its
        // object has "method" alone. An int argument 3 gives {"method": NAME, "int": 3}, the form
        // the JSON overload of WiredArg reads.
        std::visit(
            [&](const auto& a) {
                using A = std::decay_t<decltype(a)>;
                if constexpr (std::is_same_v<A, int>) call["int"] = a;
                else if constexpr (std::is_same_v<A, float>) call["float"] = a;
                else if constexpr (std::is_same_v<A, bool>) call["bool"] = a;
                else if constexpr (std::is_same_v<A, std::string>) call["string"] = a;
            },
            arg);
    }
}
}  // namespace detail

void FieldCodec<int>::Read(const json& v, int& out, LoadContext&) {
    // A number written as 3.0 is a float to the JSON library and is refused here.
    if (!v.is_number_integer()) detail::Fail("expected an integer, found " + detail::TypeNameOf(v));
    // Read wide first, so that 3000000000 reaches the range check as it is instead of being
    // narrowed to some other int.
    auto wide = v.get<long long>();
    if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max())
        detail::Fail("integer out of range");
    out = static_cast<int>(wide);
}

void FieldCodec<int>::Write(const int& v, json& out) { out = v; }
void FieldCodec<float>::Write(const float& v, json& out) { out = v; }
void FieldCodec<bool>::Write(const bool& v, json& out) { out = v; }
void FieldCodec<std::string>::Write(const std::string& v, json& out) { out = v; }
void FieldCodec<Vec2>::Write(const Vec2& v, json& out) { out = json::array({v.x, v.y}); }
void FieldCodec<Color>::Write(const Color& v, json& out) { out = json::array({v.r, v.g, v.b, v.a}); }
// An empty sprite is written as null, which Read turns back into an empty sprite.
void FieldCodec<Sprite>::Write(const Sprite& v, json& out) { out = v.Empty() ? json() : json(v.path); }
void FieldCodec<AudioClip>::Write(const AudioClip& v, json& out) { out = v.Empty() ? json() : json(v.path); }

void FieldCodec<float>::Read(const json& v, float& out, LoadContext&) {
    // Integers pass as well, so 1 and 1.0 both set a float field.
    if (!v.is_number()) detail::Fail("expected a number, found " + detail::TypeNameOf(v));
    out = v.get<float>();
}

void FieldCodec<bool>::Read(const json& v, bool& out, LoadContext&) {
    // The numbers 0 and 1 are not taken as flags.
    if (!v.is_boolean()) detail::Fail("expected true or false, found " + detail::TypeNameOf(v));
    out = v.get<bool>();
}

void FieldCodec<std::string>::Read(const json& v, std::string& out, LoadContext&) {
    if (!v.is_string()) detail::Fail("expected a string, found " + detail::TypeNameOf(v));
    out = v.get<std::string>();
}

void FieldCodec<Vec2>::Read(const json& v, Vec2& out, LoadContext&) {
    // The size is tested before the elements, so v[0] and v[1] are reached only when they exist.
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
        detail::Fail("expected [x, y]");
    out = {v[0].get<float>(), v[1].get<float>()};
}

void FieldCodec<Color>::Read(const json& v, Color& out, LoadContext&) {
    if (v.is_string()) {
        std::string s = v.get<std::string>();
        // The lengths are '#' plus 6 or 8 digits.
        if (s.size() == 7 || s.size() == 9) {
            if (s[0] == '#') {
                try {
                    unsigned long n = std::stoul(s.substr(1), nullptr, 16);
                    // Six digits are moved up to make room for an opaque alpha, so both forms
                    // unpack alike: "#FF8000" becomes 0xFF8000FF, giving r 1, g 128/255 (about
                    // 0.5), b 0 and a 1.
                    if (s.size() == 7) n = (n << 8) | 0xFF;
                    out = {((n >> 24) & 0xFF) / 255.0f, ((n >> 16) & 0xFF) / 255.0f, ((n >> 8) & 0xFF) / 255.0f, (n & 0xFF) / 255.0f};
                    return;
                } catch (const std::exception&) {
                }
            }
        }
        // A wrong length, a missing '#' and a number stoul throws on all end up here.
        detail::Fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    }
    if (!v.is_array() || (v.size() != 3 && v.size() != 4)) detail::Fail("expected a colour [r, g, b, a] or \"#RRGGBB\"");
    for (auto& e : v)
        if (!e.is_number()) detail::Fail("expected colour components as numbers 0..1");
    // Three numbers mean an opaque colour.
    out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v.size() == 4 ? v[3].get<float>() : 1.0f};
}

void FieldCodec<Sprite>::Read(const json& v, Sprite& out, LoadContext&) {
    if (v.is_null()) {
        out = {};
        return;
    }
    if (!v.is_string()) detail::Fail("expected a picture path, found " + detail::TypeNameOf(v));
    out = Resources::LoadSprite(v.get<std::string>());
}

void FieldCodec<AudioClip>::Read(const json& v, AudioClip& out, LoadContext&) {
    if (v.is_null()) {
        out = {};
        return;
    }
    if (!v.is_string()) detail::Fail("expected a sound path, found " + detail::TypeNameOf(v));
    out = Resources::LoadClip(v.get<std::string>());
}

void ReadArrayElements(const json& v, size_t expected, const std::function<void(size_t, const json&)>& each) {
    if (!v.is_array()) detail::Fail("expected a list, found " + detail::TypeNameOf(v));
    // SIZE_MAX stands for no limit, as the vector codec passes it. The count is an upper bound
    // only: a shorter list is accepted, and the array codec then leaves the remaining elements as
    // they were.
    if (expected != SIZE_MAX && v.size() > expected)
        detail::Fail("expected at most " + std::to_string(expected) + " elements, found " + std::to_string(v.size()));
    for (size_t i = 0; i < v.size(); ++i) {
        try {
            each(i, v[i]);
        } catch (const SceneLoadError& e) {
            // Nested lists add one prefix per level, as in "element 2: element 0: expected a
            // number, found string". Errors from deferred fixups come after this loop and get no
            // prefix.
            throw SceneLoadError("element " + std::to_string(i) + ": " + e.what());
        }
    }
}

// Checks only the shape of the call. Whether the object, component and method exist and the
// argument fits is left to BindWiredCall.
WiredCall ParseWiredCall(const json& v) {
    if (!v.is_object()) detail::Fail("a wired call must be an object with target, component and method");
    WiredCall c;
    for (auto& [key, value] : v.items()) {
        if (key == "target" || key == "component" || key == "method") {
            if (!value.is_string()) detail::Fail("'" + key + "' must be a string");
            (key == "target" ? c.target : key == "component" ? c.component : c.method) = value.get<std::string>();
        } else if (key == "int") {
            if (!value.is_number_integer()) detail::Fail("'int' must be an integer");
            c.arg = static_cast<int>(value.get<long long>());
        } else if (key == "float") {
            if (!value.is_number()) detail::Fail("'float' must be a number");
            c.arg = value.get<float>();
        } else if (key == "bool") {
            if (!value.is_boolean()) detail::Fail("'bool' must be true or false");
            c.arg = value.get<bool>();
        } else if (key == "string") {
            if (!value.is_string()) detail::Fail("'string' must be a string");
            c.arg = value.get<std::string>();
        } else if (key == "scene") {
            // An empty name is refused because an empty scene in WiredCall means that no screen
            // was given.
            if (!value.is_string() || value.get<std::string>().empty()) detail::Fail("'scene' must name a screen");
            c.scene = value.get<std::string>();
        } else {
            detail::Fail("unknown key '" + key + "' in a wired call");
        }
    }
    // Tested after the loop because the keys may come in any order; a missing key and an empty
    // string count the same.
    if (c.target.empty() || c.component.empty() || c.method.empty())
        detail::Fail("a wired call needs target, component and method");
    // Index 0 is the empty argument. The screen's number takes the argument's place, so a second
    // argument would be dropped unnoticed.
    if (!c.scene.empty() && c.arg.index() != 0) detail::Fail("a wired call takes one argument: 'scene' or another");
    return c;
}

// Unlike ParseWiredCall this never fails: a key whose value has the wrong kind is passed over, and
// the next one is tried.
CallArg WiredArg(const json& call) {
    if (!call.is_object()) return {};
    if (auto it = call.find("int"); it != call.end() && it->is_number_integer()) return it->get<int>();
    if (auto it = call.find("float"); it != call.end() && it->is_number()) return it->get<float>();
    if (auto it = call.find("bool"); it != call.end() && it->is_boolean()) return it->get<bool>();
    if (auto it = call.find("string"); it != call.end() && it->is_string()) return it->get<std::string>();
    return {};
}

namespace {
// Depends on the order of the alternatives in CallArg: empty, int, float, bool, string. A change
// there needs the same change here.
ArgKind KindOf(const CallArg& a) {
    switch (a.index()) {
        case 1: return ArgKind::Int;
        case 2: return ArgKind::Float;
        case 3: return ArgKind::Bool;
        case 4: return ArgKind::String;
        default: return ArgKind::None;
    }
}
}  // namespace

CallArg WiredArg(const WiredCall& call, LoadContext& ctx) {
    if (call.scene.empty()) return call.arg;
    std::optional<int> number = ctx.SceneNumber(call.scene);
    if (!number) detail::Fail("no screen named '" + call.scene + "' in the scene list");
    return *number;
}

std::function<void()> BindWiredCall(const WiredCall& call, LoadContext& ctx) {
    GameObject* go = detail::ResolveOrFail(ctx, call.target);
    Ref<GameObject> target(go);
    // Handled before the type lookup, because GameObject is not a component type and has no
    // TypeInfo to find.
    if (call.component == "GameObject") {
        if (call.method != "SetActive" || KindOf(call.arg) != ArgKind::Bool)
            detail::Fail("GameObject offers only SetActive with a bool argument, not '" + call.method + "'");
        bool on = std::get<bool>(call.arg);
        return [target, on] { target->SetActive(on); };
    }
    const TypeInfo* type = ctx.Types().Find(call.component);
    if (!type) detail::Fail("unknown component type '" + call.component + "' in a wired call");
    auto m = type->methods.find(call.method);
    if (m == type->methods.end()) detail::Fail(call.component + " has no method '" + call.method + "'");
    CallArg arg = WiredArg(call, ctx);
    ArgKind given = KindOf(arg);
    // An int is widened for a method that takes a float, so "int": 2 arrives as 2.0f; no other
    // kinds are converted. The Event codec stores the argument from WiredArg, before widening, so
    // such a call is still written back under "int".
    if (m->second.arg == ArgKind::Float && given == ArgKind::Int) arg = static_cast<float>(std::get<int>(arg)), given = ArgKind::Float;
    // The kinds must match exactly, since invoke takes the argument out with std::get, which
    // throws on another alternative.
    if (given != m->second.arg)
        detail::Fail(call.component + "." + call.method + " takes " + ArgKindName(m->second.arg) +
                     " argument, the call gives " + ArgKindName(given));
    Ref<Component> comp(detail::ComponentOrFail(go, call.component));
    auto invoke = m->second.invoke;
    // The argument is fixed at binding time; values the event itself passes are not handed on to
    // the method.
    return [comp, invoke, arg] { invoke(*comp, arg); };
}

// These names are what wired calls give as "component", so renaming one breaks the scene data that
// uses it. The order of the lines has no effect, as the registry keeps its types sorted by name.
void RegisterPlatformTypes(Registry& r) {
    r.Add<Image>("Image");
    r.Add<Button>("Button");
    r.Add<Slider>("Slider");
    r.Add<Scrollbar>("Scrollbar");
    r.Add<Toggle>("Toggle");
    r.Add<Dropdown>("Dropdown");
    r.Add<Text>("Text");
    r.Add<RichText>("RichText");
    r.Add<AudioSource>("AudioSource");
    r.Add<ParticleSystem>("ParticleSystem");
    r.Add<Animator>("Animator");
    r.Add<Mask>("Mask");
    r.Add<StartCalls>("StartCalls");
    r.Add<SpokenLine>("SpokenLine");
    r.Add<ScrollView>("ScrollView");
    r.Add<ScreenCaptureSaver>("ScreenCaptureSaver");
}

}  // namespace pp
