#include "export/HiddenOverlays.h"

#include "platform/GameObject.h"
#include "platform/Image.h"

namespace pp {

namespace {
void SetImages(const std::vector<Ref<GameObject>>& hiders, bool on) {
    for (const Ref<GameObject>& h : hiders)
        if (h)
            if (auto* image = h->GetComponent<Image>()) image->SetEnabled(on);
}
}  // namespace

HiddenOverlays::HiddenOverlays(std::vector<Ref<GameObject>> hiders, std::function<void()> giveBack)
    : hiders_(std::move(hiders)), giveBack_(std::move(giveBack)) {
    SetImages(hiders_, false);
}

HiddenOverlays::~HiddenOverlays() {
    if (done_) return;
    try {
        SetImages(hiders_, true);
        if (giveBack_) giveBack_();
    } catch (...) {
        // A screen being torn down may have nothing left to show; nothing else is owed.
    }
}

void HiddenOverlays::ShowHiders() { SetImages(hiders_, true); }

}  // namespace pp
