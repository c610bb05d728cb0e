#pragma once

#include <array>

#include "platform/GameObject.h"
#include "platform/Image.h"
#include "stage/CoverMarks.h"
#include "stage/Serilizer2.h"
#include "stage/StickerLayer.h"

namespace pp {

// A saved magazine drawn as the archive shows it: the model in her outfit on her stage, under
// the cover's frame, title, subtitle and filter, with its colours, face and stickers. The archive draws its big cover so, and the
// questions about a magazine draw a small one.
class MagazineCover {
public:
    static constexpr int kLayers = 8;
    struct Parts {
        GameObject* figure = nullptr;
        // Walls, floor, lights, confetti, frame, filter, subtitle, title.
        std::array<Image*, kLayers> layers{};
        StickerLayer* stickers = nullptr;  // optional: a cover without it shows no stickers
        CoverMarks* marks = nullptr;       // optional: a cover without it shows no issue marks
    };

    // The parts of a cover object that holds a Stage and CoverLayers, as the archive's does;
    // throws std::runtime_error naming the part that is missing.
    static Parts Find(GameObject& cover);
    // Throws std::runtime_error for a record without all its values.
    static void Draw(const Parts& parts, const Serilizer2& record);
};

}  // namespace pp
