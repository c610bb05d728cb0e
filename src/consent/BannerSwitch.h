#pragma once

namespace pp {

// Hides or lets show the ad manager's banner, as the age gate and the settings panel do around
// their panels. Without a live manager or banner there is nothing to hide: the panel still works.
void SetBannerHidden(bool hidden);
// Whether the banner is kept hidden now (as a panel over another panel finds it, to give it back
// as it was); true without a live manager or banner.
bool BannerHidden();

}  // namespace pp
