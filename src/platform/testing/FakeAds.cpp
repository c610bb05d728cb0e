/*
 * Lets a test act as an ads SDK by keeping one record per ad object and queueing callbacks on
 * request. Creating an ad makes the object and its id through AdEngine, then lists a record under
 * that id; later engine calls look the record up by id and update it. The test's answers change
 * the record at once, but their callback waits until Pump delivers the queue.
 */
#include "FakeAds.h"

#include <stdexcept>

namespace pp {

class FakeAds::Engine : public AdEngine {
public:
    explicit Engine(FakeAds& owner) : owner_(owner) {}

    // Gives null for an id not listed, and the callers below then do nothing or answer with an
    // empty value.
    Ad* Find(Id id) {
        for (Ad& a : ads)
            if (a.id == id) return &a;
        return nullptr;
    }
    const Ad* Find(Id id) const { return const_cast<Engine*>(this)->Find(id); }

    // A new load makes the ad unready until FinishLoad. The request is kept twice: on the ad
    // itself, and in `sent`, which holds the order across all ads.
    void Load(Id id, const AdRequest& request) override {
        Ad* a = Find(id);
        if (!a) return;
        a->requests.push_back(request);
        a->loaded = false;
        sent.push_back({a->format, a->unit, request});
    }
    // Marks the record instead of erasing it, so Count still includes it and references to it stay
    // valid.
    void Forget(Id id) override {
        if (Ad* a = Find(id)) {
            a->destroyed = true;
            a->showing = false;
        }
    }
    void SetBannerVisible(Id id, bool visible) override {
        if (Ad* a = Find(id)) a->visible = visible;
    }
    void Anchor(Id id, AdPosition position) override {
        if (Ad* a = Find(id)) {
            a->position = position;
            ++a->anchors;
        }
    }
    // Pretends a screen of three pixels per size unit: a 320 x 50 banner measures 960 x 150.
    Vec2 BannerPixels(Id id) const override {
        const Ad* a = Find(id);
        return a ? Vec2{a->size.width * 3.0f, a->size.height * 3.0f} : Vec2{};
    }
    bool IsLoaded(Id id) const override {
        const Ad* a = Find(id);
        return a && a->loaded;
    }
    void ShowFullScreen(Id id) override {
        Ad* a = Find(id);
        if (!a) return;
        // Thrown before any state changes, so a Show that throws leaves `loaded` and `shows` as
        // they were.
        if (!owner_.throwOnShow.empty()) throw std::runtime_error(owner_.throwOnShow);
        ++a->shows;
        // One load serves one show; the ad must be loaded again afterwards.
        a->loaded = false;
        a->showing = true;
        Queue(id, Callback::Opening);
    }

    // A deque, because push_back leaves references to its elements valid: a test may hold an Ad&
    // while more ads are created.
    std::deque<Ad> ads;
    std::vector<Sent> sent;

private:
    FakeAds& owner_;
};

namespace {
FakeAds::Ad NewAd(AdFormat format, const std::string& unit, AdSize size, AdPosition position, AdEngine::Id id) {
    FakeAds::Ad a;
    a.format = format;
    a.unit = unit;
    a.size = size;
    a.position = position;
    a.id = id;
    return a;
}
}  // namespace

FakeAds::FakeAds() : engine_(std::make_shared<Engine>(*this)) {}
FakeAds::~FakeAds() = default;

std::unique_ptr<BannerView> FakeAds::CreateBannerView(const std::string& unitId, AdSize size, AdPosition position) {
    AdEngine::Id id = 0;
    auto view = AdEngine::NewBanner(engine_, id);
    // Listed only now because the record needs the id from the call above.
    engine_->ads.push_back(NewAd(AdFormat::Banner, unitId, size, position, id));
    return view;
}

std::unique_ptr<InterstitialAd> FakeAds::CreateInterstitialAd(const std::string& unitId) {
    AdEngine::Id id = 0;
    auto ad = AdEngine::NewInterstitial(engine_, id);
    engine_->ads.push_back(NewAd(AdFormat::Interstitial, unitId, {}, AdPosition::Bottom, id));
    return ad;
}

std::unique_ptr<RewardedAd> FakeAds::CreateRewardedAd(const std::string& unitId) {
    AdEngine::Id id = 0;
    auto ad = AdEngine::NewRewarded(engine_, id);
    engine_->ads.push_back(NewAd(AdFormat::Rewarded, unitId, {}, AdPosition::Bottom, id));
    return ad;
}

void FakeAds::Pump(double gameTime) {
    lastPump = gameTime;
    engine_->Deliver();
}

void FakeAds::FinishLoad(Ad& ad) {
    // The flag turns true here, so IsLoaded can answer true before the Loaded callback is
    // delivered. Banners leave it false.
    if (ad.format != AdFormat::Banner) ad.loaded = true;
    engine_->Queue(ad.id, AdEngine::Callback::Loaded);
}

void FakeAds::FailLoad(Ad& ad, const std::string& message) {
    ad.loaded = false;
    engine_->Queue(ad.id, AdEngine::Callback::FailedToLoad, message);
}

void FakeAds::Close(Ad& ad) {
    ad.showing = false;
    engine_->Queue(ad.id, AdEngine::Callback::Closed);
}

void FakeAds::FailShow(Ad& ad, const std::string& message) {
    ad.showing = false;
    engine_->Queue(ad.id, AdEngine::Callback::FailedToShow, message);
}

// Changes nothing in the record; whether the reward is queued before or after Closed depends on
// the order of the test's calls.
void FakeAds::EarnReward(Ad& ad) { engine_->Queue(ad.id, AdEngine::Callback::EarnedReward, {}, Reward{"reward", 1}); }

int FakeAds::Count(AdFormat format) const {
    int n = 0;
    for (const Ad& a : engine_->ads) n += a.format == format;
    return n;
}

int FakeAds::LiveCount(AdFormat format) const {
    int n = 0;
    for (const Ad& a : engine_->ads) n += a.format == format && !a.destroyed;
    return n;
}

FakeAds::Ad& FakeAds::Last(AdFormat format) {
    for (auto it = engine_->ads.rbegin(); it != engine_->ads.rend(); ++it)
        if (it->format == format) return *it;
    throw std::logic_error(std::string("no ") + AdFormatName(format) + " ad was created");
}

const std::deque<FakeAds::Ad>& FakeAds::All() const { return engine_->ads; }

bool FakeAds::FullScreenAdShowing() const {
    for (const Ad& a : engine_->ads)
        if (a.showing && !a.destroyed) return true;
    return false;
}
std::deque<FakeAds::Ad>& FakeAds::All() { return engine_->ads; }
const std::vector<FakeAds::Sent>& FakeAds::Requests() const { return engine_->sent; }
size_t FakeAds::Pending() const { return engine_->Pending(); }

}  // namespace pp
