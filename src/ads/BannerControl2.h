#pragma once

#include <memory>

#include "platform/Ads.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Routine.h"

namespace pp {

// The older re-anchoring banner: a static bottom banner that re-anchors itself when the app regains
// focus or is paused, and publishes its size to CanvasScript. Nothing in the game requests it.
class BannerControl2 : public Component {
public:
    inline static Ref<BannerControl2> instance;
    inline static std::unique_ptr<BannerView> bannerView;
    inline static bool IsLoaded = false;
    inline static bool CanShowBannerAd = true;

    static void RequestBanner();
    static void ShowBannerAd();
    static void HideBannerAd();
    static void ResetForTesting();

    void Awake() override { instance = this; }
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;

private:
    static void Anchor();
    Routine ResetPozition();
};

}  // namespace pp
