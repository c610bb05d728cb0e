#pragma once

#include <functional>
#include <string>

namespace pp {

// The phone's runtime permissions, shaped like Android's: whether one is held, and a request that
// shows the system prompt. The answer comes through the callbacks on the main thread, later or
// (where the platform knows it already) at once; callers that must know ask IsPermitted again.
class PermissionPlugin {
public:
    virtual ~PermissionPlugin() = default;
    virtual bool IsPermitted(const std::string& permission) = 0;
    // Any callback may be empty.
    virtual void RequestPermission(const std::string& permission, std::function<void()> onAllow, std::function<void()> onDeny,
                                   std::function<void()> onDenyAndNeverAskAgain) = 0;
};

namespace Permissions {
// Writing pictures to the shared photo album.
inline constexpr const char* WriteExternalStorage = "android.permission.WRITE_EXTERNAL_STORAGE";

bool IsPermitted(const std::string& permission);
void Request(const std::string& permission, std::function<void()> onAllow, std::function<void()> onDeny,
             std::function<void()> onDenyAndNeverAskAgain);
}  // namespace Permissions

}  // namespace pp
