/*
 * Counts each reported failure, keeps the latest ones and passes each to the listeners, in the
 * order they registered.
 */
#include "Mishaps.h"

#include <vector>

#include "Runtime.h"

namespace pp {

const char* Mishap::Name(Kind kind) {
    switch (kind) {
        case Kind::Save: return "save";
        case Kind::Delete: return "delete";
        case Kind::Picture: return "picture";
        case Kind::Export: return "export";
        case Kind::Settings: return "settings";
    }
    return "mishap";
}

void Mishaps::Report(Mishap::Kind kind, const std::string& why) {
    if (Runtime::Exists()) Runtime::Current().Failures().Add({kind, why});
}

void Mishaps::Add(Mishap mishap) {
    // The total goes on past the list: after 40 mishaps it is 40, while `recent_` holds the last
    // 32.
    ++count_;
    recent_.push_back(mishap);
    if (recent_.size() > kKept) recent_.pop_front();
    // A listener may forget itself (or another) while told: tell a copy of the list.
    std::vector<int> ids;
    for (const auto& [id, listener] : listeners_) ids.push_back(id);
    for (int id : ids)
        if (auto it = listeners_.find(id); it != listeners_.end()) {
            // The copy keeps the function alive while it runs, even if it calls Forget on its own
            // id.
            Listener listener = it->second;
            listener(mishap);
        }
}

int Mishaps::Listen(Listener listener) {
    int id = next_++;
    listeners_[id] = std::move(listener);
    return id;
}

void Mishaps::Forget(int id) { listeners_.erase(id); }

}  // namespace pp
