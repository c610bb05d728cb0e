/*
 * Enters the wardrobe's component types in the one Registry, each under a string name with
 * pointers to the fields and methods it exposes by name. The strings are separate from the C++
 * identifiers, so renaming a member in C++ alone leaves its registered name as it was.
 */
#include "wardrobe/WardrobeTypes.h"

#include "platform/Registry.h"
#include "wardrobe/AnimationBlink.h"
#include "wardrobe/CharacterBlink.h"
#include "wardrobe/CharacterInit.h"
#include "wardrobe/CharacterSelect.h"
#include "wardrobe/LoadCharacterDressup.h"
#include "wardrobe/MenuControls.h"
#include "wardrobe/ScrollButtons.h"
#include "wardrobe/SelectMenuScript.h"

namespace pp {

void RegisterWardrobeTypes() {
    auto& r = Registry::Instance();
    // One type stands for the whole set: if it is already there, the call returns at once, so a
    // repeated call registers nothing twice.
    if (r.Find("LoadCharacterDressup")) return;
    // Registered by name alone, with no fields or methods exposed.
    r.Type<CharacterInit>("CharacterInit");
    r.Type<LoadCharacterDressup>("LoadCharacterDressup")
        .Field("Particles", &LoadCharacterDressup::Particles)
        .Method("LoadAll", &LoadCharacterDressup::LoadAll)
        .Method("LoadCloths", &LoadCharacterDressup::LoadCloths);
    // CurrentMenu and Nr are not listed because they are static accessors to shared state, not
    // fields of a component.
    r.Type<SelectMenuScript>("SelectMenuScript")
        .Field("NumeButoane", &SelectMenuScript::NumeButoane)
        .Field("TerminatieOn", &SelectMenuScript::TerminatieOn)
        .Field("TerminatieOff", &SelectMenuScript::TerminatieOff)
        .Field("Chenar", &SelectMenuScript::Chenar)
        .Field("IdFunction", &SelectMenuScript::IdFunction)
        .Field("ButtonNext", &SelectMenuScript::ButtonNext)
        .Method("ChangeSelected", &SelectMenuScript::ChangeSelected)
        .Method("ReloadHeighlights", &SelectMenuScript::ReloadHeighlights);
    r.Type<MenuControls>("MenuControls")
        .Field("CurrentPozition", &MenuControls::CurrentPozition)
        .Field("MaxPosition", &MenuControls::MaxPosition)
        .Field("NextBut", &MenuControls::NextBut)
        .Field("PrevBut", &MenuControls::PrevBut)
        .Field("Rect", &MenuControls::Rect)
        .Field("procRect", &MenuControls::procRect)
        .Field("Vertical", &MenuControls::Vertical)
        .Method("NextMenu", &MenuControls::NextMenu)
        .Method("PrevMenu", &MenuControls::PrevMenu)
        .Method("ResetPosition", &MenuControls::ResetPosition);
    // Move stays out, being private: it is reached through Increment and Decrement, which supply
    // its direction and end. Step is 0.1 unless set otherwise, about ten presses from one end to
    // the other.
    r.Type<ScrollButtons>("ScrollButtons")
        .Field("Target", &ScrollButtons::Target)
        .Field("TheOtherButton", &ScrollButtons::TheOtherButton)
        .Field("Step", &ScrollButtons::Step)
        .Method("Increment", &ScrollButtons::Increment)
        .Method("Decrement", &ScrollButtons::Decrement);
    // LoadAll is also a method name of LoadCharacterDressup; each entry belongs to its own type
    // and points to that class's method.
    r.Type<CharacterSelect>("CharacterSelect")
        .Field("Names", &CharacterSelect::Names)
        .Field("Name", &CharacterSelect::Name)
        .Method("NextCharacter", &CharacterSelect::NextCharacter)
        .Method("PrevCharacter", &CharacterSelect::PrevCharacter)
        .Method("CharacterReset", &CharacterSelect::CharacterReset)
        .Method("LoadAll", &CharacterSelect::LoadAll);
    r.Type<CharacterBlink>("CharacterBlink")
        .Field("CN", &CharacterBlink::CN)
        .Field("KeepCN", &CharacterBlink::KeepCN)
        .Field("blinkInterval", &CharacterBlink::blinkInterval)
        .Field("durataWink", &CharacterBlink::durataWink)
        .Field("coolDown", &CharacterBlink::coolDown)
        .Field("StopWink", &CharacterBlink::StopWink)
        .Method("StartWink", &CharacterBlink::StartWink);
    // Exposes two fields and no method, so nothing on this type can be called by name.
    r.Type<AnimationBlink>("AnimationBlink").Field("Ung", &AnimationBlink::Ung).Field("Gr", &AnimationBlink::Gr);
}

}  // namespace pp
