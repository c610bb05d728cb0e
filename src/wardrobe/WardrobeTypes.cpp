#include "wardrobe/WardrobeTypes.h"

#include "platform/Registry.h"
#include "wardrobe/CharacterInit.h"
#include "wardrobe/LoadCharacterDressup.h"
#include "wardrobe/SelectMenuScript.h"

namespace pp {

void RegisterWardrobeTypes() {
    auto& r = Registry::Instance();
    if (r.Find("LoadCharacterDressup")) return;
    r.Type<CharacterInit>("CharacterInit");
    r.Type<LoadCharacterDressup>("LoadCharacterDressup")
        .Field("Particles", &LoadCharacterDressup::Particles)
        .Method("LoadAll", &LoadCharacterDressup::LoadAll)
        .Method("LoadCloths", &LoadCharacterDressup::LoadCloths);
    r.Type<SelectMenuScript>("SelectMenuScript")
        .Field("NumeButoane", &SelectMenuScript::NumeButoane)
        .Field("TerminatieOn", &SelectMenuScript::TerminatieOn)
        .Field("TerminatieOff", &SelectMenuScript::TerminatieOff)
        .Field("Chenar", &SelectMenuScript::Chenar)
        .Field("IdFunction", &SelectMenuScript::IdFunction)
        .Field("ButtonNext", &SelectMenuScript::ButtonNext)
        .Method("ChangeSelected", &SelectMenuScript::ChangeSelected)
        .Method("ReloadHeighlights", &SelectMenuScript::ReloadHeighlights);
}

}  // namespace pp
