// The shipped scene data: the age gate over the first screen of a first launch, filled in by taps
// as a player would; the gear on every screen and the panel it opens, laid out for fingers and
// clear of the banner; and one source for the age cutoff.
#include <filesystem>
#include <fstream>
#include <optional>

#include "ConsentFixture.h"
#include "platform/ScrollView.h"
#include "shell/SoundButton.h"

namespace pp::test {
namespace {

class ShippedScenes : public ConsentFixture {
protected:
    ShippedScenes() {
        // The privacy texts as the build made them.
        for (const char* name : {"Underage", "Overage"}) {
            auto text = Files::ReadAll(std::string(PETALPRESS_TEST_ASSET_DIR) + "/Privacy Policy/" + name + ".txt");
            if (text) backend.assets().AddText(std::string("Privacy Policy/") + name, *text);
        }
    }
    Vec2 Centre(const std::string& path) {
        Rect r = Object(path)->ScreenRect();
        return {r.x + r.w / 2, r.y + r.h / 2};
    }
    // Opens a dropdown with a tap and taps the entry that says `entry`, dragging the list's thumb
    // first when the entry is out of view.
    void TapChoose(const std::string& path, const std::string& entry) {
        auto* d = Comp<Dropdown>(path);
        Tap(Centre(path));
        ASSERT_TRUE(d->Expanded()) << path;
        auto it = std::find(d->options.begin(), d->options.end(), entry);
        ASSERT_NE(it, d->options.end()) << entry;
        const int index = static_cast<int>(it - d->options.begin());
        Rect box = Object(path)->ScreenRect();
        for (int tries = 0; tries < 2; ++tries) {
            Rect strip = d->ThumbStrip();
            float rowTop = strip.y + index * box.h - d->Scroll();
            if (rowTop >= strip.y && rowTop + box.h <= strip.y + strip.h) {
                Tap({box.x + 150, rowTop + box.h / 2});
                break;
            }
            // Down the thumb strip, in proportion to the entry's place in the list.
            float t = static_cast<float>(index) / static_cast<float>(d->options.size());
            Tap({strip.x + strip.w / 2, strip.y + t * strip.h});
        }
        EXPECT_FALSE(d->Expanded());
        EXPECT_EQ(d->Value(), index) << path << " " << entry;
    }
    void ExpectFingerSizedAndClearOfTheBanner(GameObject* root) {
        std::vector<GameObject*> stack{root};
        int controls = 0;
        while (!stack.empty()) {
            GameObject* go = stack.back();
            stack.pop_back();
            if (!go->ActiveInHierarchy()) continue;
            for (int i = 0; i < go->ChildCount(); ++i) stack.push_back(go->GetChild(i));
            if (!go->GetComponent<Selectable>()) continue;
            ++controls;
            Rect r = go->ScreenRect();
            if (go->GetComponent<Button>() || go->GetComponent<Dropdown>() || go->GetComponent<Toggle>()) {
                EXPECT_GE(std::min(r.w, r.h), 110) << go->Path() << " is small for a child's finger";
            }
            EXPECT_LE(r.y + r.h, 1770) << go->Path() << " reaches into the banner strip";
        }
        EXPECT_GT(controls, 0);
    }
};

TEST_F(ShippedScenes, AFirstLaunchIsAnsweredByTapsOnTheStartScreen) {
    Load("Start");
    Step();
    ASSERT_TRUE(Shown(kAgePanel)) << "the gate is over the first screen";
    EXPECT_TRUE(AgeData::IsActive());
    EXPECT_TRUE(Banner().Hidden());
    for (const std::string& d : {kYear, kMonth, kDay}) {
        auto* dropdown = Comp<Dropdown>(d);
        EXPECT_TRUE(dropdown->Usable());
        Rect r = Object(d)->ScreenRect();
        EXPECT_GE(r.h, 100) << d << ": rows as tall as the box, for a child's finger";
    }
    EXPECT_EQ(Gate()->ageCutoff, app.ageCutoff);
    ExpectFingerSizedAndClearOfTheBanner(Object(kAgePanel));

    Tap(Centre(kOk));  // nothing chosen yet
    ASSERT_TRUE(Shown(kIncorrect));
    EXPECT_EQ(Comp<RichText>(kMessage)->text, "Select a year, month and day");
    ExpectFingerSizedAndClearOfTheBanner(Object(kIncorrect));
    Tap(Centre(kIncorrectBack));
    ASSERT_TRUE(Shown(kAgePanel));

    TapChoose(kYear, "1984");
    TapChoose(kMonth, "February");
    TapChoose(kDay, "29");
    Tap(Centre(kOk));
    // A grown-up: the question about personalised ads comes before any ad is asked for.
    ASSERT_TRUE(Shown(kConsentPanel));
    EXPECT_TRUE(fake->Requests().empty());
    ExpectFingerSizedAndClearOfTheBanner(Object(kConsentPanel));
    Tap(Centre(kConsentYes));
    Step();
    EXPECT_EQ(AgeData::Age(), 42);
    EXPECT_FALSE(AgeData::IsUnderage());
    EXPECT_EQ(FindAnyByPath(kGate), nullptr);
    ASSERT_EQ(fake->Requests().size(), 2u);
    for (const auto& sent : fake->Requests()) {
        EXPECT_EQ(sent.request.ChildDirected(), std::optional<bool>(false));
        EXPECT_FALSE(Npa(sent.request));
        ASSERT_NE(sent.request.Extra("max_ad_content_rating"), nullptr);
        EXPECT_EQ(*sent.request.Extra("max_ad_content_rating"), "G");
    }
    fake->FinishLoad(fake->Last(AdFormat::Banner));
    Step();
    EXPECT_TRUE(fake->Last(AdFormat::Banner).visible) << "the banner is up";
    ExpectCleanLog();
}

// A first launch may wait long for a grown-up: the screen behind the gate runs only its sparkle's
// steps, and the splash still moves on in the first frames after the answer.
TEST_F(ShippedScenes, TheGateWaitsForAGrownUpWithoutFramesAndTheSplashMovesOnAtTheAnswer) {
    backend.idleSteps = 15;  // the sparkle's pace where frames are dear
    Load("Start");
    StepSeconds(2);
    ASSERT_TRUE(Shown(kAgePanel));
    EXPECT_GE(rt().NextFrameDueIn(), 1.0 / 15 - kDt) << "the waiting gate runs frames of its own";
    Click(kCancel);
    int frames = 0;
    for (double waited = 0; waited < 1 && !Object("Canvas/Next")->ActiveSelf(); ++frames) {
        double dt = std::max(kDt, rt().NextFrameDueIn());
        Step(1, dt);
        waited += dt;
    }
    EXPECT_TRUE(Object("Canvas/Next")->ActiveSelf()) << "the splash did not move on after " << frames << " frames";
}

TEST_F(ShippedScenes, EveryScreenHasTheGearThatOpensTheSettings) {
    Load("Start");
    Step();
    Click(kCancel);
    std::optional<Rect> first;
    for (const char* name : {"Start", "Menu", "Chooser", "DressUp", "Stage", "Photo", "Cover", "Archive"}) {
        SCOPED_TRACE(name);
        Load(name);
        StepSeconds(0.5);  // the opening curtain lies over the gear and takes a tap at first
        ASSERT_TRUE(Shown(kGear));
        Rect gear = Object(kGear)->ScreenRect();
        // In the top bar, beside the way back: the middle of the top belongs to the model.
        EXPECT_LE(gear.y + gear.h, 200) << "in the top bar";
        if (!first) first = gear;
        EXPECT_TRUE(gear.x == first->x && gear.y == first->y) << "in the same place on every screen";
        EXPECT_NE(Object(kGear)->GetComponent<SoundButton>(), nullptr);
        // No other control shares its place.
        std::vector<GameObject*> stack{Object("Canvas")};
        while (!stack.empty()) {
            GameObject* go = stack.back();
            stack.pop_back();
            if (!go->ActiveInHierarchy()) continue;
            for (int i = 0; i < go->ChildCount(); ++i) stack.push_back(go->GetChild(i));
            if (go->Path() == kGear || !go->GetComponent<Selectable>()) continue;
            Rect r = go->ScreenRect();
            bool apart = r.x >= gear.x + gear.w || r.x + r.w <= gear.x || r.y >= gear.y + gear.h || r.y + r.h <= gear.y;
            EXPECT_TRUE(apart) << go->Path() << " overlaps the gear";
        }
        Tap(Centre(kGear));
        ASSERT_TRUE(SettingsMenu::IsOpen());
        for (const char* page : {"Main", "Policy", "Consent", "Withdraw"}) {
            GameObject* p = Object(kPanel + "/" + std::string(page));
            p->SetActive(true);
            ExpectFingerSizedAndClearOfTheBanner(p);
            p->SetActive(false);
        }
        Object(kPanel + "/Main")->SetActive(true);
        // Every screen has the parental gate over it, its keys and Cancel made for fingers too.
        WayOutGate::Ask([] {});
        Step();
        ASSERT_TRUE(GrownUps().IsOpen());
        ExpectFingerSizedAndClearOfTheBanner(Object(kGrownUpsPanel));
        Tap(Centre(kGrownUpsCancel));
        EXPECT_FALSE(Shown(kGrownUpsPanel));
        Tap(Centre(kPanel + "/Main/Close"));
        EXPECT_FALSE(SettingsMenu::IsOpen());
        ExpectCleanLog();
    }
}

// Every link of both shipped privacy texts, tapped where it is drawn on the privacy page, opens
// exactly its own address once a grown-up passes the gate; the words around it open nothing.
TEST_F(ShippedScenes, EachLinkOfThePrivacyTextsOpensExactlyItsAddress) {
    for (bool child : {true, false}) {
        SCOPED_TRACE(child ? "Underage" : "Overage");
        runtime.reset();
        Files::Remove(Files::Join(backend.DataFolder(), "settings.json"));
        fake = &backend.UseAds(std::make_unique<FakeAds>());
        Load("Start");
        Step();
        Click(kCancel);
        AgeData::IsUnderage() = child;  // the age group whose text is shown
        Load("Chooser");
        Step();
        Click(kGear);
        Click(kPanel + "/Main/Policy");
        auto* text = Comp<RichText>(kPanel + "/Policy/View/Text");
        ASSERT_FALSE(text->text.empty());
        Rect view = Object(kPanel + "/Policy/View")->ScreenRect();
        auto* scroll = Comp<ScrollView>(kPanel + "/Policy/View");
        auto layout = text->LayOut(Object(kPanel + "/Policy/View/Text")->ScreenRect(), backend.Fonts());
        ASSERT_FALSE(layout.linkIds.empty());
        for (size_t link = 0; link < layout.linkIds.size(); ++link) {
            auto run = std::find_if(layout.runs.begin(), layout.runs.end(),
                                    [&](const TextRun& r) { return r.link == static_cast<int>(link); });
            ASSERT_NE(run, layout.runs.end());
            // Scroll the link into view, then tap it and the plain word before it.
            scroll->SetOffset(0);
            scroll->ScrollBy(run->rect.y - view.y - view.h / 2);
            Step();
            Rect at = Object(kPanel + "/Policy/View/Text")->ScreenRect();
            auto now = text->LayOut(at, backend.Fonts());
            const TextRun& shown = now.runs[static_cast<size_t>(run - layout.runs.begin())];
            ASSERT_TRUE(view.Contains({shown.rect.x + 2, shown.rect.y + shown.rect.h / 2}));
            const size_t before = backend.OpenedUrls().size();
            const TextRun& plain = now.runs[static_cast<size_t>(run - layout.runs.begin()) - 1];
            ASSERT_EQ(plain.link, -1);
            Tap({plain.rect.x + plain.rect.w / 2, plain.rect.y + plain.rect.h / 2});
            EXPECT_EQ(backend.OpenedUrls().size(), before) << "'" << plain.text << "' is plain text";
            Tap({shown.rect.x + shown.rect.w / 2, shown.rect.y + shown.rect.h / 2});
            ASSERT_EQ(backend.OpenedUrls().size(), before) << "not before a grown-up passes the gate";
            PassGrownUps();
            ASSERT_EQ(backend.OpenedUrls().size(), before + 1);
            EXPECT_EQ(backend.OpenedUrls().back(), layout.linkIds[link]);
            EXPECT_EQ(layout.linkIds[link].rfind("https://", 0), 0u);
        }
    }
}

TEST_F(ShippedScenes, TheCutoffHasOneSourceTheBuildSetting) {
    // The privacy texts name the build's cutoff (checked with the texts); a gate in the scene data
    // with a number of its own would disagree with them.
    namespace fs = std::filesystem;
    int files = 0;
    for (const auto& e : fs::recursive_directory_iterator(PETALPRESS_SCENE_DIR)) {
        if (e.path().extension() != ".json") continue;
        ++files;
        std::ifstream in(e.path());
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(text.find("\"ageCutoff\""), std::string::npos) << e.path();
    }
    EXPECT_GT(files, 6);
    app.ageCutoff = 16;
    Load("Start");
    Step();
    EXPECT_EQ(Gate()->ageCutoff, 16);
}

}  // namespace
}  // namespace pp::test
