#pragma once

#include <string>

#include "platform/Ads.h"

namespace pp {

// How every ad request of the game is built, at the moment it is made, so a change of age or
// consent applies from the next request on. It is the only way the game makes one: in a game for
// children no request leaves without the child-directed flag and the content rating.
class AdRequestRules {
public:
    // The test unit while the ad manager asks for test ads, else the production unit.
    static std::string UnitId(const std::string& testId, const std::string& productionId);
    // Child-directed flag = the user is underage; "max_ad_content_rating" = "G" always; "npa" = "1"
    // (no personalised ads) whenever there is no consent.
    static AdRequest Build();
};

}  // namespace pp
