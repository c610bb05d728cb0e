#pragma once

#include <string>
#include <vector>

#include "Math.h"

namespace pp {

class FontMetrics;

enum class TextAlign { Left, Center, Right };

// One laid-out piece of text: words of one style on one line.
struct TextRun {
    std::string text;
    Rect rect;
    bool bold = false;
    int link = -1;  // index into the layout's link ids, -1 for plain text
};

namespace detail {

struct Word {
    std::string text;
    bool bold;
    int link;
    bool newline;      // a line break comes before this word
    bool glue = false; // no space before it: it continues the previous word across a tag
};

// Lays words out in lines no wider than the area; returns runs positioned in the area. A word
// breaks only at a soft hyphen (U+00AD), drawn as "-" at the break and not at all elsewhere.
std::vector<TextRun> Flow(const std::vector<Word>& words, const Rect& area, float size, TextAlign align, FontMetrics& fonts);
// A text drawn smaller than its size when it does not fit its area at that size, in steps of
// kFitStep down to kMinFittedSize (never below, even if it still does not fit; a text meant
// smaller than that keeps its size).
inline constexpr float kMinFittedSize = 40;
inline constexpr float kFitStep = 2;
struct FittedText {
    std::vector<TextRun> runs;
    float size;
};
FittedText Fit(const std::vector<Word>& words, const Rect& area, float size, TextAlign align, FontMetrics& fonts);
// Words of plain text, split at blanks; a line break starts a new line.
std::vector<Word> SplitPlain(const std::string& text, bool bold);

}  // namespace detail
}  // namespace pp
