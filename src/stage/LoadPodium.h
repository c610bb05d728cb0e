#pragma once

#include <array>
#include <string>

#include "platform/Component.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Object.h"
#include "platform/UndoHistory.h"
#include "wardrobe/TCharacter.h"

namespace pp {

// The stage behind a model: children 0-3 of its object are the walls, floor, lights and confetti
// layers, drawn from columns 12-15 of a row of a character's record. On the decoration screen the
// four buttons cycle the current character's live row; elsewhere only the drawing is used.
class LoadPodium : public Component {
public:
    static void Bind(TypeBuilder<LoadPodium>& t);

    // Stage elements, in column order (column = 12 + element, child = element).
    enum Element { kWalls = 0, kFloor = 1, kLights = 2, kConfetti = 3 };
    static constexpr int kFirstColumn = wardrobe::kFirstStageColumn;
    static constexpr int kStates = 7;  // values 0-6

    Ref<Button> BPereti;
    Ref<Button> BPodea;
    Ref<Button> BLumini;
    Ref<Button> BConfetti;
    Ref<Button> BUndo;
    Ref<Button> BRedo;

    // Surprise me: walls, floor, lights and confetti at random, never the stage as it is.
    void Surprise();
    // Takes back the last change of this visit (a button, a surprise), up to thirty; Redo brings
    // back what Undo took.
    void Undo();
    void Redo();

    void ChangePereti();
    void ChangePodea();
    void ChangeLumini();
    void ChangeConfetti();

    // Row 0 of the current character.
    void LoadPodiumF();
    // Row NrCurent (0-3) of character CC, which need not be the current one.
    void LoadPodiumS(int NrCurent, int CC);
    // Draws a photo on a stage object that holds a figure as child 4: the stage from photo row
    // `row` of character `cc`, and the figure in that row's outfit and orientation.
    static void DrawPhoto(GameObject& stage, int row, int cc);

    static std::string PicturePath(int element, int value);
    static std::string ButtonSprite(int element, bool on);
    // Walls and floor have a picture for 0; lights and confetti are absent at 0.
    static bool HasOffState(int element) { return element == kLights || element == kConfetti; }

    void Awake() override;

private:
    void Advance(int element);
    using Decor = std::array<int, 4>;
    static Decor DecorNow();
    void Restore(const Decor& decor);
    void ShowArrows();
    UndoHistory<Decor> history_;
    void DrawElement(int element, int value);
    void DrawButton(int element, int value);
    void DrawRow(const TCharacter::Row& row);
    Ref<Button>& ButtonOf(int element);
};

}  // namespace pp
