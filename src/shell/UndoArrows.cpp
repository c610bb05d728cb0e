/*
 * Sets both arrows from two flags through one helper, which skips a missing button.
 */
#include "shell/UndoArrows.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/Image.h"

namespace pp {

namespace {
void ShowOne(const Ref<Button>& button, const char* picture, bool usable) {
    if (!button) return;
    button->interactable = usable;
    // The "-off" ending picks the unusable picture, as in "Sprites/UI/btn-undo-off"; a button
    // without an image still changes its usability.
    if (auto* image = button->GetComponent<Image>()) image->SetSprite(std::string(picture) + (usable ? "" : "-off"));
}
}  // namespace

void UndoArrows::Show(const Ref<Button>& undo, const Ref<Button>& redo, bool canUndo, bool canRedo) {
    ShowOne(undo, kUndo, canUndo);
    ShowOne(redo, kRedo, canRedo);
}

}  // namespace pp
