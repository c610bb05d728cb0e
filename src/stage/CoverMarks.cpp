/*
 * Lays out the issue label in cover pixels and emits it as draw items: a white box, two centred
 * lines of text and a row of bars. EmitDraw takes its scale from the object's width and multiplies
 * every measure by it, so the proportions hold at any size.
 */
#include "stage/CoverMarks.h"

#include <numeric>

#include "platform/Backend.h"
#include "platform/DrawContext.h"
#include "platform/Registry.h"
#include "platform/TextFlow.h"

namespace pp {

namespace {
// In the cover's own pixels, from its top left: the label sits inside every frame's border.
constexpr float kCoverW = 1080;
constexpr float kLabelW = 270, kLabelH = 196, kRight = 118, kBottom = 54, kInset = 16;
constexpr float kNumberSize = 44, kDateSize = 28, kBarsH = 62;
const Color kLabel{1, 1, 1, 0.94f};
const Color kInk{0.11f, 0.09f, 0.16f, 1};
}  // namespace

void CoverMarks::EmitDraw(const DrawContext& ctx, DrawList& out) const {
    if (!marks_.Present()) return;
    const float s = ctx.rect.w / kCoverW;
    if (s <= 0) return;
    // On a cover drawn at 1080 x 1440 the label's top left corner falls at 692, 1190.
    const Rect label{ctx.rect.x + ctx.rect.w - (kRight + kLabelW) * s,
                     ctx.rect.y + ctx.rect.h - (kBottom + kLabelH) * s, kLabelW * s, kLabelH * s};
    out.items.push_back(ctx.Item(DrawItem::Kind::Solid, label, kLabel));

    auto words = [&](const std::string& text, float top, float size, bool bold) {
        if (!ctx.fonts) return;
        // One line whatever the language: a long month's name is set smaller rather than broken.
        const float room = (kLabelW - 2 * kInset) * s;
        float px = size * s;
        // At full scale the room is 238 pixels, so a 28 pixel line measuring 280 is set at 23.8.
        if (const float wide = ctx.fonts->TextWidth(text, px, bold); wide > room && wide > 0) px *= room / wide;
        // The extra pixel leaves slack for a line shrunk to exactly the room.
        const Rect area{label.x + kInset * s, label.y + top * s, room + 1, size * 1.3f * s};
        for (auto& run : detail::Flow(detail::SplitPlain(text, bold), area, px, TextAlign::Center, *ctx.fonts)) {
            DrawItem it = ctx.Item(DrawItem::Kind::Text, run.rect, kInk);
            it.text = run.text;
            it.fontSize = px;
            it.bold = run.bold;
            it.flipX = false;
            out.items.push_back(std::move(it));
        }
    };
    words(IssueMarks::NumberText(marks_.number), 8, kNumberSize, true);
    words(marks_.DateText(), 8 + kNumberSize * 1.3f, kDateSize, false);

    const std::vector<int> bars = marks_.Bars();
    const int modules = std::accumulate(bars.begin(), bars.end(), 0);
    // One module is the inner width shared out over the sum of all widths, so the bars fill the
    // label from inset to inset.
    const float module = (kLabelW - 2 * kInset) * s / static_cast<float>(modules);
    float x = label.x + kInset * s;
    const float y = label.y + (kLabelH - kInset - kBarsH) * s;
    for (size_t i = 0; i < bars.size(); ++i) {
        const float w = static_cast<float>(bars[i]) * module;
        // Even entries are ink and odd ones gaps, yet x advances for both: widths 2, 1, 1 give a
        // wide bar, a gap and a narrow bar.
        if (i % 2 == 0) out.items.push_back(ctx.Item(DrawItem::Kind::Solid, {x, y, w, kBarsH * s}, kInk));
        x += w;
    }
}

void CoverMarks::Bind(TypeBuilder<CoverMarks>&) {}

}  // namespace pp
