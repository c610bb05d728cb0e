/*
 * Keeps the scene tree and drives the life of its components. Activation, deactivation and
 * destruction walk an object's components first and then its children, and the flags awoken_ and
 * onEnableCalled_ on each component decide which hooks are still due. Hooks are arbitrary code
 * that may change the tree under the walk, so the activation walks go over copied lists of Ref and
 * check them again after each hook. Positions and scales are stored relative to the parent and
 * worked out by climbing the parent chain, while lookups go down from the roots.
 */
#include "GameObject.h"

#include <algorithm>

#include "Registry.h"
#include "Runtime.h"

namespace pp {

// ---- Component ----

Component::~Component() = default;

// On an inactive object, or before Awake, only the flag changes; ActivateTree reads it when the
// object becomes active. onEnableCalled_ keeps OnEnable and OnDisable in pairs.
void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    if (!owner_ || !owner_->ActiveInHierarchy() || !awoken_) return;
    if (value && !onEnableCalled_) {
        // Set before the hook runs, so an OnEnable that disables its own component still gets the
        // matching OnDisable.
        onEnableCalled_ = true;
        try { OnEnable(); } catch (const std::exception& e) { ReportHandlerFailure(TypeName() + ".OnEnable", e); }
    } else if (!value && onEnableCalled_) {
        onEnableCalled_ = false;
        try { OnDisable(); } catch (const std::exception& e) { ReportHandlerFailure(TypeName() + ".OnDisable", e); }
    }
}

bool Component::IsActiveAndEnabled() const { return enabled_ && owner_ && owner_->ActiveInHierarchy(); }

bool Component::HitTest(Vec2 screen) const { return owner_ && owner_->ScreenRect().Contains(screen); }

void Component::StartCoroutine(Routine routine) { Runtime::Current().StartRoutine(this, std::move(routine)); }

void Component::StopAllCoroutines() {
    // Components can outlive the Runtime at shutdown, and then there are no routines to stop.
    if (Runtime::Exists()) Runtime::Current().StopRoutines(this);
}

std::string Component::TypeName() const {
    return Runtime::Exists() ? Runtime::Current().Types().NameOf(*this) : std::string(typeid(*this).name());
}

// ---- GameObject ----

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() {
    // NOTE: move the lists out first, so that anything reached from a destructor never walks a
    // half-destroyed child list.
    auto children = std::move(children_);
    children.clear();
    auto components = std::move(components_);
    components.clear();
}

bool GameObject::ActiveInHierarchy() const {
    for (const GameObject* g = this; g; g = g->parent_)
        if (!g->activeSelf_ || g->dying_) return false;
    // A detached object (neither a root of a scene nor a child) is not in the hierarchy.
    const GameObject* root = this;
    while (root->parent_) root = root->parent_;
    return root->scene_ != nullptr;
}

// Hooks run only when everything above the object is active. Under an inactive parent, or on a
// detached object, the new value is just stored and takes effect when the parent's ActivateTree
// reaches this object.
void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    bool parentActive = true;
    if (parent_) parentActive = parent_->ActiveInHierarchy();
    else if (!scene_) parentActive = false;
    // Must come before the walks: ActivateTree returns at once while activeSelf_ is false, and
    // OnDisable hooks reached from here already see the object as inactive.
    activeSelf_ = value;
    if (!parentActive || dying_) return;
    if (value) ActivateTree();
    else DeactivateTree();
}

void GameObject::ActivateTree() {
    if (!activeSelf_ || dying_) return;
    Ref<GameObject> self(this);
    std::vector<Ref<Component>> comps;
    // Copied because a hook may add components and reallocate components_. One added meanwhile to
    // an active object is woken by AttachComponent itself.
    for (auto& c : components_) comps.emplace_back(c.get());
    for (auto& ref : comps) {
        Component* c = ref.Get();
        if (!c || !self || !ActiveInHierarchy()) return;
        if (!c->awoken_) {
            // Set before Awake, so an Awake that switches its object off and on again does not run
            // a second time.
            c->awoken_ = true;
            try { c->Awake(); } catch (const std::exception& e) { ReportHandlerFailure(c->TypeName() + ".Awake", e); }
        }
        c = ref.Get();
        // Everything is tested again because Awake may have destroyed the component, disabled it,
        // deactivated the object or already caused OnEnable.
        if (c && self && ActiveInHierarchy() && c->enabled_ && !c->onEnableCalled_) {
            c->onEnableCalled_ = true;
            try { c->OnEnable(); } catch (const std::exception& e) { ReportHandlerFailure(c->TypeName() + ".OnEnable", e); }
        }
    }
    std::vector<Ref<GameObject>> kids;
    for (auto& ch : children_) kids.emplace_back(ch.get());
    for (auto& k : kids) {
        if (!self || !ActiveInHierarchy()) return;
        // A child that a hook destroyed or moved to another parent is skipped; its new place
        // decides whether it is active.
        if (GameObject* g = k.Get(); g && g->parent_ == this) g->ActivateTree();
    }
}

// OnDisable goes only to components whose OnEnable was called, but routines stop on all that
// survive the walk, since a disabled component may have some too. Children with activeSelf_ false
// are left out because they were deactivated earlier.
void GameObject::DeactivateTree() {
    Ref<GameObject> self(this);
    std::vector<Ref<Component>> comps;
    for (auto& c : components_) comps.emplace_back(c.get());
    for (auto& ref : comps) {
        Component* c = ref.Get();
        if (!c) continue;
        if (c->onEnableCalled_) {
            c->onEnableCalled_ = false;
            try { c->OnDisable(); } catch (const std::exception& e) { ReportHandlerFailure(c->TypeName() + ".OnDisable", e); }
        }
        // Fetched again because OnDisable may have destroyed the component.
        if ((c = ref.Get())) c->StopAllCoroutines();
    }
    std::vector<Ref<GameObject>> kids;
    for (auto& ch : children_) kids.emplace_back(ch.get());
    for (auto& k : kids)
        if (GameObject* g = k.Get(); g && g->activeSelf_) g->DeactivateTree();
}

// Runs the last hooks but frees no objects; memory goes when the owning pointer does. OnDestroy
// reaches only components that had Awake.
void GameObject::DestroyTree() {
    bool wasActive = ActiveInHierarchy();
    if (wasActive) DeactivateTree();
    // Set after DeactivateTree, so OnDisable still sees an active object while OnDestroy sees an
    // inactive one. It also makes the children count as inactive, so the recursion below does not
    // deactivate them a second time.
    dying_ = true;
    for (auto& c : components_) {
        c->StopAllCoroutines();
        if (c->awoken_) {
            try { c->OnDestroy(); } catch (const std::exception& e) { ReportHandlerFailure(c->TypeName() + ".OnDestroy", e); }
        }
    }
    for (auto& ch : children_) ch->DestroyTree();
}

GameObject* GameObject::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return children_[static_cast<size_t>(index)].get();
}

GameObject* GameObject::FindChild(const std::string& name) const {
    for (auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

GameObject& GameObject::AddChild(std::unique_ptr<GameObject> child) {
    child->parent_ = this;
    // Only roots carry a scene; OwnerScene and ActiveInHierarchy climb to the root to find it.
    child->scene_ = nullptr;
    GameObject& ref = *child;
    children_.push_back(std::move(child));
    // The child is already in the list, so its hooks can find it from the parent. Under an
    // inactive or detached parent no hook runs yet.
    if (ref.ActiveInHierarchy()) ref.ActivateTree();
    return ref;
}

GameObject& GameObject::CreateChild(const std::string& name) { return AddChild(std::make_unique<GameObject>(name)); }

GameObject* GameObject::Root() {
    GameObject* g = this;
    while (g->parent_) g = g->parent_;
    return g;
}

Scene* GameObject::OwnerScene() const {
    const GameObject* g = this;
    while (g->parent_) g = g->parent_;
    return g->scene_;
}

std::string GameObject::Path() const {
    std::string p = name_;
    for (const GameObject* g = parent_; g; g = g->parent_) p = g->name_ + "/" + p;
    return p;
}

Vec2 GameObject::LossyScale() const {
    Vec2 s = localScale_;
    for (const GameObject* g = parent_; g; g = g->parent_) {
        s.x *= g->localScale_.x;
        s.y *= g->localScale_.y;
    }
    return s;
}

// The offset is scaled by the parent's total scale but not by the object's own: a parent at (100,
// 50) with scale (2, 1) puts a child with local position (10, 5) at (120, 55).
Vec2 GameObject::Position() const {
    if (!parent_) return localPosition_;
    Vec2 pp = parent_->Position();
    Vec2 ps = parent_->LossyScale();
    return {pp.x + ps.x * localPosition_.x, pp.y + ps.y * localPosition_.y};
}

void GameObject::SetPosition(Vec2 world) {
    if (!parent_) {
        localPosition_ = world;
        return;
    }
    Vec2 pp = parent_->Position();
    Vec2 ps = parent_->LossyScale();
    // The inverse of Position: for the same parent, world (120, 55) gives (20 / 2, 5 / 1) = (10,
    // 5). An axis with zero scale cannot be inverted and gets 0 instead of a division by zero.
    localPosition_ = {ps.x != 0 ? (world.x - pp.x) / ps.x : 0, ps.y != 0 ? (world.y - pp.y) / ps.y : 0};
}

Rect GameObject::ScreenRect() const {
    Vec2 p = Position();
    Vec2 s = LossyScale();
    float w = size_.x * std::abs(s.x), h = size_.y * std::abs(s.y);
    // Turns the upward y into a downward one: with p.y 300 and h 100 the upper edge lies 350 above
    // the canvas bottom, so the rectangle starts at kCanvasHeight - 350. The absolute scales above
    // keep width and height positive for a mirrored object.
    return {p.x - w / 2, kCanvasHeight - (p.y + h / 2), w, h};
}

Component* GameObject::GetComponentByType(const std::string& typeName) const {
    for (auto& c : components_)
        if (c->TypeName() == typeName) return c.get();
    return nullptr;
}

void GameObject::AttachComponent(std::unique_ptr<Component> c) {
    c->owner_ = this;
    Component* raw = c.get();
    // Stored before Awake, so the hook can already find this component and its siblings through
    // the owner. On an inactive object both hooks wait for ActivateTree.
    components_.push_back(std::move(c));
    if (ActiveInHierarchy()) {
        Ref<Component> ref(raw);
        raw->awoken_ = true;
        try { raw->Awake(); } catch (const std::exception& e) { ReportHandlerFailure(raw->TypeName() + ".Awake", e); }
        if ((raw = ref.Get()) && raw->enabled_ && ActiveInHierarchy()) {
            raw->onEnableCalled_ = true;
            try { raw->OnEnable(); } catch (const std::exception& e) { ReportHandlerFailure(raw->TypeName() + ".OnEnable", e); }
        }
    }
}

std::vector<Component*> GameObject::Components() const {
    std::vector<Component*> out;
    for (auto& c : components_) out.push_back(c.get());
    return out;
}

// Hands ownership to the caller, and dropping the result deletes the object. It returns null for
// an object that neither a parent nor a scene holds. No hooks run here.
std::unique_ptr<GameObject> GameObject::Detach() {
    std::unique_ptr<GameObject> owned;
    auto take = [&](std::vector<std::unique_ptr<GameObject>>& list) {
        auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == this; });
        if (it != list.end()) {
            owned = std::move(*it);
            list.erase(it);
        }
    };
    if (parent_) take(parent_->children_);
    else if (scene_) take(scene_->roots);
    parent_ = nullptr;
    scene_ = nullptr;
    return owned;
}

// Tests an object before its children, so the match nearest the root on a branch wins. An inactive
// object hides its whole subtree from the search.
static GameObject* FindInTree(GameObject* go, const std::function<bool(GameObject*)>& match) {
    if (!go->ActiveInHierarchy()) return nullptr;
    if (match(go)) return go;
    for (int i = 0; i < go->ChildCount(); ++i)
        if (GameObject* f = FindInTree(go->GetChild(i), match)) return f;
    return nullptr;
}

GameObject* GameObject::FindAtPath(const std::vector<GameObject*>& roots, const std::string& path, bool activeOnly) {
    std::vector<std::string> parts;
    // "Canvas/Figure/Body" gives three parts, and a leading slash is skipped. Running while start
    // <= size yields at least one part even for an empty path, so parts[0] exists below; a
    // trailing slash adds an empty last part.
    for (size_t start = path[0] == '/' ? 1 : 0; start <= path.size();) {
        size_t slash = std::min(path.find('/', start), path.size());
        parts.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    for (GameObject* root : roots) {
        if (root->IsBeingDestroyed() || root->Name() != parts[0]) continue;
        GameObject* g = root;
        // FindChild takes the first child of that name, so a later sibling with the same name is
        // not tried when the rest of the path fails. The search then moves on to the next root.
        for (size_t i = 1; g && i < parts.size(); ++i) g = g->FindChild(parts[i]);
        if (g && (!activeOnly || g->ActiveInHierarchy())) return g;
    }
    return nullptr;
}

GameObject* GameObject::Find(const std::string& nameOrPath) {
    if (nameOrPath.empty()) return nullptr;
    auto roots = Runtime::Current().Roots();
    if (nameOrPath.find('/') != std::string::npos) return FindAtPath(roots, nameOrPath, true);
    for (GameObject* root : roots)
        if (GameObject* f = FindInTree(root, [&](GameObject* g) { return g->Name() == nameOrPath; })) return f;
    return nullptr;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
    for (GameObject* root : Runtime::Current().Roots())
        if (GameObject* f = FindInTree(root, [&](GameObject* g) { return g->Tag() == tag; })) return f;
    return nullptr;
}

// ---- Scene ----

GameObject& Scene::AddRoot(std::unique_ptr<GameObject> root) {
    root->parent_ = nullptr;
    root->scene_ = this;
    GameObject& ref = *root;
    // Unlike AddChild, this does not activate the tree; Awake and OnEnable are left to the caller.
    roots.push_back(std::move(root));
    return ref;
}

GameObject* Scene::FindRoot(const std::string& name) const {
    for (auto& r : roots)
        if (r->Name() == name) return r.get();
    return nullptr;
}

}  // namespace pp
