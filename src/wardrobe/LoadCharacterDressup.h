#pragma once

#include <array>
#include <optional>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/ParticleSystem.h"

namespace pp {

class GameObject;

// Draws a character figure (children 0-10 are the stacked layers) from a row of a character's
// record and applies the player's item choices on the dress-up figure.
class LoadCharacterDressup : public Component {
public:
    static void Bind(TypeBuilder<LoadCharacterDressup>& t);

    static constexpr int kEmitters = 8;
    std::array<Ref<ParticleSystem>, kEmitters> Particles{};

    // Row 0 of the current character; the figure's mirroring is left alone.
    void LoadAll();
    // Row Nr (1-3) of character CC, mirrored when the row's orientation is 2.
    void LoadAllSelected(int Nr, int CC);
    // Puts item id of the current category on the current character, or takes it off when worn.
    void LoadCloths(int id);

    void Start() override;

private:
    // Set once the figure shows a photo row: its own start then keeps that photo (the figure of
    // a cover or a photo slot is drawn before it starts).
    struct Shown {
        int row;
        int cc;
    };
    std::optional<Shown> photo_;
};

}  // namespace pp
