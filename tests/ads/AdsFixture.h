#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdBanner.h"
#include "ads/AdInterstitial.h"
#include "ads/AdMob.h"
#include "ads/AdMob1.h"
#include "ads/AdMob2.h"
#include "ads/AdReward.h"
#include "ads/BannerControl2.h"
#include "app/GameTypes.h"
#include "consent/AgeData.h"
#include "platform/Files.h"
#include "platform/Registry.h"
#include "platform/SimulatedAds.h"
#include "platform/testing/FakeAds.h"
#include "platform/testing/RuntimeFixture.h"
#include "shell/CanvasScript.h"
#include "shell/SoundManager.h"
#include "shell/Tranzition.h"

namespace pp::test {

inline constexpr const char* kTestBanner = "ca-app-pub-3940256099942544/6300978111";
inline constexpr const char* kTestInterstitial = "ca-app-pub-3940256099942544/1033173712";
inline constexpr const char* kTestRewarded = "ca-app-pub-3940256099942544/5224354917";

// Every test is a fresh launch (a runtime of its own, with the ad and age state at their start
// values), with the production ids of a build and an ads SDK under the test's hand (FakeAds) unless
// it asks for the desktop's simulation.
class AdsFixture : public RuntimeFixture {
protected:
    AdsFixture() {
        types = RegisterGameTypes;
        backend.assets().KnowEveryPicture(true);
        app.ads.appId = "ca-app-pub-1000000000000001~1000000001";
        app.ads.banner = "ca-app-pub-1000000000000001/2000000001";
        app.ads.interstitial = "ca-app-pub-1000000000000001/2000000002";
        app.ads.rewarded = "ca-app-pub-1000000000000001/2000000003";
        app.ads.olderBanner = "ca-app-pub-1000000000000001/2000000004";
        app.ads.olderInterstitial = "ca-app-pub-1000000000000001/2000000005";
        app.ads.olderBanner2 = "ca-app-pub-1000000000000001/2000000006";
        fake = &backend.UseAds(std::make_unique<FakeAds>());
    }
    // A new launch in the same test: a new runtime (so fresh shared state) and a new fake SDK, with
    // the manager scene (plus `more`) loaded and one frame run.
    void Relaunch(const std::string& more = "", const std::string& objects = "") {
        runtime.reset();
        fake = &backend.UseAds(std::make_unique<FakeAds>());
        backend.ClearLog();
        const std::string name = "Launch" + std::to_string(++launches_);
        AddScene(name, ManagerScene(more, objects));
        Load(name);
        Step();
    }

    // The desktop's simulated SDK in place of the fake, writing its log into the data folder.
    SimulatedAds& UseSimulated(SimulatedAds::Fill fill = SimulatedAds::Fill::Fill, double latency = 0.5) {
        SimulatedAdsOptions o;
        o.fill = fill;
        o.latencySeconds = latency;
        o.logFile = AdsLogPath();
        fake = nullptr;
        return backend.UseAds(std::make_unique<SimulatedAds>(o));
    }
    std::string AdsLogPath() { return Files::Join(backend.DataFolder(), "ads.jsonl"); }

    // The ad manager object as the start-up scene has it; `more` adds components to it, `objects`
    // adds root objects to the scene.
    static std::string ManagerScene(const std::string& more = "", const std::string& objects = "") {
        return R"({"objects": [{"name": "AdMob", "components": [
            {"type": "AdMob", "testAds": true, "banner": "AdMob", "interstital": "AdMob", "dontDestroyOnLoad": true},
            {"type": "AdBanner", "blackTex": "Sprites/UI/black"},
            {"type": "AdInterstitial"})" +
               (more.empty() ? "" : "," + more) + "]}" + (objects.empty() ? "" : "," + objects) + "]}";
    }
    void Launch(const std::string& more = "", const std::string& objects = "") {
        AddScene("Start", ManagerScene(more, objects));
        Load("Start");
        Step();
    }
    // Launched, the age known and the manager started, as the age gate will leave it.
    void Started(bool underage = false) {
        Launch();
        AgeData::IsUnderage() = underage;
        Manager().Initialize();
    }

    AdMob& Manager() { return *Comp<AdMob>("AdMob"); }
    AdBanner& Banner() { return *Comp<AdBanner>("AdMob"); }
    AdInterstitial& Interstitial() { return *Comp<AdInterstitial>("AdMob"); }

    // The log lines that are among `wanted`, in the order they came.
    std::vector<std::string> LogOf(const std::vector<std::string>& wanted) const {
        std::vector<std::string> out;
        for (const auto& line : backend.Log())
            if (std::find(wanted.begin(), wanted.end(), line) != wanted.end()) out.push_back(line);
        return out;
    }
    int LogCount(const std::string& line) const {
        return static_cast<int>(std::count(backend.Log().begin(), backend.Log().end(), line));
    }
    void ExpectCleanLog() const {
        for (const auto& line : backend.Log()) EXPECT_EQ(line.find("Exception"), std::string::npos) << line;
    }

    FakeAds* fake = nullptr;

private:
    int launches_ = 0;
};

}  // namespace pp::test
