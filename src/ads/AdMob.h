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
    inline static bool IsInitialized = false;
    static constexpr const char* adsOnKey = "AdsOn";
    static constexpr const char* fullOnKey = "FullOn";
    static constexpr const char* adConsentKey = "AdConsent";
    bool dontDestroyOnLoad = false;
    bool initializeOnStart = false;

    static bool TestAds();  // needs a live ad manager
    static bool AdsOn() { return adsOn; }
    // Stores the switch, logs it and shows or hides the banner to match (needs a live manager).
    static void SetAdsOn(bool value);
    static bool FullOn() { return fullOn; }
    static void SetFullOn(bool value);
    static bool AdConsent() { return adConsent; }
    // Stores the consent; it takes effect with each controller's next request.
    static void SetAdConsent(bool value);
    // Deletes the stored consent; the consent in memory stays as it is.
    static void ResetAdConsentKey();
    static AdMob* Instance() { return instance.Get(); }
    // The manager's controllers; they throw when there is no live manager or no controller.
    static AdBanner& Banner();
    static AdInterstitial& Interstitial();

    // Starts the ads SDK, derives the switches from the settings and the age, and requests the
    // first banner and interstitial. Each call repeats every step.
    void Initialize();

    // Back to the values of a fresh launch; for tests that run many launches in one process.
    static void ResetForTesting();

    static void Bind(TypeBuilder<AdMob>& t);
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static void WriteSwitch(const char* key, const char* label, bool value);

    inline static bool adsOn = false;
    inline static bool fullOn = false;
    inline static bool adConsent = true;
    inline static Ref<AdMob> instance;
};

}  // namespace pp
