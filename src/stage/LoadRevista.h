#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Object.h"
#include "platform/UndoHistory.h"
#include "wardrobe/TCharacter.h"

namespace pp {

class StickerBoard;

// The magazine cover editor, on the cover object: child 0 a stage with the model as its child 4,
// children 1-4 the overlays named Frame, Filter, Subtitle and Title in the order the scene draws
// them, and children found by name: the issue marks (Marks, optional) and the "choose a photo"
// hint (Hint).
// The cover is kept in the current character's magazine record (IDR).
class LoadRevista : public Component {
public:
    static void Bind(TypeBuilder<LoadRevista>& t);

    static constexpr int kSlots = 3;
    // Cover elements, in record order (slot = 16 + element).
    enum Element { kFrame = 0, kTitle = 1, kSubtitle = 2, kFilter = 3 };
    static constexpr int kFirstSlot = TCharacter::kFirstCoverSlot;
    static constexpr int kStates = 9;  // values 0-8

    std::array<Ref<GameObject>, kSlots> Contents{};  // the three photo thumbnails
    Ref<Button> BCoperta;
    Ref<Button> BTitlu;
    Ref<Button> BSubtitlu;
    Ref<Button> BFiltre;
    // Usable only while the cover differs from what was saved last, and only with a photo on it:
    // a child tapping Save again and again must not fill the archive with copies.
    Ref<Button> BSave;
    // Usable, as the element buttons, once the cover has a photo.
    Ref<Button> BDice;
    Ref<Button> BUndo;
    Ref<Button> BRedo;
    Ref<Button> BStickers;  // opens the sticker tray
    Ref<StickerBoard> Stickers;
    // The camera: a picture of an empty cover is no picture a child wants in the album.
    Ref<Button> BCamera;

    void ChangePhotoRevista(int ID);
    void ChangeCoperta();
    void ChangeTitlu();
    void ChangeSubtitlu();
    void ChangeFiltru();
    // Surprise me: a frame, title (big or not), subtitle, colour grade and a few stickers at
    // random beside the child's own, never the cover as it is.
    void Surprise();
    // Takes back the last change of the cover's elements on this visit, up to thirty; Redo
    // brings back what Undo took. Choosing another photo is not taken back.
    void Undo();
    void Redo();
    bool HasPhoto() const { return photoChosen_; }
    // The stickers were changed from `before` (by the board): one change to undo.
    void StickersChanged(const std::vector<CoverSticker>& before);
    void LoadPhotos();
    // The cover as it is now has been saved (wired to the save button's saved event).
    void SaveDone();

    static std::string PicturePath(int element, int value);
    // Where surprise me may put a sticker: around the model, clear of her face, the masthead and
    // the issue marks in the lower right corner.
    struct Spot {
        int x, y;
    };
    static constexpr std::array<Spot, 5> kSurpriseSpots{
        {{-385, 170}, {385, 170}, {-385, -200}, {385, -200}, {-370, -540}}};
    static constexpr int kSurpriseSmallest = 170, kSurpriseLargest = 260;
    static std::string ButtonSprite(int element, bool on);
    // The name of the cover object's child that shows an element.
    static const char* ChildName(int element);

    void Awake() override;
    void Start() override;

private:
    void Advance(int element);
    void DrawElement(int element, int value);
    struct Elements {
        std::array<int, 4> values;
        bool bigTitle = false;
        std::vector<CoverSticker> stickers;
        friend bool operator==(const Elements&, const Elements&) = default;
    };
    static Elements ElementsNow();
    void Restore(const Elements& elements);
    void ShowArrows();
    UndoHistory<Elements> history_;
    Ref<Button>& ButtonOf(int element);
    // The element buttons and the camera work only on a cover that has a photo.
    void SetElementsUsable(bool usable);
    void UpdateSave();
    // The issue marks the cover shows: the number it would be saved with (the one it was saved
    // with, while unchanged since), the month it was made. `readKept` reads the kept magazines
    // again for the next number.
    void ShowMarks(bool readKept);
    int nextIssue_ = 1;
    std::vector<CoverSticker> SurpriseStickers(const std::vector<CoverSticker>& now);
    std::vector<CoverSticker> rolled_;  // the stickers the last roll put on
    // The magazine record as the player has made it so far.
    struct Cover {
        std::array<int, TCharacter::kRecordSlots> record;
        TCharacter::Colours colours;
        std::vector<CoverSticker> stickers;
        int face;
        bool bigTitle;
        friend bool operator==(const Cover&, const Cover&) = default;
    };
    static Cover CoverNow();
    bool photoChosen_ = false;
    std::optional<Cover> lastSaved_;
};

}  // namespace pp
