#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Text.h"

namespace pp {

class FontMetrics;

// Text with markup: <b>bold</b> and <link="id">words</link>. Links are drawn underlined in the
// link colour and can be found at a screen point.
class RichText : public Text {
public:
    Color linkColor{0.86f, 0.31f, 0.55f, 1};
    // A link's underline: how far down its line it sits, and how thick it is.
    float underlineAt = 0.9f;          // share of the line's height, from its top
    float underlineShare = 1.0f / 16;  // of the font size
    float minUnderlineHeight = 2;      // reference pixels

    using Run = TextRun;
    struct Layout {
        std::vector<Run> runs;
        std::vector<std::string> linkIds;
        float size = 0;  // the font size it was laid out at: fontSize, or less to fit
    };
    Layout LayOut(const Rect& area, FontMetrics& fonts) const;
    // Where each link lies: one rectangle for each line it is on, from its first letter on that
    // line to its last, spaces between its words included.
    struct LinkSpan {
        Rect rect;
        int link;
    };
    static std::vector<LinkSpan> LinkSpans(const Layout& layout);

    // The id of the link under the point, laid out over the object's current rectangle.
    std::optional<std::string> FindLinkAt(Vec2 screen) const;

    static void Bind(TypeBuilder<RichText>& t);
    void EmitDraw(const DrawContext& ctx, DrawList& out) const override;
};

}  // namespace pp
