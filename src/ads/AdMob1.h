#pragma once

#include <memory>
#include <string>

#include "platform/Ads.h"
#include "platform/Component.h"

namespace pp {

// The older banner script: when it starts it requests a bottom banner of its own (the test unit in
// development builds); once loaded, it lets the ad manager's banner show. Its state is one for the
// whole launch, whichever of its components asked.
class AdMob1 : public Component {
public:
    struct State {
        std::unique_ptr<BannerView> bannerView;
        bool IsLoaded = false;
        bool Shown = true;
        std::string adUnitId;
        float Size = 0;  // the view's height in pixels when requested
    };
    static std::unique_ptr<BannerView>& bannerView();
    static bool& IsLoaded();
    static bool& Shown();
    static std::string& adUnitId();
    static float& Size();

    static void RequestBanner();

    void Start() override;
};

}  // namespace pp
