#pragma once

#include <string>

#include "platform/Image.h"
#include "platform/ParticleSystem.h"
#include "app/GameTypes.h"
#include "platform/Registry.h"
#include "platform/testing/RuntimeFixture.h"
#include "shell/SoundManager.h"
#include "wardrobe/CharacterInit.h"
#include "wardrobe/OutfitLayers.h"
#include "wardrobe/SelectMenuScript.h"

namespace pp::test {

// Every test is a fresh launch: a runtime of its own, with the wardrobe's and the shell's state at
// their launch values, so tests do not depend on their order.
class WardrobeFixture : public RuntimeFixture {
protected:
    WardrobeFixture() {
        types = RegisterGameTypes;
        backend.assets().KnowEveryPicture(true);
        backend.assets().AddClip("Sounds/melodie-principala", 60);
        backend.assets().AddClip("Sounds/melodie-podium", 50);
        backend.assets().AddClip("Sounds/click", 0.2f);
    }
    // The launch is there before the test body, which may set the roster up before it opens a screen.
    void SetUp() override { rt(); }

    static TCharacter::Row& OutfitRow() { return CharacterInit::Current().IDP[0]; }

    Image* LayerImage(const std::string& figure, int child) {
        GameObject* f = Object(figure);
        return f && f->GetChild(child) ? f->GetChild(child)->GetComponent<Image>() : nullptr;
    }
    std::string LayerSprite(const std::string& figure, int child) {
        Image* i = LayerImage(figure, child);
        return i ? i->sprite.path : "<no layer>";
    }
    bool LayerShown(const std::string& figure, int child) {
        Image* i = LayerImage(figure, child);
        return i && i->Enabled();
    }
};

// A figure object with its eleven stacked layers, as JSON (child 1, the eyes, starts hidden).
inline std::string FigureJson(const std::string& name, const std::string& components, const std::string& extraChildren = "") {
    static const char* names[] = {"Body", "Eyes", "Tights", "Lower", "Shoes", "Extra", "Blouse", "Bag", "Necklace", "Hair", "Crown"};
    std::string kids;
    for (int i = 0; i < 11; ++i) {
        if (i) kids += ",";
        kids += std::string(R"({"name": ")") + names[i] + R"(", "size": [640, 1280], "components": [{"type": "Image")" +
                (i == 1 ? R"(, "enabled": false)" : "") + "}]}";
    }
    if (!extraChildren.empty()) kids += "," + extraChildren;
    return R"({"name": ")" + name + R"(", "size": [640, 1280], "components": [)" + components + R"(], "children": [)" + kids +
           "]}";
}

inline const std::string kDressupBase = "Sprites/ELEMENTE JOC/ELEMENTE_DRESSUP/";

}  // namespace pp::test
