#pragma once

#include <memory>

#include "platform/Ads.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Routine.h"

namespace pp {

// The older re-anchoring banner: a bottom banner, one for the whole launch, that re-anchors itself
// when the app regains focus or is paused, and publishes its size (CanvasScript shows it by name).
// Nothing in the game requests it.
class BannerControl2 : public Component {
public:
    struct State {
        Ref<BannerControl2> instance;
        std::unique_ptr<BannerView> bannerView;
        bool IsLoaded = false;
        bool CanShowBannerAd = true;
        // What it publishes: the banner's size when requested, with a margin, and whether it shows.
        float BannerHeight = 0;  // banner height in pixels plus 10
        float BannerWidth = 0;   // banner width in pixels plus 20
        bool showGui = false;
    };
    static Ref<BannerControl2>& instance();
    static std::unique_ptr<BannerView>& bannerView();
    static bool& IsLoaded();
    static bool& CanShowBannerAd();

    static void RequestBanner();
    static void ShowBannerAd();
    static void HideBannerAd();

    void Awake() override { instance() = this; }
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;

private:
    static void Anchor();
    Routine ResetPozition();
};

}  // namespace pp
