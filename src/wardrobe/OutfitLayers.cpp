#include "wardrobe/OutfitLayers.h"

#include <stdexcept>

#include "platform/GameObject.h"
#include "platform/Image.h"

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

int OutfitLayers::ChildOfColumn(int column) { return CategoryOf(column).layer; }

Image& OutfitLayers::Layer(GameObject& figure, int child) { return figure.ChildComponent<Image>(child); }

void OutfitLayers::SetPicture(GameObject& figure, int child, const std::string& path) {
    Layer(figure, child).SetSprite(path);
}

void OutfitLayers::Show(GameObject& figure, int child, bool shown) { Layer(figure, child).SetEnabled(shown); }

void OutfitLayers::ShowBare(GameObject& figure, const Category& c, long long model) {
    if (c.own.empty()) Show(figure, c.layer, false);
    else SetPicture(figure, c.layer, wardrobe::OwnPicture(c, model));
}

void OutfitLayers::DrawLayer(GameObject& figure, int layer, const TCharacter::Row& row, long long model) {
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
    if (!drawn) return;
    if (worn) SetPicture(figure, layer, wardrobe::WornPicture(*worn, row[static_cast<size_t>(worn->column)]));
    else if (own) SetPicture(figure, layer, wardrobe::OwnPicture(*own, model));
    if (!own) Show(figure, layer, worn != nullptr);
}

void OutfitLayers::DrawRow(GameObject& figure, const TCharacter::Row& row, long long model) {
    if (figure.ChildCount() < kLayerCount)
        throw std::runtime_error("figure '" + figure.Name() + "' has fewer than " + std::to_string(kLayerCount) +
                                 " layers");

    SetPicture(figure, kBody, BodyPath(model));
    figure.GetChild(kUnused)->SetActive(false);
    for (int layer = 0; layer < kLayerCount; ++layer) DrawLayer(figure, layer, row, model);
}

}  // namespace pp
