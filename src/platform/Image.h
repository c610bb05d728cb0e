#pragma once

#include <string>

#include "ColourGrade.h"
#include "Component.h"
#include "DrawContext.h"
#include "Resources.h"

namespace pp {

// Shows a picture over its object's rectangle. With no picture it shows nothing, unless `solid`
// asks for a plain rectangle of its colour (panels, backdrops).
class Image : public Component {
public:
    Sprite sprite;
    Color color;
    // Drawn over the picture in its own colours, never tinted: what keeps its colour on a
    // picture whose colour tints the rest (a garment's buttons and outline over its fabric).
    Sprite details;
    bool raycastTarget = false;  // blocks presses from reaching what lies under it
    bool solid = false;
    // Shown only in passing (the curtain between two screens): its decoded pixels go as soon as
    // it is no longer drawn, instead of staying while the screen lives.
    bool releaseWhenHidden = false;
    // Instead of a picture: a colour grade of what is drawn under its rectangle (the cover's
    // filters grade the photo).
    ColourGrade grade = ColourGrade::None;

    // Looks the picture up now; a missing one leaves the image without a picture.
    void SetSprite(const std::string& path) { sprite = Resources::LoadSprite(path); }
    void SetDetails(const std::string& path) { details = path.empty() ? Sprite{} : Resources::LoadSprite(path); }

    static void Bind(TypeBuilder<Image>& t);
    bool ReceivesPointer() const override { return raycastTarget; }
    void EmitDraw(const DrawContext& ctx, DrawList& out) const override;
    // Drawn dimmed when the object's button is not interactable.
    bool dimmed = false;
};

}  // namespace pp
