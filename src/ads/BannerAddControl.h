#pragma once

#include "platform/Component.h"

namespace pp {

template <class C> class TypeBuilder;

// The show-and-hide front end for the ad manager's banner that the exit dialog, the screenshot
// button and the back key use. Everything here acts only while the master ad switch is on.
class BannerAddControl : public Component {
public:
    // Show: any error on the way (no ad manager, say) is logged and the caller goes on.
    static void ShowBanner2();
    // Hide: needs a live ad manager.
    static void HideBanner2();
    void ShowBanner() { ShowBanner2(); }
    void HideBanner() { HideBanner2(); }

    static void Bind(TypeBuilder<BannerAddControl>& t);
    // On the settings buttons and the menu control it lets the banner show when it starts.
    void Start() override;
};

}  // namespace pp
