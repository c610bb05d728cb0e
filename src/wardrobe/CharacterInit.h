#pragma once

#include "TCharacters.h"
#include "platform/Component.h"

namespace pp {

// Holds the roster every scene shares. Starting one in a scene gives all five models fresh
// records; the current character index is kept.
class CharacterInit : public Component {
public:
    // The roster of the launch and who is shown.
    struct State {
        TCharacters Personaje{};
        int CC = 0;
    };
    static TCharacters& Personaje();
    static int& CC();

    // Replaces entry N (0-4) by a fresh record: outfit, stage, photos and magazine are gone.
    static void ResetChar(int N);

    // The record of the current character, or of character `index` (0-4). An entry no
    // CharacterInit has filled yet is given a fresh record on first use.
    static TCharacter& Current();
    static TCharacter& At(int index);

    void Start() override;
};

}  // namespace pp
