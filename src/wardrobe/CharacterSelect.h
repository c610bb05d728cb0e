#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Object.h"

namespace pp {

// The character chooser on a figure: steps through the five models (changing the current
// character), shows each in her outfit with her name plate, and resets her record.
class CharacterSelect : public Component {
public:
    static void Bind(TypeBuilder<CharacterSelect>& t);

    std::vector<std::string> Names = {
        "Sprites/butoane&co/AmeliaLS", "Sprites/butoane&co/ElleLS",   "Sprites/butoane&co/LydiaLS",
        "Sprites/butoane&co/MiaLS",    "Sprites/butoane&co/VioletLS",
    };
    Ref<Image> Name;

    void NextCharacter();
    void PrevCharacter();
    void CharacterReset();
    void LoadAll();

    void Start() override;

private:
    void ShowName();
};

}  // namespace pp
