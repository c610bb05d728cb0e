#include "wardrobe/OutfitLayers.h"

#include <stdexcept>

#include "platform/GameObject.h"
#include "platform/Image.h"

namespace pp {

namespace {
const std::string kDressup = "Sprites/ELEMENTE JOC/ELEMENTE_DRESSUP/";

// Path prefix of each clothing column's item pictures, by column.
const std::array<std::string, 12> kItemPrefix = {
    "",
    kDressup + "coafuri/E-coafura",
    kDressup + "rochii/E-rochie",
    kDressup + "bluze/E-bluza",
    kDressup + "fuste/E-fusta",
    kDressup + "pantaloni/E-pantaloni",
    kDressup + "pantalonasi/E-pantalonasi",
    kDressup + "colanti/E-colanti",
    kDressup + "pantofi/E-pantofi",
    kDressup + "posete/E-poseta",
    kDressup + "coliere/E-colier",
    kDressup + "coronite/E-coronita",
};

const std::array<int, 12> kChildOfColumn = {-1, OutfitLayers::kHair,   OutfitLayers::kLower,    OutfitLayers::kBlouse,
                                            OutfitLayers::kLower,       OutfitLayers::kLower,    OutfitLayers::kLower,
                                            OutfitLayers::kTights,      OutfitLayers::kShoes,    OutfitLayers::kBag,
                                            OutfitLayers::kNecklace,    OutfitLayers::kCrown};
}  // namespace

std::string OutfitLayers::BodyPath(int model) { return kDressup + "pers" + std::to_string(model); }

std::string OutfitLayers::OwnHairPath(int model) {
    return kDressup + "coafuri/pers" + std::to_string(model) + "-coafura0";
}

std::string OutfitLayers::ItemPath(int column, int item) {
    if (column < 1 || column > 11) throw std::runtime_error("no clothing column " + std::to_string(column));
    return kItemPrefix[static_cast<size_t>(column)] + std::to_string(item);
}

std::string OutfitLayers::EyePath(int model, const std::string& frame) {
    return kDressup + "pers" + std::to_string(model) + frame;
}

int OutfitLayers::ChildOfColumn(int column) {
    if (column < 1 || column > 11) throw std::runtime_error("no clothing column " + std::to_string(column));
    return kChildOfColumn[static_cast<size_t>(column)];
}

Image& OutfitLayers::Layer(GameObject& figure, int child) { return figure.ChildComponent<Image>(child); }

void OutfitLayers::SetPicture(GameObject& figure, int child, const std::string& path) {
    Layer(figure, child).SetSprite(path);
}

void OutfitLayers::Show(GameObject& figure, int child, bool shown) { Layer(figure, child).SetEnabled(shown); }

void OutfitLayers::DrawRow(GameObject& figure, const std::array<int, 16>& row, int model) {
    if (figure.ChildCount() < kLayerCount)
        throw std::runtime_error("figure '" + figure.Name() + "' has fewer than 11 layers");

    SetPicture(figure, kBody, BodyPath(model));
    figure.GetChild(kUnused)->SetActive(false);

    if (row[kColHair] != 0)
        SetPicture(figure, kHair, ItemPath(kColHair, row[kColHair]));
    else
        SetPicture(figure, kHair, OwnHairPath(model));

    // One layer serves four categories; should hand-made data set several, the first wins.
    bool lowerShown = false;
    for (int column : {kColDress, kColSkirt, kColTrousers, kColShorts}) {
        if (row[static_cast<size_t>(column)] != 0) {
            SetPicture(figure, kLower, ItemPath(column, row[static_cast<size_t>(column)]));
            lowerShown = true;
            break;
        }
    }
    Show(figure, kLower, lowerShown);

    for (int column : {kColBlouse, kColTights, kColShoes, kColBag, kColNecklace, kColCrown}) {
        int child = ChildOfColumn(column);
        int item = row[static_cast<size_t>(column)];
        if (item != 0) SetPicture(figure, child, ItemPath(column, item));
        Show(figure, child, item != 0);
    }
}

}  // namespace pp
