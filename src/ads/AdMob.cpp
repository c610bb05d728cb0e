/*
 * Holds the ad switches in one shared State, so the plain getters answer even when no manager
 * lives, while TestAds, Banner and Interstitial go through Live and throw without one. Awake
 * registers the manager. Initialize then loads the stored switches, starts the SDK and makes the
 * first requests, in that order, because the requests read the switches.
 */
#include "ads/AdMob.h"

#include "ads/AdBanner.h"
#include "ads/AdInterstitial.h"
#include "ads/AgeStatus.h"
#include "platform/Ads.h"
#include "platform/Registry.h"
#include "platform/Runtime.h"
#include "platform/Settings.h"

namespace pp {

namespace {
const char* BoolText(bool v) { return v ? "True" : "False"; }

// Turns a missing manager into an exception a caller can catch, as BannerAddControl::ShowBanner2
// does, instead of a null dereference.
AdMob& Live() {
    AdMob* m = AdMob::Instance();
    if (!m) throw NullReference("there is no ad manager");
    return *m;
}
}  // namespace

AdMob::AdMob() {
    if (Runtime::Exists()) appID = Application::Info().ads.appId;
}

AdMob::State& AdMob::Shared() { return Service<State>(); }

bool AdMob::IsInitialized() { return Shared().IsInitialized; }

bool AdMob::AdsOn() { return Shared().adsOn; }

bool AdMob::FullOn() { return Shared().fullOn; }

bool AdMob::AdConsent() { return Shared().adConsent; }

AdMob* AdMob::Instance() { return Shared().instance.Get(); }

bool AdMob::TestAds() { return Live().testAds; }

AdBanner& AdMob::Banner() { return *Live().banner; }

AdInterstitial& AdMob::Interstitial() { return *Live().interstital; }

void AdMob::WriteSwitch(const char* key, const char* label, bool value) {
    Settings::SetInt(key, value ? 1 : 0);
    Settings::Save();
    Debug::Log(std::string(label) + BoolText(value));
}

// Memory and settings change before the banner is reached, so when Banner() throws for want of a
// manager the new value is already stored.
void AdMob::SetAdsOn(bool value) {
    Shared().adsOn = value;
    WriteSwitch(adsOnKey, "AdsOn: ", value);
    Banner().SetHidden(!value);
}

void AdMob::SetFullOn(bool value) {
    Shared().fullOn = value;
    WriteSwitch(fullOnKey, "FullOn: ", value);
    Banner().SetHidden(!value);
}

void AdMob::SetAdConsent(bool value) {
    Settings::SetInt(adConsentKey, value ? 1 : 0);
    Settings::Save();
    Shared().adConsent = value;
}

// The answer mark is set first, so the one Save inside SetAdConsent writes both keys.
void AdMob::AnswerAdConsent(bool value) {
    Settings::SetInt(adConsentAnsweredKey, 1);
    SetAdConsent(value);
}

// A missing key reads as 0, so a question that was not asked counts as unanswered.
bool AdMob::AdConsentAnswered() { return Settings::GetInt(adConsentAnsweredKey, 0) == 1; }

void AdMob::ResetAdConsentKey() {
    Settings::DeleteKey(adConsentKey);
    Settings::DeleteKey(adConsentAnsweredKey);
    Settings::Save();
}

void AdMob::Awake() {
    Debug::Log("AdMob awake...");
    Shared().instance = this;
    if (dontDestroyOnLoad) DontDestroyOnLoad(gameObject());
}

void AdMob::Start() {
    Debug::Log("AdMob start...");
    if (initializeOnStart) Initialize();
}

void AdMob::OnDestroy() {
    // Whichever manager goes, none is left to answer for the game.
    Shared().instance = nullptr;
}

void AdMob::Initialize() {
    Debug::Log("AdMob initializing...");
    Debug::Log(std::string("Internet Reachability: ") + BoolText(Application::InternetReachable()));
    // With no stored key ads start on. The value is written straight back, and the banner is
    // reached through the live manager, so Awake must have run.
    SetAdsOn(Settings::GetInt(adsOnKey, 1) != 0);
    // Consent is a grown-up's answer: none until the question is answered (a key stored before the
    // question existed is no answer), and an underage user never has it, whatever is stored.
    SetAdConsent(AdConsentAnswered() && Settings::GetInt(adConsentKey, 0) == 1 && !Service<AgeStatus>().IsUnderage);
    MobileAds::Initialize(appID);
    Debug::Log("AdMob initialized");
    Shared().IsInitialized = true;
    // Requests come last: the interstitial drops its ad while AdsOn is false, and
    // AdRequestRules::Build reads the consent set above.
    banner->Request();
    interstital->Request();
}

void AdMob::Bind(TypeBuilder<AdMob>& t) {
    t.Field("appID", &AdMob::appID)
        .Field("testAds", &AdMob::testAds)
        .Field("banner", &AdMob::banner)
        .Field("interstital", &AdMob::interstital)
        .Field("dontDestroyOnLoad", &AdMob::dontDestroyOnLoad)
        .Field("initializeOnStart", &AdMob::initializeOnStart)
        .Method("Initialize", &AdMob::Initialize);
}

}  // namespace pp
