/*
 * Pages sticker pictures over a fixed set of slots and starts a new sticker when one is pressed.
 * The press asks the board to begin the sticker, after which drags and the release are passed on
 * to the board, which does all the editing.
 */
#include "stage/StickerTray.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Registry.h"
#include "stage/StickerBoard.h"
#include "stage/StickerLayer.h"
#include "wardrobe/CoverSticker.h"

namespace pp {

// Rounds up, so 10 kinds on 4 slots would take (10 + 3) / 4 = 3 pages. Without slots it is still
// 1, which keeps the modulo in NextPage from dividing by zero.
int StickerTray::Pages() const {
    const int per = static_cast<int>(Slots.size());
    return per == 0 ? 1 : (CoverSticker::kKinds + per - 1) / per;
}

int StickerTray::StickerOf(int k) const {
    // Stickers are numbered from 1: on the second page of six slots, slot 2 shows 6 + 2 + 1 = 9.
    // Slots past the last kind get 0 and are hidden by ShowPage.
    const int n = page_ * static_cast<int>(Slots.size()) + k + 1;
    return k >= 0 && k < static_cast<int>(Slots.size()) && n <= CoverSticker::kKinds ? n : 0;
}

void StickerTray::Awake() { ShowPage(); }

void StickerTray::ShowPage() {
    for (int k = 0; k < static_cast<int>(Slots.size()); ++k) {
        GameObject* slot = Slots[static_cast<size_t>(k)].Get();
        if (!slot) continue;
        const int sticker = StickerOf(k);
        slot->SetActive(sticker != 0);
        if (auto* image = slot->GetComponent<Image>(); image && sticker)
            image->SetSprite(StickerLayer::PicturePath(sticker));
    }
}

void StickerTray::NextPage() {
    page_ = (page_ + 1) % Pages();
    ShowPage();
}

void StickerTray::Open() { gameObject()->SetActive(true); }

void StickerTray::Close() { gameObject()->SetActive(false); }

void StickerTray::OnPointerDown(Vec2 screen) {
    dragging_ = false;
    pressed_ = screen;
    for (int k = 0; k < static_cast<int>(Slots.size()); ++k) {
        GameObject* slot = Slots[static_cast<size_t>(k)].Get();
        if (!slot || !slot->ActiveInHierarchy() || !slot->ScreenRect().Contains(screen)) continue;
        // Stays false when the board refuses, for instance on a full cover, and the rest of the
        // press is then ignored. True also means Board is set, which the drag relies on.
        dragging_ = Board && Board->BeginNew(StickerOf(k), screen);
        return;
    }
}

void StickerTray::OnPointerDrag(Vec2 screen) {
    if (dragging_) Board->DragTo(screen);
}

void StickerTray::OnPointerUp(Vec2 screen) {
    // A tap without a drag puts the sticker on the cover too, a little below the last one.
    const bool tap = std::abs(screen.x - pressed_.x) < kTapSlop && std::abs(screen.y - pressed_.y) < kTapSlop;
    // Dropped where it was pressed, the sticker would be over the tray and come straight off
    // again, so a tap is dropped at a place on the cover instead.
    if (dragging_ && tap) Board->Drop(Board->ToScreen(Board->TappedPlace()));
    else if (dragging_) Board->Drop(screen);
    dragging_ = false;
}

void StickerTray::Bind(TypeBuilder<StickerTray>& t) {
    t.Field("Board", &StickerTray::Board)
        .Field("Slots", &StickerTray::Slots)
        .Method("NextPage", &StickerTray::NextPage)
        .Method("Open", &StickerTray::Open)
        .Method("Close", &StickerTray::Close);
}

}  // namespace pp
