#pragma once

#include <functional>
#include <vector>

#include "platform/Object.h"

namespace pp {

class GameObject;

// The image elements a capture switches off, and whatever else it hid (the banner), given back
// exactly once: by the capture when it ends, or, when the capture is cut short (its routine
// stopped because its screen was left), when this goes with the routine's frame.
//
// NOTE: it lives in a routine's frame, which may outlive the component that started it; it holds
// only handles and static calls, never the component itself.
class HiddenOverlays {
public:
    // Switches off the image element of every object in `hiders` (empty slots and objects without
    // one are passed over); `giveBack` shows the rest again.
    HiddenOverlays(std::vector<Ref<GameObject>> hiders, std::function<void()> giveBack);
    ~HiddenOverlays();
    HiddenOverlays(const HiddenOverlays&) = delete;
    HiddenOverlays& operator=(const HiddenOverlays&) = delete;

    // Switches every hider's image element on again, whatever its state before.
    void ShowHiders();
    // The capture gives the rest back itself.
    void Done() { done_ = true; }

private:
    std::vector<Ref<GameObject>> hiders_;
    std::function<void()> giveBack_;
    bool done_ = false;
};

}  // namespace pp
