#pragma once

#include <functional>
#include <string>

#include "platform/Component.h"

namespace pp {

// What stands between a child and every way out of the game: a link to a web page or the store,
// and the pages meant for grown-ups. A way out asks here and runs only after a grown-up has passed
// the gate on screen, once for each tap; a wrong answer, Cancel or the back key drop it. The gate
// itself (the parental gate of the consent folder) implements Open; the shell, which lies below
// it, only asks. Without a gate on screen nothing leaves. A studio's test build without the gate
// (AppInfo::parentalGate) lets every way out through at once.
class WayOutGate : public Component {
public:
    using Leave = std::function<void()>;

    // Runs `leave` once a grown-up has passed the gate for it, or never.
    static void Ask(Leave leave);
    // Opens a web address (http and https only) once a grown-up has passed the gate.
    static void OpenLink(const std::string& url);

protected:
    // Puts a question to the grown-up; runs `leave` after a right answer, at most once.
    virtual void Open(Leave leave) = 0;
};

}  // namespace pp
