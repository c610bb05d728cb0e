#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "wardrobe/CoverSticker.h"

namespace pp {

class GameObject;

// The stickers of a cover, on an object the size of the cover (1080 x 1440 of its own pixels):
// its first CoverSticker::kMaxOnCover children show them, the last sticker on top. The cover
// editor and the archive (and so Keep and the export) draw a cover's stickers through it alike.
class StickerLayer : public Component {
public:
    static void Bind(TypeBuilder<StickerLayer>& t);

    static std::string PicturePath(int sticker);

    // Shows these stickers (those a cover can draw, at most kMaxOnCover) and hides the rest.
    void Show(const std::vector<CoverSticker>& stickers);
    // Child k (0 the first) that shows a sticker.
    GameObject& Slot(int k);

    void Awake() override;
};

}  // namespace pp
