#pragma once

#include <memory>
#include <string>

#include "platform/Ads.h"
#include "platform/Component.h"

namespace pp {

// The older banner script: when it starts it requests a bottom banner of its own (the test unit in
// development builds); once loaded, it lets the ad manager's banner show. Its state is static.
class AdMob1 : public Component {
public:
    inline static std::unique_ptr<BannerView> bannerView;
    inline static bool IsLoaded = false;
    inline static bool Shown = true;
    inline static std::string adUnitId;
    inline static float Size = 0;  // the view's height in pixels when requested

    static void RequestBanner();
    static void ResetForTesting();

    void Start() override;
};

}  // namespace pp
