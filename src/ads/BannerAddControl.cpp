/*
 * Passes show and hide calls to the ad manager's banner, and does nothing while ActiveAds is off.
 * Showing turns standard exceptions into a warning; hiding lets them reach the caller.
 */
#include "ads/BannerAddControl.h"

#include <exception>

#include "ads/AdBanner.h"
#include "ads/AdMob.h"
#include "ads/AdPacing.h"
#include "platform/GameObject.h"
#include "platform/Registry.h"
#include "platform/Runtime.h"

namespace pp {

void BannerAddControl::ShowBanner2() {
    if (!Service<AdPacing>().ActiveAds) return;
    try {
        AdMob::Banner().SetHidden(false);
    } catch (const std::exception& e) {
        Debug::LogWarning(std::string("BannerAddControl: the banner cannot be shown: ") + e.what());
    }
}

void BannerAddControl::HideBanner2() {
    if (!Service<AdPacing>().ActiveAds) return;
    AdMob::Banner().SetHidden(true);
}

void BannerAddControl::Start() {
    if (!Service<AdPacing>().ActiveAds) return;
    // The object's name decides: on an object with any other name than these three, Start leaves
    // the banner as it is.
    const std::string& name = gameObject()->Name();
    if (name == "ButtonSettings" || name == "MenusControl" || name == "BtnSettings") AdMob::Banner().SetHidden(false);
}

void BannerAddControl::Bind(TypeBuilder<BannerAddControl>& t) {
    t.Method("ShowBanner", &BannerAddControl::ShowBanner).Method("HideBanner", &BannerAddControl::HideBanner);
}

}  // namespace pp
