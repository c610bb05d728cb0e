#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Component.h"
#include "DrawContext.h"

namespace pp {

class FontMetrics;

// Text over its object's rectangle, wrapped at word boundaries.
class Text : public Component {
public:
    enum class Align { Left, Center, Right };
    std::string text;
    float fontSize = 48;
    Color color{0x4A / 255.0f, 0x3A / 255.0f, 0x5C / 255.0f, 1};
    Align alignment = Align::Center;
    bool bold = false;

    void EmitDraw(const DrawContext& ctx, DrawList& out) const override;
};

// Text with markup: <b>bold</b> and <link="id">words</link>. Links are drawn underlined in the
// link colour and can be found at a screen point.
class RichText : public Text {
public:
    Color linkColor{0.86f, 0.31f, 0.55f, 1};

    struct Run {
        std::string text;
        Rect rect;
        bool bold = false;
        int link = -1;  // index into LinkIds(), -1 for plain text
    };
    struct Layout {
        std::vector<Run> runs;
        std::vector<std::string> linkIds;
    };
    Layout LayOut(const Rect& area, FontMetrics& fonts) const;

    // The id of the link under the point, laid out over the object's current rectangle.
    std::optional<std::string> FindLinkAt(Vec2 screen) const;
    void EmitDraw(const DrawContext& ctx, DrawList& out) const override;
};

}  // namespace pp
