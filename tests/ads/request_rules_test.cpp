// Every ad request the game can make, read back from the ads log as it would leave the device:
// the child-directed flag and the extras for each kind of user, from every script that requests.
#include <nlohmann/json.hpp>

#include "AdsFixture.h"

namespace pp::test {
namespace {

using nlohmann::json;

// Reads the ads log back as JSON and holds the requests in it against what the user's age, consent
// and build settings call for. Simulated ads are chosen before a scene is loaded, the scripts then
// make their requests, and Requests() picks those out of what LogLines() parsed. The log is read
// from its start on each call, so a test that requests in several rounds has to remember how far
// it has checked.
class RequestRules : public AdsFixture {
protected:
    // A missing file gives an empty list, empty lines are skipped, and a last line without its
    // newline still counts: for "a\nb" the second search finds nothing, so end becomes 3 and the
    // loop stops with start at 4. A line that is not JSON makes parse throw, which fails the test.
    std::vector<json> LogLines() {
        std::vector<json> out;
        auto text = Files::ReadAll(AdsLogPath());
        if (!text) return out;
        size_t start = 0;
        while (start < text->size()) {
            size_t end = text->find('\n', start);
            if (end == std::string::npos) end = text->size();
            if (end > start) out.push_back(json::parse(text->substr(start, end - start)));
            start = end + 1;
        }
        return out;
    }
    std::vector<json> Requests() {
        std::vector<json> out;
        for (auto& l : LogLines())
            if (l["event"] == "request") out.push_back(l);
        return out;
    }
    // One request from every script of the game that makes one, in this order.
    void RequestFromEveryScript() {
        Manager().Initialize();  // the banner, then the interstitial
        Comp<AdReward>("AdMob")->Request();
        AdMob1::RequestBanner();
        AdMob2::RequestInterstitial();
        BannerControl2::RequestBanner();
        Step();
    }
};

TEST_F(RequestRules, EveryScriptRequestsChildDirectedWithTheRatingAndNoPersonalisedAdsWithoutConsent) {
    UseSimulated();
    Launch(R"({"type": "AdReward"}, {"type": "BannerControl2"})");
    struct User {
        const char* name;
        bool underage;
        int storedConsent;
        bool answered;  // the stored consent is a grown-up's answer to the question
        bool childDirected;
        bool npa;
    };
    // childDirected follows the age alone, while npa is absent only for the grown-up who was asked
    // and agreed. A stored 1 without the answer, as in the last row, counts as no consent.
    const User users[] = {
        {"underage, consent stored", true, 1, true, true, true},
        {"not underage, consent given", false, 1, true, false, false},
        {"not underage, consent refused", false, 0, true, false, true},
        {"not underage, consent stored but never asked for", false, 1, false, false, true},
    };
    struct Script {
        const char* name;
        const char* format;
        std::string unit;
    };
    // Same order as the calls in RequestFromEveryScript, since the check pairs them by position.
    const Script scripts[] = {
        {"AdBanner", "banner", kTestBanner},
        {"AdInterstitial", "interstitial", kTestInterstitial},
        {"AdReward", "rewarded", kTestRewarded},
        {"AdMob1", "banner", app.ads.olderBanner},
        {"AdMob2", "interstitial", app.ads.olderInterstitial},
        {"BannerControl2", "banner", "unexpected_platform"},
    };
    // Runs on across the users because the log keeps growing: the first user's requests are 0 to
    // 5, the second's 6 to 11, and the fourth user ends at 24.
    size_t seen = 0;
    for (const User& user : users) {
        SCOPED_TRACE(user.name);
        AgeData::IsUnderage() = user.underage;
        rt().Prefs().SetInt("AdConsent", user.storedConsent);
        // The prefs carry over between rounds, so without the delete the last user would inherit
        // the answer of the one before.
        if (user.answered) rt().Prefs().SetInt("AdConsentAnswered", 1);
        else rt().Prefs().DeleteKey("AdConsentAnswered");
        RequestFromEveryScript();
        auto requests = Requests();
        ASSERT_EQ(requests.size(), seen + std::size(scripts));
        for (const Script& s : scripts) {
            SCOPED_TRACE(s.name);
            const json& r = requests[seen++];
            EXPECT_EQ(r["format"], s.format);
            EXPECT_EQ(r["unit"], s.unit);
            EXPECT_EQ(r["childDirected"], user.childDirected);
            // The whole object is compared, so an npa that should not be there fails the test just
            // as a missing one does.
            json extras = {{"max_ad_content_rating", "G"}};
            if (user.npa) extras["npa"] = "1";
            EXPECT_EQ(r["extras"], extras);
        }
    }
}

TEST_F(RequestRules, TheLogLineIsOneJsonObjectWithItsKeysInOrder) {
    UseSimulated();
    Launch();
    AgeData::IsUnderage() = true;
    Manager().Initialize();
    auto text = Files::ReadAll(AdsLogPath());
    ASSERT_TRUE(text);
    // Compared as text because parsing would hide the order: nlohmann's json sorts its keys by
    // name.
    EXPECT_EQ(*text,
              R"({"event":"initialize","appId":"ca-app-pub-1000000000000001~1000000001"})"
              "\n"
              R"({"event":"request","format":"banner","unit":"ca-app-pub-3940256099942544/6300978111","childDirected":true,"extras":{"max_ad_content_rating":"G","npa":"1"}})"
              "\n"
              R"({"event":"request","format":"interstitial","unit":"ca-app-pub-3940256099942544/1033173712","childDirected":true,"extras":{"max_ad_content_rating":"G","npa":"1"}})"
              "\n");
}

TEST_F(RequestRules, UnitsFollowTestAdsForTheControllersAndTheBuildKindForTheOlderScripts) {
    struct Case {
        bool testAds;
        bool developmentBuild;
        std::vector<std::string> units;  // banner, interstitial, rewarded, AdMob1, AdMob2
    };
    // testAds moves only the first three units and developmentBuild only the last two; the first
    // and third rows each flip one of them against the second.
    const Case cases[] = {
        {true, false, {kTestBanner, kTestInterstitial, kTestRewarded, app.ads.olderBanner, app.ads.olderInterstitial}},
        {false, false, {app.ads.banner, app.ads.interstitial, app.ads.rewarded, app.ads.olderBanner, app.ads.olderInterstitial}},
        {false, true, {app.ads.banner, app.ads.interstitial, app.ads.rewarded, kTestBanner, kTestInterstitial}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n);
        runtime.reset();
        UseSimulated();
        app.developmentBuild = c.developmentBuild;
        const std::string name = "Start" + std::to_string(++n);
        AddScene(name, ManagerScene(R"({"type": "AdReward"})"));
        Load(name);
        Step();
        // Set before Initialize, which already requests the banner and the interstitial.
        Manager().testAds = c.testAds;
        Manager().Initialize();
        Comp<AdReward>("AdMob")->Request();
        AdMob1::RequestBanner();
        AdMob2::RequestInterstitial();
        std::vector<std::string> units;
        for (auto& r : Requests()) units.push_back(r["unit"]);
        EXPECT_EQ(units, c.units);
    }
}

}  // namespace
}  // namespace pp::test
