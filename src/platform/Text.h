#pragma once

#include <string>

#include "Component.h"
#include "DrawContext.h"
#include "TextFlow.h"

namespace pp {

// Text over its object's rectangle, wrapped at word boundaries.
class Text : public Component {
public:
    using Align = TextAlign;
    std::string text;
    float fontSize = 48;
    Color color{0x4A / 255.0f, 0x3A / 255.0f, 0x5C / 255.0f, 1};
    Align alignment = Align::Center;
    bool bold = false;

    static void Bind(TypeBuilder<Text>& t);
    void EmitDraw(const DrawContext& ctx, DrawList& out) const override;
};

}  // namespace pp
