#pragma once

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace pp {

class GameObject;
template <class C> class TypeBuilder;

// A kept picture's thumbnail flying into the album icon: a child who cannot read sees where the
// picture went. On the thumbnail's object, whose own image is the thumbnail's white border: the
// source object is drawn again inside it, the object shrinking from where the source lies into
// the album icon, which shows for the flight and a moment after it. Both are hidden otherwise, and
// while a camera has the object's image switched off.
class PictureFlight : public Component {
public:
    Ref<GameObject> Source;  // what the thumbnail shows: the cover that was kept
    Ref<GameObject> Album;   // the album icon
    static constexpr double kFlightSeconds = 0.8;
    static constexpr double kAlbumSeconds = 1.2;  // the icon stays a little after the thumbnail lands
    static constexpr float kBorder = 16;          // around the source at its full size

    // Starts a flight (again from the start when one is under way).
    void Fly();
    bool Flying() const;
    // Where the source is drawn now, inside the border.
    Rect ThumbRect() const;

    static void Bind(TypeBuilder<PictureFlight>& t);
    void Update() override;
    double UpdateDueIn() const override;
    void EmitDraw(const struct DrawContext& ctx, struct DrawList& out) const override;

private:
    double Elapsed() const;
    float Border() const;
    void Place();
    bool started_ = false;
    double startedAt_ = 0;  // game time
    Rect from_;
};

}  // namespace pp
