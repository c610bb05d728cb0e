#pragma once

#include <string>

#include "Component.h"
#include "DrawContext.h"
#include "TextFlow.h"

namespace pp {

// Text over its object's rectangle, wrapped at word boundaries (and at soft hyphens), drawn
// smaller down to 40 pixels where it does not fit at its size. With a key it shows that text of
// the catalogue in the language spoken, following a change of language at once (`text` then
// holds the key's text, kept up to date by the change).
class Text : public Component {
public:
    using Align = TextAlign;
    std::string text;
    std::string key;
    float fontSize = 48;
    Color color{0x4A / 255.0f, 0x3A / 255.0f, 0x5C / 255.0f, 1};
    Align alignment = Align::Center;
    bool bold = false;

    // What is drawn: the key's text in the language spoken, or `text` without a key.
    const std::string& Shown() const;
    void SetKey(std::string k);
    const std::string& Key() const { return key; }

    static void Bind(TypeBuilder<Text>& t);
    void EmitDraw(const DrawContext& ctx, DrawList& out) const override;
};

}  // namespace pp
