/*
 * Picks the string to show, has TextFlow split and fit it to the rectangle, and emits one draw
 * item per laid-out run.
 */
#include "Text.h"

#include "Language.h"
#include "Registry.h"
#include "Runtime.h"
#include "TextFlow.h"

namespace pp {

// Without a Runtime the key is not looked up and the stored text is shown.
const std::string& Text::Shown() const { return key.empty() || !Runtime::Exists() ? text : Language::Text(key); }

void Text::SetKey(std::string k) {
    key = std::move(k);
    // Clearing the key leaves the last text in place.
    if (!key.empty() && Runtime::Exists()) text = Language::Text(key);
}

void Text::EmitDraw(const DrawContext& ctx, DrawList& out) const {
    const std::string& shown = Shown();
    if (shown.empty() || !ctx.fonts) return;
    detail::FittedText fitted = detail::Fit(detail::SplitPlain(shown, bold), ctx.rect, fontSize, alignment, *ctx.fonts);
    for (auto& run : fitted.runs) {
        DrawItem it = ctx.Item(DrawItem::Kind::Text, run.rect, color);
        it.text = run.text;
        // The fitted size, not fontSize, because the run rectangles were measured at it.
        it.fontSize = fitted.size;
        it.bold = run.bold;
        it.flipX = false;
        out.items.push_back(std::move(it));
    }
}


void Text::Bind(TypeBuilder<Text>& t) {
    t.Field("text", &Text::text)
        .Dumped(Dump::Quoted)
        .Setter("key", &Text::SetKey, &Text::Key)
        .Field("fontSize", &Text::fontSize)
        .Field("color", &Text::color)
        .Field("alignment", &Text::alignment)
        .Field("bold", &Text::bold);
}

}  // namespace pp
