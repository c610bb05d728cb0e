/*
 * Fills the shared type registry with six stage classes, pairing text names with pointers to their
 * data members and methods. One function does it all in a single pass: it fetches the registry,
 * stops if the first class is already there, and otherwise chains the field and method entries
 * class by class.
 */
#include "stage/StageTypes.h"

#include "platform/Registry.h"
#include "stage/LoadPodium.h"
#include "stage/LoadRevista.h"
#include "stage/LoadReviste.h"
#include "stage/Message.h"
#include "stage/PhotosLoad.h"
#include "stage/SerilizeElements.h"

namespace pp {

void RegisterStageTypes() {
    auto& r = Registry::Instance();
    // LoadPodium stands for the whole group: it is registered first, so a second call finds it and
    // leaves before repeating any of the six.
    if (r.Find("LoadPodium")) return;
    // This name must match the one looked up above; changed only here, the early return would no
    // longer recognise an earlier call.
    r.Type<LoadPodium>("LoadPodium")
        .Field("BPereti", &LoadPodium::BPereti)
        .Field("BPodea", &LoadPodium::BPodea)
        .Field("BLumini", &LoadPodium::BLumini)
        .Field("BConfetti", &LoadPodium::BConfetti)
        .Method("ChangePereti", &LoadPodium::ChangePereti)
        .Method("ChangePodea", &LoadPodium::ChangePodea)
        .Method("ChangeLumini", &LoadPodium::ChangeLumini)
        .Method("ChangeConfetti", &LoadPodium::ChangeConfetti)
        .Method("LoadPodiumF", &LoadPodium::LoadPodiumF);
    r.Type<PhotosLoad>("PhotosLoad")
        .Field("Contents", &PhotosLoad::Contents)
        .Field("Numbers", &PhotosLoad::Numbers)
        .Field("Xuri", &PhotosLoad::Xuri)
        .Field("Personaj", &PhotosLoad::Personaj)
        .Field("NextBut", &PhotosLoad::NextBut)
        .Field("CameraFlash", &PhotosLoad::CameraFlash)
        .Method("AddPhoto", &PhotosLoad::AddPhoto)
        .Method("DeleteElement", &PhotosLoad::DeleteElement)
        .Method("ChangeOrientation", &PhotosLoad::ChangeOrientation);
    // One letter separates this name from LoadReviste below. "Contents" also appears under
    // PhotosLoad, but each entry points to its own class's member.
    r.Type<LoadRevista>("LoadRevista")
        .Field("Contents", &LoadRevista::Contents)
        .Field("BCoperta", &LoadRevista::BCoperta)
        .Field("BTitlu", &LoadRevista::BTitlu)
        .Field("BSubtitlu", &LoadRevista::BSubtitlu)
        .Field("BFiltre", &LoadRevista::BFiltre)
        .Method("ChangePhotoRevista", &LoadRevista::ChangePhotoRevista)
        .Method("ChangeCoperta", &LoadRevista::ChangeCoperta)
        .Method("ChangeTitlu", &LoadRevista::ChangeTitlu)
        .Method("ChangeSubtitlu", &LoadRevista::ChangeSubtitlu)
        .Method("ChangeFiltru", &LoadRevista::ChangeFiltru)
        .Method("LoadPhotos", &LoadRevista::LoadPhotos);
    // DataPath may stay empty, since SaveDataAddElement then fills it from FilePath();
    // SavedSticker may be unset, since it is tested before use.
    r.Type<SerilizeElements>("SerilizeElements")
        .Field("DataPath", &SerilizeElements::DataPath)
        .Field("SavedSticker", &SerilizeElements::SavedSticker)
        .Method("SaveDataAddElement", &SerilizeElements::SaveDataAddElement);
    r.Type<LoadReviste>("LoadReviste")
        .Field("Personaj", &LoadReviste::Personaj)
        .Field("Imagini", &LoadReviste::Imagini)
        .Field("Prev", &LoadReviste::Prev)
        .Field("Next", &LoadReviste::Next)
        .Field("Delete", &LoadReviste::Delete)
        .Method("Initialize", &LoadReviste::Initialize)
        .Method("NextItem", &LoadReviste::NextItem)
        .Method("PrevItem", &LoadReviste::PrevItem)
        .Method("DeleteCharacter", &LoadReviste::DeleteCharacter);
    r.Type<Message>("Message")
        .Field("buttonReset", &Message::buttonReset)
        .Method("ShowMessage", &Message::ShowMessage)
        .Method("CheckReset", &Message::CheckReset);
}

}  // namespace pp
