/*
 * Turns an image into draw items and names its fields for the type registry. EmitDraw takes the
 * first case that applies: a colour grade, then a sprite with its details on top, then a solid
 * rectangle, and otherwise it adds nothing.
 */
#include "Image.h"

#include "Registry.h"
#include "Selectable.h"

namespace pp {

void Image::EmitDraw(const DrawContext& ctx, DrawList& out) const {
    const bool dim = Selectable::DimmedOn(gameObject());
    // Dimming darkens and halves the opacity: opaque white becomes (0.78, 0.78, 0.78, 0.5).
    auto shade = [dim](Color c) { return dim ? Color{c.r * 0.78f, c.g * 0.78f, c.b * 0.78f, c.a * 0.5f} : c; };
    const Color c = shade(color);
    if (grade != ColourGrade::None) {
        DrawItem it = ctx.Item(DrawItem::Kind::Grade, ctx.rect, c);
        it.grade = static_cast<int>(grade);
        it.flipX = false;
        out.items.push_back(std::move(it));
    } else if (!sprite.Empty()) {
        const size_t first = out.items.size();
        ctx.AddSprite(out, sprite.path, ctx.rect, c);
        // White keeps the details in their own colours, while the image's alpha lets them fade
        // together with the picture.
        if (!details.Empty()) ctx.AddSprite(out, details.path, ctx.rect, shade({1, 1, 1, color.a}));
        // Marks everything added since `first`, however many items AddSprite produced.
        for (size_t i = first; i < out.items.size(); ++i) out.items[i].releaseWhenHidden = releaseWhenHidden;
    } else if (solid) {
        out.items.push_back(ctx.Item(DrawItem::Kind::Solid, ctx.rect, c));
    }
}


void Image::Bind(TypeBuilder<Image>& t) {
    t.Field("sprite", &Image::sprite)
        .Dumped(Dump::Plain)
        .Field("color", &Image::color)
        .Field("details", &Image::details)
        .Field("raycastTarget", &Image::raycastTarget)
        .Field("solid", &Image::solid)
        .Field("releaseWhenHidden", &Image::releaseWhenHidden);
}

}  // namespace pp
