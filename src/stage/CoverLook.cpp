/*
 * Turns the stored filter and masthead values into what the cover's layers show.
 */
#include "stage/CoverLook.h"

#include "stage/LoadRevista.h"

namespace pp {

ColourGrade CoverLook::GradeOf(int filter) {
    return filter >= kFirstGrade && filter <= kLastGrade ? grade::FromNumber(filter - kTints) : ColourGrade::None;
}

void CoverLook::ShowFilter(Image& filter, int value) {
    filter.grade = GradeOf(value);
    const bool tint = value >= 1 && value <= kTints;
    // Tint and grade exclude each other: a grade clears the picture, a tint has grade None.
    if (tint) filter.SetSprite(LoadRevista::PicturePath(LoadRevista::kFilter, value));
    else filter.sprite = {};
    filter.SetEnabled(tint || filter.grade != ColourGrade::None);
}

int CoverLook::NextFilter(int value) {
    // From 0 or an old tint the button goes to 9; 12 gives 13, and 13 returns to 0.
    if (value < kFirstGrade || value >= kLastGrade) return value == kLastGrade ? 0 : kFirstGrade;
    return value + 1;
}

void CoverLook::SizeTitle(GameObject& title, bool big) {
    const float s = big ? kBigTitle : 1.0f;
    const Vec2 was = title.LocalScale();
    title.SetLocalScale({s, s});
    // The top edge stays where it is: the masthead grows down into the picture, never off it.
    Vec2 at = title.LocalPosition();
    // Growing from 1 to 1.34 moves y by 720 * (1 - 1.34) = -244.8. Repeating the same size moves
    // nothing.
    at.y += kCoverHalfHeight * (was.y - s);
    title.SetLocalPosition(at);
}

}  // namespace pp
