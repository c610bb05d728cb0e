// Every control of every shipped screen and panel, as a child's finger meets it on a phone 360 CSS
// pixels wide (three canvas pixels to one CSS pixel): a hit area of at least 48 CSS pixels, room
// between neighbours, clear of the banner strip; and the gear under everything that covers a
// screen (dialogs, curtains, the flash), so that it is never tapped through one.
#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>

#include "StageFixture.h"
#include "consent/ParentalGate.h"
#include "consent/SettingsMenu.h"
#include "platform/Ads.h"
#include "platform/Dropdown.h"
#include "platform/Image.h"
#include "platform/Mask.h"
#include "platform/Scrollbar.h"
#include "platform/SceneLibrary.h"
#include "platform/Selectable.h"
#include "platform/Toggle.h"
#include "stage/PhotosLoad.h"

namespace pp::test {
namespace {

constexpr float kFinger = 144;            // 48 CSS pixels
constexpr float kApart = 24;              // between two hit areas
constexpr float kBannerClearance = 48;    // between a hit area and the banner strip
// The banner is 50 density-independent pixels tall, and a phone's 1080 canvas pixels are 360 of them.
constexpr float kBannerTop = kCanvasHeight - static_cast<float>(AdSize::Banner().height) * kCanvasWidth / 360;

const std::string kGear = "Canvas/SettingsButton";
const std::string kPanel = "Canvas/SettingsPanel";

struct Control {
    std::string path;
    Rect hit;  // where a press reaches it: its padded rectangle, cut by the masks above it
};

// Distance between two rectangles: 0 when they touch or overlap.
float Gap(const Rect& a, const Rect& b) {
    float dx = std::max({0.0f, a.x - (b.x + b.w), b.x - (a.x + a.w)});
    float dy = std::max({0.0f, a.y - (b.y + b.h), b.y - (a.y + a.h)});
    return std::sqrt(dx * dx + dy * dy);
}

std::string Show(const Rect& r) {
    std::ostringstream s;
    s << r.x << "," << r.y << " " << r.w << "x" << r.h;
    return s.str();
}

class Layout : public StageFixture {
public:
    // For the table of views below.
    using RuntimeFixture::Back;
    using RuntimeFixture::Comp;
    using RuntimeFixture::Load;
    using RuntimeFixture::Step;
    using RuntimeFixture::StepSeconds;
    using StageFixture::WriteSaves;

protected:
    Layout() { scenes = SceneLibrary::FromDirectory(PETALPRESS_SCENE_DIR); }

public:

    // A later launch, with the age known: the start screen goes on by itself.
    void Launch() {
        rt().Prefs().SetInt("Age", 30);
        Load("Start");
        Step(2);
    }
    // Opens a screen and lets its curtain open.
    void Open(const std::string& name) {
        Load(name);
        StepSeconds(1);
    }
    void Click(const std::string& path) {
        auto* b = Comp<Button>(path);
        ASSERT_NE(b, nullptr);
        ASSERT_TRUE(b->Usable()) << path;
        b->Press();
        StepSeconds(0.7);
    }
    void Dress() { Char(0).IDP[0][2] = 1; }  // a dress: she wears something
    // A grown-up's answer to the parental gate, where it asks: the keys its question names.
    void PassGate() {
        auto* gate = Comp<ParentalGate>("Canvas/ParentalGate");
        if (!gate || !gate->IsOpen()) return;
        for (int digit : gate->Asked()) Click("Canvas/ParentalGate/Panel/Pad/Key" + std::to_string(digit));
    }

protected:

    // Every control a press can reach now: on the screen, and under nothing but other controls
    // (a control under a dialog's dimmed background, a curtain or an open list is out of reach).
    std::vector<Control> Reachable() {
        std::vector<Control> out;
        std::vector<GameObject*> stack = rt().Roots();
        while (!stack.empty()) {
            GameObject* go = stack.back();
            stack.pop_back();
            if (!go->ActiveInHierarchy() || go->IsBeingDestroyed()) continue;
            for (int i = 0; i < go->ChildCount(); ++i) stack.push_back(go->GetChild(i));
            auto* s = go->GetComponent<Selectable>();
            if (!s || !s->Enabled()) continue;
            Rect hit = s->HitRect().Intersect({0, 0, kCanvasWidth, kCanvasHeight});
            for (GameObject* up = go; up; up = up->Parent())
                if (up->GetComponent<Mask>()) hit = hit.Intersect(up->ScreenRect());
            if (hit.w <= 0 || hit.h <= 0) continue;
            std::vector<Component*> hits = rt().HitsAt({hit.x + hit.w / 2, hit.y + hit.h / 2});
            auto at = std::find(hits.begin(), hits.end(), static_cast<Component*>(s));
            if (at == hits.end()) continue;  // its picture is switched off
            bool covered = std::any_of(at + 1, hits.end(), [](Component* c) { return !dynamic_cast<Selectable*>(c); });
            if (!covered) out.push_back({go->Path(), hit});
        }
        return out;
    }

    void ExpectLaidOutForFingers(const std::string& view) {
        std::vector<Control> controls = Reachable();
        EXPECT_FALSE(controls.empty()) << view << ": nothing to press";
        for (const Control& c : controls) {
            EXPECT_GE(std::min(c.hit.w, c.hit.h), kFinger)
                << view << ": " << c.path << " reaches only " << Show(c.hit) << " for a finger";
            EXPECT_LE(c.hit.y + c.hit.h, kBannerTop - kBannerClearance)
                << view << ": " << c.path << " at " << Show(c.hit) << " is too close to the banner strip";
        }
        for (size_t i = 0; i < controls.size(); ++i)
            for (size_t j = i + 1; j < controls.size(); ++j)
                EXPECT_GE(Gap(controls[i].hit, controls[j].hit), kApart)
                    << view << ": " << controls[i].path << " (" << Show(controls[i].hit) << ") and " << controls[j].path
                    << " (" << Show(controls[j].hit) << ") are too close";
    }

    // An open list takes every press; its rows and its thumb strip are what a finger aims at.
    void ExpectOpenListForFingers(const std::string& view, const std::string& path) {
        auto* d = Comp<Dropdown>(path);
        ASSERT_TRUE(d->Expanded()) << view;
        EXPECT_GE(Object(path)->ScreenRect().h, kFinger) << view << ": the rows of " << path;
        if (d->HasThumb()) {
            EXPECT_GE(d->ThumbStrip().w, kFinger) << view << ": the thumb strip of " << path;
        }
        Rect strip = d->ThumbStrip();
        EXPECT_GE(strip.y, 0) << view;
        EXPECT_LE(strip.y + strip.h, kCanvasHeight) << view << ": " << path << " opens off the screen";
    }
};

struct View {
    const char* name;
    std::function<void(Layout&)> open;
    const char* openList = "";  // a dropdown whose list the view opens
};

const std::string kCard = "Canvas/AgeGate/AgePanel/Card/";

const View kViews[] = {
    {"AgeGate", [](Layout& t) { t.Load("Start"), t.Step(2); }},
    {"AgeGateYears", [](Layout& t) { t.Load("Start"), t.Step(2), t.Comp<Dropdown>(kCard + "Year")->Show(), t.Step(); },
     "Canvas/AgeGate/AgePanel/Card/Year"},
    {"AgeGateMonths", [](Layout& t) { t.Load("Start"), t.Step(2), t.Comp<Dropdown>(kCard + "Month")->Show(), t.Step(); },
     "Canvas/AgeGate/AgePanel/Card/Month"},
    {"AgeGateDays", [](Layout& t) { t.Load("Start"), t.Step(2), t.Comp<Dropdown>(kCard + "Day")->Show(), t.Step(); },
     "Canvas/AgeGate/AgePanel/Card/Day"},
    {"AgeGateIncomplete", [](Layout& t) { t.Load("Start"), t.Step(2), t.Click(kCard + "OK"); }},
    {"Splash", [](Layout& t) { t.Launch(); }},
    {"SettingsMain", [](Layout& t) { t.Launch(), t.Open("Menu"), t.Click(kGear); }},
    {"SettingsPolicy", [](Layout& t) { t.Launch(), t.Open("Menu"), t.Click(kGear), t.Click(kPanel + "/Main/Policy"); }},
    {"SettingsGate", [](Layout& t) { t.Launch(), t.Open("Menu"), t.Click(kGear), t.Click(kPanel + "/Main/Privacy"); }},
    {"SettingsConsent",
     [](Layout& t) { t.Launch(), t.Open("Menu"), t.Click(kGear), t.Click(kPanel + "/Main/Privacy"), t.PassGate(); }},
    {"SettingsPolicyFromConsent",
     [](Layout& t) {
         t.Launch(), t.Open("Menu"), t.Click(kGear), t.Click(kPanel + "/Main/Privacy"), t.PassGate(), t.Click(kPanel + "/Consent/Policy");
     }},
    {"SettingsWithdraw",
     [](Layout& t) {
         t.Launch(), t.Open("Menu"), t.Click(kGear), t.Click(kPanel + "/Main/Privacy"), t.PassGate(), t.Comp<Toggle>(kPanel + "/Consent/Yes")->SetIsOn(true), t.Step(),
             t.Click(kPanel + "/Consent/Withdraw");
     }},
    {"ExitDialog", [](Layout& t) { t.Launch(), t.Open("Menu"), t.Back(), t.StepSeconds(0.5); }},
    {"Menu", [](Layout& t) { t.Launch(), t.Open("Menu"); }},
    {"MenuRate", [](Layout& t) { t.Launch(), t.Open("Menu"), t.Click("Canvas/RateButton"); }},
    {"Chooser", [](Layout& t) { t.Launch(), t.Open("Chooser"); }},
    {"ChooserDressed", [](Layout& t) { t.Launch(), t.Dress(), t.Open("Chooser"); }},
    {"ChooserReset", [](Layout& t) { t.Launch(), t.Dress(), t.Open("Chooser"), t.Click("Canvas/ResetButton"); }},
    {"DressUp", [](Layout& t) { t.Launch(), t.Dress(), t.Open("DressUp"); }},
    {"DressUpTabs2", [](Layout& t) { t.Launch(), t.Dress(), t.Open("DressUp"), t.Click("Canvas/CategoryPanel/NextArrow"); }},
    {"DressUpTabs3",
     [](Layout& t) {
         t.Launch(), t.Dress(), t.Open("DressUp"), t.Click("Canvas/CategoryPanel/NextArrow"),
             t.Click("Canvas/CategoryPanel/NextArrow");
     }},
    {"DressUpItems2", [](Layout& t) { t.Launch(), t.Dress(), t.Open("DressUp"), t.Click("Canvas/ItemPanel/NextArrow"); }},
    {"Stage", [](Layout& t) { t.Launch(), t.Open("Stage"); }},
    {"Photo", [](Layout& t) { t.Launch(), t.Open("Photo"); }},
    {"PhotoFull",
     [](Layout& t) {
         t.Launch(), t.Open("Photo");
         for (int k = 0; k < PhotosLoad::kSlots; ++k) t.Click("Canvas/Shutter");
     }},
    {"Cover", [](Layout& t) { t.Launch(), t.Open("Cover"); }},
    {"CoverWithPhoto", [](Layout& t) { t.Launch(), t.Open("Cover"), t.Click("Canvas/Thumb1"); }},
    {"CoverSaved", [](Layout& t) { t.Launch(), t.Open("Cover"), t.Click("Canvas/Thumb1"), t.Click("Canvas/Save"); }},
    {"ArchiveEmpty", [](Layout& t) { t.Launch(), t.Open("Archive"); }},
    {"Archive", [](Layout& t) { t.Launch(), t.WriteSaves(SavesOf({{0, 1}, {1, 2}, {2, 3}})), t.Open("Archive"); }},
    {"ArchiveDelete",
     [](Layout& t) {
         t.Launch(), t.WriteSaves(SavesOf({{0, 1}, {1, 2}})), t.Open("Archive"), t.Click("Canvas/ArchivePanel/Delete");
     }},
};

class ScreensAndPanels : public Layout, public ::testing::WithParamInterface<View> {};

TEST_P(ScreensAndPanels, AreLaidOutForAChildsFinger) {
    const View& v = GetParam();
    v.open(*this);
    if (HasFatalFailure()) return;
    if (*v.openList) ExpectOpenListForFingers(v.name, v.openList);
    else ExpectLaidOutForFingers(v.name);
}

INSTANTIATE_TEST_SUITE_P(Every, ScreensAndPanels, ::testing::ValuesIn(kViews),
                         [](const ::testing::TestParamInfo<View>& info) { return std::string(info.param.name); });

// The privacy text's scrollbar thumb lies inside its track at either end and between.
TEST_F(Layout, ThePrivacyScrollbarsThumbStaysInItsTrack) {
    Launch();
    Open("Menu");
    Click(kGear);
    Click(kPanel + "/Main/Policy");
    const std::string bar = kPanel + "/Policy/Bar";
    Rect track = Object(kPanel + "/Policy/Track")->ScreenRect();
    for (float value : {0.0f, 0.5f, 1.0f}) {
        SCOPED_TRACE(value);
        Comp<Scrollbar>(bar)->SetValue(value);
        Step();
        int thumbs = 0;
        for (const DrawItem& it : backend.Drawn().items) {
            if (it.objectPath != bar || it.sprite != "Sprites/UI/scroll-thumb") continue;
            ++thumbs;
            EXPECT_GE(it.rect.x, track.x) << Show(it.rect) << " in " << Show(track);
            EXPECT_LE(it.rect.x + it.rect.w, track.x + track.w) << Show(it.rect) << " in " << Show(track);
            EXPECT_GE(it.rect.y, track.y);
            EXPECT_LE(it.rect.y + it.rect.h, track.y + track.h);
        }
        EXPECT_EQ(thumbs, 1) << "the thumb is drawn";
    }
}

// Everything that covers a screen: a dialog's or a panel's dimmed background, the curtains, the
// flash. Found by the pictures they show, so that a new dialog made like the others is held too.
bool Covers(GameObject* go) {
    auto* image = go->GetComponent<Image>();
    if (!image) return false;
    const std::string& sprite = image->sprite.path;
    return sprite == "Sprites/UI/dim" || sprite == "Sprites/UI/curtain" || sprite == "Sprites/UI/curtain-top" ||
           sprite == "Sprites/UI/flash";
}

void CollectCovers(GameObject* go, std::vector<GameObject*>& out) {
    if (Covers(go)) out.push_back(go);
    for (int i = 0; i < go->ChildCount(); ++i) CollectCovers(go->GetChild(i), out);
}

int FirstDrawn(const DrawList& list, const std::string& path) {
    for (size_t i = 0; i < list.items.size(); ++i)
        if (list.items[i].objectPath == path) return static_cast<int>(i);
    return -1;
}

// The gear is drawn under every cover of every screen, and a tap on it while one lies over it
// reaches the cover, never the gear.
TEST_F(Layout, TheGearLiesUnderEveryDialogCurtainAndFlash) {
    Launch();
    for (const char* name : {"Start", "Menu", "Chooser", "DressUp", "Stage", "Photo", "Cover", "Archive"}) {
        SCOPED_TRACE(name);
        WriteSaves(SavesOf({{0, 1}}));
        Open(name);
        std::vector<GameObject*> covers;
        CollectCovers(Object("Canvas"), covers);
        EXPECT_FALSE(covers.empty());
        for (GameObject* cover : covers) {
            const std::string path = cover->Path();
            SCOPED_TRACE(path);
            // Shown as it is when it comes: its object and every one above it switched on.
            std::vector<GameObject*> switched;
            for (GameObject* up = cover; up; up = up->Parent())
                if (!up->ActiveSelf()) switched.push_back(up);
            for (auto it = switched.rbegin(); it != switched.rend(); ++it) (*it)->SetActive(true);
            Step();
            int gear = FirstDrawn(backend.Drawn(), kGear), over = FirstDrawn(backend.Drawn(), path);
            ASSERT_GE(gear, 0) << "the gear is drawn";
            ASSERT_GE(over, 0) << "the cover is drawn";
            EXPECT_LT(gear, over) << "the gear is drawn over " << path;
            Rect g = Object(kGear)->ScreenRect();
            Vec2 centre{g.x + g.w / 2, g.y + g.h / 2};
            if (cover->ScreenRect().Contains(centre)) {
                EXPECT_NE(rt().HitTest(centre), Object(kGear)->GetComponent<Button>()) << "the gear is tapped through " << path;
            }
            for (GameObject* go : switched) go->SetActive(false);
            if (SettingsMenu::IsOpen()) Comp<SettingsMenu>(kPanel)->CloseSettings();
            Step();
        }
    }
}

}  // namespace
}  // namespace pp::test
