#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Object.h"

namespace pp {

class AdBanner;
class AdInterstitial;
template <class C> class TypeBuilder;

// The one ad manager: the process-wide ad switches with their settings keys, the choice between
// test and production units, and the start of the ads SDK with the first banner and interstitial
// requests (Initialize). The age gate starts it once the age is known; until then ads are off and
// nothing is requested.
class AdMob : public Component {
public:
    AdMob();

    std::string appID;  // the production application id (a build setting) unless scene data says
    bool testAds = true;
    Ref<AdBanner> banner;
    Ref<AdInterstitial> interstital;
    static constexpr const char* adsOnKey = "AdsOn";
    static constexpr const char* fullOnKey = "FullOn";
    static constexpr const char* adConsentKey = "AdConsent";
    // 1 once a grown-up answered the consent question (or chose in the privacy settings): a stored
    // "AdConsent" without it was never asked for and counts for nothing.
    static constexpr const char* adConsentAnsweredKey = "AdConsentAnswered";
    bool dontDestroyOnLoad = false;
    bool initializeOnStart = false;

    // What every manager of a launch shares: the switches and the live manager.
    struct State {
        bool IsInitialized = false;  // Initialize has run
        bool adsOn = false;
        bool fullOn = false;
        bool adConsent = false;  // consent is given by a grown-up's answer, never assumed
        Ref<AdMob> instance;
    };

    static bool IsInitialized();
    static bool TestAds();  // needs a live ad manager
    static bool AdsOn();
    // Stores the switch, logs it and shows or hides the banner to match (needs a live manager).
    static void SetAdsOn(bool value);
    static bool FullOn();
    static void SetFullOn(bool value);
    static bool AdConsent();
    // Stores the consent; it takes effect with each controller's next request.
    static void SetAdConsent(bool value);
    // A grown-up's answer: stores the consent and that the question was answered.
    static void AnswerAdConsent(bool value);
    // Whether the stored consent is a grown-up's answer.
    static bool AdConsentAnswered();
    // Deletes the stored consent and its answer (the question is asked again); the consent in memory
    // stays as it is.
    static void ResetAdConsentKey();
    static AdMob* Instance();
    // The manager's controllers; they throw when there is no live manager or no controller.
    static AdBanner& Banner();
    static AdInterstitial& Interstitial();

    // Starts the ads SDK, derives the switches from the settings and the age (consent only from a
    // grown-up's stored answer), and requests the first banner and interstitial. Each call repeats
    // every step.
    void Initialize();

    static void Bind(TypeBuilder<AdMob>& t);
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static State& Shared();
    static void WriteSwitch(const char* key, const char* label, bool value);
};

}  // namespace pp
