#include "shell/WayOutGate.h"

#include "platform/Runtime.h"

namespace pp {

void WayOutGate::Ask(Leave leave) {
    if (!Application::Info().parentalGate) {
        Debug::Log("Way out without a grown-up gate: this build has none");
        leave();
        return;
    }
    WayOutGate* gate = FindObjectOfType<WayOutGate>();
    if (!gate) {
        // NOTE: the safe side: a screen that lacks the gate keeps its ways out shut.
        Debug::Log("No grown-up gate on this screen: the way out stays shut");
        return;
    }
    gate->Open(std::move(leave));
}

void WayOutGate::OpenLink(const std::string& url) {
    Ask([url] { Application::OpenURL(url); });
}

}  // namespace pp
