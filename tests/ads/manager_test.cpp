// The ad manager: nothing before the age is known, Initialize's steps, the switches and their keys,
// consent from the stored key and the age, and which manager answers.
#include "AdsFixture.h"
#include "platform/SceneLibrary.h"

namespace pp::test {
namespace {

class AdManager : public AdsFixture {};

TEST_F(AdManager, TheShippedGameRequestsNothingBeforeTheAgeIsKnown) {
    scenes = SceneLibrary::FromDirectory(PETALPRESS_SCENE_DIR);
    SimulatedAds& sim = UseSimulated(SimulatedAds::Fill::Fill, 0);
    Load("Start");
    StepSeconds(10);
    Load("Chooser");
    StepSeconds(2);

    EXPECT_TRUE(sim.LogLines().empty()) << sim.LogLines().front();
    EXPECT_FALSE(AdMob::AdsOn());
    EXPECT_FALSE(AdMob::IsInitialized());
    EXPECT_FALSE(AgeData::IsActive());
    EXPECT_FALSE(AgeData::IsUnderage());
    EXPECT_TRUE(backend.LogContains("AdMob awake..."));
    EXPECT_TRUE(backend.LogContains("AdMob start..."));
    EXPECT_FALSE(backend.LogContains("AdMob initializing..."));
    // The manager and both controllers live on past the start-up scene, waiting for the age gate.
    AdMob* m = AdMob::Instance();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->gameObject()->OwnerScene(), &rt().PersistentScene());
    EXPECT_FALSE(m->initializeOnStart);
    EXPECT_TRUE(m->testAds);
    EXPECT_NO_THROW(AdMob::Banner());
    EXPECT_NO_THROW(AdMob::Interstitial());
    EXPECT_EQ(AdMob::Banner().blackTex.path, "Sprites/UI/black");
    ExpectCleanLog();
}

TEST_F(AdManager, InitializeRunsItsStepsInOrderWhetherOnlineOrNot) {
    for (bool online : {true, false}) {
        SCOPED_TRACE(online);
        Relaunch();
        backend.SetOnline(online);
        Manager().Initialize();
        const std::string reach = std::string("Internet Reachability: ") + (online ? "True" : "False");
        EXPECT_EQ(LogOf({"AdMob awake...", "AdMob start...", "AdMob initializing...", reach, "AdsOn: True", "AdMob initialized",
                         "Requesting banner ad...", "Requesting interstitial ad..."}),
                  (std::vector<std::string>{"AdMob awake...", "AdMob start...", "AdMob initializing...", reach, "AdsOn: True",
                                            "AdMob initialized", "Requesting banner ad...", "Requesting interstitial ad..."}));
        EXPECT_EQ(fake->initialized, std::vector<std::string>{app.ads.appId});
        ASSERT_EQ(fake->Requests().size(), 2u);
        EXPECT_EQ(fake->Requests()[0].format, AdFormat::Banner);
        EXPECT_EQ(fake->Requests()[1].format, AdFormat::Interstitial);
        EXPECT_TRUE(AdMob::IsInitialized());
        EXPECT_TRUE(AdMob::AdsOn());
        EXPECT_FALSE(AdMob::AdConsent()) << "nobody has answered the consent question";
    }
    // Both keys are written back, and they reach the settings file.
    EXPECT_EQ(rt().Prefs().GetInt("AdsOn", -1), 1);
    EXPECT_EQ(rt().Prefs().GetInt("AdConsent", -1), 0);
    auto file = Files::ReadAll(Files::Join(backend.DataFolder(), "settings.json"));
    ASSERT_TRUE(file);
    EXPECT_NE(file->find("\"AdConsent\""), std::string::npos) << *file;
}

TEST_F(AdManager, ConsentComesFromTheStoredKeyAndTheAgeAndAdsOnFromItsKey) {
    struct Case {
        std::optional<int> storedAdsOn, storedConsent, storedAnswered;
        bool underage;
        bool adsOn, consent;
    };
    const std::nullopt_t none = std::nullopt;
    const Case cases[] = {
        {none, none, none, false, true, false},  // first launch: nobody was asked, nobody agreed
        {none, 1, none, false, true, false},     // a consent stored before the question was asked is no answer
        {none, 1, 1, false, true, true},         // a grown-up's yes
        {none, 1, 0, false, true, false},        // only 1 marks an answer
        {none, none, none, true, true, false},   // an underage user never has consent
        {1, 1, 1, true, true, false},
        {1, 0, 1, false, true, false},  // withdrawn consent stays withdrawn
        {1, 5, 1, false, true, false},  // anything but 1 is no consent
        {0, 1, 1, false, false, true},
        {7, 1, 1, false, true, true},  // any non-zero is on, rewritten as 1
    };
    Launch();
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n++);
        auto& prefs = rt().Prefs();
        prefs.DeleteKey("AdsOn");
        prefs.DeleteKey("AdConsent");
        prefs.DeleteKey("AdConsentAnswered");
        if (c.storedAdsOn) prefs.SetInt("AdsOn", *c.storedAdsOn);
        if (c.storedConsent) prefs.SetInt("AdConsent", *c.storedConsent);
        if (c.storedAnswered) prefs.SetInt("AdConsentAnswered", *c.storedAnswered);
        AgeData::IsUnderage() = c.underage;
        Manager().Initialize();
        EXPECT_EQ(AdMob::AdsOn(), c.adsOn);
        EXPECT_EQ(AdMob::AdConsent(), c.consent);
        EXPECT_EQ(prefs.GetInt("AdsOn", -1), c.adsOn ? 1 : 0);
        EXPECT_EQ(prefs.GetInt("AdConsent", -1), c.consent ? 1 : 0);
    }
    // With ads off nothing was requested in that round and no banner view is left.
    EXPECT_EQ(fake->Requests().size(), 2u * (std::size(cases) - 1));
}

TEST_F(AdManager, TheSwitchWritersStoreLogAndMoveTheBanner) {
    Started();
    fake->FinishLoad(fake->Last(AdFormat::Banner));
    Step();
    Banner().SetHidden(false);
    backend.ClearLog();

    AdMob::SetAdsOn(false);
    EXPECT_EQ(backend.Log(), std::vector<std::string>{"AdsOn: False"});
    EXPECT_EQ(rt().Prefs().GetInt("AdsOn", -1), 0);
    EXPECT_TRUE(Banner().Hidden());
    AdMob::SetAdsOn(true);
    EXPECT_EQ(rt().Prefs().GetInt("AdsOn", -1), 1);
    EXPECT_FALSE(Banner().Hidden());

    backend.ClearLog();
    AdMob::SetFullOn(false);
    AdMob::SetFullOn(true);
    EXPECT_EQ(backend.Log(), (std::vector<std::string>{"FullOn: False", "FullOn: True"}));
    EXPECT_EQ(rt().Prefs().GetInt("FullOn", -1), 1);
    EXPECT_TRUE(AdMob::FullOn());
    EXPECT_FALSE(Banner().Hidden());

    // Consent is stored and says nothing; the next request uses it.
    backend.ClearLog();
    AdMob::SetAdConsent(false);
    EXPECT_TRUE(backend.Log().empty());
    EXPECT_EQ(rt().Prefs().GetInt("AdConsent", -1), 0);
    Interstitial().Request();
    ASSERT_NE(fake->Requests().back().request.Extra("npa"), nullptr);
    EXPECT_EQ(*fake->Requests().back().request.Extra("npa"), "1");

    // A grown-up's answer is stored with its mark and used at once.
    backend.ClearLog();
    AdMob::AnswerAdConsent(true);
    EXPECT_TRUE(backend.Log().empty());
    EXPECT_EQ(rt().Prefs().GetInt("AdConsent", -1), 1);
    EXPECT_EQ(rt().Prefs().GetInt("AdConsentAnswered", -1), 1);
    EXPECT_TRUE(AdMob::AdConsent());
    Interstitial().Request();
    EXPECT_EQ(fake->Requests().back().request.Extra("npa"), nullptr);

    // Deleting the keys leaves the consent in memory; the next Initialize finds no answer and
    // gives none.
    AdMob::ResetAdConsentKey();
    EXPECT_FALSE(rt().Prefs().HasKey("AdConsent"));
    EXPECT_FALSE(rt().Prefs().HasKey("AdConsentAnswered"));
    EXPECT_TRUE(AdMob::AdConsent());
    Manager().Initialize();
    EXPECT_FALSE(AdMob::AdConsent());
    EXPECT_EQ(rt().Prefs().GetInt("AdConsent", -1), 0);
}

TEST_F(AdManager, ASecondInitializeStartsTheSdkAgainAndReplacesBothAds) {
    Started();
    fake->FinishLoad(fake->Last(AdFormat::Banner));
    fake->FinishLoad(fake->Last(AdFormat::Interstitial));
    Step();
    rt().Prefs().SetInt("AdsOn", 3);
    Manager().Initialize();
    EXPECT_EQ(fake->initialized.size(), 2u);
    EXPECT_EQ(fake->Count(AdFormat::Banner), 2);
    EXPECT_EQ(fake->Count(AdFormat::Interstitial), 2);
    EXPECT_EQ(fake->LiveCount(AdFormat::Banner), 1);
    EXPECT_EQ(fake->LiveCount(AdFormat::Interstitial), 1);
    EXPECT_EQ(rt().Prefs().GetInt("AdsOn", -1), 1);

    // A controller in its retry wait refuses; its current ad stays.
    fake->FailLoad(fake->Last(AdFormat::Interstitial), "No fill");
    Step();
    ASSERT_TRUE(Interstitial().onTimeout);
    Manager().Initialize();
    EXPECT_EQ(fake->Count(AdFormat::Banner), 3);
    EXPECT_EQ(fake->Count(AdFormat::Interstitial), 2);
    EXPECT_EQ(fake->LiveCount(AdFormat::Interstitial), 1);
}

TEST_F(AdManager, InitializeOnStartStartsTheManagerByItself) {
    AddScene("Start", R"({"objects": [{"name": "AdMob", "components": [
        {"type": "AdMob", "banner": "AdMob", "interstital": "AdMob", "initializeOnStart": true},
        {"type": "AdBanner"}, {"type": "AdInterstitial"}]}]})");
    Load("Start");
    EXPECT_FALSE(AdMob::IsInitialized());
    Step();
    EXPECT_EQ(LogOf({"AdMob start...", "AdMob initializing...", "AdMob initialized"}),
              (std::vector<std::string>{"AdMob start...", "AdMob initializing...", "AdMob initialized"}));
    EXPECT_EQ(fake->Requests().size(), 2u);
}

TEST_F(AdManager, TheNewestManagerAnswersAndDestroyingEitherLeavesNone) {
    for (bool destroyNewer : {false, true}) {
        SCOPED_TRACE(destroyNewer);
        Relaunch();
        AdMob* first = AdMob::Instance();
        AddScene("Later" + std::to_string(destroyNewer), ManagerScene());
        Load("Later" + std::to_string(destroyNewer));
        Step();
        AdMob* second = AdMob::Instance();
        ASSERT_NE(second, nullptr);
        EXPECT_NE(second, first);
        DestroyImmediate((destroyNewer ? second : first)->gameObject());
        EXPECT_EQ(AdMob::Instance(), nullptr);
        EXPECT_THROW(AdMob::Banner(), NullReference);
        EXPECT_THROW(AdMob::TestAds(), NullReference);
    }
}

}  // namespace
}  // namespace pp::test
