#pragma once

#include "Color.h"
#include "Draw.h"
#include "Job.h"

#include <string>
#include <vector>

// The one standing pose every figure layer shares (640 x 1280 canvas, centre line x = 320).
namespace art::fig {

constexpr double kCx = 320;
constexpr double kHeadY = 205, kHeadRx = 128, kHeadRy = 145;
constexpr double kEyeY = 238, kEyeDx = 54, kEyeRx = 31, kEyeRy = 36;

// side: -1 is the figure's right (left on screen), +1 the other.
double Sx(double x, int side);
std::vector<Pt> SidePts(std::vector<Pt> leftPts, int side);

PathFn HeadPath();
PathFn NeckPath();
PathFn TorsoPath();
PathFn ArmPath(int side);
PathFn HandPath(int side);
PathFn LegPath(int side);
PathFn FootPath(int side);
std::vector<PathFn> BodyParts();

// A point on the arm's outer (outer = true) or inner edge, t = 0 shoulder .. 1 wrist.
Pt ArmEdge(int side, double t, bool outer);
// Where the hand is, for bags.
Pt HandCentre(int side);

enum class Fringe { Straight, Side, Part, Curly, Pixie };
enum class Extra { None, Bow, Headband, Flower, StarClips };

struct HairStyle {
    Rgb color;
    Fringe fringe = Fringe::Straight;
    double length = 430;  // where the side locks end (y); below 300 means no locks
    bool curly = false;
    bool pigtails = false;
    bool buns = false;
    bool braid = false;
    bool sidePony = false;
    bool rainbow = false;
    bool streaks = false;  // lighter streaks of its own colour (the rainbow's cut in a chosen colour)
    Extra extra = Extra::None;
    Rgb extraColor{1, 0.5, 0.66};
};

struct Model {
    std::string name;
    Rgb skin;
    Rgb eyes;
    Rgb brows;
    int mouth;  // 0 open smile, 1 closed smile, 2 grin
    bool freckles;
    HairStyle hair;
};

const std::vector<Model>& Models();

enum class Eyes { Open, Half, Closed, Wink };

void DrawBody(cairo_t* cr, const Model& m);
void DrawEyeOverlay(cairo_t* cr, const Model& m, Eyes e);

// The face's parts as the body draws them, for the pictures that change them.
void SkinSource(cairo_t* cr, Rgb skin);  // the skin's light, in the figure's coordinates
void DrawOpenEye(cairo_t* cr, const Model& m, double cx);
void DrawClosedEye(cairo_t* cr, double cx);  // a happy closed eye: a curve and two lashes
// lift raises the brow, arch bends it up in the middle (0, 0: as the body draws it).
void DrawBrow(cairo_t* cr, const Model& m, double cx, int side, double lift, double arch);
void DrawCheek(cairo_t* cr, const Model& m, int side);
void DrawFreckles(cairo_t* cr, const Model& m);
void DrawNose(cairo_t* cr, const Model& m);

// The expressions a photo may show besides the model's own smile (which is her body's face).
enum class Expression { BigSmile, Wink, Surprised, Kiss };
struct ExpressionName {
    Expression expression;
    const char* name;  // in the picture's name: pers<k>-face-<name>
};
inline constexpr ExpressionName kExpressions[] = {
    {Expression::BigSmile, "bigsmile"}, {Expression::Wink, "wink"}, {Expression::Surprised, "surprised"}, {Expression::Kiss, "kiss"}};
// Over the body (and its eye frame), shows the expression: the model's skin over today's eyes,
// brows and mouth, and the new ones on it.
void DrawExpression(cairo_t* cr, const Model& m, Expression e);
void DrawHair(cairo_t* cr, const HairStyle& h);
// The style with its hair in the chosen colour (its own without one).
HairStyle Dyed(HairStyle h, const Cloth& cloth);

void AddFigureJobs(Jobs& jobs);

}  // namespace art::fig
