#pragma once

#include <functional>
#include <string>
#include <vector>

namespace pp {

// Changes to the files in the data folder, which a second game on the same folder (another
// window, another browser tab) may be changing at the same moment. A change runs while this game
// alone may change the folder, and sees the files as the other games left them: it re-reads what
// it changes, applies its one change and writes. So writes merge instead of undoing each other.
//
// NOTE: a change may run after its caller is gone (in the browser, once the other tabs let go),
// so it holds only what it needs by value and touches no scene object, component or runtime
// service: what it has to say goes into its result, and `done` decides what still applies (it
// reaches a component through a handle, which reads as empty once the component is gone). `done`
// may run between two frames.
class SharedChanges {
public:
    struct Result {
        bool ok = false;
        std::string why;                 // when not ok: to follow "Could not ..." in a log line
        std::vector<std::string> notes;  // log lines the change has for its caller
    };
    using Change = std::function<Result()>;
    using Done = std::function<void(const Result&)>;

    virtual ~SharedChanges() = default;
    // Runs `change` while this game holds the lock of `folder`, then `done` with its result. Here:
    // an exclusive lock on a file in the folder, taken (or given up on) before this returns, so
    // `done` has run when it returns. A backend whose files live elsewhere (the browser's storage)
    // may run both later, after this returns.
    virtual void Run(const std::string& folder, Change change, Done done);
    // Whether a change asked for is not done yet (never, where changes run at once). A script
    // waits for them before its next command, so that it sees what a tap kept, as on the desktop.
    virtual bool Busy() const { return false; }
};

// The change as this machine runs it: under the folder's lock file (FolderLock), at once.
SharedChanges& LocalSharedChanges();

// How game code changes a file of the data folder.
namespace SharedData {
void Change(SharedChanges::Change change, SharedChanges::Done done);
}

}  // namespace pp
