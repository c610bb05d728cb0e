// The game's own scene files load, wire up and start without a single failure in the log.
#include "WardrobeFixture.h"
#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/SceneLibrary.h"
#include "shell/SoundButton.h"
#include "wardrobe/CharacterSelect.h"
#include "wardrobe/LoadCharacterDressup.h"

namespace pp::test {
namespace {

class GameScenes : public WardrobeFixture {
protected:
    GameScenes() { scenes = SceneLibrary::FromDirectory(PP_SCENE_DIR); }

    void ExpectCleanLog() {
        for (const auto& line : backend.Log()) EXPECT_EQ(line.find("Exception"), std::string::npos) << line;
    }
};

TEST_F(GameScenes, StartChooserAndDressUpLoadAndRunCleanly) {
    for (const char* name : {"Start", "Chooser", "DressUp"}) {
        SCOPED_TRACE(name);
        ASSERT_NO_THROW(Load(name));
        Step(3);
        ExpectCleanLog();
    }
}

TEST_F(GameScenes, StartHoldsThePersistentManagerWithTheMainMelody) {
    Load("Start");
    Step();
    ASSERT_TRUE(SoundManager::instance);
    auto* music = SoundManager::musicSource.Get();
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->clip.path, "Sounds/melodie-principala");
    EXPECT_TRUE(music->loop);
    EXPECT_TRUE(music->IsPlaying());
    Load("DressUp");
    Step();
    EXPECT_TRUE(SoundManager::instance) << "the manager survives the scene load";
    EXPECT_TRUE(SoundManager::musicSource->IsPlaying());
}

TEST_F(GameScenes, DressUpIsWiredAsThePartsExpect) {
    Load("Start");
    Step();
    Load("DressUp");
    Step();
    GameObject* figure = Object("Canvas/Figure");
    ASSERT_NE(figure, nullptr);
    EXPECT_GE(figure->ChildCount(), 11);
    auto* dress = figure->GetComponent<LoadCharacterDressup>();
    ASSERT_NE(dress, nullptr);
    for (auto& emitter : dress->Particles) EXPECT_TRUE(emitter);
    EXPECT_FALSE(LayerShown("Canvas/Figure", OutfitLayers::kEyes));
    EXPECT_EQ(LayerSprite("Canvas/Figure", OutfitLayers::kBody), kDressupBase + "pers1");

    GameObject* bar = Object("Canvas/CategoryPanel/View/CategoryBar");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->ChildCount(), 11);
    auto* menu = bar->GetComponent<SelectMenuScript>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->NumeButoane.size(), 11u);
    GameObject* chenar = Object("Canvas/ItemPanel/View/Chenar");
    ASSERT_NE(chenar, nullptr);
    EXPECT_EQ(chenar->ChildCount(), 12);
    for (int k = 0; k < chenar->ChildCount(); ++k) {
        auto* button = chenar->GetChild(k)->GetComponent<Button>();
        ASSERT_NE(button, nullptr);
        ASSERT_GE(button->onClick.Listeners().size(), 3u);
        EXPECT_EQ(button->onClick.Listeners()[0].method, "LoadCloths");
        EXPECT_EQ(std::get<int>(button->onClick.Listeners()[0].arg), k + 1);
        EXPECT_EQ(button->onClick.Listeners()[1].method, "ReloadHeighlights");
    }
    GameObject* next = Object("Canvas/ButtonNext");
    ASSERT_NE(next, nullptr);
    EXPECT_FALSE(next->ActiveSelf());
}

TEST_F(GameScenes, EveryButtonOfTheWardrobeScreensClicks) {
    for (const char* name : {"Chooser", "DressUp"}) {
        SCOPED_TRACE(name);
        Load(name);
        Step();
        std::vector<GameObject*> stack(Runtime::Current().Roots());
        while (!stack.empty()) {
            GameObject* go = stack.back();
            stack.pop_back();
            for (int i = 0; i < go->ChildCount(); ++i) stack.push_back(go->GetChild(i));
            if (!go->GetComponent<Button>()) continue;
            EXPECT_NE(go->GetComponent<SoundButton>(), nullptr) << go->Path();
            auto* click = go->GetComponent<AudioSource>();
            ASSERT_NE(click, nullptr) << go->Path();
            EXPECT_EQ(click->clip.path, "Sounds/click") << go->Path();
        }
    }
}

TEST_F(GameScenes, ChooserShowsTheCurrentModelAndHerNamePlate) {
    Load("Start");
    Step();
    CharacterInit::CC = 2;
    Load("Chooser");
    Step();
    EXPECT_EQ(LayerSprite("Canvas/Figure", OutfitLayers::kBody), kDressupBase + "pers3");
    EXPECT_EQ(Comp<Image>("Canvas/NamePlate")->sprite.path, "Sprites/butoane&co/LydiaLS");
}

}  // namespace
}  // namespace pp::test
