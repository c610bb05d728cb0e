#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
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
    virtual GameObject* Resolve(const std::string& path) = 0;
    virtual void Defer(std::function<void()> fixup) = 0;
};

enum class ArgKind { None, Int, Float, Bool, String };

struct MethodInfo {
    ArgKind arg = ArgKind::None;
    std::function<void(Component&, const CallArg&)> invoke;
};

struct TypeInfo {
    std::string name;
    std::function<std::unique_ptr<Component>()> create;
    std::map<std::string, std::function<void(Component&, const nlohmann::json&, LoadContext&)>> fields;
    std::map<std::string, MethodInfo> methods;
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
}  // namespace detail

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
        info_.fields[name] = [member](Component& c, const nlohmann::json& v, LoadContext& ctx) {
            FieldCodec<T>::Read(v, static_cast<C&>(c).*member, ctx);
        };
        return *this;
    }
    // A field set through an operation (a value with a setter).
    template <class T>
    TypeBuilder& Setter(const std::string& name, void (C::*setter)(T)) {
        info_.fields[name] = [setter](Component& c, const nlohmann::json& v, LoadContext& ctx) {
            std::decay_t<T> value{};
            FieldCodec<std::decay_t<T>>::Read(v, value, ctx);
            (static_cast<C&>(c).*setter)(value);
        };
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
    TypeInfo& info_;
};

// Every component type the scene data may name, with its fields and methods by name. Scene loading
// and the script runner both go through it. Each runtime has its own, filled when it is made.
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
    std::string NameOf(const Component& c) const;
    std::vector<std::string> Names() const;

private:
    std::map<std::string, TypeInfo> types_;
    std::map<std::type_index, std::string> byType_;
};

// ---- Field codecs ----

template <> struct FieldCodec<int> { static void Read(const nlohmann::json& v, int& out, LoadContext&); };
template <> struct FieldCodec<float> { static void Read(const nlohmann::json& v, float& out, LoadContext&); };
template <> struct FieldCodec<bool> { static void Read(const nlohmann::json& v, bool& out, LoadContext&); };
template <> struct FieldCodec<std::string> { static void Read(const nlohmann::json& v, std::string& out, LoadContext&); };
template <> struct FieldCodec<Vec2> { static void Read(const nlohmann::json& v, Vec2& out, LoadContext&); };
template <> struct FieldCodec<Color> { static void Read(const nlohmann::json& v, Color& out, LoadContext&); };
template <> struct FieldCodec<Sprite> { static void Read(const nlohmann::json& v, Sprite& out, LoadContext&); };
template <> struct FieldCodec<AudioClip> { static void Read(const nlohmann::json& v, AudioClip& out, LoadContext&); };

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void Read(const nlohmann::json& v, E& out, LoadContext& ctx) {
        int i = 0;
        FieldCodec<int>::Read(v, i, ctx);
        out = static_cast<E>(i);
    }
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
};

template <class T, size_t N>
struct FieldCodec<std::array<T, N>> {
    static void Read(const nlohmann::json& v, std::array<T, N>& out, LoadContext& ctx) {
        ReadArrayElements(v, N, [&](size_t i, const nlohmann::json& e) { FieldCodec<T>::Read(e, out[i], ctx); });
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
};

// Wired calls: [{"target": PATH, "component": TYPE, "method": NAME, "int"|"float"|"bool"|"string": ARG}].
// "component": "GameObject" reaches the object itself (method SetActive with a bool).
struct WiredCall {
    std::string target;
    std::string component;
    std::string method;
    CallArg arg;
};
WiredCall ParseWiredCall(const nlohmann::json& v);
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
                ev->AddListener(call.method, [fn](Args...) { fn(); }, call.arg);
            }
        });
    }
};

// The runtime's own element types (Image, Button, ...); every runtime registers them when it is made.
void RegisterPlatformTypes(Registry& r);

}  // namespace pp
