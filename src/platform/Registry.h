#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Component.h"
#include "Event.h"
#include "GameObject.h"
#include "Resources.h"

namespace pp {

class SceneLoadError : public std::runtime_error {
public:
    explicit SceneLoadError(const std::string& what) : std::runtime_error(what) {}
};

// What a field reader may ask of the loader: references are resolved once every object of the
// scene exists.
class Registry;
class LoadContext {
public:
    virtual ~LoadContext() = default;
    virtual const Registry& Types() const = 0;
    // The object a field names by `path`, as written where the field was written (a prefab's
    // paths start at its root).
    virtual GameObject* Resolve(const std::string& path) = 0;
    // That path from the scene root, for messages.
    virtual std::string ScenePathOf(const std::string& path) const { return path; }
    // The number of the screen named `name` in the scene list.
    virtual std::optional<int> SceneNumber(const std::string&) const { return std::nullopt; }
    virtual void Defer(std::function<void()> fixup) = 0;
};

enum class ArgKind { None, Int, Float, Bool, String };
// "no", "an int", "a float", "a bool", "a string": for messages about a call's argument.
const char* ArgKindName(ArgKind kind);

struct MethodInfo {
    ArgKind arg = ArgKind::None;
    std::function<void(Component&, const CallArg&)> invoke;
};

struct FieldInfo {
    // Sets the field from its scene data; empty for a value that scene data cannot set.
    std::function<void(Component&, const nlohmann::json&, LoadContext&)> set;
    // Writes its current value in the form scene data gives it (an object reference as its path,
    // a picture as its asset path, wired calls without their targets); empty for a field whose
    // type has no such form.
    std::function<void(const Component&, nlohmann::json&)> get;
};

// How `dump-tree` shows a field of a component beside its type name (see TypeBuilder::Dumped).
enum class Dump {
    Plain,       // a text or path as it is, a number, "on" or "off"; nothing for an empty text
    Quoted,      // a text in double quotes on one line, long ones cut; nothing when empty
    WhenFalse,   // "(not NAME)" while the flag is off, nothing while it is on
    ChosenFrom,  // the entry of the list field `list` this index chooses, then "(entry I of N)"
    Calls,       // "-> METHOD(ARG)" for every call wired to the event
};
struct DumpedField {
    std::string field;
    Dump how = Dump::Plain;
    std::string list;  // ChosenFrom: the field holding the entries
};

struct TypeInfo {
    std::string name;
    std::function<std::unique_ptr<Component>()> create;
    std::map<std::string, FieldInfo> fields;
    std::map<std::string, MethodInfo> methods;
    std::vector<DumpedField> dumped;  // in the order dump-tree shows them

    const FieldInfo* Field(const std::string& field) const;
    const MethodInfo* Method(const std::string& method) const;
    std::vector<std::string> FieldNames() const;   // in name order
    std::vector<std::string> MethodNames() const;  // in name order
    // Writes the current value of `field` of `c`, which must be of this type; false when the type
    // has no such field or the field cannot be read.
    bool Get(const Component& c, const std::string& field, nlohmann::json& out) const;
};

// Reads one field value from scene data; specialised per field type in Registry.cpp and below.
template <class T, class = void>
struct FieldCodec;

namespace detail {
template <class T> struct IsRef : std::false_type {};
template <class T> struct IsRef<Ref<T>> : std::true_type { using Target = T; };
template <class M> struct MethodTraits;
template <class C> struct MethodTraits<void (C::*)()> { using Class = C; static constexpr ArgKind kind = ArgKind::None; };
template <class C> struct MethodTraits<void (C::*)(int)> { using Class = C; static constexpr ArgKind kind = ArgKind::Int; };
template <class C> struct MethodTraits<void (C::*)(float)> { using Class = C; static constexpr ArgKind kind = ArgKind::Float; };
template <class C> struct MethodTraits<void (C::*)(bool)> { using Class = C; static constexpr ArgKind kind = ArgKind::Bool; };
template <class C> struct MethodTraits<void (C::*)(std::string)> { using Class = C; static constexpr ArgKind kind = ArgKind::String; };
template <class C> struct MethodTraits<void (C::*)(const std::string&)> { using Class = C; static constexpr ArgKind kind = ArgKind::String; };
std::string TypeNameOf(const nlohmann::json& v);
[[noreturn]] void Fail(const std::string& what);
GameObject* ResolveOrFail(LoadContext& ctx, const std::string& path);
Component* ComponentOrFail(GameObject* go, const std::string& typeName);
std::string RefPath(const nlohmann::json& v);  // path string, or "" for null
// What the readers' Write halves build with (in Registry.cpp, so that this header needs only the
// JSON library's declarations).
void WritePath(const GameObject* go, nlohmann::json& out);  // the path from its scene root, or null
void WriteList(size_t count, nlohmann::json& out, const std::function<void(size_t, nlohmann::json&)>& each);
void WriteCalls(const std::vector<std::pair<std::string, CallArg>>& calls, nlohmann::json& out);
}  // namespace detail

// Whether values of T can be written back as scene data: every codec here can; a codec of a game's
// own type that has no Write leaves its fields unreadable.
template <class T>
concept Writable = requires(const T& v, nlohmann::json& out) {
    FieldCodec<T>::Write(v, out);
};

// Declares the scene-data fields and wired methods of one component type. A component lists its
// own in a static Bind beside its class:
//
//   void LoadPodium::Bind(TypeBuilder<LoadPodium>& t) {
//       t.Field("BPereti", &LoadPodium::BPereti).Method("ChangePereti", &LoadPodium::ChangePereti);
//   }
template <class C>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}
    template <class T, class B>
    TypeBuilder& Field(const std::string& name, T B::*member) {
        static_assert(std::is_base_of_v<B, C>);
        FieldInfo& f = Declare(name);
        f.set = [member](Component& c, const nlohmann::json& v, LoadContext& ctx) {
            FieldCodec<T>::Read(v, static_cast<C&>(c).*member, ctx);
        };
        if constexpr (Writable<T>)
            f.get = [member](const Component& c, nlohmann::json& out) {
                FieldCodec<T>::Write(static_cast<const C&>(c).*member, out);
            };
        return *this;
    }
    // A field set through an operation (a value with a setter) that cannot be read back.
    template <class T>
    TypeBuilder& Setter(const std::string& name, void (C::*setter)(T)) {
        using V = std::decay_t<T>;
        Declare(name).set = [setter](Component& c, const nlohmann::json& v, LoadContext& ctx) {
            V value{};
            FieldCodec<V>::Read(v, value, ctx);
            (static_cast<C&>(c).*setter)(value);
        };
        return *this;
    }
    // A field set through an operation (a value with a setter), read back through `getter`.
    template <class T, class G, class B>
    TypeBuilder& Setter(const std::string& name, void (C::*setter)(T), G (B::*getter)() const) {
        using V = std::decay_t<T>;
        static_assert(std::is_base_of_v<B, C>);
        static_assert(std::is_same_v<std::decay_t<G>, V>, "the getter gives what the setter takes");
        FieldInfo& f = Declare(name);
        f.set = [setter](Component& c, const nlohmann::json& v, LoadContext& ctx) {
            V value{};
            FieldCodec<V>::Read(v, value, ctx);
            (static_cast<C&>(c).*setter)(value);
        };
        if constexpr (Writable<V>)
            f.get = [getter](const Component& c, nlohmann::json& out) {
                FieldCodec<V>::Write((static_cast<const C&>(c).*getter)(), out);
            };
        return *this;
    }
    // A value scene data cannot set, read back through `getter`: what a panel asks or shows now.
    template <class G, class B>
    TypeBuilder& Getter(const std::string& name, G (B::*getter)() const) {
        using V = std::decay_t<G>;
        static_assert(std::is_base_of_v<B, C>);
        static_assert(Writable<V>, "a getter's value can be written back as scene data");
        Declare(name).get = [getter](const Component& c, nlohmann::json& out) {
            FieldCodec<V>::Write((static_cast<const C&>(c).*getter)(), out);
        };
        return *this;
    }
    // dump-tree shows the field declared last, after the ones marked before it; `list` names the
    // field of entries for Dump::ChosenFrom.
    TypeBuilder& Dumped(Dump how, const std::string& list = {}) {
        if (last_.empty()) throw std::logic_error("Dumped() follows the field it shows");
        info_.dumped.push_back({last_, how, list});
        return *this;
    }
    template <class M>
    TypeBuilder& Method(const std::string& name, M method) {
        using Tr = detail::MethodTraits<M>;
        MethodInfo mi;
        mi.arg = Tr::kind;
        mi.invoke = [method](Component& c, const CallArg& a) {
            auto& self = static_cast<typename Tr::Class&>(c);
            if constexpr (Tr::kind == ArgKind::None) (self.*method)();
            else if constexpr (Tr::kind == ArgKind::Int) (self.*method)(std::get<int>(a));
            else if constexpr (Tr::kind == ArgKind::Float) (self.*method)(std::get<float>(a));
            else if constexpr (Tr::kind == ArgKind::Bool) (self.*method)(std::get<bool>(a));
            else (self.*method)(std::get<std::string>(a));
        };
        info_.methods[name] = std::move(mi);
        return *this;
    }

private:
    FieldInfo& Declare(const std::string& name) {
        last_ = name;
        return info_.fields[name] = FieldInfo{};
    }

    TypeInfo& info_;
    std::string last_;  // the field declared last, for Dumped
};

// Every component type the scene data may name, with its fields and methods by name. Scene loading
// sets fields and wires calls through it; dump-tree, the script runner and the monkey read fields
// back and call operations through it. Each runtime has its own, filled when it is made.
class Registry {
public:
    Registry() = default;
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;

    // Registers C under `name` with what its static Bind declares (a type without Bind has no
    // fields or methods).
    template <class C>
    void Add(const std::string& name) {
        TypeBuilder<C> builder = Type<C>(name);
        if constexpr (requires { C::Bind(builder); }) C::Bind(builder);
    }

    // Registers C with no bindings and hands back the builder, for types made inside a test.
    template <class C>
    TypeBuilder<C> Type(const std::string& name) {
        auto& info = types_[name];
        info = TypeInfo{};
        info.name = name;
        info.create = [] { return Component::Make<C>(); };
        byType_[std::type_index(typeid(C))] = name;
        return TypeBuilder<C>(info);
    }

    const TypeInfo* Find(const std::string& name) const;
    // The type `c` was registered as; null for a type made outside the registry.
    const TypeInfo* TypeOf(const Component& c) const;
    std::string NameOf(const Component& c) const;
    std::vector<std::string> Names() const;
    // The current value of a field of `c` (see TypeInfo::Get); false when its type is not
    // registered, has no such field or cannot read it.
    bool Get(const Component& c, const std::string& field, nlohmann::json& out) const;

private:
    std::map<std::string, TypeInfo> types_;
    std::map<std::type_index, std::string> byType_;
};

// ---- Field codecs ----

// Each codec reads a value from scene data and writes it back in the same form.
template <> struct FieldCodec<int> {
    static void Read(const nlohmann::json& v, int& out, LoadContext&);
    static void Write(const int& v, nlohmann::json& out);
};
template <> struct FieldCodec<float> {
    static void Read(const nlohmann::json& v, float& out, LoadContext&);
    static void Write(const float& v, nlohmann::json& out);
};
template <> struct FieldCodec<bool> {
    static void Read(const nlohmann::json& v, bool& out, LoadContext&);
    static void Write(const bool& v, nlohmann::json& out);
};
template <> struct FieldCodec<std::string> {
    static void Read(const nlohmann::json& v, std::string& out, LoadContext&);
    static void Write(const std::string& v, nlohmann::json& out);
};
template <> struct FieldCodec<Vec2> {
    static void Read(const nlohmann::json& v, Vec2& out, LoadContext&);
    static void Write(const Vec2& v, nlohmann::json& out);
};
template <> struct FieldCodec<Color> {
    static void Read(const nlohmann::json& v, Color& out, LoadContext&);
    static void Write(const Color& v, nlohmann::json& out);  // [r, g, b, a]
};
template <> struct FieldCodec<Sprite> {
    static void Read(const nlohmann::json& v, Sprite& out, LoadContext&);
    static void Write(const Sprite& v, nlohmann::json& out);  // its asset path, or null
};
template <> struct FieldCodec<AudioClip> {
    static void Read(const nlohmann::json& v, AudioClip& out, LoadContext&);
    static void Write(const AudioClip& v, nlohmann::json& out);  // its asset path, or null
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void Read(const nlohmann::json& v, E& out, LoadContext& ctx) {
        int i = 0;
        FieldCodec<int>::Read(v, i, ctx);
        out = static_cast<E>(i);
    }
    static void Write(const E& v, nlohmann::json& out) { FieldCodec<int>::Write(static_cast<int>(v), out); }
};

// A list of elements; each element is read with the element's codec.
void ReadArrayElements(const nlohmann::json& v, size_t expected, const std::function<void(size_t, const nlohmann::json&)>& each);

template <class T>
struct FieldCodec<std::vector<T>> {
    static void Read(const nlohmann::json& v, std::vector<T>& out, LoadContext& ctx) {
        out.clear();
        ReadArrayElements(v, SIZE_MAX, [&](size_t, const nlohmann::json&) { out.emplace_back(); });
        ReadArrayElements(v, SIZE_MAX, [&](size_t i, const nlohmann::json& e) { FieldCodec<T>::Read(e, out[i], ctx); });
    }
    static void Write(const std::vector<T>& v, nlohmann::json& out) requires Writable<T> {
        detail::WriteList(v.size(), out, [&](size_t i, nlohmann::json& e) { FieldCodec<T>::Write(v[i], e); });
    }
};

template <class T, size_t N>
struct FieldCodec<std::array<T, N>> {
    static void Read(const nlohmann::json& v, std::array<T, N>& out, LoadContext& ctx) {
        ReadArrayElements(v, N, [&](size_t i, const nlohmann::json& e) { FieldCodec<T>::Read(e, out[i], ctx); });
    }
    static void Write(const std::array<T, N>& v, nlohmann::json& out) requires Writable<T> {
        detail::WriteList(N, out, [&](size_t i, nlohmann::json& e) { FieldCodec<T>::Write(v[i], e); });
    }
};

// A reference names an object by its path from a scene root; for a component reference the
// object must carry that component.
template <class T>
struct FieldCodec<Ref<T>> {
    static void Read(const nlohmann::json& v, Ref<T>& out, LoadContext& ctx) {
        std::string path = detail::RefPath(v);
        if (path.empty()) {
            out = nullptr;
            return;
        }
        Ref<T>* slot = &out;
        ctx.Defer([slot, path, &ctx] {
            GameObject* go = detail::ResolveOrFail(ctx, path);
            if constexpr (std::is_same_v<T, GameObject>) {
                *slot = go;
            } else {
                T* c = go->GetComponent<T>();
                if (!c) detail::Fail("object '" + path + "' has no component of the referenced type");
                *slot = c;
            }
        });
    }
    static void Write(const Ref<T>& v, nlohmann::json& out) {
        if constexpr (std::is_same_v<T, GameObject>) {
            detail::WritePath(v.Get(), out);
        } else {
            const T* c = v.Get();
            detail::WritePath(c ? static_cast<const Component*>(c)->gameObject() : nullptr, out);
        }
    }
};

// Wired calls: [{"target": PATH, "component": TYPE, "method": NAME, "int"|"float"|"bool"|"string": ARG}].
// "component": "GameObject" reaches the object itself (method SetActive with a bool).
// "scene": NAME gives the method the number the scene list gives that screen, as an int.
struct WiredCall {
    std::string target;
    std::string component;
    std::string method;
    CallArg arg;
    std::string scene;  // the screen whose number is the argument, when the data names one
};
WiredCall ParseWiredCall(const nlohmann::json& v);
// The argument a wired call passes: a named screen becomes its number. Call once the scene exists.
CallArg WiredArg(const WiredCall& call, LoadContext& ctx);
// The argument of a wired call as a codec wrote it (its "int", "float", "bool" or "string" key);
// nothing when it has none.
CallArg WiredArg(const nlohmann::json& call);
// Binds a wired call to its target once the scene exists; the returned function makes the call.
std::function<void()> BindWiredCall(const WiredCall& call, LoadContext& ctx);

template <class... Args>
struct FieldCodec<Event<Args...>> {
    static void Read(const nlohmann::json& v, Event<Args...>& out, LoadContext& ctx) {
        std::vector<WiredCall> calls;
        ReadArrayElements(v, SIZE_MAX, [&](size_t, const nlohmann::json& e) { calls.push_back(ParseWiredCall(e)); });
        Event<Args...>* ev = &out;
        ctx.Defer([ev, calls, &ctx] {
            for (const auto& call : calls) {
                auto fn = BindWiredCall(call, ctx);
                ev->AddListener(call.method, [fn](Args...) { fn(); }, WiredArg(call, ctx));
            }
        });
    }
    // [{"method": NAME, "int"|"float"|"bool"|"string": ARG}, ...]: a listener keeps no target.
    static void Write(const Event<Args...>& v, nlohmann::json& out) {
        std::vector<std::pair<std::string, CallArg>> calls;
        for (const auto& l : v.Listeners()) calls.emplace_back(l.method, l.arg);
        detail::WriteCalls(calls, out);
    }
};

// The runtime's own element types (Image, Button, ...); every runtime registers them when it is made.
void RegisterPlatformTypes(Registry& r);

}  // namespace pp
