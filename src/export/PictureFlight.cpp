/*
 * Flies a shrinking copy of a source object into an icon, paced by game time. Fly notes where the
 * source lies and when the flight began; everything after that is computed from the elapsed time,
 * so a skipped frame does no harm. ThumbRect settles the geometry, Border and Place derive from
 * it, and EmitDraw fills the rectangle that Place gave the object.
 */
#include "export/PictureFlight.h"

#include <algorithm>

#include "platform/DrawContext.h"
#include "platform/DrawList.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Registry.h"
#include "platform/Runtime.h"

namespace pp {

namespace {
// A rectangle of `shape`'s proportions, as large as fits in `box`, centred in it.
Rect Fitted(const Rect& shape, const Rect& box) {
    // A shape without area has no proportions to keep and would divide by zero. Otherwise the
    // tighter side decides: 1080 x 1920 in a 100 x 100 box gives k = 0.052, so 56.25 x 100, moved
    // 21.875 to the right.
    if (shape.w <= 0 || shape.h <= 0) return box;
    float k = std::min(box.w / shape.w, box.h / shape.h);
    float w = shape.w * k, h = shape.h * k;
    return {box.x + (box.w - w) / 2, box.y + (box.h - h) / 2, w, h};
}

Rect Lerp(const Rect& a, const Rect& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.w + (b.w - a.w) * t, a.h + (b.h - a.h) * t};
}
}  // namespace

void PictureFlight::Fly() {
    if (!Source) return;
    from_ = Source->ScreenRect();
    if (from_.w <= 0 || from_.h <= 0) return;
    started_ = true;
    startedAt_ = Runtime::Current().Time();
    // Undoes the zero opacity that Update leaves behind after a landing.
    gameObject()->SetOpacity(1);
    gameObject()->SetActive(true);
    if (Album) Album->SetActive(true);
    Place();
}

double PictureFlight::Elapsed() const { return started_ ? Runtime::Current().Time() - startedAt_ : 0; }

bool PictureFlight::Flying() const { return started_ && Elapsed() < kFlightSeconds; }

Rect PictureFlight::ThumbRect() const {
    // Landing inside the icon, its border included.
    Rect to = from_;
    if (Album) {
        Rect icon = Album->ScreenRect();
        float inset = icon.w * 0.15f;
        to = Fitted(from_, {icon.x + inset, icon.y + inset, icon.w - 2 * inset, icon.h - 2 * inset});
    }
    // Clamped so that the thumbnail rests at its goal once the flight is over. At 0.4 s, t is 0.5
    // and eased is 1 - 0.125 = 0.875.
    float t = static_cast<float>(std::clamp(Elapsed() / kFlightSeconds, 0.0, 1.0));
    float eased = 1 - (1 - t) * (1 - t) * (1 - t);  // quick at first, landing softly
    return Lerp(from_, to, eased);
}

// Shrinks in step with the thumbnail: at half the source's width the border is 8.
float PictureFlight::Border() const { return kBorder * ThumbRect().w / std::max(1.0f, from_.w); }

// The object's rectangle: the thumbnail with its border, in its parent's reference pixels.
void PictureFlight::Place() {
    Rect thumb = ThumbRect();
    float b = Border();
    GameObject* go = gameObject();
    GameObject* parent = go->Parent();
    Rect p = parent ? parent->ScreenRect() : Rect{0, 0, kCanvasWidth, kCanvasHeight};
    go->SetSize({thumb.w + 2 * b, thumb.h + 2 * b});
    // The offset runs from centre to centre. Its y is subtracted the other way round because local
    // y grows upwards and screen y downwards.
    go->SetLocalPosition({thumb.x + thumb.w / 2 - (p.x + p.w / 2), (p.y + p.h / 2) - (thumb.y + thumb.h / 2)});
}

void PictureFlight::Update() {
    if (!started_) return;
    double e = Elapsed();
    if (e >= kAlbumSeconds) {
        started_ = false;
        if (Album) Album->SetActive(false);
        gameObject()->SetActive(false);
    } else if (e >= kFlightSeconds) {
        gameObject()->SetOpacity(0);  // landed; the icon stays a moment
    } else {
        Place();
    }
}

double PictureFlight::UpdateDueIn() const { return started_ ? 0 : kNotDue; }

void PictureFlight::EmitDraw(const DrawContext& ctx, DrawList& out) const {
    if (!Flying() || !Source || ctx.opacity <= 0) return;
    auto* border = GetComponent<Image>();
    if (border && !border->Enabled()) return;  // a camera is taking the screen
    float b = Border();
    Rect inner{ctx.rect.x + b, ctx.rect.y + b, ctx.rect.w - 2 * b, ctx.rect.h - 2 * b};
    if (inner.w <= 1 || inner.h <= 1) return;
    // The source's subtree is laid out again in the inner rectangle. Its items take this object's
    // opacity and path, so they belong to the thumbnail and not to the source.
    for (DrawItem& item : Runtime::Current().SubtreeDrawList(Source.Get(), inner).items) {
        item.color.a *= ctx.opacity;
        item.objectPath = ctx.objectPath;
        out.items.push_back(std::move(item));
    }
}

void PictureFlight::Bind(TypeBuilder<PictureFlight>& t) {
    t.Field("Source", &PictureFlight::Source).Field("Album", &PictureFlight::Album).Method("Fly", &PictureFlight::Fly);
}

}  // namespace pp
