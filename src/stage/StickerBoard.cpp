/*
 * Turns pointer and pinch input into edits of the current character's cover stickers. A press or
 * BeginNew takes a snapshot of the list and sets the grip, DragTo edits the list in place, and
 * Drop ends the grip and hands the snapshot to the editor if the list now differs. A pinch can run
 * alone with its own snapshot, or inside a press, whose release then reports the change. Input
 * comes in canvas points and stickers are kept in cover pixels, so both ways of converting are
 * used throughout. Refresh redraws the layer and handle after an edit.
 */
#include "stage/StickerBoard.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Registry.h"
#include "stage/LoadRevista.h"
#include "stage/StickerLayer.h"
#include "wardrobe/CharacterInit.h"

namespace pp {

// Looked up at each call and returned by reference, so edits go straight into the current
// character's record and the board keeps no list of its own.
std::vector<CoverSticker>& StickerBoard::Stickers() { return CharacterInit::Current().CoverStickers; }

StickerLayer& StickerBoard::Layer() const {
    auto* layer = gameObject()->GetComponent<StickerLayer>();
    if (!layer) throw std::runtime_error("sticker board '" + gameObject()->Name() + "' has no sticker layer");
    return *layer;
}

void StickerBoard::Start() { Refresh(); }

// Canvas y is turned over because it runs the opposite way to the object's y. With the board at x
// 500 and scale 0.5, canvas x 600 becomes cover x 200. Neither scale may be zero.
Vec2 StickerBoard::ToCover(Vec2 screen) const {
    const Vec2 at = gameObject()->Position();
    const Vec2 scale = gameObject()->LossyScale();
    return {(screen.x - at.x) / scale.x, (kCanvasHeight - screen.y - at.y) / scale.y};
}

// The exact inverse of ToCover; change the two together, or the handle and tapped stickers land
// away from where presses are read.
Vec2 StickerBoard::ToScreen(Vec2 cover) const {
    const Vec2 at = gameObject()->Position();
    const Vec2 scale = gameObject()->LossyScale();
    return {at.x + cover.x * scale.x, kCanvasHeight - (at.y + cover.y * scale.y)};
}

void StickerBoard::Refresh() {
    auto& stickers = Stickers();
    // The list may have become shorter since the choice was made, so an index past its end is
    // dropped before it is used below.
    if (chosen_ >= static_cast<int>(stickers.size())) chosen_ = -1;
    Layer().Show(stickers);
    if (!Handle) return;
    Handle->SetActive(chosen_ >= 0);
    if (chosen_ < 0) return;
    const CoverSticker& s = stickers[static_cast<size_t>(chosen_)];
    const float half = static_cast<float>(s.size) / 2;
    Handle->SetLocalPosition({static_cast<float>(s.x) + half, static_cast<float>(s.y) + half});
}

// The square is centred on the sticker's top right corner and measured in canvas pixels, so it
// stays the same size for the finger however small the sticker or the board's scale. It is empty
// when nothing is chosen.
Rect StickerBoard::HandleRect() const {
    if (!Handle || chosen_ < 0 || chosen_ >= static_cast<int>(Stickers().size())) return {};
    const CoverSticker& s = Stickers()[static_cast<size_t>(chosen_)];
    const float half = static_cast<float>(s.size) / 2;
    const Vec2 c = ToScreen({static_cast<float>(s.x) + half, static_cast<float>(s.y) + half});
    return {c.x - kHandleHit / 2, c.y - kHandleHit / 2, kHandleHit, kHandleHit};
}

int StickerBoard::StickerAt(Vec2 screen) const {
    const Vec2 p = ToCover(screen);
    const auto& stickers = Stickers();
    // Searched from the end because the last sticker is drawn on top, so the one seen is the one
    // picked. A sticker of size 200 at x 100 is hit from x 0 to 200, edges included.
    for (int k = static_cast<int>(stickers.size()) - 1; k >= 0; --k) {
        const CoverSticker& s = stickers[static_cast<size_t>(k)];
        const float half = static_cast<float>(s.size) / 2;
        if (std::abs(p.x - static_cast<float>(s.x)) <= half && std::abs(p.y - static_cast<float>(s.y)) <= half)
            return k;
    }
    return -1;
}

bool StickerBoard::HitTest(Vec2 screen) const {
    if (!Editor || !Editor->HasPhoto()) return false;
    return OnHandle(screen) || StickerAt(screen) >= 0;
}

bool StickerBoard::OverTray(Vec2 screen) const {
    return Tray && Tray->ActiveInHierarchy() && Tray->ScreenRect().Contains(screen);
}

bool StickerBoard::OnHandle(Vec2 screen) const {
    const Rect h = HandleRect();
    if (!h.Contains(screen)) return false;
    // A small sticker lies under much of the handle's reach: the handle is what the finger is
    // nearer to.
    const CoverSticker& s = Stickers()[static_cast<size_t>(chosen_)];
    const Vec2 centre = ToScreen({static_cast<float>(s.x), static_cast<float>(s.y)});
    const float toHandle = std::hypot(screen.x - (h.x + h.w / 2), screen.y - (h.y + h.h / 2));
    // An equal distance counts as the sticker, not the handle.
    return toHandle < std::hypot(screen.x - centre.x, screen.y - centre.y);
}

void StickerBoard::OnPointerDown(Vec2 screen) {
    // Taken before anything can change, even for a press that hits nothing, since Drop compares
    // against it to decide whether there is a change to report.
    before_ = Stickers();
    lifted_ = false;
    if (OnHandle(screen)) {
        grip_ = Grip::Resize;
        return;
    }
    const int k = StickerAt(screen);
    if (k < 0) {
        grip_ = Grip::None;
        return;
    }
    chosen_ = k;
    const CoverSticker s = Stickers()[static_cast<size_t>(k)];
    const Vec2 p = ToCover(screen);
    // Keeps the sticker from jumping to the finger. Centred at x 100 and pressed at 130, the
    // offset is -30, so a drag to 180 puts the centre at 150.
    offset_ = {static_cast<float>(s.x) - p.x, static_cast<float>(s.y) - p.y};
    grip_ = Grip::Move;
    fresh_ = false;
    Refresh();
}

bool StickerBoard::BeginNew(int sticker, Vec2 screen) {
    auto& stickers = Stickers();
    if (!Editor || !Editor->HasPhoto() || sticker < 1 || sticker > CoverSticker::kKinds ||
        stickers.size() >= static_cast<size_t>(CoverSticker::kMaxOnCover))
        return false;
    // Copied after the checks and before the sticker is added: a refused call leaves the board as
    // it was, and undo gets the list without the new sticker.
    before_ = stickers;
    const Vec2 p = ToCover(screen);
    CoverSticker s;
    s.sticker = sticker;
    s.x = static_cast<int>(std::lround(std::clamp(p.x, -540.0f, 540.0f)));
    s.y = static_cast<int>(std::lround(std::clamp(p.y, -720.0f, 720.0f)));
    stickers.push_back(s);
    chosen_ = static_cast<int>(stickers.size()) - 1;
    offset_ = {};
    grip_ = Grip::Move;
    fresh_ = true;
    // It is already last in the list, so DragTo has no need to bring it to the top.
    lifted_ = true;
    Refresh();
    return true;
}

Vec2 StickerBoard::TappedPlace() const {
    // Four to a row, 200 apart, with rows 260 apart. The sixth sticker has n = 5, giving x = -300
    // + 200 * 1 = -100 and y = 380 - 260 = 120.
    const int n = static_cast<int>(Stickers().size()) - 1;  // the new one is already in
    return {static_cast<float>(-300 + 200 * (n % 4)), static_cast<float>(380 - 260 * (n / 4))};
}

void StickerBoard::OnPinch(Vec2 centre, float factor) {
    auto& stickers = Stickers();
    if (!Editor || !Editor->HasPhoto()) return;
    // The first step of a pinch fixes which sticker it sizes; later steps keep to that one even if
    // the fingers' centre leaves it. A pinch that starts on no sticker does nothing, and the next
    // step looks again.
    if (pinched_ < 0) {
        // The sticker held by the first finger, or the one under the fingers.
        const bool holding = grip_ == Grip::Move && chosen_ >= 0 && chosen_ < static_cast<int>(stickers.size());
        pinched_ = holding ? chosen_ : StickerAt(centre);
        if (pinched_ < 0) return;
        pinchSize_ = static_cast<float>(stickers[static_cast<size_t>(pinched_)].size);
        // During a press before_ already holds the starting list, and a second snapshot would
        // report the same edit twice.
        if (!before_) pinchBefore_ = stickers;
        chosen_ = pinched_;
    }
    if (pinched_ >= static_cast<int>(stickers.size())) return;
    // The running size is itself clamped, so spreading on past the limit stores up nothing and
    // pinching back takes effect at once.
    pinchSize_ = std::clamp(pinchSize_ * factor, static_cast<float>(CoverSticker::kSmallest),
                            static_cast<float>(CoverSticker::kLargest));
    stickers[static_cast<size_t>(pinched_)].size = static_cast<int>(std::lround(pinchSize_));
    Refresh();
}

void StickerBoard::OnPinchEnd() {
    if (pinched_ < 0) return;
    pinched_ = -1;
    // The finger may have moved while the sticker was being sized, so the old offset no longer
    // fits; DragTo measures it afresh before the next move.
    regrab_ = grip_ == Grip::Move;
    // With a press under way its release makes the change; a pinch alone is one change itself.
    if (pinchBefore_ && *pinchBefore_ != Stickers() && Editor) Editor->StickersChanged(*pinchBefore_);
    pinchBefore_.reset();
}

void StickerBoard::DragTo(Vec2 screen) {
    auto& stickers = Stickers();
    if (grip_ == Grip::None || chosen_ < 0 || chosen_ >= static_cast<int>(stickers.size())) return;
    const Vec2 p = ToCover(screen);
    // Worked on as a copy, so that the result can be compared with the stored sticker and a step
    // that changes nothing ends early.
    CoverSticker s = stickers[static_cast<size_t>(chosen_)];
    if (regrab_) {
        offset_ = {static_cast<float>(s.x) - p.x, static_cast<float>(s.y) - p.y};
        regrab_ = false;
    }
    if (grip_ == Grip::Move) {
        const float w = CoverSticker::kHalfWidth, h = CoverSticker::kHalfHeight;
        s.x = static_cast<int>(std::lround(std::clamp(p.x + offset_.x, -w, w)));
        s.y = static_cast<int>(std::lround(std::clamp(p.y + offset_.y, -h, h)));
    } else {
        // The handle sits on the top right corner: the sticker grows as it is pulled away.
        const float reach =
            2 * std::max(std::abs(p.x - static_cast<float>(s.x)), std::abs(p.y - static_cast<float>(s.y)));
        // The corner lies half a size from the centre, hence the doubling. A finger 60 across and
        // 90 up from the centre asks for size 180; the larger distance wins because stickers are
        // square.
        s.size = static_cast<int>(std::lround(std::clamp(reach, static_cast<float>(CoverSticker::kSmallest),
                                                         static_cast<float>(CoverSticker::kLargest))));
    }
    if (s == stickers[static_cast<size_t>(chosen_)]) return;
    if (grip_ == Grip::Move && !lifted_) {
        // The one moved comes to the top once it moves (a tap only chooses it).
        stickers.erase(stickers.begin() + chosen_);
        stickers.push_back(s);
        chosen_ = static_cast<int>(stickers.size()) - 1;
        lifted_ = true;
    } else {
        stickers[static_cast<size_t>(chosen_)] = s;
    }
    Refresh();
}

void StickerBoard::Drop(Vec2 screen) {
    // The release point counts as the last drag step, so it must be applied while the grip is
    // still set.
    DragTo(screen);
    auto& stickers = Stickers();
    // Let go over the tray, or a new one anywhere but on the cover: taken off. One moved off the
    // cover elsewhere stays at its edge.
    const bool away = OverTray(screen) || (fresh_ && !gameObject()->ScreenRect().Contains(screen));
    // Only a moved sticker can be taken off; letting go of the handle over the tray just ends the
    // resize.
    if (grip_ == Grip::Move && chosen_ >= 0 && chosen_ < static_cast<int>(stickers.size()) && away) {
        stickers.erase(stickers.begin() + chosen_);
        chosen_ = -1;
    }
    grip_ = Grip::None;
    fresh_ = false;
    regrab_ = false;
    Refresh();
    // A new sticker taken off again leaves the list equal to the snapshot, so the editor is told
    // nothing.
    if (before_ && *before_ != stickers && Editor) Editor->StickersChanged(*before_);
    before_.reset();
}

void StickerBoard::Bind(TypeBuilder<StickerBoard>& t) {
    t.Field("Editor", &StickerBoard::Editor).Field("Tray", &StickerBoard::Tray).Field("Handle", &StickerBoard::Handle);
}

}  // namespace pp
