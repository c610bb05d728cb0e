#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "stage/SerilizeElements.h"

namespace pp {

// Saving into a full archive asks first, so that no magazine goes without a word: the question
// shows the oldest cover, the one that would go, read from the file as it is at the tap. "Make
// room" saves as saving always does (the oldest goes); "keep" saves nothing and leaves the file
// as it was.
class ArchiveRoom : public Component {
public:
    static void Bind(TypeBuilder<ArchiveRoom>& t);

    Ref<SerilizeElements> Saver;
    Ref<GameObject> Question;       // the dialog, inactive until asked
    Ref<GameObject> QuestionCover;  // the small cover in it (a Stage and CoverLayers)

    void Save();  // the Save button
    void MakeRoom();
    void Keep();
};

}  // namespace pp
