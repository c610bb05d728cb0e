#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace pp {

// A colour grade: a change of every pixel under it, drawn over what is already on the canvas
// (a cover's photo). Each keeps every shape readable, so the model is never hidden; they differ
// enough that a child tells them apart at a glance.
enum class ColourGrade { None = 0, Warm, Cool, BlackAndWhite, Pop, Dreamy };

namespace grade {

inline constexpr int kCount = 5;  // the grades after None

struct Rgb8 {
    uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb8&, const Rgb8&) = default;
};

// The grade's short name ("warm", "cool", "bw", "pop", "dreamy"; "" for None or a number that
// is no grade).
std::string_view Name(ColourGrade g);
// 1..kCount as a grade; anything else None.
ColourGrade FromNumber(int n);

Rgb8 Apply(ColourGrade g, Rgb8 c);
// Pixels packed 0xAARRGGBB, graded in place; their alpha stays.
void ApplyArgb(ColourGrade g, uint32_t* pixels, size_t count);

}  // namespace grade
}  // namespace pp
