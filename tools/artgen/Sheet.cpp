/*
 * Builds contact sheets: grids of labelled cells, composed from PNG files under `dir`, for judging
 * many pictures side by side. WriteSheet chooses the cells for a named group, with FigureLayers,
 * Outfit and Wearing supplying the layer lists of dressed models, and Render draws the grid. For
 * each cell, Compose stacks the layers on a canvas as large as the first one, PlaceFigure may
 * stand a model on it, overlays follow, and the result is fitted into its box. An exception while
 * a cell is composed costs that cell only, and the rest of the sheet is still drawn.
 */
#include "Sheet.h"

#include "Canvas.h"
#include "Draw.h"
#include "Figure.h"
#include "Items.h"
#include "Job.h"
#include "Palette.h"
#include "TintLayers.h"
#include "wardrobe/Palettes.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cmath>
#include <filesystem>
#include <functional>
#include <stdexcept>

namespace art {

namespace {

// One picture of a cell: its own, or its colour layers in a colour.
struct Layer {
    // Relative to `dir` and without ".png", which is added on loading. With a tint it is the stem
    // from which the names of the fabric and details files are made.
    std::string path;
    Cloth tint;  // painted as path-fabric times the colour, then path-details
    double dx = 0, dy = 0;  // where it sits on the first layer's canvas
    Layer(std::string p, Cloth t = {}, double x = 0, double y = 0)  // NOLINT: a path reads as a layer
        : path(std::move(p)), tint(t), dx(x), dy(y) {}
};

// Render composes a cell in a fixed order: `layers`, then `figure`, then `overlays`, then the
// crop. `layers` needs at least one entry because the first sets the canvas size; `figure` and
// `overlays` may stay empty.
struct Cell {
    std::string label;
    std::vector<Layer> layers;  // bottom first, all on one canvas
    // Extra pictures drawn as a figure over the first layer (stage shots): paths and box.
    std::vector<Layer> figure;
    std::vector<Layer> overlays{};  // stage-canvas layers drawn over the figure
    // Measured in pixels of the composed picture. Render takes the box as set only when x1 is
    // above 0.
    double crop[4] = {0, 0, 0, 0};  // source box to show (x0, y0, x1, y1); empty: all
};

// The save and restore keep this layer's offset from shifting the next one. If loading throws, the
// restore is skipped, but the canvas is then discarded together with the failed cell.
void PaintLayer(const std::string& dir, Canvas& base, const Layer& layer) {
    cairo_save(base.cr());
    cairo_translate(base.cr(), layer.dx, layer.dy);
    if (layer.tint) {
        // A tinted layer is read from two files, fabric and details; the plain picture of that
        // name is not opened.
        const TintLayers tinted{Canvas::LoadPng(pp::wardrobe::FabricOf(dir + "/" + layer.path) + ".png"),
                                Canvas::LoadPng(pp::wardrobe::DetailsOf(dir + "/" + layer.path) + ".png")};
        PaintTinted(base.cr(), tinted, *layer.tint);
    } else {
        Canvas l = Canvas::LoadPng(dir + "/" + layer.path + ".png");
        cairo_set_source_surface(base.cr(), l.surface(), 0, 0);
        cairo_paint(base.cr());
    }
    cairo_restore(base.cr());
}

Canvas Compose(const std::string& dir, const std::vector<Layer>& layers) {
    // The first layer's picture gives the canvas (its fabric, when it is painted in a colour).
    const Layer& bottom = layers.front();
    // Loaded here only for its size. The loop below paints this layer again like the others, so
    // its own tint and offset take effect.
    Canvas first = Canvas::LoadPng(
        (bottom.tint ? pp::wardrobe::FabricOf(dir + "/" + bottom.path) : dir + "/" + bottom.path) + ".png");
    Canvas base(first.width(), first.height());
    for (const Layer& l : layers) PaintLayer(dir, base, l);
    return base;
}

// The figure as it stands on a stage: 640 x 1280 scaled into the lower middle.
void PlaceFigure(const std::string& dir, Canvas& stage, const std::vector<Layer>& figure) {
    // Most cells have no figure, and Compose cannot work on an empty list.
    if (figure.empty()) return;
    Canvas f = Compose(dir, figure);
    cairo_t* cr = stage.cr();
    cairo_save(cr);
    // The figure is always made 1180 pixels tall, whatever the stage size. With a height of 1280,
    // k is about 0.92 and a width of 640 becomes 590. The translation comes before the scale, so
    // the centring and the 60 pixel gap at the bottom are in stage pixels.
    double k = 1180.0 / kFigureH;
    cairo_translate(cr, (stage.width() - kFigureW * k) / 2, stage.height() - 60 - kFigureH * k);
    cairo_scale(cr, k, k);
    cairo_set_source_surface(cr, f.surface(), 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
}

// `columns` must be positive. Each cell takes cellW by cellH for the picture plus a strip below it
// for the label, and cells fill the grid row by row in the order given.
void Render(const std::string& dir, const std::vector<Cell>& cells, int columns, int cellW,
            int cellH, const std::string& title, const std::string& file) {
    const int label = 44, pad = 16, head = 90;
    // Rounds up so that a last, partly filled row gets its space: 25 cells in 8 columns give (25 +
    // 7) / 8 = 4 rows.
    const int rows = static_cast<int>((cells.size() + columns - 1) / columns);
    Canvas sheet(columns * (cellW + pad) + pad, head + rows * (cellH + label + pad) + pad);
    cairo_t* cr = sheet.cr();
    SetColor(cr, pal::cream);
    cairo_paint(cr);
    Lettering(cr, title, sheet.width() / 2.0, head / 2.0, 44, pal::ink, pal::ink, 0);
    for (size_t i = 0; i < cells.size(); ++i) {
        const Cell& c = cells[i];
        int col = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
        // For cells of 220 by 220 in 8 columns, index 9 is column 1, row 1, and starts at x = 16 +
        // 236 = 252 and y = 90 + 280 = 370.
        double x = pad + col * (cellW + pad), y = head + row * (cellH + label + pad);
        // A checker shows what is transparent.
        cairo_save(cr);
        cairo_rectangle(cr, x, y, cellW, cellH);
        // The clip cuts off checker tiles that run past the edge, as they do when a side is no
        // multiple of 20, such as a width of 190. It also confines the picture to its box.
        cairo_clip(cr);
        for (int cy = 0; cy < cellH; cy += 20)
            for (int cx = 0; cx < cellW; cx += 20) {
                // cx and cy are multiples of 20, so the sum divided by 20 is tile column plus tile
                // row, and its parity alternates in both directions.
                bool dark = ((cx + cy) / 20) % 2;
                cairo_rectangle(cr, x + cx, y + cy, 20, 20);
                SetColor(cr, dark ? Hex(0xE4DCE8) : Hex(0xF6F2F8));
                cairo_fill(cr);
            }
        // Composition happens on a canvas of its own, so an exception from it leaves the sheet's
        // Cairo state as it was, and the restore after the catch still matches the save above.
        try {
            Canvas pic = Compose(dir, c.layers);
            PlaceFigure(dir, pic, c.figure);
            for (const auto& o : c.overlays) PaintLayer(dir, pic, o);
            if (c.crop[2] > 0)
                PaintFitted(cr, pic.surface(), c.crop[0], c.crop[1], c.crop[2], c.crop[3], x, y, cellW, cellH);
            else
                PaintFitted(cr, pic.surface(), 0, 0, pic.width(), pic.height(), x, y, cellW, cellH);
        } catch (const std::exception& e) {
            // A hole in the sheet shows where; the log says which picture.
            std::fprintf(stderr, "artgen: sheet cell %s: %s\n", c.label.c_str(), e.what());
            Lettering(cr, "MISSING", x + cellW / 2.0, y + cellH / 2.0, 30, pal::coral, pal::ink, 0);
        }
        // Must come before the label, which lies below the box and would be clipped away.
        cairo_restore(cr);
        cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
        cairo_set_font_size(cr, 20);
        SetColor(cr, pal::ink);
        cairo_move_to(cr, x + 4, y + cellH + 28);
        cairo_show_text(cr, c.label.c_str());
    }
    sheet.SavePng(file);
}

// Removes a trailing ".png" so that a suffix can be put before the extension: "faces.png" becomes
// "faces" and leads to "faces-small.png". A name without that ending is returned unchanged.
std::string Base(const std::string& file) {
    std::string f = file;
    if (f.size() > 4 && f.substr(f.size() - 4) == ".png") f.resize(f.size() - 4);
    return f;
}

// Stacks the body, then the clothes, then the hair: the one passed in, or the model's own number 0
// when `hair` is empty. The body is always at index 0, and callers rely on this when they insert a
// face just above it.
std::vector<Layer> FigureLayers(int model, const std::vector<Layer>& clothes, const std::string& hair = "") {
    const std::string n = std::to_string(model);
    std::vector<Layer> l = {kDressup + "pers" + n};
    for (const auto& c : clothes) l.push_back(c);
    l.push_back(hair.empty() ? kDressup + "coafuri/pers" + n + "-coafura0" : hair);
    return l;
}

// A complete look, layered in the figure's child order (tights, lower, shoes, blouse, bag,
// necklace, hair, crown).
std::vector<Layer> Outfit(int model, int look) {
    // Wraps the number so that any k from 1 up names an existing item: with 8 items, k = 9 gives 1
    // + 8 % 8 = 1. The different amounts added to k below keep a look from using the same number
    // in every category.
    auto item = [](std::string_view name, int k) {
        const Category& c = pp::wardrobe::Named(name);
        return ItemPath(c, 1 + (k - 1) % c.items);
    };
    const int k = look;
    std::vector<Layer> l;
    l.push_back(kDressup + "pers" + std::to_string(model));
    l.push_back(item("tights", k + 2));
    // Looks divisible by 4 wear a dress, which also stands in for the blouse, so the blouse is
    // skipped for them further down. Look 5 gives 5 % 4 = 1, a skirt with a blouse.
    switch (look % 4) {
    case 0: l.push_back(item("dress", k)); break;
    case 1: l.push_back(item("skirt", k)); break;
    case 2: l.push_back(item("trousers", k)); break;
    default: l.push_back(item("shorts", k)); break;
    }
    l.push_back(item("shoes", k + 1));
    if (look % 4 != 0) l.push_back(item("blouse", k + 3));
    l.push_back(item("bag", k + 4));
    l.push_back(item("necklace", k + 5));
    l.push_back(item("hair", k + 6));
    l.push_back(item("crown", k + 7));
    return l;
}

// The part of the figure canvas a category's items cover, for close-ups (x0, y0, x1, y1).
std::array<double, 4> CloseUp(const Category& c) {
    // The boxes are in pixels of the figure canvas. A layer not listed here gets the default box,
    // which runs down to y = 1280, the foot of the figure.
    switch (c.layer) {
    case pp::wardrobe::kHair: return {90, 0, 550, 760};
    case pp::wardrobe::kCrown: return {150, 0, 490, 240};
    case pp::wardrobe::kNecklace: return {200, 340, 440, 560};
    case pp::wardrobe::kBag: return {330, 600, 620, 960};
    case pp::wardrobe::kShoes: return {170, 980, 470, 1280};
    default: return {130, 360, 510, 1280};
    }
}

// A model wearing one item, in the game's layer order: below the hair, over it, or the hair itself.
std::vector<Layer> Wearing(int model, const Category& cat, const Layer& item) {
    std::vector<Layer> l = {kDressup + "pers" + std::to_string(model)};
    const std::string ownHair = pp::wardrobe::OwnPicture(pp::wardrobe::Named("hair"), model);
    // Layer values are compared as drawing order: a category above kHair is painted after the
    // hair, a lower one before it. A hair item replaces the model's own hair instead of lying over
    // it.
    if (cat.layer == pp::wardrobe::kHair) {
        l.push_back(item);
    } else if (cat.layer > pp::wardrobe::kHair) {
        l.push_back(ownHair);
        l.push_back(item);
    } else {
        l.push_back(item);
        l.push_back(ownHair);
    }
    return l;
}

// Every item of every category in its own colours and in each colour it takes, one sheet a
// category: the drawing as it ships, then its colour layers in every pot (or hair colour).
void ColourSheets(const std::string& dir, const std::string& base, const std::function<std::string(const std::string&)>& out) {
    for (const Category& cat : pp::wardrobe::kCategories) {
        const pp::wardrobe::Paints paints = pp::wardrobe::PaintsFor(cat);
        const std::array<double, 4> crop = CloseUp(cat);
        std::vector<Cell> cells;
        for (int k = 1; k <= cat.items; ++k) {
            // Goes round the five models so that a sheet shows the items on each of them in turn;
            // item 6 is back on model 1.
            const int model = 1 + (k - 1) % 5;
            const std::string item = ItemPath(cat, k);
            // A path without a tint makes PaintLayer load the finished picture, which gives the
            // reference that the tinted cells after it are compared with.
            Cell own{std::to_string(k) + " own", Wearing(model, cat, item), {}};
            std::copy(crop.begin(), crop.end(), own.crop);
            cells.push_back(own);
            for (const pp::wardrobe::Paint& paint : paints) {
                Cell cell{std::to_string(k) + " " + std::string(paint.name), Wearing(model, cat, Layer(item, Hex(paint.rgb))), {}};
                std::copy(crop.begin(), crop.end(), cell.crop);
                cells.push_back(cell);
            }
        }
        const double aspect = (crop[3] - crop[1]) / (crop[2] - crop[0]);
        // The cell takes the shape of the crop within limits. A crown box of 340 by 240 gives 190
        // * 0.706, so 134 pixels; the default box of 380 by 920 would give 460 and is held at 420.
        const int cellW = 190, cellH = static_cast<int>(std::clamp(cellW * aspect, 120.0, 420.0));
        // One column for the item's own colours plus one for each paint puts every item on a row
        // of its own. This holds only while the loop above adds exactly that many cells per item.
        Render(dir, cells, paints.size() + 1, cellW, cellH, "Colours: " + std::string(cat.folder),
               out(base + "-" + std::string(cat.folder) + ".png"));
    }
}

}  // namespace

// Returns the names of the files it wrote, in order. Some groups write several files and use
// `sheetFile` only as the stem of their names. An unknown group throws.
std::vector<std::string> WriteSheet(const std::string& group, const std::string& dir,
                                    const std::string& sheetFile) {
    std::vector<std::string> written;
    // Wrapped round the file name of each Render call, so that the returned list matches what is
    // drawn. It holds `written` by reference, so the copy that ColourSheets receives as a
    // std::function adds to the same list.
    auto out = [&](const std::string& f) {
        written.push_back(f);
        return f;
    };
    if (group == "models") {
        std::vector<Cell> cells;
        const char* names[] = {"Amelia", "Elle", "Lydia", "Mia", "Violet"};
        for (int m = 1; m <= 5; ++m) cells.push_back({names[m - 1], FigureLayers(m, {}), {}});
        for (int m = 1; m <= 5; ++m)
            cells.push_back({std::string(names[m - 1]) + " look", Outfit(m, m), {}});
        for (int m = 1; m <= 5; ++m)
            cells.push_back({std::string(names[m - 1]) + " look 2", Outfit(m, m + 5), {}});
        for (int m = 1; m <= 5; ++m)
            for (const char* e : {"-clipit1", "-clipit2", "-wink"}) {
                auto l = FigureLayers(m, {});
                // Index 1 is directly above the body and below the hair, so the eye frame covers
                // the drawn eyes while the hair still falls over it.
                l.insert(l.begin() + 1, kDressup + "pers" + std::to_string(m) + e);
                cells.push_back({std::string(names[m - 1]) + e, l, {}});
            }
        Render(dir, cells, 5, 320, 640, "Models", out(sheetFile));
        return written;
    }
    if (group == "colours") {
        // `sheetFile` itself is not written here; each category gets a file named after its
        // folder.
        ColourSheets(dir, Base(sheetFile), out);
        return written;
    }
    if (group == "looks") {
        // Full outfits large enough to judge the fit of every layer on every model.
        std::vector<Cell> cells;
        for (int look = 1; look <= 8; ++look) {
            // Eight looks go round five models, so looks 6 to 8 are worn by models 1 to 3.
            int m = 1 + (look - 1) % 5;
            cells.push_back({"model " + std::to_string(m) + " look " + std::to_string(look), Outfit(m, look), {}});
        }
        Render(dir, cells, 4, 480, 960, "Looks", out(sheetFile));
        return written;
    }
    if (group == "faces") {
        // Close-ups of the eye frames, to check that lids sit exactly over the eyes, and of the
        // photos' expressions over the body; then the same faces as small as a photo shows them.
        std::vector<Cell> cells, small;
        for (int m = 1; m <= 5; ++m) {
            // The empty entry stands for the bare body picture, with no frame laid over it.
            std::vector<std::string> frames = {"", "-clipit1", "-clipit2", "-wink"};
            for (const fig::ExpressionName& x : fig::kExpressions) frames.push_back(std::string("-face-") + x.name);
            for (const std::string& e : frames) {
                auto l = FigureLayers(m, {});
                if (!e.empty()) l.insert(l.begin() + 1, kDressup + "pers" + std::to_string(m) + e);
                Cell cell{"model " + std::to_string(m) + e, l, {}};
                // The box is 340 by 460, the same as the cell size passed to Render below, so the
                // close-up is shown without scaling. Changing one calls for changing the other.
                cell.crop[0] = 150, cell.crop[1] = 20, cell.crop[2] = 490, cell.crop[3] = 480;
                cells.push_back(cell);
                // `cells` already holds its own copy, so the same cell can be relabelled and
                // cropped anew for the small sheet. "-face-kiss" loses its first six characters
                // and becomes "kiss", "-wink" becomes "eyes-wink", and the bare body is "smile".
                cell.label = e.empty() ? "smile" : e.starts_with("-face-") ? e.substr(6) : "eyes" + e;
                cell.crop[0] = 60, cell.crop[1] = 0, cell.crop[2] = 580, cell.crop[3] = 1280;
                small.push_back(cell);
            }
        }
        Render(dir, cells, 8, 340, 460, "Faces", out(sheetFile));
        Render(dir, small, 8, 110, 270, "Faces, small", out(Base(sheetFile) + "-small.png"));
        return written;
    }
    if (group == "items") {
        for (const Category& cat : pp::wardrobe::kCategories) {
            const std::string folder(cat.folder);
            std::vector<Cell> cells;
            for (int k = 1; k <= cat.items; ++k) {
                // All items are worn by model 1, so differences between cells come from the items
                // alone.
                cells.push_back({folder + " " + std::to_string(k), Wearing(1, cat, ItemPath(cat, k)), {}});
            }
            Render(dir, cells, 6, 300, 600, "Items: " + folder, out(Base(sheetFile) + "-" + folder + ".png"));
        }
        return written;
    }
    if (group == "icons") {
        std::vector<Cell> cells;
        for (const Category& cat : pp::wardrobe::kCategories)
            for (int k = 1; k <= cat.items; ++k)
                cells.push_back({std::string(cat.icon) + std::to_string(k), {pp::wardrobe::IconPicture(cat, k)}, {}});
        for (const Category& cat : pp::wardrobe::kCategories) {
            // Categories shown on a head have an icon for each model as well, listed here model by
            // model after the general icons.
            if (DrawingOf(cat).shown != Shown::OnAHead) continue;
            for (int m = 1; m <= 5; ++m)
                for (int k = 1; k <= cat.items; ++k)
                    cells.push_back({"pers" + std::to_string(m) + " " + std::to_string(k), {ModelIconPath(cat, m, k)}, {}});
        }
        for (const Category& cat : pp::wardrobe::kCategories)
            for (const char* s : {"On", "Off"})
                cells.push_back({std::string(cat.button) + s, {pp::wardrobe::ButtonPicture(cat) + s}, {}});
        Render(dir, cells, 12, 150, 150, "Icons and category buttons", out(sheetFile));
        return written;
    }
    if (group == "controls") {
        // The new controls as a screen shows them: the pots in every colour, the worn one in its
        // ring, the buttons on and off, the faces, the answers and the pictures of the questions.
        std::vector<Cell> cells;
        const std::string ui = "Sprites/UI/";
        bool first = true;
        for (const pp::wardrobe::Paint& p : pp::wardrobe::Paints(pp::wardrobe::kPotPaints)) {
            std::vector<Layer> l;
            // The ring comes first and so sets the canvas; the pot is moved by 20 pixels each way
            // to sit inside it. Only the first pot is shown as the worn one.
            if (first) l = {ui + "paint-pot-ring", Layer(ui + "paint-pot", Hex(p.rgb), 20, 20)};
            else l = {Layer(ui + "paint-pot", Hex(p.rgb))};
            cells.push_back({"pot " + std::string(p.name), l, {}});
            first = false;
        }
        for (const char* n : {"btn-dice", "btn-dice-off", "btn-undo", "btn-undo-off", "btn-redo", "btn-redo-off",
                              "face-smile", "face-bigsmile", "face-wink", "face-surprised", "face-kiss", "handle-resize",
                              "album", "btn-bin", "btn-heart", "btn-door", "btn-back-green", "dialog-door",
                              "oops-cloud", "sticker-tray", "turn-phone"})
            cells.push_back({n, {ui + n}, {}});
        Render(dir, cells, 8, 220, 220, "Controls", out(sheetFile));
        return written;
    }
    if (group == "stickers") {
        // Every sticker as big as a cover holds it, and as small as the tray shows it.
        std::vector<Cell> cells;
        // Counts up from 1 until a number has no file, so new stickers appear by themselves, but a
        // gap in the numbering ends the list.
        for (int n = 1; std::filesystem::exists(dir + "/Sprites/stickers/sticker" + std::to_string(n) + ".png"); ++n)
            cells.push_back({"sticker" + std::to_string(n), {"Sprites/stickers/sticker" + std::to_string(n)}, {}});
        Render(dir, cells, 6, 400, 400, "Stickers at 400 px", out(sheetFile));
        // Drops the seven letters of "sticker" and leaves the number, which fits under a 96 pixel
        // cell. This has to wait until the large sheet is drawn with the full labels.
        for (Cell& c : cells) c.label = c.label.substr(7);
        Render(dir, cells, 9, 96, 96, "Stickers at 96 px", out(Base(sheetFile) + "-small.png"));
        return written;
    }
    if (group == "stage") {
        std::vector<Cell> cells;
        for (int i = 0; i <= 6; ++i) {
            std::vector<Layer> l = {"Sprites/decorat/pereti/pereti" + std::to_string(i),
                                          "Sprites/decorat/podele/podea" + std::to_string(i)};
            // Set 0 shows wall and floor alone, since lights and confetti are numbered from 1.
            // Confetti counts backwards, so set 1 pairs lights 1 with confetti 6.
            if (i >= 1) l.push_back("Sprites/decorat/lumini/lumini" + std::to_string(i));
            if (i >= 1) l.push_back("Sprites/decorat/confetti/confetti" + std::to_string(7 - i));
            cells.push_back({"set " + std::to_string(i),
                             l, FigureLayers(1 + i % 5, {})});
        }
        // Walls and floors run from 0 to 6, hence the % 7. Shifting the floor by 3 gives pairs
        // that the sets above do not have: lights 4 hang over wall 4 and floor 0.
        for (int i = 1; i <= 6; ++i)
            cells.push_back({"lights " + std::to_string(i),
                             {"Sprites/decorat/pereti/pereti" + std::to_string(i % 7),
                              "Sprites/decorat/podele/podea" + std::to_string((i + 3) % 7),
                              "Sprites/decorat/lumini/lumini" + std::to_string(i)},
                             {}});
        // Here the wall is shifted, by 2: confetti 5 falls before wall 0 and on floor 5.
        for (int i = 1; i <= 6; ++i)
            cells.push_back({"confetti " + std::to_string(i),
                             {"Sprites/decorat/pereti/pereti" + std::to_string((i + 2) % 7),
                              "Sprites/decorat/podele/podea" + std::to_string(i % 7),
                              "Sprites/decorat/confetti/confetti" + std::to_string(i)},
                             {}});
        for (const char* b : {"Pereti", "Podele", "Lumini", "Confetti"})
            for (const char* s : {"On", "Off"})
                cells.push_back({std::string("btn") + b + s, {kButtons + "btn" + b + s}, {}});
        Render(dir, cells, 7, 270, 360, "Stage", out(sheetFile));
        return written;
    }
    if (group == "covers") {
        // The cover's stacking: photo (stage and figure), frame, filter, subtitle, title.
        auto cover = [](int wall, int floor, int model, int look, int frame, int filter, int sub, int title) {
            Cell c{"", {"Sprites/decorat/pereti/pereti" + std::to_string(wall),
                        "Sprites/decorat/podele/podea" + std::to_string(floor)},
                   Outfit(model, look)};
            // These are painted after the figure, in this order, so the title ends up on top of
            // everything.
            c.overlays = {"Sprites/revista/rame/ramaRevista" + std::to_string(frame),
                          "Sprites/revista/filtre/filtru" + std::to_string(filter),
                          "Sprites/revista/subtitlu/subtitlu" + std::to_string(sub),
                          "Sprites/revista/titluri/titlu" + std::to_string(title)};
            c.label = std::to_string(frame) + " / " + std::to_string(filter) + " / " + std::to_string(sub) +
                      " / " + std::to_string(title);
            return c;
        };
        std::vector<Cell> cells;
        // The first eight covers use one number for all four overlays. The next eight shift each
        // by a different amount and wrap at 8, so every overlay appears once more in new company:
        // c = 1 gives "4 / 6 / 7 / 3".
        for (int c = 1; c <= 8; ++c) cells.push_back(cover(c % 7, (c + 2) % 7, 1 + c % 5, c, c, c, c, c));
        for (int c = 1; c <= 8; ++c)
            cells.push_back(cover((c + 3) % 7, c % 7, 1 + (c + 2) % 5, c + 3, (c + 2) % 8 + 1, (c + 4) % 8 + 1,
                                  (c + 5) % 8 + 1, (c + 1) % 8 + 1));
        Render(dir, cells, 4, 270, 360, "Covers: frame / filter / subtitle / title", out(sheetFile));
        return written;
    }
    if (group == "ui") {
        std::vector<Cell> cells;
        namespace fs = std::filesystem;
        std::vector<std::string> names;
        // Includes subfolders and keeps them in the name. The extension is dropped because loading
        // a layer adds it again.
        for (const auto& e : fs::recursive_directory_iterator(dir + "/Sprites/UI"))
            if (e.path().extension() == ".png")
                names.push_back("Sprites/UI/" + fs::relative(e.path(), dir + "/Sprites/UI").replace_extension().string());
        for (const auto& e : fs::directory_iterator(dir + "/Sprites/Particles"))
            names.push_back("Sprites/Particles/" + e.path().stem().string());
        for (const auto& e : fs::directory_iterator(dir + "/" + kButtons)) {
            std::string s = e.path().stem().string();
            // rfind with position 0 tests for a prefix. The four btn names are left out because
            // the stage sheet already shows them, and names starting with "cat" are skipped too.
            if (s.rfind("cat", 0) == 0 || s.rfind("btnPereti", 0) == 0 || s.rfind("btnPodele", 0) == 0 ||
                s.rfind("btnLumini", 0) == 0 || s.rfind("btnConfetti", 0) == 0)
                continue;
            names.push_back(kButtons + s);
        }
        // Directory iteration has no fixed order; sorting keeps the cells in the same places from
        // run to run.
        std::sort(names.begin(), names.end());
        for (const auto& n : names) cells.push_back({n.substr(n.rfind('/') + 1), {n}, {}});
        Render(dir, cells, 8, 220, 260, "Interface", out(sheetFile));
        return written;
    }
    throw std::runtime_error("unknown sheet group: " + group);
}

}  // namespace art
