#pragma once

#include "platform/GameObject.h"
#include "platform/Image.h"

namespace pp {

// How a cover's filter and masthead values are drawn, the same in the editor and on every saved
// magazine. Filter values 1 to 8 are the soft tints of the first covers (pictures, still drawn
// for the magazines that hold them); 9 to 13 are colour grades of the photo, which the filter
// button offers now.
class CoverLook {
public:
    static constexpr int kTints = 8;
    static constexpr int kFirstGrade = kTints + 1;
    static constexpr int kLastGrade = kTints + grade::kCount;
    // The masthead chosen bigger: the title layer grown about the middle of its top edge.
    static constexpr float kBigTitle = 1.34f;
    static constexpr float kCoverHalfHeight = 720;

    static ColourGrade GradeOf(int filter);
    // Shows filter `value` on the cover's filter layer: a tint, a grade or nothing.
    static void ShowFilter(Image& filter, int value);
    // The filter after `value` on the filter button: none, then each grade in turn.
    static int NextFilter(int value);
    // The title layer at its size: the masthead grown or as drawn.
    static void SizeTitle(GameObject& title, bool big);
};

}  // namespace pp
