/*
 * Reaches the banner through the current ad manager, looked up afresh on each call, so no pointer
 * to either is kept.
 */
#include "consent/BannerSwitch.h"

#include "ads/AdBanner.h"
#include "ads/AdMob.h"

namespace pp {

bool BannerHidden() {
    AdMob* manager = AdMob::Instance();
    AdBanner* banner = manager ? manager->banner.Get() : nullptr;
    return !banner || banner->Hidden();
}

void SetBannerHidden(bool hidden) {
    AdMob* manager = AdMob::Instance();
    if (!manager) return;
    if (AdBanner* banner = manager->banner.Get()) banner->SetHidden(hidden);
}

}  // namespace pp
