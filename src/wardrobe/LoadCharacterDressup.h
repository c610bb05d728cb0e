#pragma once

#include <array>
#include <optional>

#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/ParticleSystem.h"
#include "platform/UndoHistory.h"
#include "wardrobe/TCharacter.h"

namespace pp {

class GameObject;

// Draws a character figure (children 0-10 are the stacked layers) from a row of a character's
// record and applies the player's item choices on the dress-up figure.
class LoadCharacterDressup : public Component {
public:
    static void Bind(TypeBuilder<LoadCharacterDressup>& t);

    static constexpr int kEmitters = 8;
    std::array<Ref<ParticleSystem>, kEmitters> Particles{};
    // The dress-up figure's undo and redo arrows; other figures have none.
    Ref<Button> UndoBut;
    Ref<Button> RedoBut;

    // Row 0 of the current character; the figure's mirroring is left alone.
    void LoadAll();
    // Row Nr (1-3) of character CC, mirrored when the row's orientation is 2.
    void LoadAllSelected(int Nr, int CC);
    // Puts item id of the current category on the current character, or takes it off when worn.
    void LoadCloths(int id);
    // Wears the current category in colour `colour` of its palette (1 and up), or in its own
    // colours when it already wears that one or `colour` is 0. The colour stays with the
    // category: what is put on later comes in it.
    void LoadColour(int colour);
    // Surprise me: a random complete outfit in random colours, other than the one worn.
    void Surprise();
    // Takes back the last change of this visit (an item, a colour, a surprise), up to thirty;
    // Redo brings back what Undo took.
    void Undo();
    void Redo();

    void Start() override;

private:
    // Set once the figure shows a photo row: its own start then keeps that photo (the figure of
    // a cover or a photo slot is drawn before it starts).
    struct Shown {
        int row;
        int cc;
    };
    std::optional<Shown> photo_;

    // The outfit as a change may take it back to.
    struct Look {
        TCharacter::Row row;
        TCharacter::Colours colours;
    };
    static Look LookNow();
    // Every change of the outfit on this figure begins here.
    void Remember();
    void Restore(const Look& look);
    void ShowArrows();
    void Sparkle(int slot);
    UndoHistory<Look> history_;
};

}  // namespace pp
