#include "consent/BannerSwitch.h"

#include "ads/AdBanner.h"
#include "ads/AdMob.h"

namespace pp {

void SetBannerHidden(bool hidden) {
    AdMob* manager = AdMob::Instance();
    if (!manager) return;
    if (AdBanner* banner = manager->banner.Get()) banner->SetHidden(hidden);
}

}  // namespace pp
