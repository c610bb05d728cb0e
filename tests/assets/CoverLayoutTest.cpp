// The cover is built around the photo: masthead, cover lines and frame must leave the model's
// head (face, hair, crown) and feet in sight, for every model, outfit and turn, and the filters
// stay light washes. Where the model stands is read from the stage prefab and what she can wear
// from the figure pictures themselves, so a change to either is checked as it is.
#include "AssetPaths.h"
#include "Png.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

using namespace assets_test;

namespace {

const std::string kDress = "Sprites/ELEMENTE JOC/ELEMENTE_DRESSUP/";

nlohmann::json ReadPrefab(const std::string& name) {
    std::ifstream in(std::string(PETALPRESS_TEST_SCENE_DIR) + "/prefabs/" + name + ".json");
    return nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
}

// A yes/no mask over a picture-sized area.
struct Mask {
    int w = 0, h = 0;
    std::vector<char> on;
    Mask(int width, int height) : w(width), h(height), on(static_cast<size_t>(width * height), 0) {}
    bool At(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h && on[static_cast<size_t>(y * w + x)]; }
    void Set(int x, int y) {
        if (x >= 0 && y >= 0 && x < w && y < h) on[static_cast<size_t>(y * w + x)] = 1;
    }
    // Grown by r pixels each way (a square brush), so halos and shadows count as covering.
    Mask Grown(int r) const {
        Mask rows(w, h), out(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (At(x, y))
                    for (int d = -r; d <= r; ++d) rows.Set(x + d, y);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (rows.At(x, y))
                    for (int d = -r; d <= r; ++d) out.Set(x, y + d);
        return out;
    }
};

void AddPicture(Mask& m, const Picture& pic, int fromRow = 0, int toRow = 1 << 30) {
    const std::vector<std::uint8_t> a = pic.Alphas();
    const int w = pic.width();
    for (int y = std::max(0, fromRow); y < std::min(pic.height(), toRow + 1); ++y)
        for (int x = 0; x < w; ++x)
            if (a[static_cast<size_t>(y * w + x)] > 0) m.Set(x, y);
}

std::vector<std::string> Numbered(const std::string& prefix, int from, int to, const std::string& suffix = "") {
    std::vector<std::string> out;
    for (int i = from; i <= to; ++i) out.push_back(prefix + std::to_string(i) + suffix);
    return out;
}

// The last row of the neck: the narrowest row of the body below the widest row of the head.
int NeckRow(const Picture& body) {
    auto width = [&](int y) {
        int l = -1, r = -1;
        for (int x = 0; x < body.width(); ++x)
            if (body.Alpha(x, y) > 0) {
                if (l < 0) l = x;
                r = x;
            }
        return l < 0 ? 0 : r - l + 1;
    };
    int top = 0;
    while (top < body.height() && width(top) == 0) ++top;
    int widest = top;
    for (int y = top; y < top + body.height() / 4; ++y)
        if (width(y) > width(widest)) widest = y;
    int neck = widest;
    for (int y = widest; y < top + body.height() / 3; ++y)
        if (width(y) <= width(neck)) neck = y;
    return neck;
}

// Where the model's head and feet can be drawn, in figure-canvas pixels, over every body, hair,
// crown and pair of shoes.
struct FigureRegions {
    int w = 0, h = 0;
    Mask head{0, 0}, feet{0, 0};
};

FigureRegions ReadFigureRegions() {
    FigureRegions r;
    Picture first = Shipped(kDress + "pers1");
    r.w = first.width(), r.h = first.height();
    r.head = r.feet = Mask(r.w, r.h);

    const auto shoes = Numbered(kDress + "pantofi/E-pantofi", 1, 12);
    int shoeTop = r.h;
    for (const auto& path : shoes) {
        Picture pic = Shipped(path);
        EXPECT_TRUE(pic.ok()) << path;
        AddPicture(r.feet, pic);
        for (int y = 0; y < pic.height() && y < shoeTop; ++y)
            for (int x = 0; x < pic.width(); ++x)
                if (pic.Alpha(x, y) > 0) shoeTop = std::min(shoeTop, y);
    }
    // Bare feet and tights down there count as feet too.
    for (const auto& path : Numbered(kDress + "colanti/E-colanti", 1, 12)) AddPicture(r.feet, Shipped(path), shoeTop);

    for (const auto& body : Numbered(kDress + "pers", 1, 5)) {
        Picture pic = Shipped(body);
        EXPECT_TRUE(pic.ok()) << body;
        AddPicture(r.head, pic, 0, NeckRow(pic));
        AddPicture(r.feet, pic, shoeTop);
    }
    std::vector<std::string> headwear = Numbered(kDress + "coafuri/E-coafura", 1, 12);
    for (const auto& own : Numbered(kDress + "coafuri/pers", 1, 5, "-coafura0")) headwear.push_back(own);
    for (const auto& crown : Numbered(kDress + "coronite/E-coronita", 1, 12)) headwear.push_back(crown);
    for (const auto& path : headwear) {
        Picture pic = Shipped(path);
        EXPECT_TRUE(pic.ok()) << path;
        AddPicture(r.head, pic);
    }
    return r;
}

// Her whole outline in any outfit: every figure-canvas picture.
Mask ReadWholeFigure(int w, int h) {
    Mask m(w, h);
    for (const ExpectedPicture& p : GamePictures())
        if (p.canvas == Canvas::Figure) AddPicture(m, Shipped(p.path));
    return m;
}

// Where the figure lies on the stage (top-left origin, y down), from the stage prefab: its
// position is the pivot offset from the stage's centre with y up.
struct Placement {
    int stageW = 0, stageH = 0, left = 0, top = 0;
};

Placement ReadPlacement(const FigureRegions& fig) {
    Placement p;
    const nlohmann::json stage = ReadPrefab("Stage"), figure = ReadPrefab("Figure");
    EXPECT_FALSE(stage.is_discarded() || figure.is_discarded()) << "prefabs unreadable";
    p.stageW = stage.value("size", std::vector<int>{0, 0})[0];
    p.stageH = stage.value("size", std::vector<int>{0, 0})[1];
    const auto size = figure.value("size", std::vector<int>{0, 0});
    EXPECT_EQ(size[0], fig.w) << "figure pictures are drawn 1:1 into the figure object";
    EXPECT_EQ(size[1], fig.h);
    int found = 0;
    for (const auto& child : stage.value("children", nlohmann::json::array()))
        if (child.value("prefab", "") == "Figure") {
            ++found;
            const auto pos = child.value("position", std::vector<double>{0, 0});
            EXPECT_FALSE(child.contains("size") || child.contains("scale")) << "the figure is drawn at its own size";
            p.left = static_cast<int>(p.stageW / 2.0 + pos[0] - size[0] / 2.0);
            p.top = static_cast<int>(p.stageH / 2.0 - pos[1] - size[1] / 2.0);
        }
    EXPECT_EQ(found, 1) << "the stage holds one figure";
    return p;
}

// A figure region carried onto the stage canvas, as she stands and turned (the photo may be
// mirrored), grown by `grow` pixels.
Mask OnStage(const Mask& region, const Placement& at, int grow) {
    Mask m(at.stageW, at.stageH);
    for (int y = 0; y < region.h; ++y)
        for (int x = 0; x < region.w; ++x)
            if (region.At(x, y)) {
                m.Set(at.left + x, at.top + y);
                m.Set(at.left + region.w - 1 - x, at.top + y);
            }
    return grow > 0 ? m.Grown(grow) : m;
}

// The regions are read once per test program and only when a test needs them.
class CoverLayout : public ::testing::Test {
protected:
    static const FigureRegions& Regions() {
        static const FigureRegions r = ReadFigureRegions();
        return r;
    }
    static const Placement& At() {
        static const Placement p = ReadPlacement(Regions());
        return p;
    }
    static const Mask& Whole() {
        static const Mask m = ReadWholeFigure(Regions().w, Regions().h);
        return m;
    }
};

TEST_F(CoverLayout, TheModelStandsWhollyOnTheStage) {
    const Placement& at = At();
    const Mask& whole = Whole();
    ASSERT_GT(at.stageW, 0);
    ASSERT_GT(at.stageH, 0);
    int inside = 0, total = 0;
    for (int y = 0; y < whole.h; ++y)
        for (int x = 0; x < whole.w; ++x)
            if (whole.At(x, y)) {
                ++total;
                int sx = at.left + x, sy = at.top + y;
                inside += sx >= 0 && sy >= 0 && sx < at.stageW && sy < at.stageH;
            }
    EXPECT_GT(total, 0);
    EXPECT_EQ(inside, total) << "part of the model is drawn off the stage";
    // The head and the feet regions are real: a broken picture would make the checks below vacuous.
    int head = 0, feet = 0;
    for (char c : Regions().head.on) head += c;
    for (char c : Regions().feet.on) feet += c;
    EXPECT_GT(head, 50000);
    EXPECT_GT(feet, 10000);
}

// Every masthead, cover line and frame over every model in every outfit: none of them may touch
// her head or her feet (nor come within an outline's width of them).
TEST_F(CoverLayout, MastheadsCoverLinesAndFramesLeaveHeadAndFeetInSight) {
    const Placement& at = At();
    const int grow = 6;  // the outline width
    const Mask head = OnStage(Regions().head, at, grow), feet = OnStage(Regions().feet, at, grow);
    struct Kind {
        const char* prefix;
        const char* what;
    };
    const Kind kinds[] = {{"Sprites/revista/titluri/titlu", "masthead"},
                          {"Sprites/revista/subtitlu/subtitlu", "cover line"},
                          {"Sprites/revista/rame/ramaRevista", "frame"}};
    for (const Kind& k : kinds)
        for (int i = 1; i <= 8; ++i) {
            const std::string path = k.prefix + std::to_string(i);
            Picture pic = Shipped(path);
            ASSERT_TRUE(pic.ok()) << path;
            ASSERT_EQ(pic.width(), at.stageW) << path << ": overlays share the stage's canvas";
            ASSERT_EQ(pic.height(), at.stageH) << path;
            const std::vector<std::uint8_t> alpha = pic.Alphas();
            int onHead = 0, onFeet = 0, firstY = -1, firstX = -1;
            for (int y = 0; y < pic.height(); ++y)
                for (int x = 0; x < pic.width(); ++x) {
                    if (alpha[static_cast<size_t>(y * pic.width() + x)] == 0) continue;
                    bool h = head.At(x, y), f = feet.At(x, y);
                    onHead += h, onFeet += f;
                    if ((h || f) && firstY < 0) firstX = x, firstY = y;
                }
            EXPECT_EQ(onHead, 0) << path << ": the " << k.what << " covers the model's head (first at " << firstX
                                 << "," << firstY << ")";
            EXPECT_EQ(onFeet, 0) << path << ": the " << k.what << " covers the model's feet (first at " << firstX
                                 << "," << firstY << ")";
        }
}

// Filters are light washes: the model's colours must stay clear under them.
TEST_F(CoverLayout, FiltersAreLightWashes) {
    const int kMaxOverModel = 38;  // 15 %
    const int kMaxAnywhere = 64;   // 25 %, at the edges of a vignette
    const Mask model = OnStage(Whole(), At(), 0);
    for (int i = 1; i <= 8; ++i) {
        const std::string path = "Sprites/revista/filtre/filtru" + std::to_string(i);
        Picture pic = Shipped(path);
        ASSERT_TRUE(pic.ok()) << path;
        const std::vector<std::uint8_t> alpha = pic.Alphas();
        int overModel = 0, anywhere = 0;
        for (int y = 0; y < pic.height(); ++y)
            for (int x = 0; x < pic.width(); ++x) {
                const int a = alpha[static_cast<size_t>(y * pic.width() + x)];
                anywhere = std::max(anywhere, a);
                if (model.At(x, y)) overModel = std::max(overModel, a);
            }
        EXPECT_LE(overModel, kMaxOverModel) << path << " clouds the model";
        EXPECT_LE(anywhere, kMaxAnywhere) << path << " is too heavy";
    }
}

}  // namespace
