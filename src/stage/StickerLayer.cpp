/*
 * Draws a list of stickers on a fixed set of child images. Awake fills up the children to the full
 * number, and Show then only switches, places and sizes them, so Show needs Awake to have run or
 * the children to exist already.
 */
#include "stage/StickerLayer.h"

#include <stdexcept>

#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Registry.h"

namespace pp {

std::string StickerLayer::PicturePath(int sticker) { return "Sprites/stickers/sticker" + std::to_string(sticker); }

void StickerLayer::Awake() {
    GameObject& layer = *gameObject();
    // Made here rather than in scene data: eight alike, and the layer's drawing depends on them.
    while (layer.ChildCount() < CoverSticker::kMaxOnCover) {
        // Children already present are kept and counted: with three there, the next made is
        // Sticker4.
        GameObject& slot = layer.CreateChild("Sticker" + std::to_string(layer.ChildCount() + 1));
        slot.AddComponent<Image>();
        slot.SetActive(false);
    }
}

GameObject& StickerLayer::Slot(int k) {
    GameObject* slot = gameObject()->GetChild(k);
    if (!slot || !slot->GetComponent<Image>())
        throw std::runtime_error("sticker layer '" + gameObject()->Name() + "' has no picture " +
                                 std::to_string(k + 1));
    return *slot;
}

void StickerLayer::Show(const std::vector<CoverSticker>& stickers) {
    // Counts slots filled rather than stickers read, so one that can't be drawn leaves no gap:
    // with the second of three undrawable, the first and third take slots 0 and 1.
    int k = 0;
    for (const CoverSticker& s : stickers) {
        if (k >= CoverSticker::kMaxOnCover) break;
        if (!s.Drawable()) continue;
        GameObject& slot = Slot(k++);
        slot.SetActive(true);
        slot.SetLocalPosition({static_cast<float>(s.x), static_cast<float>(s.y)});
        slot.SetSize({static_cast<float>(s.size), static_cast<float>(s.size)});
        slot.GetComponent<Image>()->SetSprite(PicturePath(s.sticker));
    }
    for (; k < CoverSticker::kMaxOnCover; ++k) Slot(k).SetActive(false);
}

void StickerLayer::Bind(TypeBuilder<StickerLayer>&) {}

}  // namespace pp
