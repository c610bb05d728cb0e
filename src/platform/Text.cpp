#include "Text.h"

#include "Registry.h"
#include "TextFlow.h"

namespace pp {

void Text::EmitDraw(const DrawContext& ctx, DrawList& out) const {
    if (text.empty() || !ctx.fonts) return;
    for (auto& run : detail::Flow(detail::SplitPlain(text, bold), ctx.rect, fontSize, alignment, *ctx.fonts)) {
        DrawItem it = ctx.Item(DrawItem::Kind::Text, run.rect, color);
        it.text = run.text;
        it.fontSize = fontSize;
        it.bold = run.bold;
        it.flipX = false;
        out.items.push_back(std::move(it));
    }
}


void Text::Bind(TypeBuilder<Text>& t) {
    t.Field("text", &Text::text)
        .Dumped(Dump::Quoted)
        .Field("fontSize", &Text::fontSize)
        .Field("color", &Text::color)
        .Field("alignment", &Text::alignment)
        .Field("bold", &Text::bold);
}

}  // namespace pp
