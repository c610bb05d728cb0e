#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "stage/Serilizer.h"

namespace pp {

// The text form of the saved magazines file, both ways.
//
// Writing always gives the one compact form: {"Poze":[{"Vec":[a0,...,a20]},...]}, ASCII, no
// spaces, no byte-order mark, no line break at the end. A magazine whose photo wears colours adds
// them after its "Vec" as "Colours":{"dress":"mint","hair":"auburn"} (category and colour names of
// the wardrobe, in the wardrobe's order), and a cover with stickers "Stickers":[[n,x,y,size],...]
// (CoverSticker, the last on top), and a photo with an expression "Face":"wink", a big masthead
// "Masthead":"big", and the issue marks "Issue":{"number":3,"year":2026,"month":12}; one without any
// of them is written as it always was.
//
// Reading accepts any spacing and treats everything else a damaged or hand-edited file may hold
// like this (the file is a child's keepsakes: keep what can be drawn, drop what cannot, never
// crash):
//   - empty text, more than kMaxBytes, nesting deeper than kMaxDepth, not JSON at all, a top
//     level that is not an object, no "Poze" key, or "Poze" not a list: no record set;
//   - an entry that is not an object, has no "Vec" list, or whose "Vec" does not hold exactly 21
//     whole numbers that fit a 32-bit int (floats, strings, booleans, null, 3000000000 ...):
//     that entry is left out, the others are kept in order;
//   - numbers that fit but name no picture (negatives, 999999): kept as they are; the drawing
//     shows that layer without a picture;
//   - "Colours", optional: a pair naming no category, no colour of that category's palette, or a
//     category of which nothing is worn, is left out (the category is drawn in its own colours);
//     a "Colours" that is not an object, or an empty one, is left out whole; the entry itself is
//     kept;
//   - "Stickers", optional: a sticker that is not four whole numbers a cover can draw
//     (CoverSticker::Drawable), or one past the eighth, is left out; a "Stickers" that is not a
//     list, or an empty one, is left out whole; the entry itself is kept;
//   - "Face", optional: the name of an expression (OutfitLayers::kFaces); anything else is left
//     out;
//   - "Masthead", optional: "big" for a masthead chosen bigger; anything else is left out;
//   - "Issue", optional: {"number":n,"year":y,"month":m}, exactly these three whole numbers, marks
//     a cover can show (IssueMarks::Present); anything else is left out whole;
//   - other keys beside "Poze", "Vec", "Colours", "Stickers", "Face", "Masthead" and "Issue":
//     ignored; a byte-order mark before the text: accepted.
// `leftOut`, when given, counts the entries left out, the other keys ignored and a NUL byte
// (the text after it goes unread): what a file written from the set would not hold (0 for a
// file read whole; spacing does not count).
class SavesFormat {
public:
    // Far above the largest file the game writes (11 entries of 21 ints is under 3 KiB).
    static constexpr size_t kMaxBytes = 64 * 1024;
    // The game's own file nests 4 deep; anything much deeper is not ours and would only cost
    // stack in the JSON library.
    static constexpr int kMaxDepth = 16;

    static std::string Write(const Serilizer& set);
    static std::optional<Serilizer> Read(std::string_view text, size_t* leftOut = nullptr);
    // The complete entries of a text that Read cannot take (cut off, broken part-way, bytes
    // after the end), in the order they stand: every {"Vec":[...]} holding exactly 21 whole
    // numbers that fit a 32-bit int, written as JSON writes them (spacing allowed), with the
    // optional "Colours", "Stickers", "Face", "Masthead" and "Issue" after them when the entry is whole to its '}'
    // (read as Read reads them). A linear scan: any damage, any depth, costs no stack. Nothing
    // else of the text is taken.
    static std::vector<Serilizer2> Salvage(std::string_view text);
    // The deepest nesting of lists and objects in the raw text, not counting brackets inside
    // strings; it stops counting once past `limit`.
    static int NestingDepth(std::string_view text, int limit);
};

}  // namespace pp
