/*
 * Decides whether a screen point presses an element. The padded rectangle is tested first; if the
 * element has an image of its own that is disabled, the active objects below it are then searched
 * for an enabled image under the point.
 */
#include "Selectable.h"

#include "GameObject.h"
#include "Image.h"

namespace pp {

namespace {
bool ShownPictureAt(const GameObject* go, Vec2 p) {
    for (int i = 0; i < go->ChildCount(); ++i) {
        const GameObject* c = go->GetChild(i);
        // An inactive child rules out its whole subtree, whereas one with a disabled image is
        // still searched below.
        if (!c->ActiveSelf()) continue;
        auto* img = c->GetComponent<Image>();
        if (img && img->Enabled() && c->ScreenRect().Contains(p)) return true;
        if (ShownPictureAt(c, p)) return true;
    }
    return false;
}
}  // namespace

Rect Selectable::HitRect() const {
    const GameObject* go = gameObject();
    if (!go) return {};
    Rect r = go->ScreenRect();
    return {r.x - padding.x, r.y - padding.y, r.w + 2 * padding.x, r.h + 2 * padding.y};
}

bool Selectable::HitTest(Vec2 screen) const {
    const GameObject* go = gameObject();
    if (!go || !HitRect().Contains(screen)) return false;
    auto* own = go->GetComponent<Image>();
    return !own || own->Enabled() || ShownPictureAt(go, screen);
}

bool Selectable::DimmedOn(const GameObject* go) {
    auto* s = go ? go->GetComponent<Selectable>() : nullptr;
    return s && s->Enabled() && !s->interactable;
}

}  // namespace pp
