// The game's own scene files load, wire up and start without a single failure in the log.
#include "WardrobeFixture.h"
#include "app/GameTypes.h"
#include "consent/ParentalGate.h"
#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/SceneLibrary.h"
#include "shell/SoundButton.h"
#include "wardrobe/CharacterSelect.h"
#include "wardrobe/LoadCharacterDressup.h"
#include "wardrobe/MenuControls.h"

namespace pp::test {
namespace {

class GameScenes : public WardrobeFixture {
protected:
    // Replaces the fixture's scene library with the scene files found in PP_SCENE_DIR, so Load()
    // in these tests opens those by name. The macro has to be defined by the build.
    GameScenes() {
        scenes = SceneLibrary::FromDirectory(PP_SCENE_DIR);
    }

    // Looks for the word "Exception" in the backend's log and prints the offending line when it
    // finds one. It checks what has been logged so far, so it belongs after the steps it is meant
    // to cover.
    void ExpectCleanLog() {
        for (const auto& line : backend.Log()) EXPECT_EQ(line.find("Exception"), std::string::npos) << line;
    }
};

TEST_F(GameScenes, StartChooserAndDressUpLoadAndRunCleanly) {
    for (const char* name : {"Start", "Chooser", "DressUp"}) {
        SCOPED_TRACE(name);
        // An ASSERT leaves the whole test, so a scene that fails to load is not stepped and the
        // scenes after it in the list are not tried.
        ASSERT_NO_THROW(Load(name));
        Step(3);
        ExpectCleanLog();
    }
}

TEST_F(GameScenes, StartHoldsThePersistentManagerWithTheMainMelody) {
    Load("Start");
    Step();
    ASSERT_TRUE(SoundManager::instance());
    auto* music = SoundManager::musicSource().Get();
    // The pointer is used on the next lines, so a missing source must end the test here.
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->clip.path, "Sounds/melodie-principala");
    EXPECT_TRUE(music->loop);
    EXPECT_TRUE(music->IsPlaying());
    Load("DressUp");
    Step();
    EXPECT_TRUE(SoundManager::instance()) << "the manager survives the scene load";
    EXPECT_TRUE(SoundManager::musicSource()->IsPlaying());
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
        // At least three listeners are required before the first two are read by index. Their
        // order is part of the check: LoadCloths runs ahead of ReloadHeighlights, so the
        // highlights are redrawn from the new choice.
        ASSERT_GE(button->onClick.Listeners().size(), 3u);
        EXPECT_EQ(button->onClick.Listeners()[0].method, "LoadCloths");
        // Slots count from 0 and items from 1, because 0 in an outfit row means nothing is worn.
        // The first child passes 1 and the twelfth passes 12.
        EXPECT_EQ(std::get<int>(button->onClick.Listeners()[0].arg), k + 1);
        EXPECT_EQ(button->onClick.Listeners()[1].method, "ReloadHeighlights");
    }
    GameObject* next = Object("Canvas/ButtonNext");
    ASSERT_NE(next, nullptr);
    // The button starts hidden; the dressing walk below sees it appear on the third change of
    // category.
    EXPECT_FALSE(next->ActiveSelf());
}

// The figure prefab has a child for every layer the wardrobe draws on, in the table's order.
TEST_F(GameScenes, EveryFigureHasTheWardrobesLayers) {
    for (const char* name : {"Chooser", "DressUp"}) {
        SCOPED_TRACE(name);
        Load(name);
        Step();
        GameObject* figure = Object("Canvas/Figure");
        // Extra children after the layers are allowed, but fewer would make the loop below read
        // past the last child.
        ASSERT_GE(figure->ChildCount(), OutfitLayers::kLayerCount);
        // Layers are looked up by child index, so a child that is inserted or moved in the prefab
        // would make clothes appear on the wrong layer. Comparing the names in order catches that.
        for (int layer = 0; layer < OutfitLayers::kLayerCount; ++layer)
            EXPECT_EQ(figure->GetChild(layer)->Name(), wardrobe::kLayers[static_cast<size_t>(layer)].name);
    }
}

TEST_F(GameScenes, AnotherCategoryOpensOnTheFirstPageOfItems) {
    Load("Start");
    Step();
    Load("DressUp");
    Step(2);
    auto* pager = Comp<MenuControls>("Canvas/ItemPanel");
    GameObject* items = Object("Canvas/ItemPanel/View/Chenar");
    // Remembered before paging, so the return to page one can be checked against the exact place
    // the strip started from.
    const Vec2 firstPage = items->Position();
    Comp<Button>("Canvas/ItemPanel/NextArrow")->Press();
    Step();
    EXPECT_EQ(pager->CurrentPozition, 2);
    // The pager stands on page 2 at this point. Changing category has to bring back the page
    // number, the strip's position and the state of both arrows together; the checks below take
    // them one by one.
    Comp<Button>("Canvas/CategoryPanel/View/CategoryBar/Cat3")->Press();
    Step();
    EXPECT_EQ(pager->CurrentPozition, 1);
    EXPECT_EQ(items->Position(), firstPage);
    EXPECT_FALSE(Comp<Button>("Canvas/ItemPanel/PrevArrow")->interactable);
    EXPECT_TRUE(Comp<Button>("Canvas/ItemPanel/NextArrow")->interactable);
}

TEST_F(GameScenes, EveryButtonOfTheWardrobeScreensClicks) {
    for (const char* name : {"Chooser", "DressUp"}) {
        SCOPED_TRACE(name);
        Load(name);
        Step();
        // A depth-first walk with its own stack, starting from the scene's roots. Children are
        // pushed before the Button test, so a button below an object that is not a button, or
        // below another button, is still reached.
        std::vector<GameObject*> stack(Runtime::Current().Roots());
        while (!stack.empty()) {
            GameObject* go = stack.back();
            stack.pop_back();
            for (int i = 0; i < go->ChildCount(); ++i) stack.push_back(go->GetChild(i));
            if (!go->GetComponent<Button>()) continue;
            // The parental gate's keys click through the gate's own player: a grown-up's taps
            // are not counted towards an ad.
            GameObject* gate = go;
            while (gate && !gate->GetComponent<ParentalGate>()) gate = gate->Parent();
            // After the climb, gate is the nearest object with a ParentalGate, counting the button
            // itself, or null once the climb has passed the root. For a key of the gate the click
            // sound is then looked up on the gate; for other buttons, on the button itself.
            if (gate) {
                EXPECT_EQ(go->GetComponent<SoundButton>(), nullptr) << go->Path();
                go = gate;
            } else {
                EXPECT_NE(go->GetComponent<SoundButton>(), nullptr) << go->Path();
            }
            auto* click = go->GetComponent<AudioSource>();
            ASSERT_NE(click, nullptr) << go->Path();
            EXPECT_EQ(click->clip.path, "Sounds/click") << go->Path();
        }
    }
}

TEST_F(GameScenes, ChooserShowsTheCurrentModelAndHerNamePlate) {
    Load("Start");
    Step();
    // The index counts from 0 and the pictures from 1, so 2 must show pers3. It is set before the
    // chooser loads, so the screen has to pick it up as it opens.
    CharacterInit::CC() = 2;
    Load("Chooser");
    Step();
    EXPECT_EQ(LayerSprite("Canvas/Figure", OutfitLayers::kBody), kDressupBase + "pers3");
    EXPECT_EQ(Comp<Image>("Canvas/NamePlate")->sprite.path, "Sprites/butoane&co/LydiaLS");
}


// The dressing walk of the end-to-end script, by taps on the real screens, checking every layer.
class DressingWalk : public GameScenes {
protected:
    // Screen points (top-left origin) of the dress-up controls as the scene lays them out.
    static Vec2 CategoryButton(int onPage) { return {255.0f + 190.0f * static_cast<float>(onPage), 1920 - 730}; }
    // Slots run row by row, three to a row. Slot 4 is row 1, column 1, which gives x = 310 + 230 =
    // 540 and y = 1920 - (515 - 225) = 1630. The subtraction from 1920 turns heights measured from
    // the bottom into the top-left origin that taps use.
    static Vec2 ItemSlot(int onPage) {
        const int row = onPage / 3, col = onPage % 3;
        return {310.0f + 230.0f * static_cast<float>(col), 1920 - (515.0f - 225.0f * static_cast<float>(row))};
    }
    static constexpr Vec2 kCategoriesNext{1000, 1920 - 730};
    static constexpr Vec2 kItemsNext{980, 1920 - 515};
    [[maybe_unused]] static constexpr Vec2 kItemsPrev{100, 1920 - 515};
    // A layer that is not shown reads as "hidden" whatever sprite it still holds, so one
    // comparison covers both visibility and picture.
    std::string Layer(int child) { return LayerShown("Canvas/Figure", child) ? LayerSprite("Canvas/Figure", child) : "hidden"; }
};

TEST_F(DressingWalk, ModelThreeIsDressedInSevenCategoriesByTaps) {
    using L = OutfitLayers;
    Load("Start");
    Step();
    Load("Chooser");
    Step();
    // Two taps on the same spot move the choice on by two, to index 2, the third model.
    Tap({970, 1920 - 860});
    Tap({970, 1920 - 860});
    EXPECT_EQ(CharacterInit::CC(), 2);
    Load("DressUp");
    Step();
    const std::string d = kDressupBase;
    // Before a hairstyle is chosen she wears the one numbered 0, whose picture is named after the
    // model; the wardrobe's items use the E- names instead.
    EXPECT_EQ(Layer(L::kHair), d + "coafuri/pers3-coafura0");

    Tap(ItemSlot(1));  // hair 2
    EXPECT_EQ(Layer(L::kHair), d + "coafuri/E-coafura2");
    EXPECT_TRUE(Comp<Image>("Canvas/ItemPanel/View/Chenar/Slot2")->Enabled()) << "the worn item is framed";
    Tap(CategoryButton(1));  // dress
    Tap(ItemSlot(4));        // dress 5
    EXPECT_EQ(Layer(L::kLower), d + "rochii/E-rochie5");
    Tap(CategoryButton(2));  // blouse
    Tap(ItemSlot(2));        // blouse 3 takes the dress off
    EXPECT_EQ(Layer(L::kBlouse), d + "bluze/E-bluza3");
    EXPECT_EQ(Layer(L::kLower), "hidden");
    // Two changes of category so far, dress and blouse. Hair was already open when the screen
    // loaded, so it does not count as a change.
    EXPECT_FALSE(Object("Canvas/ButtonNext")->ActiveSelf());

    // The bar turns four categories at a time, so the same button points now mean categories 5 to
    // 8: button 0 is trousers, button 2 tights and button 3 shoes. After the next turn, button 2
    // is category 11, the crown.
    Tap(kCategoriesNext);
    Tap(CategoryButton(0));  // trousers, the third switch
    EXPECT_TRUE(Object("Canvas/ButtonNext")->ActiveSelf());
    Tap(ItemSlot(1));  // trousers 2 on, and off again
    EXPECT_EQ(OutfitRow()[5], 2);
    // Tapping the item she already wears takes it off.
    Tap(ItemSlot(1));
    EXPECT_EQ(Layer(L::kLower), "hidden");
    // A page holds six items, so slot 1 on the second page is item 6 + 1 + 1 = 8, and slot 3 is
    // item 10.
    Tap(kItemsNext);
    Tap(ItemSlot(1));  // the same spot now holds trousers 8
    EXPECT_EQ(Layer(L::kLower), d + "pantaloni/E-pantaloni8");
    // Trousers share the lower layer with the dress but, unlike the dress, leave the blouse on.
    EXPECT_EQ(Layer(L::kBlouse), d + "bluze/E-bluza3");
    Tap(CategoryButton(3));  // shoes: a new category opens on the first page of items
    // This tap also proves the return to page one: had the items stayed on the second page, the
    // same slot would give shoes 10.
    Tap(ItemSlot(3));        // shoes 4
    EXPECT_EQ(Layer(L::kShoes), d + "pantofi/E-pantofi4");
    Tap(kItemsNext);
    Tap(ItemSlot(3));  // shoes 10
    EXPECT_EQ(Layer(L::kShoes), d + "pantofi/E-pantofi10");
    Tap(CategoryButton(2));  // tights, again from the first page
    Tap(ItemSlot(0));
    EXPECT_EQ(Layer(L::kTights), d + "colanti/E-colanti1");
    Tap(kCategoriesNext);
    Tap(CategoryButton(2));  // crown
    Tap(ItemSlot(5));
    EXPECT_EQ(Layer(L::kCrown), d + "coronite/E-coronita6");
    // The open category shows its On picture, and the one opened before it has gone back to Off.
    EXPECT_EQ(Comp<Image>("Canvas/CategoryPanel/View/CategoryBar/Cat11")->sprite.path, "Sprites/butoane&co/catCoroniteOn");
    EXPECT_EQ(Comp<Image>("Canvas/CategoryPanel/View/CategoryBar/Cat7")->sprite.path, "Sprites/butoane&co/catColantiOff");

    // Indexed by column: hair 2, blouse 3, trousers 8, tights 1, shoes 10 and crown 6. The dress
    // in column 2 is back to 0 because the blouse took it off.
    const TCharacter::Row expected = {0, 2, 0, 3, 0, 8, 0, 1, 10, 0, 0, 6, 0, 0, 0, 0};
    EXPECT_EQ(OutfitRow(), expected);
    ExpectCleanLog();
    EXPECT_GE(SoundManager::NrClickuri(), 4 + 20) << "every tap on a button clicked";
}

}  // namespace
}  // namespace pp::test
