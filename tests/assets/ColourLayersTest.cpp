// A worn item in a chosen colour is its fabric picture multiplied by the colour with its details
// picture over it. The fabric must hold no colour of its own (or the pots would come out wrong),
// and the two must make up exactly the item: in the item's own colour they give back its own
// picture, so recoloured garments keep their outline, prints, light and folds.
#include "AssetPaths.h"
#include "Png.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "wardrobe/Palettes.h"

using namespace assets_test;

namespace {

struct Layers {
    Picture fabric, details;
    explicit Layers(const std::string& worn)
        : fabric(FileOf(pp::wardrobe::FabricOf(worn))), details(FileOf(pp::wardrobe::DetailsOf(worn))) {}
};

// Premultiplied 0..1 values of a straight RGBA pixel.
std::array<double, 4> Premultiplied(const std::vector<std::uint8_t>& rgba, size_t i) {
    const double a = rgba[i * 4 + 3] / 255.0;
    return {a, rgba[i * 4] / 255.0 * a, rgba[i * 4 + 1] / 255.0 * a, rgba[i * 4 + 2] / 255.0 * a};
}

// The fabric's share of each pixel once the details are over it, per unit of colour.
double ClothShare(const std::array<double, 4>& f, const std::array<double, 4>& d) { return (1 - d[0]) * f[1]; }

struct Fit {
    std::array<double, 3> colour{};  // the cloth colour that best explains the picture
    double worst = 0;                // the largest difference left, in levels of 255
    double alphaWorst = 0;
    double clothShare = 0;  // of the picture's visible pixels, how many show the cloth
};

// Finds the colour in which the layers best give back `own` (least squares, per channel) and how
// far from it they stay.
Fit FitOwnColour(const Picture& own, const Layers& l) {
    const auto &o = own.Rgba(), &f = l.fabric.Rgba(), &d = l.details.Rgba();
    const size_t n = o.size() / 4;
    std::array<double, 3> num{}, den{};
    for (size_t i = 0; i < n; ++i) {
        const auto P = Premultiplied(o, i), F = Premultiplied(f, i), D = Premultiplied(d, i);
        const double w = ClothShare(F, D);
        for (int c = 0; c < 3; ++c) num[c] += w * (P[c + 1] - D[c + 1]), den[c] += w * w;
    }
    Fit fit;
    for (int c = 0; c < 3; ++c) fit.colour[c] = den[c] > 0 ? std::clamp(num[c] / den[c], 0.0, 1.0) : 0;
    int visible = 0, cloth = 0;
    for (size_t i = 0; i < n; ++i) {
        const auto P = Premultiplied(o, i), F = Premultiplied(f, i), D = Premultiplied(d, i);
        const double w = ClothShare(F, D);
        fit.alphaWorst = std::max(fit.alphaWorst, std::abs(D[0] + (1 - D[0]) * F[0] - P[0]) * 255);
        for (int c = 0; c < 3; ++c)
            fit.worst = std::max(fit.worst, std::abs(D[c + 1] + w * fit.colour[c] - P[c + 1]) * 255);
        if (P[0] > 0.5) ++visible, cloth += w > 0.25;
    }
    fit.clothShare = visible ? static_cast<double>(cloth) / visible : 0;
    return fit;
}

// The largest difference, in levels of 255, between `own` and its details where no cloth shows:
// its outline, metal and prints, whatever colour the cloth takes. For items whose own look has
// cloth of several colours, which no one colour gives back.
double WorstWhereNoClothShows(const Picture& own, const Layers& l) {
    const auto &o = own.Rgba(), &f = l.fabric.Rgba(), &d = l.details.Rgba();
    double worst = 0;
    for (size_t i = 0; i < o.size() / 4; ++i) {
        const auto P = Premultiplied(o, i), F = Premultiplied(f, i), D = Premultiplied(d, i);
        if (ClothShare(F, D) > 0.5 / 255) continue;
        for (int c = 1; c <= 3; ++c) worst = std::max(worst, std::abs(D[c] - P[c]) * 255);
    }
    return worst;
}

// Items whose own look has cloth of several colours (a rainbow, gems each in a colour of its own):
// in a chosen colour all of it takes that colour and its tint, so no one colour gives the item back.
const std::vector<std::string> kManyColoured = {
    "Sprites/ELEMENTE JOC/ELEMENTE_DRESSUP/coafuri/E-coafura5",
    "Sprites/ELEMENTE JOC/ELEMENTE_DRESSUP/coliere/E-colier4",
    "Sprites/ELEMENTE JOC/ELEMENTE_DRESSUP/coronite/E-coronita1",
    "Sprites/ELEMENTE JOC/ELEMENTE_DRESSUP/coronite/E-coronita3",
    "Sprites/ELEMENTE JOC/ELEMENTE_DRESSUP/coronite/E-coronita6",
};

// The largest difference between the channels of a fabric pixel that shows (a grey has none).
int MostColour(const Picture& fabric) {
    const auto& f = fabric.Rgba();
    int most = 0;
    for (size_t i = 0; i < f.size() / 4; ++i) {
        if (f[i * 4 + 3] < 16) continue;  // too faint for its straight colour to mean much
        const int hi = std::max({f[i * 4], f[i * 4 + 1], f[i * 4 + 2]});
        const int lo = std::min({f[i * 4], f[i * 4 + 1], f[i * 4 + 2]});
        most = std::max(most, hi - lo);
    }
    return most;
}

}  // namespace

TEST(ColourLayers, EveryItemIsItsFabricInItsOwnColourUnderItsDetails) {
    for (const std::string& worn : ColourablePictures()) {
        SCOPED_TRACE(worn);
        const Picture own(FileOf(worn));
        const Layers l(worn);
        ASSERT_TRUE(own.ok() && l.fabric.ok() && l.details.ok());
        ASSERT_EQ(l.fabric.width(), own.width());
        ASSERT_EQ(l.details.height(), own.height());
        EXPECT_LE(MostColour(l.fabric), 3) << "the fabric has a colour of its own";
        const Fit fit = FitOwnColour(own, l);
        // Lossless pictures and whole levels: the layers are stored to a level, and so is the item.
        EXPECT_LE(fit.alphaWorst, 3.0) << "the layers cover other pixels than the item";
        // A print shaded from the cloth may stand a few levels off the fixed colour it has in the
        // item's own look.
        if (std::find(kManyColoured.begin(), kManyColoured.end(), worn) != kManyColoured.end())
            EXPECT_LE(WorstWhereNoClothShows(own, l), 8.0) << "the details are not the item where no cloth shows";
        else
            EXPECT_LE(fit.worst, 8.0) << "the layers do not give back the item in its own colour ("
                                      << fit.colour[0] * 255 << ", " << fit.colour[1] * 255 << ", "
                                      << fit.colour[2] * 255 << ")";
        // Every item answers a pot: a part of it a child can see takes the colour.
        EXPECT_GE(fit.clothShare, 0.03) << "almost nothing of the item takes a colour";
    }
}

TEST(ColourLayers, ThePaintPotIsGreyPaintUnderAWhiteTin) {
    const Layers pot("Sprites/UI/paint-pot");
    ASSERT_TRUE(pot.fabric.ok() && pot.details.ok());
    EXPECT_LE(MostColour(pot.fabric), 3);
    // The disc of paint takes the colour whole at its top left, where the light falls...
    const auto& f = pot.fabric.Rgba();
    const size_t paint = static_cast<size_t>(30 * pot.fabric.width() + 40);
    EXPECT_EQ(f[paint * 4 + 3], 255);
    EXPECT_GE(f[paint * 4], 250);
    // ... and the tin in the middle keeps its white.
    const auto& d = pot.details.Rgba();
    const size_t tin = static_cast<size_t>(88 * pot.details.width() + 70);
    EXPECT_EQ(d[tin * 4 + 3], 255);
    EXPECT_GE(std::min({d[tin * 4], d[tin * 4 + 1], d[tin * 4 + 2]}), 245);
}
