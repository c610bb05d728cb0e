/*
 * Runs the category bar on state that every instance shares: the selected category number and a
 * count of switches. Awake clears the count, Start selects category 1 and may raise the count, and
 * each ChangeSelected adds one, swaps two button pictures and, when IdFunction is 1, refreshes the
 * item list. The next button appears once the count reaches 3.
 */
#include "wardrobe/SelectMenuScript.h"

#include <stdexcept>

#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Registry.h"
#include "platform/Runtime.h"
#include "wardrobe/CharacterInit.h"
#include "wardrobe/ElementeMenu.h"
#include "wardrobe/WardrobeTable.h"

namespace pp {

int& SelectMenuScript::CurrentMenu() { return Service<State>().CurrentMenu; }

int& SelectMenuScript::Nr() { return Service<State>().Nr; }

// The count outlives the component, so each new bar has to clear it.
void SelectMenuScript::Awake() { Nr() = 0; }

void SelectMenuScript::Start() {
    CurrentMenu() = 1;
    // The items list opens on the first category, its previews on the chosen model.
    if (Chenar && IdFunction == 1) ElementeMenu::UpdateButtons(Chenar.Get());
    else if (Chenar) ElementeMenu::ReloadHeighLights(Chenar.Get());
    // A model who already wears something, or whose stage is decorated, may go on at once.
    const auto& row = CharacterInit::Current().IDP[0];
    // Column 0 is skipped because it holds the orientation, which says nothing about being
    // dressed.
    for (int col = 1; col < TCharacter::kColumns; ++col) {
        if (row[static_cast<size_t>(col)] != 0) {
            // Any count from 3 up would do: 4 passes the test in ShowNextWhenDue without a single
            // switch.
            Nr() = 4;
            break;
        }
    }
    ShowNextWhenDue();
}

// Only ever switches the button on, so it can be called after every change of the count.
void SelectMenuScript::ShowNextWhenDue() {
    if (Nr() >= 3 && ButtonNext) ButtonNext->SetActive(true);
}

std::vector<std::string> SelectMenuScript::WardrobeButtons() {
    std::vector<std::string> bases;
    for (const wardrobe::Category& c : wardrobe::kCategories) bases.push_back(wardrobe::ButtonPicture(c));
    return bases;
}

// Category numbers are outfit-row columns, not positions: number 3, the blouse, has place 2.
int SelectMenuScript::PlaceOf(int category) {
    const wardrobe::Category* c = wardrobe::AtColumn(category);
    return c ? wardrobe::IndexOf(*c) : -1;
}

void SelectMenuScript::SetCategoryPicture(int category, const std::string& suffix) {
    const int place = PlaceOf(category);
    if (place < 0 || place >= static_cast<int>(NumeButoane.size()))
        throw std::runtime_error("category bar has no picture for category " + std::to_string(category));
    // The same place indexes NumeButoane and the children, so both must follow the order of
    // kCategories.
    GameObject* button = gameObject()->GetChild(place);
    if (!button) throw std::runtime_error("category bar has no button " + std::to_string(category));
    auto* image = button->GetComponent<Image>();
    if (!image) throw std::runtime_error("category button " + std::to_string(category) + " has no image");
    image->SetSprite(NumeButoane[static_cast<size_t>(place)] + suffix);
}

void SelectMenuScript::ChangeSelected(int ID) {
    // A category without a button would leave the bar with no selection.
    const int place = PlaceOf(ID);
    if (place < 0 || place >= static_cast<int>(NumeButoane.size()) || place >= gameObject()->ChildCount())
        throw std::runtime_error("no category " + std::to_string(ID));
    ++Nr();
    ShowNextWhenDue();
    // The old button must go off before CurrentMenu is overwritten, and the new one on last, so
    // that choosing the current category again leaves it lit.
    SetCategoryPicture(CurrentMenu(), TerminatieOff);
    CurrentMenu() = ID;
    SetCategoryPicture(ID, TerminatieOn);
    if (Chenar && IdFunction == 1) {
        GameObject* list = Chenar->Parent();
        if (list) list->SetLocalPosition({list->LocalPosition().x, 0});
        ElementeMenu::UpdateButtons(Chenar.Get());
        Chenar->SetLocalPosition({Chenar->LocalPosition().x, 0});
    }
}

void SelectMenuScript::ReloadHeighlights() {
    if (Chenar) ElementeMenu::ReloadHeighLights(Chenar.Get());
}

void SelectMenuScript::Bind(TypeBuilder<SelectMenuScript>& t) {
    t.Field("NumeButoane", &SelectMenuScript::NumeButoane)
        .Field("TerminatieOn", &SelectMenuScript::TerminatieOn)
        .Field("TerminatieOff", &SelectMenuScript::TerminatieOff)
        .Field("Chenar", &SelectMenuScript::Chenar)
        .Field("IdFunction", &SelectMenuScript::IdFunction)
        .Field("ButtonNext", &SelectMenuScript::ButtonNext)
        .Method("ChangeSelected", &SelectMenuScript::ChangeSelected)
        .Method("ReloadHeighlights", &SelectMenuScript::ReloadHeighlights);
}

}  // namespace pp
