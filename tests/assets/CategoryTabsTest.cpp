// The category bar's tabs are told apart at a glance, by a child who cannot read: no two share
// their disc's colour, and no two white pictograms share their shape.
#include "AssetPaths.h"
#include "Png.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "wardrobe/WardrobeTable.h"

using namespace assets_test;

namespace {

// The disc of a 180 px round button (tools/artgen DiscButton): its centre and radius.
constexpr double kCx = 90, kCy = 85, kRadius = 72;
// The category bar shows this many tabs a page (scenes/DressUp.json): those a child sees side by
// side must be far apart in colour; those on other pages differ in colour less, and in shape.
constexpr size_t kTabsPerPage = 4;

struct Tab {
    std::string name;
    std::array<double, 3> disc{};  // the disc's colour, from its rim's inner side
    std::vector<bool> white;       // the pictogram: white pixels near the middle
};

Tab Read(const pp::wardrobe::Category& c) {
    Tab t{std::string(c.name), {}, {}};
    const Picture pic(FileOf(pp::wardrobe::ButtonPicture(c) + "On"));
    EXPECT_TRUE(pic.ok()) << t.name;
    if (!pic.ok()) return t;
    const auto& px = pic.Rgba();
    std::array<std::vector<int>, 3> ring;
    t.white.resize(static_cast<size_t>(pic.width() * pic.height()));
    for (int y = 0; y < pic.height(); ++y)
        for (int x = 0; x < pic.width(); ++x) {
            const size_t i = static_cast<size_t>(y * pic.width() + x);
            const double d = std::hypot(x - kCx, y - kCy) / kRadius;
            // The lower right of the disc, clear of the pictogram and of the gloss at the top left.
            if (d > 0.72 && d < 0.86 && x > kCx && y > kCy)
                for (int c = 0; c < 3; ++c) ring[static_cast<size_t>(c)].push_back(px[i * 4 + static_cast<size_t>(c)]);
            if (d < 0.7) t.white[i] = std::min({px[i * 4], px[i * 4 + 1], px[i * 4 + 2]}) > 235 && px[i * 4 + 3] == 255;
        }
    for (int c = 0; c < 3; ++c) {
        auto& v = ring[static_cast<size_t>(c)];
        std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
        t.disc[static_cast<size_t>(c)] = v.empty() ? 0 : v[v.size() / 2];
    }
    return t;
}

// How much two pictograms are the same shape: their shared white over all their white.
double Overlap(const Tab& a, const Tab& b) {
    int both = 0, either = 0;
    for (size_t i = 0; i < a.white.size() && i < b.white.size(); ++i)
        both += a.white[i] && b.white[i], either += a.white[i] || b.white[i];
    return either ? static_cast<double>(both) / either : 1.0;
}

}  // namespace

TEST(CategoryTabs, EveryTabHasAColourAndAShapeOfItsOwn) {
    std::vector<Tab> tabs;
    for (const pp::wardrobe::Category& c : pp::wardrobe::kCategories) tabs.push_back(Read(c));
    for (size_t i = 0; i < tabs.size(); ++i)
        for (size_t j = i + 1; j < tabs.size(); ++j) {
            SCOPED_TRACE(tabs[i].name + " and " + tabs[j].name);
            const double dr = tabs[i].disc[0] - tabs[j].disc[0], dg = tabs[i].disc[1] - tabs[j].disc[1],
                         db = tabs[i].disc[2] - tabs[j].disc[2];
            const bool onePage = i / kTabsPerPage == j / kTabsPerPage;
            EXPECT_GE(std::sqrt(dr * dr + dg * dg + db * db), onePage ? 60.0 : 30.0)
                << "the discs are of nearly one colour";
            EXPECT_LE(Overlap(tabs[i], tabs[j]), 0.7) << "the pictograms are of nearly one shape";
        }
}
