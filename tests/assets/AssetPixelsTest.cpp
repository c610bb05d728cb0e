// Placement checks: where a pixel is the behaviour (layers that must stack, overlays that must
// leave the model's face free), the pictures are opened and sampled.
#include "AssetPaths.h"
#include "Png.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace assets_test;

namespace {

// The open eyes of the shared pose.
struct Eye {
    int cx, cy, rx, ry;
};
constexpr Eye kEyes[2] = {{266, 238, 31, 36}, {374, 238, 31, 36}};

bool InEye(int x, int y, double grow = 1.0) {
    for (const Eye& e : kEyes) {
        double dx = (x - e.cx) / (e.rx * grow), dy = (y - e.cy) / (e.ry * grow);
        if (dx * dx + dy * dy <= 1.0) return true;
    }
    return false;
}

bool IsBodyOrEyes(const std::string& path) {
    const std::string base = "Sprites/ELEMENTE JOC/ELEMENTE_DRESSUP/pers";
    return path.starts_with(base);
}

}  // namespace

TEST(AssetPixels, NoGarmentHairOrCrownCoversTheEyes) {
    std::vector<std::string> covering;
    for (const ExpectedPicture& p : GamePictures()) {
        if (p.canvas != Canvas::Figure || IsBodyOrEyes(p.path)) continue;
        Picture pic(FileOf(p.path));
        ASSERT_TRUE(pic.ok()) << p.path;
        int hits = 0;
        for (int y = 190; y <= 290; ++y)
            for (int x = 220; x <= 420; ++x)
                if (InEye(x, y) && pic.Alpha(x, y) > 0) ++hits;
        if (hits > 0) covering.push_back(p.path + " (" + std::to_string(hits) + " px)");
    }
    EXPECT_TRUE(covering.empty()) << "layers drawn over the eyes:" << [&] {
        std::string s;
        for (const auto& c : covering) s += "\n  " + c;
        return s;
    }();
}

TEST(AssetPixels, EyeFramesSitOnTheEyesAndNowhereElse) {
    for (int n = 1; n <= 5; ++n)
        for (const char* frame : {"-clipit1", "-clipit2", "-wink"}) {
            const std::string path = "Sprites/ELEMENTE JOC/ELEMENTE_DRESSUP/pers" + std::to_string(n) + frame;
            Picture pic(FileOf(path));
            ASSERT_TRUE(pic.ok()) << path;
            int outside = 0, onEyes = 0;
            for (int y = 0; y < pic.height(); ++y)
                for (int x = 0; x < pic.width(); ++x) {
                    int a = pic.Alpha(x, y);
                    if (a == 0) continue;
                    // Lids and lashes may reach a little past the eye's outline, never to the
                    // brows, the nose or the hair.
                    if (x >= 215 && x <= 425 && y >= 188 && y <= 292) ++onEyes;
                    else ++outside;
                }
            EXPECT_EQ(outside, 0) << path << " draws away from the eyes";
            EXPECT_GT(onEyes, 2000) << path << " does not cover the eyes";
            // The lids close over the upper half of both eyes in every frame but the open eye
            // of the wink.
            for (const Eye& e : kEyes) {
                bool winkOpenEye = std::string(frame) == "-wink" && e.cx < 320;
                if (!winkOpenEye) {
                    EXPECT_EQ(pic.Alpha(e.cx, e.cy - e.ry / 2), 255) << path << " lid over eye at x " << e.cx;
                }
            }
        }
}

TEST(AssetPixels, StageAndCoverLayersAreOpaqueOrSeeThroughWhereTheyMustBe) {
    struct Rule {
        const char* prefix;
        int from, to;
        int x, y;
        int minAlpha, maxAlpha;
        const char* why;
    };
    const Rule rules[] = {
        {"Sprites/decorat/pereti/pereti", 0, 6, 540, 200, 255, 255, "walls are opaque behind the model"},
        {"Sprites/decorat/pereti/pereti", 0, 6, 540, 800, 255, 255, "walls are opaque behind the model"},
        {"Sprites/decorat/podele/podea", 0, 6, 540, 400, 0, 0, "floors leave the wall visible above them"},
        {"Sprites/decorat/podele/podea", 0, 6, 540, 1400, 255, 255, "floors are opaque in the lower third"},
        {"Sprites/decorat/podele/podea", 0, 6, 60, 1200, 255, 255, "floors are opaque in the lower third"},
        {"Sprites/revista/rame/ramaRevista", 1, 8, 540, 720, 0, 0, "frames leave the photo free"},
        {"Sprites/revista/rame/ramaRevista", 1, 8, 4, 720, 255, 255, "frames border the cover"},
        {"Sprites/revista/titluri/titlu", 1, 8, 540, 720, 0, 0, "titles stay at the top"},
        {"Sprites/revista/subtitlu/subtitlu", 1, 8, 540, 400, 0, 0, "cover lines keep off the face"},
        {"Sprites/revista/subtitlu/subtitlu", 1, 8, 540, 700, 0, 0, "cover lines keep off the face"},
        {"Sprites/revista/filtre/filtru", 1, 8, 540, 720, 20, 200, "filters are translucent washes"},
        {"Sprites/revista/filtre/filtru", 1, 8, 40, 40, 20, 200, "filters are translucent washes"},
    };
    for (const Rule& r : rules)
        for (int i = r.from; i <= r.to; ++i) {
            const std::string path = r.prefix + std::to_string(i);
            Picture pic(FileOf(path));
            ASSERT_TRUE(pic.ok()) << path;
            int a = pic.Alpha(r.x, r.y);
            EXPECT_GE(a, r.minAlpha) << path << " at " << r.x << "," << r.y << ": " << r.why;
            EXPECT_LE(a, r.maxAlpha) << path << " at " << r.x << "," << r.y << ": " << r.why;
        }
}

TEST(AssetPixels, MastheadsSpanTheTopOfTheCover) {
    for (int i = 1; i <= 8; ++i) {
        const std::string path = "Sprites/revista/titluri/titlu" + std::to_string(i);
        Picture pic(FileOf(path));
        ASSERT_TRUE(pic.ok()) << path;
        int left = pic.width(), right = -1, below = 0;
        for (int y = 0; y < pic.height(); ++y)
            for (int x = 0; x < pic.width(); ++x) {
                if (pic.Alpha(x, y) == 0) continue;
                if (y > 360) ++below;
                left = std::min(left, x), right = std::max(right, x);
            }
        EXPECT_EQ(below, 0) << path << " reaches down into the cover";
        EXPECT_GT(right - left, 600) << path << " is too narrow for a masthead";
    }
}

TEST(AssetPixels, FigureLayersAreNotCutOffAtTheCanvasEdge) {
    std::vector<std::string> cut;
    for (const ExpectedPicture& p : GamePictures()) {
        if (p.canvas != Canvas::Figure) continue;
        Picture pic(FileOf(p.path));
        ASSERT_TRUE(pic.ok()) << p.path;
        const int w = pic.width(), h = pic.height();
        int touching = 0;
        for (int x = 0; x < w; ++x) touching += (pic.Alpha(x, 0) > 0) + (pic.Alpha(x, h - 1) > 0);
        for (int y = 0; y < h; ++y) touching += (pic.Alpha(0, y) > 0) + (pic.Alpha(w - 1, y) > 0);
        if (touching > 0) cut.push_back(p.path);
    }
    EXPECT_TRUE(cut.empty()) << "layers cut off by the figure canvas:" << [&] {
        std::string s;
        for (const auto& c : cut) s += "\n  " + c;
        return s;
    }();
}

// A photo's expression is drawn over the body and its eye frame: it must cover today's eyes and
// mouth whole (or the old face would show through), and draw nowhere but on the face.
TEST(AssetPixels, ExpressionsCoverTheEyesAndTheMouthAndStayOnTheFace) {
    for (int n = 1; n <= 5; ++n)
        for (const char* face : {"bigsmile", "wink", "surprised", "kiss"}) {
            const std::string path = "Sprites/ELEMENTE JOC/ELEMENTE_DRESSUP/pers" + std::to_string(n) + "-face-" + face;
            SCOPED_TRACE(path);
            Picture pic(FileOf(path));
            ASSERT_TRUE(pic.ok());
            int offFace = 0;
            for (int y = 0; y < pic.height(); ++y)
                for (int x = 0; x < pic.width(); ++x) {
                    if (pic.Alpha(x, y) == 0) continue;
                    const double dx = (x - 320) / 134.0, dy = (y - 205) / 151.0;  // the head, and its outline
                    if (dx * dx + dy * dy > 1.0) ++offFace;
                }
            EXPECT_EQ(offFace, 0) << "draws off the face";
            for (const Eye& e : kEyes)
                for (int dy : {-e.ry + 4, 0, e.ry - 4}) EXPECT_EQ(pic.Alpha(e.cx, e.cy + dy), 255) << "eye at x " << e.cx;
            for (int x : {292, 320, 348}) EXPECT_EQ(pic.Alpha(x, 312), 255) << "mouth at x " << x;
        }
}

// A sticker is scaled and turned about its centre on the cover: its drawing fills the canvas on
// its longer side, and nothing of it is cut by the canvas's edge.
TEST(AssetPixels, StickersFillTheirCanvasWithoutTouchingItsEdge) {
    for (int n = 1; n <= kStickerCount; ++n) {
        const std::string path = kStickers + std::to_string(n);
        SCOPED_TRACE(path);
        Picture pic(FileOf(path));
        ASSERT_TRUE(pic.ok());
        int x0 = pic.width(), y0 = pic.height(), x1 = -1, y1 = -1, edge = 0;
        for (int y = 0; y < pic.height(); ++y)
            for (int x = 0; x < pic.width(); ++x) {
                if (pic.Alpha(x, y) == 0) continue;
                x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
                if (x == 0 || y == 0 || x == pic.width() - 1 || y == pic.height() - 1) ++edge;
            }
        EXPECT_EQ(edge, 0);
        EXPECT_GE(std::max(x1 - x0, y1 - y0), pic.width() * 9 / 10) << "the drawing leaves most of the sticker empty";
        // Centred, so that it turns about its middle.
        EXPECT_NEAR((x0 + x1) / 2.0, pic.width() / 2.0, 3);
        EXPECT_NEAR((y0 + y1) / 2.0, pic.height() / 2.0, 3);
    }
}

// The two answers to the question about personalised ads weigh the same: one shape and size, and
// the same colours wherever the words leave the pill alone.
TEST(AssetPixels, TheConsentQuestionsTwoAnswersAreTheSamePill) {
    Picture yes(FileOf("Sprites/UI/btn-choice-yes")), no(FileOf("Sprites/UI/btn-choice-no"));
    ASSERT_TRUE(yes.ok());
    ASSERT_TRUE(no.ok());
    ASSERT_EQ(yes.width(), no.width());
    ASSERT_EQ(yes.height(), no.height());
    EXPECT_EQ(yes.Alphas(), no.Alphas()) << "one shape";
    int compared = 0, differ = 0;
    for (int y = 0; y < yes.height(); ++y)
        for (int x = 0; x < yes.width(); ++x) {
            // The words sit in the middle half; the ends of the pill are the same paint.
            if ((x >= yes.width() / 4 && x < yes.width() * 3 / 4) || yes.Alpha(x, y) < 255) continue;
            ++compared;
            if (yes.Colour(x, y) != no.Colour(x, y)) ++differ;
        }
    EXPECT_EQ(differ, 0) << "of " << compared << " pixels at the ends of the pill";
    EXPECT_GT(compared, yes.width() * yes.height() / 4) << "the ends of the pill were compared";
}
