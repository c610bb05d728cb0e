#pragma once

#include <string>
#include <vector>

#include "Math.h"

namespace pp {

// One thing to draw, in screen space of the reference canvas (top-left origin). The runtime
// walks the active tree in child order and emits these; any backend renders them in order
// (later items cover earlier ones).
struct DrawItem {
    // Grade changes the colours already drawn under its rect (ColourGrade), clipped as the rest.
    enum class Kind { Sprite, Solid, Text, Grade };
    Kind kind = Kind::Sprite;
    std::string sprite;      // asset path of the picture (Sprite)
    std::string text;        // one laid-out run (Text)
    float fontSize = 0;
    bool bold = false;
    Rect rect;
    bool flipX = false;
    Color color;
    bool clipped = false;
    Rect clip;
    int grade = 0;           // Grade: a ColourGrade
    // Sprite: a picture shown only in passing (the curtain between screens), whose decoded
    // pixels need not stay while the screen lives once it is no longer drawn.
    bool releaseWhenHidden = false;
    std::string objectPath;  // the scene object that produced it, for tests and the log
};

struct DrawList {
    std::vector<DrawItem> items;
};

}  // namespace pp
