/*
 * Keeps up to three photos of the current character in the rows after her live outfit, row 0.
 * Column 0 of a photo row doubles as the taken mark: nonzero means a photo is there. AddPhoto
 * copies row 0, its colours and its face into a row, DeleteElement clears them again, and both
 * switch the shutter and the way on to match. Start has to run first, as it empties the rows and
 * sets the facing that AddPhoto stores.
 */
#include "stage/PhotosLoad.h"

#include <stdexcept>
#include <string>

#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/Registry.h"
#include "platform/Runtime.h"
#include "shell/SoundManager.h"
#include "stage/LoadPodium.h"
#include "stage/StageUi.h"
#include "wardrobe/CharacterInit.h"
#include "wardrobe/LoadCharacterDressup.h"
#include "wardrobe/OutfitLayers.h"

namespace pp {

int& PhotosLoad::CurrentPhoto() { return Service<State>().CurrentPhoto; }

int& PhotosLoad::RPozition() { return Service<State>().RPozition; }

// Slot numbers are photo rows, counted from 1; the object arrays use the number less 1.
void PhotosLoad::CheckSlot(int ID) {
    if (ID < 1 || ID > kSlots) throw std::runtime_error("no photo slot " + std::to_string(ID));
}

// Flips relative to the present scale, so each call must go with a change of RPozition, or the
// figure and the stored facing disagree.
void PhotosLoad::Mirror() {
    Vec2 s = Personaj->LocalScale();
    Personaj->SetLocalScale({-s.x, s.y});
}

void PhotosLoad::Awake() { SoundManager::PlayPodiumSong(); }

void PhotosLoad::Start() {
    TCharacter& me = CharacterInit::Current();
    RPozition() = me.IDP[0][0];
    StageUi::ShowButtonImage(NextBut.Get(), false);
    CurrentPhoto() = 1;
    if (RPozition() == 2) Mirror();
    // A row never turned holds 0, which must become 1 here: AddPhoto stores this value in column
    // 0, where 0 would mark the slot as free.
    if (RPozition() == 0) RPozition() = 1;
    // Zeroing column 0 is enough to free a row, since AddPhoto overwrites the rest.
    for (int row = 1; row <= kSlots; ++row) me.IDP[static_cast<size_t>(row)][0] = 0;
    for (int k = 0; k < kSlots; ++k)
        if (me.IDP[static_cast<size_t>(k + 1)][0] == 0) Xuri[static_cast<size_t>(k)]->SetActive(false);
    ShowFace();
}

// Choosing the same face twice goes back to 0, no expression: 3 gives 3, then 3 again gives 0.
// Photos already taken keep the face they were copied with.
void PhotosLoad::ChooseFace(int face) {
    if (face < 1 || face > OutfitLayers::kFaceCount) throw std::runtime_error("no expression " + std::to_string(face));
    int& chosen = CharacterInit::Current().Face[0];
    chosen = chosen == face ? 0 : face;
    ShowFace();
}

void PhotosLoad::ShowFace() {
    const int chosen = CharacterInit::Current().Face[0];
    if (Personaj) OutfitLayers::DrawFace(*Personaj, CharacterInit::CC() + 1, chosen);
    for (size_t k = 0; k < FaceRings.size(); ++k)
        if (FaceRings[k]) FaceRings[k]->SetActive(chosen == static_cast<int>(k) + 1);
}

// Updates the live row as well as RPozition, so the facing is still there when Start reads it on
// the next visit.
void PhotosLoad::ChangeOrientation() {
    int& facing = RPozition();
    facing = facing == 2 ? 1 : 2;
    Mirror();
    CharacterInit::Current().IDP[0][0] = RPozition();
}

void PhotosLoad::AddPhoto(bool Flash) {
    if (Flash) {
        CameraFlash->SetActive(true);
        if (auto* anim = CameraFlash->GetComponent<Animator>()) anim->Play("Flash");
    }
    TCharacter& me = CharacterInit::Current();
    // The first free row wins: with 1 and 3 taken, the photo goes to 2. With none free,
    // CurrentPhoto stays as it was and that photo is replaced.
    for (int row = 1; row <= kSlots; ++row) {
        if (me.IDP[static_cast<size_t>(row)][0] == 0) {
            CurrentPhoto() = row;
            break;
        }
    }
    CheckSlot(CurrentPhoto());
    auto& photo = me.IDP[static_cast<size_t>(CurrentPhoto())];
    photo = me.IDP[0];
    // Row 0 may still hold 0 here, as Start corrects only RPozition; copying that alone would
    // leave the new photo looking like a free slot.
    photo[0] = RPozition();
    me.Colour[static_cast<size_t>(CurrentPhoto())] = me.Colour[0];
    me.Face[static_cast<size_t>(CurrentPhoto())] = me.Face[0];

    const size_t k = static_cast<size_t>(CurrentPhoto() - 1);
    GameObject& slot = *Contents[k];
    slot.SetActive(true);
    // DrawPhoto is handed the row number, not the outfit, so the row is filled before this call.
    LoadPodium::DrawPhoto(slot, CurrentPhoto(), CharacterInit::CC());

    Numbers[k]->SetActive(false);
    Xuri[k]->SetActive(true);

    CurrentPhoto() += 1;
    if (CurrentPhoto() > kSlots) CurrentPhoto() = 1;

    bool full = true;
    for (int row = 1; row <= kSlots; ++row) full = full && me.IDP[static_cast<size_t>(row)][0] != 0;
    if (full) {
        StageUi::ShowButtonImage(gameObject(), false);
        StageUi::ShowButtonImage(NextBut.Get(), true);
    }
}

// Filling the row with 0 clears column 0 too, which frees the slot for the next AddPhoto. With a
// slot free, the shutter comes back and the way on is withdrawn.
void PhotosLoad::DeleteElement(int ID) {
    CheckSlot(ID);
    const size_t k = static_cast<size_t>(ID - 1);
    Contents[k]->SetActive(false);
    Numbers[k]->SetActive(true);
    CharacterInit::Current().IDP[static_cast<size_t>(ID)].fill(0);
    CharacterInit::Current().Colour[static_cast<size_t>(ID)].fill(0);
    CharacterInit::Current().Face[static_cast<size_t>(ID)] = 0;
    Xuri[k]->SetActive(false);
    StageUi::ShowButtonImage(gameObject(), true);
    StageUi::ShowButtonImage(NextBut.Get(), false);
}

void PhotosLoad::Bind(TypeBuilder<PhotosLoad>& t) {
    t.Field("Contents", &PhotosLoad::Contents)
        .Field("Numbers", &PhotosLoad::Numbers)
        .Field("Xuri", &PhotosLoad::Xuri)
        .Field("Personaj", &PhotosLoad::Personaj)
        .Field("NextBut", &PhotosLoad::NextBut)
        .Field("CameraFlash", &PhotosLoad::CameraFlash)
        .Method("AddPhoto", &PhotosLoad::AddPhoto)
        .Method("DeleteElement", &PhotosLoad::DeleteElement)
        .Field("FaceRings", &PhotosLoad::FaceRings)
        .Method("ChooseFace", &PhotosLoad::ChooseFace)
        .Method("ChangeOrientation", &PhotosLoad::ChangeOrientation);
}

}  // namespace pp
