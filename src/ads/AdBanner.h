#pragma once

#include <memory>
#include <string>

#include "platform/Ads.h"
#include "platform/Component.h"
#include "platform/Resources.h"
#include "platform/Routine.h"

namespace pp {

template <class C> class TypeBuilder;

// Keeps one banner at the bottom edge of the screen: requests it, retries a failed load after a
// fixed wait, shows or hides it on demand (Hidden) and paints a black strip of its height along the
// bottom edge while it is visible.
class AdBanner : public Component {
public:
    AdBanner();

    std::string adUnitId;  // the production banner unit (a build setting) unless scene data says
    std::string adTestId = "ca-app-pub-3940256099942544/6300978111";
    float timeoutSeconds = 6.0f;
    std::unique_ptr<BannerView> ad;
    bool hidden = false;
    bool onTimeout = false;  // the retry wait is on; requests are refused meanwhile
    Sprite blackTex;

    // Shared by every banner of a launch and kept across requests.
    struct State {
        float bannerHeight = 0;  // screen pixels of the last loaded banner
    };
    static float& bannerHeight();

    bool Hidden() const { return hidden; }
    // Without a view the banner is only marked hidden (a request to show is dropped); with one,
    // showing needs ads to be on.
    void SetHidden(bool value);
    void Request();

    static void Bind(TypeBuilder<AdBanner>& t);
    void OnGUI() override;
    void OnApplicationQuit() override;

private:
    bool Show();
    void DestroyView();
    void OnLoaded();
    void OnFailedToLoad(const std::string& message);
    Routine TimeoutAd();
};

}  // namespace pp
