#pragma once

#include <array>
#include <optional>

#include "platform/Component.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Object.h"
#include "platform/SpokenLine.h"
#include "stage/Serilizer.h"

namespace pp {

// The archive of saved magazines, on the button that opens the archive panel: one full cover at
// a time, with the body and own hair of the model who saved it.
class LoadReviste : public Component {
public:
    static void Bind(TypeBuilder<LoadReviste>& t);

    static constexpr int kLayers = 8;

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
    // The empty archive's note, said when the panel closes on an empty archive.
    Ref<SpokenLine> EmptyNote;

    void Initialize();
    void NextItem();
    void PrevItem();
    void DeleteCharacter();
    void ShowRevista(const Serilizer2& Nre);

    void Awake() override;

private:
    int Count() const;
    void ShowArrows(bool shown);
    void Close();
};

}  // namespace pp
