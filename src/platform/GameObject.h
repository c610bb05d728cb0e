#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "Component.h"
#include "Math.h"

namespace pp {

struct Scene;

// A node of the scene tree. It owns its children (ordered by index) and its components.
// Positions are in reference pixels with the origin at the bottom-left of the canvas and y
// growing upwards; a position is the object's pivot (the centre of its rectangle) relative to
// its parent's pivot, scaled by the parent's scale. A negative x scale mirrors the subtree.
class GameObject : public Object {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;
    // Activation cascades to the subtree in order: components are created (Awake) and enabled on
    // the way in, disabled on the way out, and their routines stop.
    void SetActive(bool value);

    GameObject* Parent() const { return parent_; }
    int ChildCount() const { return static_cast<int>(children_.size()); }
    GameObject* GetChild(int index) const;  // nullptr when out of range
    GameObject* FindChild(const std::string& name) const;
    GameObject& AddChild(std::unique_ptr<GameObject> child);
    GameObject& CreateChild(const std::string& name);
    GameObject* Root();
    std::string Path() const;
    Scene* OwnerScene() const;

    Vec2 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vec2 p) { localPosition_ = p; }
    Vec2 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec2 s) { localScale_ = s; }
    Vec2 Position() const;  // world position
    void SetPosition(Vec2 world);
    Vec2 LossyScale() const;
    Vec2 Size() const { return size_; }
    void SetSize(Vec2 s) { size_ = s; }
    float Opacity() const { return opacity_; }  // multiplies the opacity of the whole subtree
    void SetOpacity(float a) { opacity_ = a; }
    // The object's rectangle on screen (top-left origin), after scale; mirroring does not move it.
    Rect ScreenRect() const;

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren() const {
        if (auto* t = GetComponent<T>()) return t;
        for (auto& ch : children_)
            if (auto* t = ch->GetComponentInChildren<T>()) return t;
        return nullptr;
    }
    Component* GetComponentByType(const std::string& typeName) const;
    // The component of child `index`, which scene data must provide; a missing child or component
    // throws a message naming this object.
    template <class T>
    T& ChildComponent(int index) const {
        GameObject* child = GetChild(index);
        if (!child) throw std::runtime_error("'" + name_ + "' has no child " + std::to_string(index));
        T* c = child->GetComponent<T>();
        if (!c) throw std::runtime_error("child " + std::to_string(index) + " of '" + name_ + "' lacks the component it needs");
        return *c;
    }
    template <class T, class... A>
    T& AddComponent(A&&... args) {
        auto owned = Component::Make<T>(std::forward<A>(args)...);
        T& ref = *owned;
        AttachComponent(std::move(owned));
        return ref;
    }
    void AttachComponent(std::unique_ptr<Component> c);
    std::vector<Component*> Components() const;

    // Lookup in the loaded scenes (the current one and the one that survives loads), active
    // objects only. A name with '/' is a path from a scene root ("Canvas/Background/MenuClose").
    static GameObject* Find(const std::string& nameOrPath);
    // The object at a path ("Canvas/Figure/Body") below one of the given roots, active or not
    // unless `activeOnly`.
    static GameObject* FindAtPath(const std::vector<GameObject*>& roots, const std::string& path, bool activeOnly = false);
    static GameObject* FindWithTag(const std::string& tag);

    bool IsBeingDestroyed() const { return dying_; }

private:
    friend class Runtime;
    friend class detail::SceneBuilder;
    friend struct Scene;
    void ActivateTree();        // Awake/OnEnable where due, pre-order
    void DeactivateTree();      // OnDisable, stop routines
    void DestroyTree();         // OnDestroy for the subtree, then cut every Ref to it
    std::unique_ptr<GameObject> Detach();

    std::string name_;
    std::string tag_;
    bool activeSelf_ = true;
    bool dying_ = false;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;  // set on roots only
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Vec2 localPosition_{};
    Vec2 localScale_{1, 1};
    Vec2 size_{100, 100};
    float opacity_ = 1;
};

template <class T>
T* Component::GetComponent() const {
    return owner_ ? owner_->GetComponent<T>() : nullptr;
}

// A loaded scene: its number and name in the scene list and its root objects.
struct Scene {
    std::string name;
    int number = -1;
    std::vector<std::unique_ptr<GameObject>> roots;

    GameObject& AddRoot(std::unique_ptr<GameObject> root);
    GameObject* FindRoot(const std::string& name) const;
};

}  // namespace pp
