#pragma once

#include "platform/Button.h"
#include "platform/Object.h"

namespace pp {

// The undo and redo arrows of a screen: each usable, in its own picture, while there is something
// to take back or bring back, and in its "-off" picture otherwise.
class UndoArrows {
public:
    static constexpr const char* kUndo = "Sprites/UI/btn-undo";
    static constexpr const char* kRedo = "Sprites/UI/btn-redo";

    // Either arrow may be missing (a screen built without them).
    static void Show(const Ref<Button>& undo, const Ref<Button>& redo, bool canUndo, bool canRedo);
};

}  // namespace pp
