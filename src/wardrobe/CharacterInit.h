#pragma once

#include "TCharacters.h"
#include "platform/Component.h"

namespace pp {

// Holds the roster every scene shares. Starting one in a scene gives all five models fresh
// records; the current character index is kept.
class CharacterInit : public Component {
public:
    inline static TCharacters Personaje{};
    inline static int CC = 0;

    // Replaces entry N (0-4) by a fresh record: outfit, stage, photos and magazine are gone.
    static void ResetChar(int N);

    // The record of the current character; throws when the roster has not been created yet.
    static TCharacter& Current();
    static TCharacter& At(int index);

    void Start() override;
};

}  // namespace pp
