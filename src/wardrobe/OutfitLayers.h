#pragma once

#include <array>
#include <string>
#include <string_view>

#include "wardrobe/TCharacter.h"
#include "wardrobe/WardrobeTable.h"

namespace pp {

class GameObject;
class Image;

// Draws the wardrobe's categories on a figure: the one mapping from outfit-row columns to figure
// layers and picture paths that every figure of the game follows (WardrobeTable.h holds it).
// Model numbers are character index + 1.
class OutfitLayers {
public:
    static constexpr int kLayerCount = static_cast<int>(wardrobe::kLayers.size());
    // Figure children.
    static constexpr int kBody = wardrobe::kBody, kEyes = wardrobe::kEyes, kTights = wardrobe::kTights,
                         kLower = wardrobe::kLower, kShoes = wardrobe::kShoes, kUnused = wardrobe::kUnused,
                         kBlouse = wardrobe::kBlouse, kBag = wardrobe::kBag, kNecklace = wardrobe::kNecklace,
                         kHair = wardrobe::kHair, kCrown = wardrobe::kCrown;
    // Outfit-row columns, for code and tests that name one category.
    static constexpr int kColOrientation = wardrobe::kOrientationColumn;
    static constexpr int kColHair = wardrobe::Named("hair").column, kColDress = wardrobe::Named("dress").column,
                         kColBlouse = wardrobe::Named("blouse").column, kColSkirt = wardrobe::Named("skirt").column,
                         kColTrousers = wardrobe::Named("trousers").column,
                         kColShorts = wardrobe::Named("shorts").column, kColTights = wardrobe::Named("tights").column,
                         kColShoes = wardrobe::Named("shoes").column, kColBag = wardrobe::Named("bag").column,
                         kColNecklace = wardrobe::Named("necklace").column, kColCrown = wardrobe::Named("crown").column;

    static std::string BodyPath(long long model);
    // Picture of item `item` (1 or more) of the category that writes column `column`.
    static std::string ItemPath(int column, int item);
    // The expressions a photo may give her, numbered from 1 ("smile" is her own face); the others
    // are drawn over body and eyes from EyePath(model, "-face-" + name).
    static constexpr std::array<std::string_view, 5> kFaces = {"smile", "bigsmile", "wink", "surprised", "kiss"};
    static constexpr int kFaceCount = static_cast<int>(kFaces.size());
    // The number of an expression's name, or 0.
    static int FaceNamed(std::string_view name);
    // Shows expression `face` on the figure's eye layer (which photo, cover and archive figures
    // do not blink with); 0, 1 and numbers that are no expression show her own face.
    static void DrawFace(GameObject& figure, long long model, int face);
    // Eye overlay frames: "-clipit1", "-clipit2", "-wink".
    static std::string EyePath(int model, const std::string& frame);
    // The figure child a clothing column draws on.
    static int ChildOfColumn(int column);
    // The category of a clothing column; throws for a column no category writes.
    static const wardrobe::Category& CategoryOf(int column);

    // The image element of layer `child`; a figure without it cannot be drawn.
    static Image& Layer(GameObject& figure, int child);
    static void SetPicture(GameObject& figure, int child, const std::string& path);
    // A worn picture in colour `colour` of category `c`'s palette (0: its own colours): the
    // picture itself, or its fabric tinted by the colour under its details.
    static void SetWorn(GameObject& figure, const wardrobe::Category& c, const std::string& path, int colour);
    // The colour a row of colours gives category `c`: 0 for its own or for a number its palette lacks.
    static int ColourOf(const wardrobe::Category& c, const TCharacter::Colours& colours);
    static void Show(GameObject& figure, int child, bool shown);
    // What a category's layer shows with nothing of it worn: the model's own picture, or nothing.
    static void ShowBare(GameObject& figure, const wardrobe::Category& c, long long model, int colour = 0);

    // Draws an outfit row on a figure (no mirroring), in its colours or in everything's own.
    static void DrawRow(GameObject& figure, const TCharacter::Row& row, const TCharacter::Colours& colours,
                        long long model);
    static void DrawRow(GameObject& figure, const TCharacter::Row& row, long long model);

private:
    static void DrawLayer(GameObject& figure, int layer, const TCharacter::Row& row,
                          const TCharacter::Colours& colours, long long model);
};

}  // namespace pp
