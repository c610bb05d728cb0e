#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"

namespace pp {

class GameObject;

// The category bar of the dress-up screen: children 0-10 are the category buttons in category
// order. Switching category swaps the buttons' pictures, refreshes the item slots and, after
// enough looking around (or at once for a model already dressed), reveals the way on.
class SelectMenuScript : public Component {
public:
    static void Bind(TypeBuilder<SelectMenuScript>& t);

    std::vector<std::string> NumeButoane;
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

private:
    void ShowNextWhenDue();
    void SetCategoryPicture(int category, const std::string& suffix);
};

}  // namespace pp
