#pragma once

#include <array>

#include "platform/Component.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Object.h"

namespace pp {

// The photo screen, on the shutter button: up to three photos of the current character on her
// stage, each a copy of the live outfit row (with the way she faces) in photo row 1, 2 or 3.
class PhotosLoad : public Component {
public:
    static void Bind(TypeBuilder<PhotosLoad>& t);

    static constexpr int kSlots = 3;

    // The photo screen's place and facing, kept across visits for the whole launch.
    struct State {
        int CurrentPhoto = 1;  // where the next photo goes when no slot is free
        int RPozition = 1;     // the way the model faces: 1 as drawn, 2 mirrored
    };
    static int& CurrentPhoto();
    static int& RPozition();

    std::array<Ref<GameObject>, kSlots> Contents{};  // slot stages, figure as child 4
    std::array<Ref<GameObject>, kSlots> Numbers{};   // shown while a slot is free
    std::array<Ref<GameObject>, kSlots> Xuri{};      // delete buttons, shown while a slot is taken
    Ref<GameObject> Personaj;                        // the live figure
    Ref<GameObject> NextBut;                         // the way on, offered once all three are taken
    Ref<GameObject> CameraFlash;                     // plays "Flash"; hides itself afterwards
    // The ring round each face button (expression k - 1), shown on the one chosen.
    std::array<Ref<GameObject>, 5> FaceRings{};

    void AddPhoto(bool Flash);
    void DeleteElement(int ID);
    void ChangeOrientation();
    // The expression of the photos to come (OutfitLayers::kFaces, from 1), shown on the live
    // figure; the same again gives her own face back.
    void ChooseFace(int face);

    void Awake() override;
    void Start() override;

private:
    void Mirror();
    void ShowFace();
    static void CheckSlot(int ID);
};

}  // namespace pp
