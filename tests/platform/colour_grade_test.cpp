// The cover's colour grades on a small photo of what a cover shows (skin, hair, a dress, the
// walls and floor, the outline): each moves the colours far enough to be told apart at a
// glance, each in its own way, and none loses the outline that keeps the model visible.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/ColourGrade.h"

namespace pp {
namespace {

using grade::Rgb8;

const std::vector<Rgb8> kPhoto = {
    {240, 200, 170},  // skin
    {238, 212, 140},  // blonde hair
    {203, 69, 114},   // pink curtain
    {205, 186, 240},  // lilac wall
    {200, 140, 92},   // wooden floor
    {130, 180, 240},  // blue dress
    {255, 255, 255},  // white collar
    {74, 58, 92},     // outline
    {96, 200, 150},   // mint bag
};

struct Look {
    double r = 0, g = 0, b = 0, saturation = 0, luma = 0;
};

double Luma(Rgb8 c) { return 0.299 * c.r + 0.587 * c.g + 0.114 * c.b; }

Look Measure(const std::vector<Rgb8>& px) {
    Look m;
    for (Rgb8 c : px) {
        m.r += c.r;
        m.g += c.g;
        m.b += c.b;
        const int hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
        m.saturation += hi == 0 ? 0 : static_cast<double>(hi - lo) / hi;
        m.luma += Luma(c);
    }
    const double n = static_cast<double>(px.size());
    m.r /= n, m.g /= n, m.b /= n, m.saturation /= n, m.luma /= n;
    return m;
}

std::vector<Rgb8> Graded(ColourGrade g) {
    std::vector<Rgb8> out;
    for (Rgb8 c : kPhoto) out.push_back(grade::Apply(g, c));
    return out;
}

// How far apart two looks are at a glance: their mean colours, and how colourful they are (black
// and white or pop keep much of the mean but not the colour).
double Apart(const Look& a, const Look& b) {
    return std::hypot(a.r - b.r, a.g - b.g, a.b - b.b) + 255 * std::abs(a.saturation - b.saturation);
}

const ColourGrade kGrades[] = {ColourGrade::Warm, ColourGrade::Cool, ColourGrade::BlackAndWhite, ColourGrade::Pop,
                               ColourGrade::Dreamy};

TEST(ColourGrade, EachGradeMovesThePhotoItsOwnWay) {
    const Look plain = Measure(kPhoto);
    struct Case {
        ColourGrade grade;
        const char* what;
        bool (*holds)(const Look& plain, const Look& graded);
    };
    const Case cases[] = {
        {ColourGrade::Warm, "reds up, blues down",
         [](const Look& p, const Look& g) { return (g.r - g.b) - (p.r - p.b) >= 40; }},
        {ColourGrade::Cool, "blues up, reds down",
         [](const Look& p, const Look& g) { return (g.b - g.r) - (p.b - p.r) >= 40; }},
        {ColourGrade::BlackAndWhite, "no colour left", [](const Look&, const Look& g) { return g.saturation < 0.01; }},
        {ColourGrade::Pop, "much stronger colours",
         [](const Look& p, const Look& g) { return g.saturation >= p.saturation * 1.3; }},
        {ColourGrade::Dreamy, "paler and softer",
         [](const Look& p, const Look& g) { return g.luma >= p.luma + 20 && g.saturation <= p.saturation * 0.7; }},
    };
    for (const Case& c : cases) {
        const Look graded = Measure(Graded(c.grade));
        EXPECT_TRUE(c.holds(plain, graded))
            << grade::Name(c.grade) << ": " << c.what << " (mean " << graded.r << "," << graded.g << "," << graded.b
            << ", saturation " << graded.saturation << ", brightness " << graded.luma << ")";
    }
}

// The first covers' tints moved the mean colour by 5 to 10 of 255; a grade moves the look
// several times that, and any two grades lie as far apart.
TEST(ColourGrade, GradesAreFarFromThePhotoAndFromEachOther) {
    const Look plain = Measure(kPhoto);
    for (ColourGrade a : kGrades) {
        const Look la = Measure(Graded(a));
        EXPECT_GE(Apart(la, plain), 25) << grade::Name(a);
        for (ColourGrade b : kGrades) {
            if (a >= b) continue;
            EXPECT_GE(Apart(la, Measure(Graded(b))), 25) << grade::Name(a) << " and " << grade::Name(b);
        }
    }
}

// Never hiding the model: her outline keeps at least half its contrast against skin and dress.
TEST(ColourGrade, TheOutlineStaysDarkAgainstSkinAndDress) {
    const double skin = 0, outline = 7, dress = 5;
    for (ColourGrade g : kGrades) {
        const std::vector<Rgb8> px = Graded(g);
        for (double light : {skin, dress}) {
            const double before = Luma(kPhoto[static_cast<size_t>(light)]) - Luma(kPhoto[static_cast<size_t>(outline)]);
            const double after = Luma(px[static_cast<size_t>(light)]) - Luma(px[static_cast<size_t>(outline)]);
            EXPECT_GE(after, before * 0.5) << grade::Name(g) << " against " << (light == skin ? "skin" : "the dress");
        }
    }
}

TEST(ColourGrade, PackedPixelsGradeAsSinglesAndKeepTheirAlpha) {
    std::vector<uint32_t> pixels;
    // Runs of one colour and colours changing pixel by pixel: what is remembered of the last
    // colour must never leak into the next.
    for (size_t i = 0; i < 40; ++i) {
        const Rgb8 c = kPhoto[(i / (i < 20 ? 4 : 1)) % kPhoto.size()];
        pixels.push_back((static_cast<uint32_t>(i * 6) << 24) | (c.r << 16) | (c.g << 8) | c.b);
    }
    for (ColourGrade g : kGrades) {
        std::vector<uint32_t> graded = pixels;
        grade::ApplyArgb(g, graded.data(), graded.size());
        for (size_t i = 0; i < pixels.size(); ++i) {
            const uint32_t p = pixels[i];
            const Rgb8 want =
                grade::Apply(g, {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p)});
            const uint32_t w = (p & 0xFF000000u) | (want.r << 16) | (want.g << 8) | want.b;
            EXPECT_EQ(graded[i], w) << grade::Name(g) << " pixel " << i;
        }
    }
    std::vector<uint32_t> untouched = pixels;
    grade::ApplyArgb(ColourGrade::None, untouched.data(), untouched.size());
    EXPECT_EQ(untouched, pixels);
}

TEST(ColourGrade, NumbersOutsideTheGradesAreNone) {
    for (int n : {-1, 0, 6, 1000}) EXPECT_EQ(grade::FromNumber(n), ColourGrade::None) << n;
    for (int n = 1; n <= grade::kCount; ++n) {
        EXPECT_NE(grade::FromNumber(n), ColourGrade::None) << n;
        EXPECT_FALSE(grade::Name(grade::FromNumber(n)).empty()) << n;
    }
}

}  // namespace
}  // namespace pp
