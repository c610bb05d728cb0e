#include "Buttons.h"
#include "Draw.h"
#include "Figure.h"
#include "Items.h"
#include "Palette.h"
#include "TintLayers.h"

#include <algorithm>
#include <cmath>

namespace art {

namespace {

Canvas RenderItem(const Category& c, int k) {
    Canvas f(kFigureW, kFigureH);
    DrawItem(f.cr(), c, k);
    return f;
}

// Hair is shown on a head so that the cut reads (the first model's, or the given one's);
// everything else on its own.
Canvas IconSubject(const Category& c, int k, int model, int& x0, int& y0, int& x1, int& y1) {
    Canvas f(kFigureW, kFigureH);
    if (DrawingOf(c).shown == Shown::OnAHead) {
        Canvas hair = RenderItem(c, k);
        AlphaBounds(hair.surface(), x0, y0, x1, y1);
        x0 = std::min(x0, 170), x1 = std::max(x1, 470), y0 = std::min(y0, 50);
        y1 = std::max(y1, 380);
        fig::DrawBody(f.cr(), fig::Models()[static_cast<size_t>(model)]);
        cairo_set_source_surface(f.cr(), hair.surface(), 0, 0);
        cairo_paint(f.cr());
        return f;
    }
    DrawItem(f.cr(), c, k);
    AlphaBounds(f.surface(), x0, y0, x1, y1);
    return f;
}

void DrawIcon(Canvas& card, const Category& c, int k, int model = 0) {
    cairo_t* cr = card.cr();
    const double w = card.width();
    // White rounded card with a soft blush rim at the bottom.
    cairo_new_path(cr);
    RoundedRect(cr, 8, 14, w - 16, w - 20, 34);
    SetColor(cr, Hex(0xF3D6E2));
    cairo_fill(cr);
    cairo_new_path(cr);
    RoundedRect(cr, 8, 6, w - 16, w - 22, 34);
    SetColor(cr, pal::white);
    cairo_fill_preserve(cr);
    SetColor(cr, Hex(0xEBC9D8));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    int x0, y0, x1, y1;
    Canvas subject = IconSubject(c, k, model, x0, y0, x1, y1);
    // Tall garments fill the card's height; small accessories are scaled up to fill it too.
    PaintFitted(cr, subject.surface(), x0 - 6, y0 - 6, x1 + 6, y1 + 6, 26, 20, w - 52, w - 48);
}

void DrawCategoryButton(Canvas& b, const Category& c, bool on) {
    const Drawing& drawing = DrawingOf(c);
    DiscButton(b, drawing.tabColor, drawing.tab, on);
}

}  // namespace

void AddItemJobs(Jobs& jobs) {
    for (const Category& cat : pp::wardrobe::kCategories) {
        DrawingOf(cat);  // a category the art generator cannot draw stops it here, not halfway
        for (int k = 1; k <= cat.items; ++k) {
            jobs.push_back({ItemPath(cat, k), kFigureW, kFigureH, [&cat, k](Canvas& c) { DrawItem(c.cr(), cat, k); }});
            AddTintJobs(jobs, ItemPath(cat, k), kFigureW, kFigureH,
                        [&cat, k](cairo_t* cr, Rgb cloth) { DrawItem(cr, cat, k, cloth); });
            jobs.push_back(
                {pp::wardrobe::IconPicture(cat, k), 200, 200, [&cat, k](Canvas& c) { DrawIcon(c, cat, k); }});
        }
        // Items shown on a head have a preview on each model's own face and skin too. The quicker
        // encoder packs these within 2 % of the highest effort, at a thirtieth of its time.
        if (DrawingOf(cat).shown == Shown::OnAHead)
            for (int m = 0; m < static_cast<int>(fig::Models().size()); ++m)
                for (int k = 1; k <= cat.items; ++k)
                    jobs.push_back({ModelIconPath(cat, m + 1, k), 200, 200,
                                    [&cat, k, m](Canvas& c) { DrawIcon(c, cat, k, m); }, kQuickEffort, true});
        for (bool on : {true, false})
            jobs.push_back({pp::wardrobe::ButtonPicture(cat) + (on ? "On" : "Off"), 180, 180,
                            [&cat, on](Canvas& c) { DrawCategoryButton(c, cat, on); }});
    }
}

}  // namespace art
