// The parental gate before every way out of the game, on the shipped menu: each way out (more
// games, the rate dialog's Yes, every link of both privacy texts, the privacy settings) opens
// only after a grown-up has answered, once for each tap, whatever the age; wrong answers, Cancel
// and the back key open nothing. The question itself: words over a shuffled pad, new each time,
// from the seedable generator, with nothing timed; the banner hidden while it is up.
#include <set>

#include "ConsentFixture.h"
#include "platform/Image.h"
#include "platform/ScrollView.h"
#include "platform/Text.h"
#include "shell/SoundManager.h"
#include "shell/WayOutGate.h"

namespace pp::test {
namespace {

const std::string kMain = kPanel + "/Main";
const std::string kPolicyText = kPanel + "/Policy/View/Text";
const std::string kConsentPage = kPanel + "/Consent";
constexpr const char* kMoreGames = "https://play.google.com/store/apps/developer?id=Petal%20Press%20Studio";
constexpr const char* kStorePage = "https://play.google.com/store/apps/details?id=org.petalpress.game";

class GrownUpsGate : public ConsentFixture {
protected:
    GrownUpsGate() {
        for (const char* name : {"Underage", "Overage"})
            if (auto text = Files::ReadAll(std::string(PETALPRESS_TEST_ASSET_DIR) + "/Privacy Policy/" + name + ".txt"))
                texts_.push_back(*text);
    }

    enum class Age { Child, Adult, Unknown };
    static const char* Name(Age a) { return a == Age::Child ? "child" : a == Age::Adult ? "adult" : "unknown age"; }

    // The menu of a launch whose player is of this age (unknown: before any answer), with the
    // banner up where ads have started.
    void OpenMenu(Age age) {
        runtime.reset();
        Files::Remove(Files::Join(backend.DataFolder(), "settings.json"));
        fake = &backend.UseAds(std::make_unique<FakeAds>());
        backend.ClearLog();
        backend.ClearOpenedUrls();
        Load("Start");
        Step();
        if (age != Age::Unknown) {
            AgeData::Age() = age == Age::Child ? 7 : 35;
            AgeData::IsUnderage() = age == Age::Child;
        }
        Load("Menu");
        Step(2);
    }

    // One way out: what opens it, and what it leads to once a grown-up has answered.
    struct WayOut {
        std::string name;
        std::function<void()> open;  // the child's (or grown-up's) tap
        std::string url;             // the address it opens; empty: the privacy settings
        bool forChildren = true;     // a child can tap it at all
    };

    // The privacy text with `text` in it for this age's eyes, on the privacy page, link `link` in
    // view; the tap on it.
    void TapLink(const std::string& text, size_t link) {
        if (!Shown(kPolicyText)) {
            backend.assets().AddText(AgeData::IsUnderage() ? SettingsMenu::kUnderageText : SettingsMenu::kOverageText,
                                     text);
            Click(kGear);
            Click(kMain + "/Policy");
        }
        auto* rich = Comp<RichText>(kPolicyText);
        auto layout = rich->LayOut(Object(kPolicyText)->ScreenRect(), backend.Fonts());
        auto run = std::find_if(layout.runs.begin(), layout.runs.end(),
                                [&](const TextRun& r) { return r.link == static_cast<int>(link); });
        ASSERT_NE(run, layout.runs.end());
        Rect view = Object(kPanel + "/Policy/View")->ScreenRect();
        Comp<ScrollView>(kPanel + "/Policy/View")->ScrollBy(run->rect.y - view.y - view.h / 2);
        Step();
        auto now = rich->LayOut(Object(kPolicyText)->ScreenRect(), backend.Fonts());
        const TextRun& shown = now.runs[static_cast<size_t>(run - layout.runs.begin())];
        Tap({shown.rect.x + shown.rect.w / 2, shown.rect.y + shown.rect.h / 2});
    }

    std::vector<WayOut> WaysOut() {
        std::vector<WayOut> ways = {
            {"more games", [this] { TapOn("Canvas/MoreGames"); }, kMoreGames},
            {"the rate dialog's Yes",
             [this] {
                 TapOn("Canvas/RateButton");
                 Step(8);
                 TapOn("Canvas/Rate/Yes");
             },
             kStorePage},
            {"the privacy settings",
             [this] {
                 Click(kGear);
                 TapOn(kMain + "/Privacy");
             },
             "", false},
        };
        for (size_t t = 0; t < texts_.size(); ++t) {
            // The ids of the text's links, in order, as the rich text reads them.
            RichText probe;
            probe.text = texts_[t];
            auto layout = probe.LayOut({0, 0, 800, 100000}, backend.Fonts());
            if (layout.linkIds.empty()) ADD_FAILURE() << "privacy text " << t << " has no link";
            for (size_t link = 0; link < layout.linkIds.size(); ++link)
                ways.push_back({std::string(t == 0 ? "the children's" : "the grown-ups'") + " privacy text, link " +
                                    std::to_string(link + 1),
                                [this, t, link] { TapLink(texts_[t], link); }, layout.linkIds[link]});
        }
        return ways;
    }

    // What the way out led to: the links opened, or whether the privacy settings show.
    bool Left(const WayOut& way) {
        if (way.url.empty()) return Shown(kConsentPage);
        EXPECT_LE(backend.OpenedUrls().size(), 1u) << "once per tap";
        return !backend.OpenedUrls().empty();
    }

    std::vector<std::string> texts_;
};

TEST_F(GrownUpsGate, EveryWayOutOpensOnlyAfterAGrownUpAnswersOncePerTap) {
    ASSERT_EQ(texts_.size(), 2u) << "the privacy texts as the build made them";
    // What closes the question without a way out.
    struct Closer {
        const char* name;
        std::function<void()> close;
    };
    const Closer closers[] = {
        {"three wrong answers",
         [this] {
             for (int i = 0; i < ParentalGate::kWrongAnswersAllowed; ++i) AnswerGrownUpsWrongly();
         }},
        {"Cancel", [this] { TapOn(kGrownUpsCancel); }},
        {"the back key", [this] { Back(); }},
    };
    for (Age age : {Age::Child, Age::Adult, Age::Unknown}) {
        for (const WayOut& way : WaysOut()) {
            SCOPED_TRACE(std::string(Name(age)) + ", " + way.name);
            if (age == Age::Child && !way.forChildren) {
                // A child cannot even ask: the button is dimmed, and nothing opens.
                OpenMenu(age);
                way.open();
                EXPECT_FALSE(GrownUps().IsOpen());
                EXPECT_FALSE(Left(way));
                continue;
            }
            for (const Closer& closer : closers) {
                SCOPED_TRACE(closer.name);
                OpenMenu(age);
                way.open();
                ASSERT_TRUE(GrownUps().IsOpen()) << "the way out asks first";
                EXPECT_FALSE(Left(way)) << "nothing before the answer";
                closer.close();
                EXPECT_FALSE(Shown(kGrownUpsPanel));
                EXPECT_FALSE(Left(way));
                Step(24);
                EXPECT_FALSE(Left(way)) << "not later either";
                if (!way.url.empty() && way.name.find("privacy text") != std::string::npos) {
                    EXPECT_TRUE(SettingsMenu::IsOpen()) << "the panel under the question stays";
                }
            }
            OpenMenu(age);
            way.open();
            PassGrownUps();
            EXPECT_FALSE(Shown(kGrownUpsPanel));
            ASSERT_TRUE(Left(way));
            if (!way.url.empty()) {
                EXPECT_EQ(backend.OpenedUrls(), std::vector<std::string>{way.url});
            }
            EXPECT_TRUE(backend.LogContains("Grown-up gate passed"));
            if (!way.url.empty()) {
                // Once per tap: the next tap asks again.
                backend.ClearOpenedUrls();
                way.open();
                EXPECT_TRUE(GrownUps().IsOpen());
                EXPECT_TRUE(backend.OpenedUrls().empty());
            }
        }
    }
}

TEST_F(GrownUpsGate, TheQuestionIsWrittenInWordsOverAShuffledPadAndNewEachTime) {
    OpenMenu(Age::Adult);
    auto& gate = GrownUps();
    std::vector<Vec2> places;
    for (int d = 0; d < 10; ++d)
        places.push_back(Object(kGrownUpsPanel + "/Pad/Key" + std::to_string(d))->LocalPosition());
    const char* words[] = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
    std::set<std::vector<int>> questions;
    std::set<std::vector<float>> pads;
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        if (round % 2 == 0) TapOn("Canvas/MoreGames");
        else AnswerGrownUpsWrongly();  // a wrong answer: the next question on the same panel
        ASSERT_TRUE(gate.IsOpen());
        std::vector<int> asked = gate.Asked();
        ASSERT_EQ(asked.size(), 3u);
        EXPECT_EQ(std::set<int>(asked.begin(), asked.end()).size(), 3u) << "three different numbers";
        EXPECT_EQ(Comp<Text>(kGrownUpsPanel + "/Question")->text,
                  std::string("Tap the numbers ") + words[asked[0]] + ", " + words[asked[1]] + ", " + words[asked[2]]);
        EXPECT_EQ(Comp<Text>(kGrownUpsPanel + "/Feedback")->text.empty(), round % 2 == 0)
            << "a wrong answer is told, a new opening starts clean";
        EXPECT_EQ(gate.Entered(), 0);
        std::vector<float> pad;
        std::set<std::pair<float, float>> taken;
        for (int d = 0; d < 10; ++d) {
            Vec2 at = Object(kGrownUpsPanel + "/Pad/Key" + std::to_string(d))->LocalPosition();
            pad.push_back(at.x);
            pad.push_back(at.y);
            taken.insert({at.x, at.y});
            EXPECT_NE(std::find(places.begin(), places.end(), at), places.end()) << "key " << d << " off the pad";
        }
        EXPECT_EQ(taken.size(), 10u) << "every place holds one key";
        questions.insert(asked);
        pads.insert(pad);
        if (round % 2 == 1) TapOn(kGrownUpsCancel);
    }
    EXPECT_GE(questions.size(), 10u) << "a new question each time";
    EXPECT_GE(pads.size(), 10u) << "a new order of the keys each time";

    // The runtime's one generator decides: the same seed asks the same.
    auto askAfterSeed = [&](uint32_t seed) {
        Random::Seed(seed);
        TapOn("Canvas/MoreGames");
        std::vector<int> asked = gate.Asked();
        Vec2 where = Object(kGrownUpsPanel + "/Pad/Key0")->LocalPosition();
        TapOn(kGrownUpsCancel);
        return std::make_pair(asked, where);
    };
    EXPECT_EQ(askAfterSeed(41), askAfterSeed(41));
}

TEST_F(GrownUpsGate, WrongDigitsCountOnlyAsAWholeAnswerAndNothingInItIsTimed) {
    OpenMenu(Age::Adult);
    TapOn("Canvas/MoreGames");
    auto& gate = GrownUps();
    // Two wrong answers of the three allowed, then the right one.
    for (int i = 0; i < ParentalGate::kWrongAnswersAllowed - 1; ++i) AnswerGrownUpsWrongly();
    ASSERT_TRUE(gate.IsOpen());
    // Left alone for ten minutes, the question waits.
    const std::vector<int> asked = gate.Asked();
    TapKey(asked[0]);
    StepSeconds(600);
    EXPECT_TRUE(gate.IsOpen());
    EXPECT_EQ(gate.Asked(), asked);
    EXPECT_EQ(gate.Entered(), 1);
    EXPECT_EQ(Comp<Image>(kGrownUpsPanel + "/Dots/Dot1")->sprite.path, "Sprites/UI/gate-dot-full");
    EXPECT_EQ(Comp<Image>(kGrownUpsPanel + "/Dots/Dot2")->sprite.path, "Sprites/UI/gate-dot-empty");
    TapKey(asked[1]);
    TapKey(asked[2]);
    EXPECT_EQ(backend.OpenedUrls(), std::vector<std::string>{kMoreGames});
    // Taps on its keys while it is closed, and digits no key has, are nothing.
    gate.Digit(asked[0]);
    TapOn("Canvas/MoreGames");
    gate.Digit(10);
    gate.Digit(-1);
    EXPECT_EQ(gate.Entered(), 0);
    EXPECT_EQ(backend.OpenedUrls().size(), 1u);
}

TEST_F(GrownUpsGate, WhileItIsUpNoAdShowsAndClosingGivesTheBannerBackAsItWas) {
    LaunchGame();
    Answer(1990, 6, 1);
    Load("Menu");
    Step(2);
    fake->FinishLoad(fake->Last(AdFormat::Banner));
    Step();
    ASSERT_TRUE(fake->Last(AdFormat::Banner).visible);
    TapOn("Canvas/MoreGames");
    EXPECT_TRUE(Banner().Hidden());
    EXPECT_FALSE(fake->Last(AdFormat::Banner).visible);
    TapOn(kGrownUpsCancel);
    EXPECT_FALSE(Banner().Hidden());
    EXPECT_TRUE(fake->Last(AdFormat::Banner).visible);
    // Over the settings panel, which keeps the banner hidden: still hidden until the panel closes.
    Click(kGear);
    TapOn(kMain + "/Privacy");
    PassGrownUps();
    EXPECT_TRUE(Shown(kConsentPage));
    EXPECT_TRUE(Banner().Hidden());
    Comp<SettingsMenu>(kPanel)->CloseSettings();
    Step();
    EXPECT_FALSE(Banner().Hidden());
    // A change of screen under the open question (one already on its way): nothing opens, the
    // banner comes back.
    TapOn("Canvas/MoreGames");
    ASSERT_TRUE(Banner().Hidden());
    Load("Chooser");
    Step(2);
    EXPECT_FALSE(Banner().Hidden());
    EXPECT_FALSE(GrownUps().IsOpen());
    EXPECT_TRUE(backend.OpenedUrls().empty());
    ExpectCleanLog();
}

// The privacy settings come up under the finger that tapped the last digit: no place of the pad
// lies over a consent switch, so a double tap on a key switches nothing.
TEST_F(GrownUpsGate, NoKeyLiesOverTheConsentSwitchesThatAPassShows) {
    OpenMenu(Age::Adult);
    Click(kGear);
    TapOn(kMain + "/Privacy");
    ASSERT_TRUE(GrownUps().IsOpen());
    std::vector<Rect> keys;
    for (int d = 0; d < 10; ++d) keys.push_back(Object(kGrownUpsPanel + "/Pad/Key" + std::to_string(d))->ScreenRect());
    PassGrownUps();
    ASSERT_TRUE(Shown(kConsentPage));
    for (const char* toggle : {"/Yes", "/No"}) {
        Rect t = Object(kConsentPage + toggle)->ScreenRect();
        for (const Rect& k : keys) {
            bool apart = k.x >= t.x + t.w || k.x + k.w <= t.x || k.y >= t.y + t.h || k.y + k.h <= t.y;
            EXPECT_TRUE(apart) << "a key over the consent switch " << toggle;
        }
    }
}

TEST_F(GrownUpsGate, AStudiosBuildWithoutTheGateLetsEveryWayOutThroughAtOnce) {
    app.parentalGate = false;
    OpenMenu(Age::Child);
    TapOn("Canvas/MoreGames");
    EXPECT_FALSE(GrownUps().IsOpen());
    EXPECT_EQ(backend.OpenedUrls(), std::vector<std::string>{kMoreGames});
    AgeData::IsUnderage() = false;
    Click(kGear);
    TapOn(kMain + "/Privacy");
    EXPECT_TRUE(Shown(kConsentPage));
}

}  // namespace
}  // namespace pp::test
