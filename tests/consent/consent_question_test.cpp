// Consent is asked, never assumed: after the age gate a grown-up is asked once whether ads may be
// personalised; both answers are stored with the mark that they were given and reach the next
// requests; nothing is requested before the answer; a consent stored before the question existed
// is asked for again; a child is never asked and never has consent.
#include <functional>

#include "ConsentFixture.h"
#include "platform/Image.h"

namespace pp::test {
namespace {

class ConsentAsked : public ConsentFixture {
protected:
    void WriteSettings(const std::string& json) {
        ASSERT_TRUE(Files::WriteAtomic(Files::Join(backend.DataFolder(), "settings.json"), json));
    }
    // Every request so far, by whether it asks for personalised ads.
    void ExpectRequests(bool personalised, size_t atLeast = 2) {
        ASSERT_GE(fake->Requests().size(), atLeast);
        for (const auto& sent : fake->Requests()) EXPECT_EQ(Npa(sent.request), !personalised);
    }
};

TEST_F(ConsentAsked, AGrownUpIsAskedOnceAndBothAnswersReachEveryRequest) {
    for (bool personalised : {true, false}) {
        SCOPED_TRACE(personalised ? "yes" : "no");
        Reinstall();
        Choose(1990, 6, 1);
        Click(kOk);
        ASSERT_TRUE(Shown(kConsentPanel)) << "asked right after the age";
        EXPECT_FALSE(Shown(kAgePanel));
        EXPECT_TRUE(AgeData::IsActive());
        EXPECT_FALSE(AdMob::IsInitialized()) << "no request before the answer";
        EXPECT_TRUE(fake->Requests().empty());
        EXPECT_TRUE(Banner().Hidden());
        EXPECT_EQ(StoredInt("Age"), 35) << "the age is kept whatever comes next";
        Back();
        EXPECT_TRUE(Shown(kConsentPanel)) << "the back key is no answer";
        StepSeconds(30);
        EXPECT_TRUE(Shown(kConsentPanel)) << "nor is waiting";

        Click(personalised ? kConsentYes : kConsentNo);
        Step();
        EXPECT_EQ(FindAnyByPath(kGate), nullptr);
        EXPECT_FALSE(AgeData::IsActive());
        EXPECT_EQ(AdMob::AdConsent(), personalised);
        EXPECT_EQ(OnDisk().GetInt("AdConsent", -1), personalised ? 1 : 0) << "on disk at once";
        EXPECT_EQ(OnDisk().GetInt("AdConsentAnswered", -1), 1);
        ExpectRequests(personalised);

        Restart();
        EXPECT_EQ(FindAnyByPath(kGate), nullptr) << "asked once";
        EXPECT_EQ(AdMob::AdConsent(), personalised);
        ExpectRequests(personalised);
    }
}

TEST_F(ConsentAsked, AConsentStoredWithoutItsAnswerIsAskedForOnTheNextLaunch) {
    struct Case {
        const char* what;
        std::string settings;
        bool asked;
    };
    const Case cases[] = {
        {"consent from before the question", R"({"Age": {"int": 35}, "AdConsent": {"int": 1}})", true},
        {"no consent key at all", R"({"Age": {"int": 35}})", true},
        {"an answer only 1 marks", R"({"Age": {"int": 35}, "AdConsent": {"int": 1}, "AdConsentAnswered": {"int": 7}})",
         true},
        {"a grown-up's answer", R"({"Age": {"int": 35}, "AdConsent": {"int": 1}, "AdConsentAnswered": {"int": 1}})",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        runtime.reset();
        WriteSettings(c.settings);
        Restart();
        EXPECT_FALSE(Shown(kAgePanel)) << "the age is known";
        EXPECT_EQ(Shown(kConsentPanel), c.asked);
        if (!c.asked) {
            EXPECT_TRUE(AdMob::AdConsent());
            ExpectRequests(true);
            continue;
        }
        EXPECT_TRUE(fake->Requests().empty());
        EXPECT_FALSE(AdMob::AdConsent());
        Click(kConsentNo);
        Step();
        EXPECT_EQ(StoredInt("AdConsent"), 0);
        EXPECT_EQ(StoredInt("AdConsentAnswered"), 1);
        ExpectRequests(false);
    }
}

TEST_F(ConsentAsked, AQuestionLeftUnansweredIsAskedAgainAndANewAgeAsksAfresh) {
    LaunchGame();
    Choose(1990, 6, 1);
    Click(kOk);
    ASSERT_TRUE(Shown(kConsentPanel));
    Restart();  // the game closed on the question
    ASSERT_TRUE(Shown(kConsentPanel));
    Click(kConsentYes);
    Step();
    ExpectRequests(true);
    // A new age (the game installed again, a new player) is a new question.
    Reinstall();
    Answer(1985, 1, 1, false);
    EXPECT_FALSE(AdMob::AdConsent());
    ExpectRequests(false);
}

TEST_F(ConsentAsked, AChildIsNeverAskedAndNeverHasConsent) {
    struct Case {
        const char* what;
        std::function<void()> answer;
    };
    const Case cases[] = {
        {"born 2016", [this] { Answer(2016, 6, 1); }},
        {"born a day short of thirteen", [this] { Answer(2013, 3, 16); }},
        {"Cancel", [this] { AnswerCancel(); }},
        {"a stored age with a consent from before",
         [this] {
             runtime.reset();
             WriteSettings(R"({"Age": {"int": 9}, "AdConsent": {"int": 1}, "AdConsentAnswered": {"int": 1}})");
             Restart();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reinstall();
        c.answer();
        EXPECT_TRUE(AgeData::IsUnderage());
        EXPECT_FALSE(Shown(kConsentPanel));
        EXPECT_EQ(FindAnyByPath(kGate), nullptr);
        EXPECT_FALSE(AdMob::AdConsent());
        EXPECT_EQ(StoredInt("AdConsent"), 0);
        for (const auto& sent : fake->Requests()) {
            EXPECT_TRUE(Npa(sent.request));
            EXPECT_EQ(sent.request.ChildDirected(), std::optional<bool>(true));
        }
        ASSERT_EQ(fake->Requests().size(), 2u);
    }
}

// The two answers are one kind of button, chosen by nothing beforehand, and neither lies where
// the age gate's OK or Cancel was: a double tap on OK is no answer.
TEST_F(ConsentAsked, TheTwoAnswersWeighTheSameAndNeitherLiesUnderTheAgeGatesButtons) {
    LaunchGame();
    const Rect ok = Object(kOk)->ScreenRect(), cancel = Object(kCancel)->ScreenRect();
    Choose(1990, 6, 1);
    Click(kOk);
    ASSERT_TRUE(Shown(kConsentPanel));
    const Rect yes = Object(kConsentYes)->ScreenRect(), no = Object(kConsentNo)->ScreenRect();
    EXPECT_EQ(yes.w, no.w);
    EXPECT_EQ(yes.h, no.h);
    EXPECT_EQ(yes.y, no.y) << "side by side";
    auto* yesImage = Comp<Image>(kConsentYes);
    auto* noImage = Comp<Image>(kConsentNo);
    EXPECT_EQ(yesImage->color, noImage->color);
    EXPECT_TRUE(Comp<Button>(kConsentYes)->Usable());
    EXPECT_TRUE(Comp<Button>(kConsentNo)->Usable());
    for (const Rect& answer : {yes, no})
        for (const Rect& before : {ok, cancel}) {
            bool apart = answer.x >= before.x + before.w || answer.x + answer.w <= before.x ||
                         answer.y >= before.y + before.h || answer.y + answer.h <= before.y;
            EXPECT_TRUE(apart) << "an answer under the age gate's buttons";
        }
    // The second tap of a double tap on OK.
    Tap({ok.x + ok.w / 2, ok.y + ok.h / 2});
    EXPECT_TRUE(Shown(kConsentPanel));
    EXPECT_FALSE(Stored("AdConsentAnswered"));
}

}  // namespace
}  // namespace pp::test
