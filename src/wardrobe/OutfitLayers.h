#pragma once

#include <array>
#include <string>

namespace pp {

class GameObject;
class Image;

// The one mapping from outfit-row columns to figure children and picture paths that every
// figure of the game follows. Model numbers are character index + 1.
class OutfitLayers {
public:
    static constexpr int kLayerCount = 11;
    // Figure children.
    static constexpr int kBody = 0, kEyes = 1, kTights = 2, kLower = 3, kShoes = 4, kUnused = 5, kBlouse = 6,
                         kBag = 7, kNecklace = 8, kHair = 9, kCrown = 10;
    // Outfit-row columns.
    static constexpr int kColOrientation = 0, kColHair = 1, kColDress = 2, kColBlouse = 3, kColSkirt = 4,
                         kColTrousers = 5, kColShorts = 6, kColTights = 7, kColShoes = 8, kColBag = 9,
                         kColNecklace = 10, kColCrown = 11;

    static std::string BodyPath(int model);
    static std::string OwnHairPath(int model);
    // Picture of item `item` (1 or more) of clothing column 1-11.
    static std::string ItemPath(int column, int item);
    // Eye overlay frames: "-clipit1", "-clipit2", "-wink".
    static std::string EyePath(int model, const std::string& frame);
    // The figure child a clothing column draws on.
    static int ChildOfColumn(int column);

    // The image element of layer `child`; a figure without it cannot be drawn.
    static Image& Layer(GameObject& figure, int child);
    static void SetPicture(GameObject& figure, int child, const std::string& path);
    static void Show(GameObject& figure, int child, bool shown);

    // Draws an outfit row on a figure (no mirroring).
    static void DrawRow(GameObject& figure, const std::array<int, 16>& row, int model);
};

}  // namespace pp
