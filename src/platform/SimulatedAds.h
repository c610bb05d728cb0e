#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AdEngine.h"
#include "Ads.h"
#include "Math.h"

namespace pp {

struct SimulatedAdsOptions {
    enum class Fill { Fill, NoFill, Error };
    Fill fill = Fill::Fill;         // what every load does
    double latencySeconds = 0.5;    // game time from a load to its answer
    std::string logFile;            // one JSON object a line per request and initialise; empty: none
    double rewardCountdownSeconds = 3;
    Vec2 canvas{kCanvasWidth, kCanvasHeight};
};

// The desktop's ads SDK: offline, and plainly a test. Banners are a labelled test creative anchored
// to a screen edge, sized as a phone would (density 3 on the 1080-wide canvas: a 320 x 50 banner is
// 960 x 150); an interstitial is a full-screen test card with a close button; a rewarded ad counts
// down, grants its reward, then offers the close button. While a full-screen card is up it takes
// every pointer event and the back key (which closes it once closing is allowed).
//
// Every request and initialise is recorded, in memory and in the log file, as what would have left
// the device.
class SimulatedAds : public AdsSdk {
public:
    using Fill = SimulatedAdsOptions::Fill;

    // Throws std::runtime_error when the log file cannot be written. `devLog` gets the rare line
    // the SDK itself has to say (a log file that stops accepting lines).
    explicit SimulatedAds(SimulatedAdsOptions options, std::function<void(const std::string&)> devLog = {});
    ~SimulatedAds() override;

    void Initialize(const std::string& appId) override;
    std::unique_ptr<BannerView> CreateBannerView(const std::string& unitId, AdSize size, AdPosition position) override;
    std::unique_ptr<InterstitialAd> CreateInterstitialAd(const std::string& unitId) override;
    std::unique_ptr<RewardedAd> CreateRewardedAd(const std::string& unitId) override;

    void Pump(double gameTime) override;
    bool TakeInput(const InputEvent& event) override;
    void EmitDraw(DrawList& out, FontMetrics& fonts) override;
    bool FullScreenAdShowing() const override;
    double NextDueIn(double gameTime) const override;

    // Changes what loads started from now on do.
    void SetFill(Fill fill);
    // The lines written to the log, in order.
    const std::vector<std::string>& LogLines() const;
    // Where the close button of the full-screen card is; whether it is offered yet.
    static Rect CloseButtonRect(Vec2 canvas = {kCanvasWidth, kCanvasHeight});
    bool CloseButtonShown() const;

    // The one JSON line the log gets for a request.
    static std::string RequestLine(AdFormat format, const std::string& unitId, const AdRequest& request);
    static std::string InitializeLine(const std::string& appId);
    // "ca-app-pub-" followed by digits, "/" and digits.
    static bool IsValidUnitId(const std::string& unitId);

private:
    class Engine;
    std::shared_ptr<Engine> engine_;
};

}  // namespace pp
