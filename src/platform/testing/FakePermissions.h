#pragma once

#include <functional>
#include <string>
#include <vector>

#include "../Permissions.h"

namespace pp {

// The phone's permission prompt in a test's hand. Granted: every permission is held. Denied: none
// is, and a request is refused at once. AnswersLater: none is until the test answers the pending
// request with Answer(allowed).
class FakePermissions : public PermissionPlugin {
public:
    enum class Mode { Granted, Denied, AnswersLater };

    bool IsPermitted(const std::string& permission) override;
    void RequestPermission(const std::string& permission, std::function<void()> onAllow, std::function<void()> onDeny,
                           std::function<void()> onDenyAndNeverAskAgain) override;
    // The player answers the prompt: the permission is held from now on when allowed, and the
    // request's callback runs.
    void Answer(bool allowed);

    Mode mode = Mode::Granted;
    std::vector<std::string> requests;  // every request, in order
    int checks = 0;                     // IsPermitted calls

private:
    bool held_ = false;
    std::function<void()> onAllow_, onDeny_;
};

}  // namespace pp
