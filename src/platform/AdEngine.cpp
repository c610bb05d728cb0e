/*
 * Links the ad objects held by the game to an engine in the same process. A new handle registers
 * its address under a fresh id, and its calls reach the engine's virtual methods with that id.
 * Answers return through Queue and Deliver, which looks the id up again, so callbacks for a handle
 * that is gone find nothing. This needs the address to be unregistered before the handle's memory
 * goes, which Release does for both Destroy and the destructor.
 */
#include "AdEngine.h"

#include <exception>
#include <utility>

#include "Event.h"

namespace pp {

const char* AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Banner: return "banner";
        case AdFormat::Interstitial: return "interstitial";
        case AdFormat::Rewarded: return "rewarded";
    }
    return "?";
}

AdRequest::Builder& AdRequest::Builder::AddExtra(const std::string& key, const std::string& value) {
    // Adding a=1, b=2 and then a=3 leaves a=3, b=2.
    for (auto& [k, v] : request_.extras_)
        if (k == key) {
            v = value;
            return *this;
        }
    request_.extras_.emplace_back(key, value);
    return *this;
}

// The pointer leads into extras_, so it is good no longer than the request itself; null means the
// key is absent.
const std::string* AdRequest::Extra(const std::string& key) const {
    for (const auto& [k, v] : extras_)
        if (k == key) return &v;
    return nullptr;
}

// One ad object the game holds, forwarding to the engine while both live.
template <class Base>
class AdHandle : public Base {
public:
    // The object is still under construction here, so Register may store the address but must not
    // call the handle's virtual methods.
    AdHandle(const std::shared_ptr<AdEngine>& engine) : engine_(engine) { id_ = engine->Register(this); }
    ~AdHandle() override { Release(); }

    AdEngine::Id Id() const { return id_; }
    void LoadAd(const AdRequest& request) override {
        if (auto e = Live()) e->Load(id_, request);
    }
    void Destroy() override { Release(); }

protected:
    // The returned shared_ptr keeps the engine alive for the length of the call, even if its last
    // other owner lets go meanwhile.
    std::shared_ptr<AdEngine> Live() const { return destroyed_ ? nullptr : engine_.lock(); }

private:
    void Release() {
        if (destroyed_) return;
        // Set before the engine is called, so a Destroy reached from inside Forget returns at
        // once, as does the destructor after an explicit Destroy.
        destroyed_ = true;
        if (auto e = engine_.lock()) {
            // The id is still registered while the engine forgets it, so Alive(id) holds until
            // Unregister.
            e->Forget(id_);
            e->Unregister(id_);
        }
    }
    std::weak_ptr<AdEngine> engine_;
    AdEngine::Id id_ = 0;
    bool destroyed_ = false;
};

namespace {

class BannerHandle final : public AdHandle<BannerView> {
public:
    using AdHandle::AdHandle;
    void Show() override {
        if (auto e = Live()) e->SetBannerVisible(Id(), true);
    }
    void Hide() override {
        if (auto e = Live()) e->SetBannerVisible(Id(), false);
    }
    void SetPosition(AdPosition position) override {
        if (auto e = Live()) e->Anchor(Id(), position);
    }
    float GetHeightInPixels() const override {
        auto e = Live();
        return e ? e->BannerPixels(Id()).y : 0;
    }
    float GetWidthInPixels() const override {
        auto e = Live();
        return e ? e->BannerPixels(Id()).x : 0;
    }
};

template <class Base>
class FullScreenHandle final : public AdHandle<Base> {
public:
    using AdHandle<Base>::AdHandle;
    bool IsLoaded() const override {
        auto e = this->Live();
        return e && e->IsLoaded(this->Id());
    }
    void Show() override {
        if (auto e = this->Live()) e->ShowFullScreen(this->Id());
    }
};

// The id goes out through a parameter because the base type the caller receives has no Id().
template <class H>
std::unique_ptr<H> Make(const std::shared_ptr<AdEngine>& self, AdEngine::Id& id) {
    auto h = std::make_unique<H>(self);
    id = h->Id();
    return h;
}

}  // namespace

std::unique_ptr<BannerView> AdEngine::NewBanner(const std::shared_ptr<AdEngine>& self, Id& id) { return Make<BannerHandle>(self, id); }
std::unique_ptr<InterstitialAd> AdEngine::NewInterstitial(const std::shared_ptr<AdEngine>& self, Id& id) {
    return Make<FullScreenHandle<InterstitialAd>>(self, id);
}
std::unique_ptr<RewardedAd> AdEngine::NewRewarded(const std::shared_ptr<AdEngine>& self, Id& id) {
    return Make<FullScreenHandle<RewardedAd>>(self, id);
}

AdEngine::Id AdEngine::Register(AdObject* object) {
    // Ids count up and are not reused, so a callback queued for a destroyed object cannot reach a
    // later one.
    Id id = next_++;
    objects_[id] = object;
    return id;
}

void AdEngine::Unregister(Id id) { objects_.erase(id); }

void AdEngine::Queue(Id id, Callback what, std::string message, Reward reward) {
    queue_.push_back({id, what, std::move(message), std::move(reward)});
}

void AdEngine::Deliver() {
    // Fixed before the loop: with two queued and a handler that queues a third, two run and one
    // waits. The test for empty covers a handler that calls Deliver itself and drains the queue.
    size_t count = queue_.size();
    for (size_t i = 0; i < count && !queue_.empty(); ++i) {
        // Taken off the queue before its handler runs, so a nested Deliver cannot run it a second
        // time.
        Queued q = std::move(queue_.front());
        queue_.pop_front();
        // Looked up for each entry, since the handler before it may have destroyed this object.
        auto it = objects_.find(q.id);
        if (it == objects_.end()) continue;
        AdObject* o = it->second;
        // Null for a banner. A callback that the object's kind lacks is dropped without effect.
        auto* full = dynamic_cast<FullScreenAd*>(o);
        // NOTE: each handler is copied before it runs, so it may destroy or replace its own object.
        try {
            switch (q.what) {
                case Callback::Loaded:
                    if (auto f = o->OnAdLoaded) f();
                    break;
                case Callback::FailedToLoad:
                    if (auto f = o->OnAdFailedToLoad) f(q.message);
                    break;
                case Callback::Opening:
                    if (auto f = o->OnAdOpening) f();
                    break;
                case Callback::Closed:
                    if (auto f = o->OnAdClosed) f();
                    break;
                case Callback::FailedToShow:
                    if (full)
                        if (auto f = full->OnAdFailedToShow) f(q.message);
                    break;
                case Callback::LeavingApplication:
                    if (auto* ia = dynamic_cast<InterstitialAd*>(o))
                        if (auto f = ia->OnAdLeavingApplication) f();
                    break;
                case Callback::EarnedReward:
                    if (auto* ra = dynamic_cast<RewardedAd*>(o))
                        if (auto f = ra->OnUserEarnedReward) f(q.reward);
                    break;
            }
        } catch (const std::exception& e) {
            // Reported inside the loop, so one failing handler does not cost the others their
            // callbacks.
            ReportHandlerFailure("ads callback", e);
        }
    }
}

}  // namespace pp
