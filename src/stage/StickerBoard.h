#pragma once

#include <optional>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "wardrobe/CoverSticker.h"

namespace pp {

class GameObject;
class LoadRevista;
class StickerLayer;

// The cover editor's stickers, on the cover's sticker layer (a StickerLayer on the same object):
// a sticker pressed is picked up and moved, and wears the corner handle that makes it bigger or
// smaller, as two fingers pinching or spreading over it do; one let go over the tray is taken
// off the cover. New ones come from the tray
// (BeginNew). The stickers are the current character's CoverStickers; each change that ends
// different from how it began is one change for the editor's undo.
class StickerBoard : public Component {
public:
    static void Bind(TypeBuilder<StickerBoard>& t);

    static constexpr float kHandleHit = 144;  // canvas pixels: a control a child's finger finds

    Ref<LoadRevista> Editor;
    Ref<GameObject> Tray;  // a sticker let go over it is taken off
    // Drawn on the top right corner of the chosen sticker; a sibling over the board, at its place
    // and scale. Optional: without it stickers are moved but not resized.
    Ref<GameObject> Handle;

    // Shows the stickers as the record holds them; the handle on the one chosen last.
    void Refresh();
    // Starts dragging a new sticker of this kind from a canvas point; nothing when the cover is
    // full or has no photo.
    bool BeginNew(int sticker, Vec2 screen);
    void DragTo(Vec2 screen);
    void Drop(Vec2 screen);
    // Cover pixels of a canvas point, and back.
    Vec2 ToCover(Vec2 screen) const;
    Vec2 ToScreen(Vec2 cover) const;
    // Where a sticker tapped in the tray goes: across the top of the cover, one after another.
    Vec2 TappedPlace() const;
    // The sticker wearing the handle, or -1.
    int Chosen() const { return chosen_; }

    bool ReceivesPointer() const override { return true; }
    bool HitTest(Vec2 screen) const override;
    void OnPointerDown(Vec2 screen) override;
    void OnPointerDrag(Vec2 screen) override { DragTo(screen); }
    void OnPointerUp(Vec2 screen) override { Drop(screen); }
    bool ReceivesPinch() const override { return true; }
    void OnPinch(Vec2 centre, float factor) override;
    void OnPinchEnd() override;

    void Start() override;

private:
    enum class Grip { None, Move, Resize };
    static std::vector<CoverSticker>& Stickers();
    int StickerAt(Vec2 screen) const;
    Rect HandleRect() const;
    bool OverTray(Vec2 screen) const;
    StickerLayer& Layer() const;

    Grip grip_ = Grip::None;
    int chosen_ = -1;
    bool OnHandle(Vec2 screen) const;
    bool fresh_ = false;
    bool lifted_ = false;  // brought to the top in this drag  // the sticker moved is a new one from the tray
    Vec2 offset_{};       // from the pointer to the moved sticker's centre, in cover pixels
    std::optional<std::vector<CoverSticker>> before_;
    // The pinch under way: the sticker it sizes and its size unrounded, so that many small steps
    // add up as the fingers moved.
    int pinched_ = -1;
    float pinchSize_ = 0;
    std::optional<std::vector<CoverSticker>> pinchBefore_;
    bool regrab_ = false;  // the finger still down after a pinch takes the sticker where it is now
};

}  // namespace pp
