#pragma once

#include <cstddef>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace pp {

// What the game shares across its screens (the volumes, the ad switches, the roster, ...): one
// object of each type, made on first use and destroyed, newest first, with the runtime that owns
// it. A fresh runtime is therefore a fresh launch. The platform names no game type: each service's
// class lives in the game layer that owns it, and anything default-constructible serves.
class Services {
public:
    Services() = default;
    ~Services() { Clear(); }
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    template <class T> T& Get() {
        const std::type_index key(typeid(T));
        if (auto it = index_.find(key); it != index_.end()) return static_cast<Holder<T>&>(*made_[it->second]).value;
        // NOTE: made before it is listed: a service whose constructor asks for another is listed
        // after that one and destroyed before it, so it may still use it when it goes.
        auto holder = std::make_unique<Holder<T>>();
        T& value = holder->value;
        index_.emplace(key, made_.size());
        made_.push_back(std::move(holder));
        return value;
    }

    // Destroys every service, the newest first. One that a destructor asks for again is made anew
    // and goes in the same sweep.
    void Clear() {
        while (!made_.empty()) {
            auto last = std::move(made_.back());
            made_.pop_back();
            for (auto it = index_.begin(); it != index_.end(); ++it) {
                if (it->second != made_.size()) continue;
                index_.erase(it);
                break;
            }
            last.reset();
        }
    }

private:
    struct HolderBase {
        virtual ~HolderBase() = default;
    };
    template <class T> struct Holder : HolderBase { T value{}; };

    std::unordered_map<std::type_index, size_t> index_;
    std::vector<std::unique_ptr<HolderBase>> made_;
};

}  // namespace pp
