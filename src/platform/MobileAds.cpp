// How game code reaches the ads SDK behind the backend.
#include "Ads.h"
#include "Runtime.h"

namespace pp::MobileAds {

namespace {
AdsSdk& Sdk() { return Runtime::Current().Platform().Ads(); }
}  // namespace

void Initialize(const std::string& appId) { Sdk().Initialize(appId); }

std::unique_ptr<BannerView> CreateBannerView(const std::string& unitId, AdSize size, AdPosition position) {
    return Sdk().CreateBannerView(unitId, size, position);
}

std::unique_ptr<InterstitialAd> CreateInterstitialAd(const std::string& unitId) { return Sdk().CreateInterstitialAd(unitId); }

std::unique_ptr<RewardedAd> CreateRewardedAd(const std::string& unitId) { return Sdk().CreateRewardedAd(unitId); }

}  // namespace pp::MobileAds
