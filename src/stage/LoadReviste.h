#pragma once

#include <array>
#include <optional>

#include "platform/Component.h"
#include "platform/Button.h"
#include "platform/Files.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Object.h"
#include "platform/SpokenLine.h"
#include "stage/CoverMarks.h"
#include "stage/SavesFile.h"
#include "stage/Serilizer.h"
#include "stage/StickerLayer.h"

namespace pp {

// The archive of saved magazines, on the button that opens the archive panel: one full cover at
// a time, with the body and own hair of the model who saved it.
//
// Another game on the same data folder may save or delete meanwhile: the archive looks at the
// file twice a second and, when it changed, shows what it holds now (the magazine on show stays
// on show while it is there). A delete names the magazine by what it holds, never by a position
// the other game may have moved; one that fails logs "Could not delete the magazine: why",
// reports a Delete mishap and changes nothing on the screen.
class StickerLayer;

class LoadReviste : public Component {
public:
    static void Bind(TypeBuilder<LoadReviste>& t);

    static constexpr int kLayers = 8;
    // Seconds of game time between two looks at the file.
    static constexpr double kLookEvery = 0.5;

    // The magazines the archive browses and the one on show, for the whole launch.
    struct State {
        std::optional<Serilizer> S{};
        int NrCurent = 0;
    };
    static std::optional<Serilizer>& S();
    static int& NrCurent();

    // The panel's figure, drawn in the saved outfit as every figure is (OutfitLayers); the panel
    // is its third ancestor.
    Ref<GameObject> Personaj;
    // Around her: walls, floor, lights, confetti, frame, filter, subtitle, title.
    std::array<Ref<Image>, kLayers> Imagini{};
    Ref<Button> Prev;
    Ref<Button> Next;
    Ref<Button> Delete;
    // The cover's stickers (a cover without one shows none).
    Ref<StickerLayer> Stickers;
    Ref<CoverMarks> Marks;  // optional: the big cover's issue marks
    // The empty archive's note, said when the panel closes on an empty archive.
    Ref<SpokenLine> EmptyNote;
    // The small cover of the question before a delete, drawn as the magazine on show.
    Ref<GameObject> QuestionCover;

    void Initialize();
    void NextItem();
    void PrevItem();
    void DeleteCharacter();
    // Draws the magazine on show into QuestionCover.
    void PictureShown();
    void ShowRevista(const Serilizer2& Nre);

    void Awake() override;
    void Update() override;
    double UpdateDueIn() const override;

private:
    int Count() const;
    void ShowArrows(bool shown);
    void Close();
    void FinishDelete(const Serilizer2& which, const SavesFile::Change& c);
    // Shows what the file holds now, after another game changed it.
    void Refresh(std::optional<Serilizer> fresh);
    bool deleting_ = false;
    bool closedEmpty_ = false;  // the panel was closed because nothing was left to show
    Files::Stamp seen_;
    double nextLook_ = 0;
};

}  // namespace pp
