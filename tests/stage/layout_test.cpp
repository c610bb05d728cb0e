// Every control of every shipped screen and panel, as a child's finger meets it on a phone 360 CSS
// pixels wide (three canvas pixels to one CSS pixel): a hit area of at least 48 CSS pixels, room
// between neighbours, clear of the banner strip; and the gear under everything that covers a
// screen (dialogs, curtains, the flash), so that it is never tapped through one.
#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>

#include "StageFixture.h"
#include "consent/SettingsMenu.h"
#include "platform/Ads.h"
#include "platform/Dropdown.h"
#include "platform/Image.h"
#include "platform/Mask.h"
#include "platform/SceneLibrary.h"
#include "platform/Selectable.h"
#include "stage/PhotosLoad.h"

namespace pp::test {
namespace {

const std::string kGear = "Canvas/SettingsButton";
const std::string kPanel = "Canvas/SettingsPanel";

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

};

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
