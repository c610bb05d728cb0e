#include "Image.h"

#include "Registry.h"
#include "Selectable.h"

namespace pp {

void Image::EmitDraw(const DrawContext& ctx, DrawList& out) const {
    Color c = color;
    if (Selectable::DimmedOn(gameObject())) c = {c.r * 0.78f, c.g * 0.78f, c.b * 0.78f, c.a * 0.5f};
    if (!sprite.Empty()) {
        ctx.AddSprite(out, sprite.path, ctx.rect, c);
    } else if (solid) {
        out.items.push_back(ctx.Item(DrawItem::Kind::Solid, ctx.rect, c));
    }
}


void Image::Bind(TypeBuilder<Image>& t) {
    t.Field("sprite", &Image::sprite)
        .Dumped(Dump::Plain)
        .Field("color", &Image::color)
        .Field("raycastTarget", &Image::raycastTarget)
        .Field("solid", &Image::solid);
}

}  // namespace pp
