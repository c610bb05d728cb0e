#pragma once

#include <memory>
#include <stdexcept>
#include <string>

namespace pp {

// Base of everything a Ref can point at. The tracker is shared with every Ref to this object and
// is cleared when the object dies, so a Ref never dangles.
class Object {
public:
    Object() : tracker_(std::make_shared<Tracker>(Tracker{this})) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { tracker_->target = nullptr; }

    struct Tracker {
        Object* target;
    };
    const std::shared_ptr<Tracker>& GetTracker() const { return tracker_; }
    // From now on every Ref to this object reads as empty (the object is being destroyed).
    void CutReferences() { tracker_->target = nullptr; }

private:
    std::shared_ptr<Tracker> tracker_;
};

class NullReference : public std::runtime_error {
public:
    explicit NullReference(const std::string& what) : std::runtime_error(what) {}
};

// A reference to a scene object or component that reads as empty once the target is destroyed.
// Dereferencing an empty Ref throws NullReference, which the runtime catches at the boundary of
// the handler that did it.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) tracker_ = static_cast<const Object*>(target)->GetTracker();
    }
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const {
        auto t = tracker_.lock();
        return t && t->target ? static_cast<T*>(t->target) : nullptr;
    }
    T* operator->() const {
        T* p = Get();
        if (!p) throw NullReference("reference to a missing or destroyed object");
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

private:
    std::weak_ptr<Object::Tracker> tracker_;
};

}  // namespace pp
