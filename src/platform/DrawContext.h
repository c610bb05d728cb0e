#pragma once

#include <string>

#include "DrawList.h"
#include "Math.h"

namespace pp {

class FontMetrics;

// What the tree walk knows about the object being drawn.
struct DrawContext {
    Rect rect;            // the object's screen rectangle
    bool flipX = false;   // mirrored by a negative x scale somewhere above
    float opacity = 1;    // product of the opacities of the object and its ancestors
    bool clipped = false;
    Rect clip;
    std::string objectPath;
    FontMetrics* fonts = nullptr;

    DrawItem Item(DrawItem::Kind kind, Rect r, Color c) const {
        DrawItem it;
        it.kind = kind;
        it.rect = r;
        it.color = {c.r, c.g, c.b, c.a * opacity};
        it.flipX = flipX;
        it.clipped = clipped;
        it.clip = clip;
        it.objectPath = objectPath;
        return it;
    }
    // A picture over `r`; an empty path draws nothing.
    void AddSprite(DrawList& out, const std::string& path, Rect r, Color c) const {
        if (path.empty()) return;
        DrawItem it = Item(DrawItem::Kind::Sprite, r, c);
        it.sprite = path;
        out.items.push_back(std::move(it));
    }
};

inline constexpr Color kWhite{1, 1, 1, 1};

}  // namespace pp
