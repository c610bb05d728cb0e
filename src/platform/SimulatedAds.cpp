/*
 * Simulates an ad SDK without a network, on a clock that only Pump moves. Each Create method
 * registers an entry in the shared Engine, Load marks it as waiting, and Pump settles it once its
 * due time has come. Outcomes are queued, and Pump delivers them as its last step. At most one
 * full-screen card is up, named by the engine's showing id, and TakeInput, EmitDraw and Pump all
 * work from that id and the countdown state beside it.
 */
#include "SimulatedAds.h"

#include <cctype>
#include <cmath>
#include <fstream>
#include <map>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "Backend.h"
#include "Language.h"

namespace pp {

namespace {

constexpr const char* kBannerPicture = "Sprites/Ads/test-banner";
constexpr const char* kInterstitialPicture = "Sprites/Ads/test-interstitial";
constexpr const char* kRewardedPicture = "Sprites/Ads/test-rewarded";
constexpr const char* kClosePicture = "Sprites/Ads/test-close";
constexpr float kCloseSize = 140;
constexpr float kCloseMargin = 40;
// A phone 1080 pixels wide is 360 density-independent pixels wide.
constexpr float kDensityWidthDp = 360;

const Color kLemon{1.0f, 0.878f, 0.4f, 1};
const Color kCream{1.0f, 0.965f, 0.925f, 1};
const Color kInk{0.29f, 0.227f, 0.361f, 1};

// Covers the half-open range from..to. An empty range is refused, so an id with nothing before or
// after its slash is not valid.
bool Digits(const std::string& s, size_t from, size_t to) {
    if (from >= to) return false;
    // Without the cast, a byte above 127 could reach isdigit as a negative number, which is
    // undefined behaviour.
    for (size_t i = from; i < to; ++i)
        if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
    return true;
}

DrawItem Item(DrawItem::Kind kind, Rect r, Color c, const std::string& path) {
    DrawItem it;
    it.kind = kind;
    it.rect = r;
    it.color = c;
    it.objectPath = path;
    return it;
}

// The point cx, cy is the middle of the text, not its corner. The width is measured in bold
// because the item is drawn in bold; measuring the regular face would put it off centre.
void AddText(DrawList& out, FontMetrics& fonts, const std::string& text, float cx, float cy, float size, Color c,
             const std::string& path) {
    float w = fonts.TextWidth(text, size, true), h = fonts.LineHeight(size);
    DrawItem it = Item(DrawItem::Kind::Text, {cx - w / 2, cy - h / 2, w, h}, c, path);
    it.text = text;
    it.fontSize = size;
    it.bold = true;
    out.items.push_back(std::move(it));
}

void AddSprite(DrawList& out, const char* picture, Rect r, const std::string& path) {
    DrawItem it = Item(DrawItem::Kind::Sprite, r, {1, 1, 1, 1}, path);
    it.sprite = picture;
    out.items.push_back(std::move(it));
}

}  // namespace

// Holds the state behind every ad object. An entry is addressed by id, and a call with an unknown
// id does nothing or returns an empty answer.
class SimulatedAds::Engine : public AdEngine {
public:
    // A load runs Idle, Loading, then Loaded or Failed, and can be started again from any of
    // these. A show runs Loaded, Showing, Spent, and Spent is final: Load refuses it, so each ad
    // is shown at most once.
    enum class Phase { Idle, Loading, Loaded, Failed, Showing, Spent };
    struct Entry {
        AdFormat format;
        std::string unit;
        AdSize size;
        AdPosition position = AdPosition::Bottom;
        Phase phase = Phase::Idle;
        // Game time at which the load is answered; it means something only while the phase is
        // Loading.
        double dueAt = 0;
        bool visible = true;
    };

    // Opening the log here makes an unwritable path fail at construction, and truncating it leaves
    // only this run's lines. The body reads options because o has already been moved from.
    Engine(SimulatedAdsOptions o, std::function<void(const std::string&)> devLog) : options(std::move(o)), devLog_(std::move(devLog)) {
        if (!options.logFile.empty()) {
            file_.open(options.logFile, std::ios::out | std::ios::trunc);
            if (!file_) throw std::runtime_error("cannot write the ads log " + options.logFile);
        }
    }

    float Density() const { return options.canvas.x / kDensityWidthDp; }

    // The line is kept in memory first, so LogLines stays complete even when the file fails.
    // Flushing after every line makes a write error show at once, and logBroken_ limits the
    // message to devLog to one.
    void Record(const std::string& line) {
        lines.push_back(line);
        if (!file_.is_open()) return;
        file_ << line << '\n';
        file_.flush();
        if (!file_ && !logBroken_) {
            logBroken_ = true;
            if (devLog_) devLog_("The ads log " + options.logFile + " cannot be written any more");
        }
    }

    Id Add(AdFormat format, const std::string& unit, AdSize size, AdPosition position, Id id) {
        entries[id] = Entry{format, unit, size, position};
        return id;
    }

    Entry* Find(Id id) {
        auto it = entries.find(id);
        return it == entries.end() ? nullptr : &it->second;
    }
    const Entry* Find(Id id) const {
        auto it = entries.find(id);
        return it == entries.end() ? nullptr : &it->second;
    }

    // Loading again while a load is waiting restarts the wait, and loading a Loaded ad makes it
    // unavailable until the new answer. The request is recorded before the unit id is checked, so
    // a malformed id appears in the log too.
    void Load(Id id, const AdRequest& request) override {
        Entry* e = Find(id);
        if (!e || e->phase == Phase::Showing || e->phase == Phase::Spent) return;
        Record(RequestLine(e->format, e->unit, request));
        e->phase = Phase::Loading;
        // Counted from the last Pump, not from the moment of the call: with now at 10 and a
        // latency of 0.5 the answer is due at 10.5.
        e->dueAt = now + options.latencySeconds;
    }

    void Forget(Id id) override {
        // The card has to come down before the entry goes, or showing would name an entry that no
        // longer exists. No Closed callback is queued for an ad that is being forgotten.
        if (showing == id) CloseCard(false);
        entries.erase(id);
    }

    void SetBannerVisible(Id id, bool visible) override {
        if (Entry* e = Find(id)) e->visible = visible;
    }
    void Anchor(Id id, AdPosition position) override {
        if (Entry* e = Find(id)) e->position = position;
    }
    Vec2 BannerPixels(Id id) const override {
        const Entry* e = Find(id);
        if (!e) return {};
        return {static_cast<float>(e->size.width) * Density(), static_cast<float>(e->size.height) * Density()};
    }
    bool IsLoaded(Id id) const override {
        const Entry* e = Find(id);
        return e && e->phase == Phase::Loaded;
    }

    void ShowFullScreen(Id id) override {
        Entry* e = Find(id);
        if (!e) return;
        // This also catches a second show of the card already on screen, since its phase is
        // Showing.
        if (e->phase != Phase::Loaded) {
            Queue(id, Callback::FailedToShow, "The ad is not ready to be shown");
            return;
        }
        // The refused ad stays Loaded, so it can still be shown after the current card closes.
        if (showing) {
            Queue(id, Callback::FailedToShow, "Another full-screen ad is showing");
            return;
        }
        e->phase = Phase::Showing;
        showing = id;
        // The countdown state is shared by all ads, so each show starts it afresh; a leftover
        // rewardGiven would make the next rewarded card closable at once and cost it its reward.
        shownAt = now;
        rewardGiven = false;
        pressOnClose = false;
        Queue(id, Callback::Opening);
    }

    // Answers a load that has fallen due. A malformed unit id fails whatever the fill option says.
    void Settle(Id id, Entry& e) {
        if (!IsValidUnitId(e.unit)) {
            e.phase = Phase::Failed;
            Queue(id, Callback::FailedToLoad, "Invalid ad unit id: " + e.unit);
            return;
        }
        switch (options.fill) {
            case Fill::Fill:
                e.phase = Phase::Loaded;
                Queue(id, Callback::Loaded);
                break;
            case Fill::NoFill:
                e.phase = Phase::Failed;
                Queue(id, Callback::FailedToLoad, "No fill");
                break;
            case Fill::Error:
                e.phase = Phase::Failed;
                Queue(id, Callback::FailedToLoad, "Network error");
                break;
        }
    }

    const Entry* Showing() const { return showing ? Find(showing) : nullptr; }

    // An interstitial can be closed from its first frame, a rewarded ad only after its reward has
    // been granted.
    bool Closable() const {
        const Entry* e = Showing();
        return e && (e->format != AdFormat::Rewarded || rewardGiven);
    }

    // The id is copied first because clearing showing would lose it for the phase change and the
    // callback.
    void CloseCard(bool tellTheGame) {
        Id id = showing;
        showing = 0;
        pressOnClose = false;
        if (Entry* e = Find(id)) e->phase = Phase::Spent;
        if (tellTheGame) Queue(id, Callback::Closed);
    }

    SimulatedAdsOptions options;
    std::vector<std::string> lines;
    std::map<Id, Entry> entries;
    double now = 0;
    // Id of the card on screen; 0 means there is none.
    Id showing = 0;
    double shownAt = 0;
    bool rewardGiven = false;
    bool pressOnClose = false;

private:
    std::function<void(const std::string&)> devLog_;
    std::ofstream file_;
    bool logBroken_ = false;
};

SimulatedAds::SimulatedAds(SimulatedAdsOptions options, std::function<void(const std::string&)> devLog)
    : engine_(std::make_shared<Engine>(std::move(options), std::move(devLog))) {}

SimulatedAds::~SimulatedAds() = default;

void SimulatedAds::Initialize(const std::string& appId) { engine_->Record(InitializeLine(appId)); }

// The entry must be added under the same id the view was created with. Until then the engine does
// not find that id and would ignore a Load for it.
std::unique_ptr<BannerView> SimulatedAds::CreateBannerView(const std::string& unitId, AdSize size, AdPosition position) {
    AdEngine::Id id = 0;
    auto view = AdEngine::NewBanner(engine_, id);
    engine_->Add(AdFormat::Banner, unitId, size, position, id);
    return view;
}

std::unique_ptr<InterstitialAd> SimulatedAds::CreateInterstitialAd(const std::string& unitId) {
    AdEngine::Id id = 0;
    auto ad = AdEngine::NewInterstitial(engine_, id);
    // Size and position matter only for banners; a full-screen card is drawn over the whole
    // canvas.
    engine_->Add(AdFormat::Interstitial, unitId, {}, AdPosition::Bottom, id);
    return ad;
}

std::unique_ptr<RewardedAd> SimulatedAds::CreateRewardedAd(const std::string& unitId) {
    AdEngine::Id id = 0;
    auto ad = AdEngine::NewRewarded(engine_, id);
    engine_->Add(AdFormat::Rewarded, unitId, {}, AdPosition::Bottom, id);
    return ad;
}

// The clock moves first, since the callbacks delivered at the end may start loads or shows that
// are timed from it. Delivering after the loop keeps callbacks that create or drop ads from
// changing the map while it is walked.
void SimulatedAds::Pump(double gameTime) {
    Engine& e = *engine_;
    e.now = gameTime;
    // The tiny tolerance lets a load due at 10.5 settle even if summed frame times arrive a hair
    // below 10.5.
    for (auto& [id, entry] : e.entries)
        if (entry.phase == Engine::Phase::Loading && entry.dueAt <= gameTime + 1e-9) e.Settle(id, entry);
    // With a countdown of 3, a card shown at 10 grants its reward in the first Pump at 13 or
    // later. The rewardGiven flag keeps later pumps from granting it again.
    if (const auto* shown = e.Showing(); shown && shown->format == AdFormat::Rewarded && !e.rewardGiven &&
                                         gameTime - e.shownAt >= e.options.rewardCountdownSeconds - 1e-9) {
        e.rewardGiven = true;
        e.Queue(e.showing, AdEngine::Callback::EarnedReward, {}, Reward{"reward", 1});
    }
    e.Deliver();
}

// Seconds until Pump has work to do: a load due at 10.5 gives 0.3 at time 10.2, an overdue one
// gives 0, and with nothing waiting the result is infinity.
double SimulatedAds::NextDueIn(double gameTime) const {
    const Engine& e = *engine_;
    // A card on screen counts down and answers presses: it runs every frame while it is up.
    if (e.Pending() > 0 || e.Showing()) return 0;
    double due = std::numeric_limits<double>::infinity();
    for (const auto& [id, entry] : e.entries)
        if (entry.phase == Engine::Phase::Loading) due = std::min(due, std::max(0.0, entry.dueAt - gameTime));
    return due;
}

// Returns true when the card has consumed the event, so the caller can keep it from the game.
bool SimulatedAds::TakeInput(const InputEvent& event) {
    Engine& e = *engine_;
    if (!e.showing) return false;
    Rect close = CloseButtonRect(e.options.canvas);
    switch (event.kind) {
        case InputEvent::Kind::PointerDown:
            // Closing takes a press and a release that are both on the button. A press made during
            // the countdown does not count, even if the reward arrives before the finger lifts.
            e.pressOnClose = e.Closable() && close.Contains(event.screen);
            return true;
        case InputEvent::Kind::PointerMove:
        case InputEvent::Kind::Pinch:
        case InputEvent::Kind::PinchEnd: return true;
        case InputEvent::Kind::PointerUp:
            if (e.pressOnClose && e.Closable() && close.Contains(event.screen)) e.CloseCard(true);
            e.pressOnClose = false;
            return true;
        case InputEvent::Kind::BackKey:
            if (e.Closable()) e.CloseCard(true);
            // The key is consumed during the countdown too, so it does not reach the game behind
            // the card.
            return true;
        default: return false;
    }
}

// Banners are added to the list before the full-screen card, which covers the whole canvas.
void SimulatedAds::EmitDraw(DrawList& out, FontMetrics& fonts) {
    const Engine& e = *engine_;
    const Vec2 canvas = e.options.canvas;
    for (const auto& [id, entry] : e.entries) {
        if (entry.format != AdFormat::Banner || entry.phase != Engine::Phase::Loaded || !entry.visible) continue;
        Vec2 px = e.BannerPixels(id);
        // Centred across and flush with its edge: a 960 x 150 banner at the bottom of a 1080 x
        // 1920 canvas gets x 60 and y 1770.
        Rect r{(canvas.x - px.x) / 2, entry.position == AdPosition::Bottom ? canvas.y - px.y : 0, px.x, px.y};
        // The plain box and its label stay readable even in a tree without the ad pictures.
        out.items.push_back(Item(DrawItem::Kind::Solid, r, kLemon, "Ads/Banner"));
        AddText(out, fonts, Language::Text("ads.test"), r.x + r.w / 2, r.y + r.h / 2, 48, kInk, "Ads/Banner");
        AddSprite(out, kBannerPicture, r, "Ads/Banner");
    }
    const Engine::Entry* shown = e.Showing();
    if (!shown) return;
    bool rewarded = shown->format == AdFormat::Rewarded;
    const std::string path = rewarded ? "Ads/Rewarded" : "Ads/Interstitial";
    Rect full{0, 0, canvas.x, canvas.y};
    out.items.push_back(Item(DrawItem::Kind::Solid, full, kCream, path));
    AddText(out, fonts, Language::Text("ads.test"), canvas.x / 2, canvas.y * 0.3f, 96, kInk, path);
    AddSprite(out, rewarded ? kRewardedPicture : kInterstitialPicture, full, path);
    if (rewarded) {
        // Rounds up, so with a countdown of 3 the card reads 3 after 0.2 seconds and 1 after 2.
        // The small subtraction stops rounding noise just above a whole number from showing one
        // second too many.
        int left = static_cast<int>(std::ceil(e.options.rewardCountdownSeconds - (e.now - e.shownAt) - 1e-9));
        std::string text = e.rewardGiven ? Language::Text("ads.reward-earned") : Language::Text("ads.reward-in");
        // The number is put in by plain replacement, so a translation without the marker is drawn
        // as it stands. It never falls below 1 while the reward is outstanding.
        if (size_t at = text.find("%d"); !e.rewardGiven && at != std::string::npos) text.replace(at, 2, std::to_string(std::max(left, 1)));
        AddText(out, fonts, text, canvas.x / 2, canvas.y * 0.76f, 72, kInk, "Ads/Countdown");
    }
    // The same test and rectangle as in TakeInput, so the button is drawn exactly when and where a
    // press can close the card.
    if (e.Closable()) {
        Rect close = CloseButtonRect(canvas);
        AddText(out, fonts, "X", close.x + close.w / 2, close.y + close.h / 2, 96, kInk, "Ads/Close");
        AddSprite(out, kClosePicture, close, "Ads/Close");
    }
}

bool SimulatedAds::FullScreenAdShowing() const { return engine_->showing != 0; }

void SimulatedAds::SetFill(Fill fill) { engine_->options.fill = fill; }

const std::vector<std::string>& SimulatedAds::LogLines() const { return engine_->lines; }

// Measured from the top right corner: on a canvas 1080 wide the button spans x 900 to 1040 and y
// 40 to 180.
Rect SimulatedAds::CloseButtonRect(Vec2 canvas) { return {canvas.x - kCloseMargin - kCloseSize, kCloseMargin, kCloseSize, kCloseSize}; }

bool SimulatedAds::CloseButtonShown() const { return engine_->Closable(); }

// The ordered JSON type keeps keys in the order they are set here, so lines can be compared as
// text.
std::string SimulatedAds::RequestLine(AdFormat format, const std::string& unitId, const AdRequest& request) {
    nlohmann::ordered_json line;
    line["event"] = "request";
    line["format"] = AdFormatName(format);
    line["unit"] = unitId;
    // An unset choice is written as null, which keeps it apart from an explicit false.
    if (request.ChildDirected()) line["childDirected"] = *request.ChildDirected();
    else line["childDirected"] = nullptr;
    // Set before the loop so that a request without extras still logs an empty object.
    line["extras"] = nlohmann::ordered_json::object();
    for (const auto& [k, v] : request.Extras()) line["extras"][k] = v;
    // An indent of -1 keeps the JSON on one line. Invalid UTF-8 is replaced instead of making dump
    // throw.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string SimulatedAds::InitializeLine(const std::string& appId) {
    nlohmann::ordered_json line;
    line["event"] = "initialize";
    line["appId"] = appId;
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// In "ca-app-pub-12/34" the prefix takes 11 characters and the slash sits at 13, so positions 11
// to 12 and 14 to 15 must be digits. A second slash fails the digit check.
bool SimulatedAds::IsValidUnitId(const std::string& unitId) {
    const std::string prefix = "ca-app-pub-";
    if (unitId.rfind(prefix, 0) != 0) return false;
    size_t slash = unitId.find('/', prefix.size());
    return slash != std::string::npos && Digits(unitId, prefix.size(), slash) && Digits(unitId, slash + 1, unitId.size());
}

}  // namespace pp
