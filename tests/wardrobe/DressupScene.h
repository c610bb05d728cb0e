/*
 * Builds the JSON of a dress-up screen and gives tests a fixture that loads it and drives the
 * figure. LoadDressup comes first, since the other helpers look objects up in the loaded scene.
 * Choose then acts as a tap on an item would, and Sprite, Shown and PlayingEmitters read back what
 * came of it.
 */
#pragma once

#include <string>

#include "WardrobeFixture.h"
#include "wardrobe/LoadCharacterDressup.h"

namespace pp::test {

// A dress-up figure with its eight effects, and a roster made by a CharacterInit.
inline std::string DressupSceneJson(bool withEffects = true) {
    std::string effects;
    std::string slots;
    for (int i = 0; i < 8; ++i) {
        effects += std::string(i ? "," : "") + R"({"name": "E)" + std::to_string(i) +
                   R"(", "active": false, "components": [{"type": "ParticleSystem", "sprite": "Sprites/Particles/p)" +
                   std::to_string(i) + R"("}]})";
        // This path must match the name given above and the Effects object under Canvas below:
        // slot 3 is "Canvas/Effects/E3".
        slots += std::string(i ? "," : "") + R"("Canvas/Effects/E)" + std::to_string(i) + R"(")";
    }
    // Without effects only the wiring is left out; the eight effect objects are still in the
    // scene.
    std::string dressup = withEffects ? R"({"type": "LoadCharacterDressup", "Particles": [)" + slots + "]}"
                                      : R"({"type": "LoadCharacterDressup"})";
    return R"({"name": "Dress", "objects": [
      {"name": "Init", "components": [{"type": "CharacterInit"}]},
      {"name": "Canvas", "position": [540, 960], "size": [1080, 1920], "children": [)" +
           FigureJson("Figure", dressup) + R"(, {"name": "Effects", "children": [)" + effects + "]}]}]}";
}

class DressupFixture : public WardrobeFixture {
protected:
    static constexpr const char* kFigure = "Canvas/Figure";

    void LoadDressup(bool withEffects = true) {
        AddScene("Dress", DressupSceneJson(withEffects));
        Load("Dress");
        Step();
    }
    LoadCharacterDressup& Dressup() { return *Comp<LoadCharacterDressup>(kFigure); }
    // The category is shared state and must be set before the item is loaded; it stays set
    // afterwards.
    void Choose(int category, int item) {
        SelectMenuScript::CurrentMenu() = category;
        Dressup().LoadCloths(item);
    }
    ParticleSystem& Emitter(int slot) { return *Dressup().Particles[static_cast<size_t>(slot)]; }
    // Undoes both things PlayingEmitters checks, so an emitter it lists later was started after
    // this call.
    void QuietEmitters() {
        for (auto& e : Dressup().Particles) {
            e->Stop();
            e->SetEmissionEnabled(false);
        }
    }
    // Slots of the emitters now playing with emission on.
    std::vector<int> PlayingEmitters() {
        std::vector<int> out;
        for (int i = 0; i < 8; ++i)
            if (Emitter(i).IsPlaying() && Emitter(i).EmissionEnabled()) out.push_back(i);
        return out;
    }
    std::string Sprite(int child) { return LayerSprite(kFigure, child); }
    bool Shown(int child) { return LayerShown(kFigure, child); }
};

}  // namespace pp::test
