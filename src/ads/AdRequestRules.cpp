/*
 * Chooses the ad unit and builds requests from the test switch, age and consent, read afresh on
 * each call.
 */
#include "ads/AdRequestRules.h"

#include "ads/AdMob.h"
#include "ads/AgeStatus.h"
#include "platform/Runtime.h"

namespace pp {

std::string AdRequestRules::UnitId(const std::string& testId, const std::string& productionId) {
    // TestAds throws without a live manager, so one must be awake first.
    return AdMob::TestAds() ? testId : productionId;
}

AdRequest AdRequestRules::Build() {
    AdRequest::Builder builder;
    builder.TagForChildDirectedTreatment(Service<AgeStatus>().IsUnderage);
    builder.AddExtra("max_ad_content_rating", "G");
    if (!AdMob::AdConsent()) builder.AddExtra("npa", "1");
    return builder.Build();
}

}  // namespace pp
