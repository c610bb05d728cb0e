/*
 * Turns a button click into a request to open a link through WayOutGate. `Select` decides at
 * Start() which method the click runs, and OpenLink() reads it again at the click to choose the
 * address.
 */
#include "shell/GoToLink.h"

#include "platform/Button.h"
#include "platform/Registry.h"
#include "platform/Runtime.h"
#include "shell/SoundManager.h"
#include "shell/WayOutGate.h"

namespace pp {

void GoToLink::Start() {
    auto* button = GetComponent<Button>();
    if (!button) return;
    if (Select == Links::Rating) button->onClick.AddListener("OpenRateLink", [this] { OpenRateLink(); });
    else button->onClick.AddListener("OpenLink", [this] { OpenLink(); });
}

// Rating matches neither branch, so calling this on a rating button opens nothing; OpenRateLink()
// ignores `Select`.
void GoToLink::OpenLink() {
    if (Select == Links::Policy) WayOutGate::OpenLink(SoundManager::LinkPolicy());
    else if (Select == Links::More) WayOutGate::OpenLink(SoundManager::LinkMore());
}

void GoToLink::OpenRateLink() { WayOutGate::OpenLink(SoundManager::LinkRate()); }

void GoToLink::Bind(TypeBuilder<GoToLink>& t) {
    t.Field("Select", &GoToLink::Select).Method("OpenLink", &GoToLink::OpenLink).Method("OpenRateLink", &GoToLink::OpenRateLink);
}

}  // namespace pp
