/*
 * Answers permission requests at once or holds their callbacks until Answer, depending on `mode`.
 */
#include "FakePermissions.h"

namespace pp {

bool FakePermissions::IsPermitted(const std::string&) {
    ++checks;
    return mode == Mode::Granted || held_;
}

void FakePermissions::RequestPermission(const std::string& permission, std::function<void()> onAllow,
                                        std::function<void()> onDeny, std::function<void()>) {
    requests.push_back(permission);
    if (mode == Mode::Granted) {
        if (onAllow) onAllow();
    } else if (mode == Mode::Denied) {
        if (onDeny) onDeny();
    } else {
        onAllow_ = std::move(onAllow);
        onDeny_ = std::move(onDeny);
    }
}

void FakePermissions::Answer(bool allowed) {
    held_ = allowed;
    auto callback = allowed ? std::move(onAllow_) : std::move(onDeny_);
    // Cleared before the call, so a callback that asks again keeps its new request pending instead
    // of having it wiped.
    onAllow_ = onDeny_ = nullptr;
    if (callback) callback();
}

}  // namespace pp
