/*
 * Turns an outfit row and its colours into pictures on a figure's stacked child images. DrawRow
 * sets the body, then DrawLayer picks at most one category to show on each layer, and SetWorn
 * gives that layer either the finished picture or a tinted fabric with its details. The wardrobe
 * table decides which column feeds which layer. The class keeps no state of its own, so everything
 * it draws comes from the arguments and that table.
 */
#include "wardrobe/OutfitLayers.h"

#include <stdexcept>

#include "platform/GameObject.h"
#include "platform/Image.h"
#include "wardrobe/Palettes.h"

namespace pp {

using wardrobe::Category;

std::string OutfitLayers::BodyPath(long long model) {
    return std::string(wardrobe::kWornRoot) + "pers" + std::to_string(model);
}

const Category& OutfitLayers::CategoryOf(int column) {
    const Category* c = wardrobe::AtColumn(column);
    if (!c) throw std::runtime_error("no clothing column " + std::to_string(column));
    return *c;
}

std::string OutfitLayers::ItemPath(int column, int item) { return wardrobe::WornPicture(CategoryOf(column), item); }

std::string OutfitLayers::EyePath(int model, const std::string& frame) { return BodyPath(model) + frame; }

// Numbers run one above the array index, so "wink" gives 3.
int OutfitLayers::FaceNamed(std::string_view name) {
    for (int k = 0; k < kFaceCount; ++k)
        if (kFaces[static_cast<size_t>(k)] == name) return k + 1;
    return 0;
}

// Face 3 draws the "-face-wink" picture, while face 1 hides the layer and so uncovers the face on
// the body beneath.
void OutfitLayers::DrawFace(GameObject& figure, long long model, int face) {
    const bool drawn = face >= 2 && face <= kFaceCount;
    if (drawn)
        SetPicture(figure, kEyes, BodyPath(model) + "-face-" + std::string(kFaces[static_cast<size_t>(face - 1)]));
    Show(figure, kEyes, drawn);
}

int OutfitLayers::ChildOfColumn(int column) { return CategoryOf(column).layer; }

Image& OutfitLayers::Layer(GameObject& figure, int child) { return figure.ChildComponent<Image>(child); }

// Clears the details and the tint as well, since SetWorn may have left both on this same image for
// a coloured garment.
void OutfitLayers::SetPicture(GameObject& figure, int child, const std::string& path) {
    Image& image = Layer(figure, child);
    image.SetSprite(path);
    image.SetDetails("");
    image.color = kWhite;
}

// With a palette of four paints, a stored 4 is kept and a stored 5 counts as 0.
int OutfitLayers::ColourOf(const Category& c, const TCharacter::Colours& colours) {
    const int k = colours[static_cast<size_t>(c.column)];
    return k >= 1 && k <= wardrobe::PaintsFor(c).size() ? k : 0;
}

// Changes the picture only; whether the layer is enabled is left to the caller, through Show.
void OutfitLayers::SetWorn(GameObject& figure, const Category& c, const std::string& path, int colour) {
    const wardrobe::Paints paints = wardrobe::PaintsFor(c);
    if (colour < 1 || colour > paints.size()) {
        SetPicture(figure, c.layer, path);
        return;
    }
    // Colour numbers start at 1 and palette indexes at 0.
    const wardrobe::Paint& paint = paints[colour - 1];
    Image& image = Layer(figure, c.layer);
    image.SetSprite(wardrobe::FabricOf(path));
    image.SetDetails(wardrobe::DetailsOf(path));
    image.color = {paint.Red() / 255.0f, paint.Green() / 255.0f, paint.Blue() / 255.0f, 1};
}

void OutfitLayers::Show(GameObject& figure, int child, bool shown) { Layer(figure, child).SetEnabled(shown); }

// Relies on layers with an own picture never being hidden, so it does not enable them.
void OutfitLayers::ShowBare(GameObject& figure, const Category& c, long long model, int colour) {
    if (c.own.empty()) Show(figure, c.layer, false);
    else SetWorn(figure, c, wardrobe::OwnPicture(c, model), colour);
}

void OutfitLayers::DrawLayer(GameObject& figure, int layer, const TCharacter::Row& row,
                             const TCharacter::Colours& colours, long long model) {
    // Several categories may share a layer (the lower garment serves four); should hand-made data
    // wear more than one of them, the first in the table shows. A layer with an own picture (the
    // model's hair) shows it when nothing is worn and is never hidden.
    const Category* worn = nullptr;
    const Category* own = nullptr;
    bool drawn = false;
    for (const Category& c : wardrobe::kCategories) {
        if (c.layer != layer) continue;
        drawn = true;
        if (!own && !c.own.empty()) own = &c;
        if (!worn && row[static_cast<size_t>(c.column)] != 0) worn = &c;
    }
    // A layer that no category draws on keeps what it shows.
    if (!drawn) return;
    if (worn)
        SetWorn(figure, *worn, wardrobe::WornPicture(*worn, row[static_cast<size_t>(worn->column)]),
                ColourOf(*worn, colours));
    else if (own) SetWorn(figure, *own, wardrobe::OwnPicture(*own, model), ColourOf(*own, colours));
    // SetWorn does not enable the layer, so one hidden earlier has to be switched on again here
    // once something is worn.
    if (!own) Show(figure, layer, worn != nullptr);
}

void OutfitLayers::DrawRow(GameObject& figure, const TCharacter::Row& row, long long model) {
    DrawRow(figure, row, TCharacter::Colours{}, model);
}

void OutfitLayers::DrawRow(GameObject& figure, const TCharacter::Row& row, const TCharacter::Colours& colours,
                           long long model) {
    // Checked before anything is drawn, so a figure with too few children is left unchanged.
    if (figure.ChildCount() < kLayerCount)
        throw std::runtime_error("figure '" + figure.Name() + "' has fewer than " + std::to_string(kLayerCount) +
                                 " layers");

    SetPicture(figure, kBody, BodyPath(model));
    figure.GetChild(kUnused)->SetActive(false);
    for (int layer = 0; layer < kLayerCount; ++layer) DrawLayer(figure, layer, row, colours, model);
}

}  // namespace pp
