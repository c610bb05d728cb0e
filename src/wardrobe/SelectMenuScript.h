#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"

namespace pp {

class GameObject;

// The category bar of the dress-up screen: its children are the category buttons in the
// wardrobe's order (child k - 1 for category k of the categories the game ships with). Switching
// category swaps the buttons' pictures, refreshes the item slots and, after enough looking
// around (or at once for a model already dressed), reveals the way on.
class SelectMenuScript : public Component {
public:
    static void Bind(TypeBuilder<SelectMenuScript>& t);

    // Picture base of each category's button, in the wardrobe's order; the wardrobe's own unless
    // the scene names others.
    std::vector<std::string> NumeButoane = WardrobeButtons();
    std::string TerminatieOn;
    std::string TerminatieOff;
    Ref<GameObject> Chenar;
    int IdFunction = 1;
    Ref<GameObject> ButtonNext;

    // The category shown and the switches counted on this visit, one for the whole launch.
    struct State {
        int CurrentMenu = 1;
        int Nr = 0;
    };
    static int& CurrentMenu();
    static int& Nr();

    void ChangeSelected(int ID);
    void ReloadHeighlights();

    void Awake() override;
    void Start() override;

    static std::vector<std::string> WardrobeButtons();

private:
    void ShowNextWhenDue();
    void SetCategoryPicture(int category, const std::string& suffix);
    // The category's place in the bar, or -1 for a number no category has.
    static int PlaceOf(int category);
};

}  // namespace pp
