#pragma once

// The wardrobe: every clothing category of the game in one table, and the figure layers they are
// worn on. The figure drawing (OutfitLayers), the dressing rules (LoadCharacterDressup), the
// category menu and its bar (SelectMenuScript, ElementeMenu, CategoryButtons), the outfit row and
// magazine record (TCharacter), the archive and the art generator all read it; a new category is
// one more row here and its pictures in the art generator (HACKING.md walks through one).
//
// Header-only and free of the platform: the art generator includes it at build time.

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

namespace pp::wardrobe {

// The figure's layers: its children by index, drawn in this order (later ones cover earlier
// ones). The figure prefab (scenes/prefabs/Figure.json) has one child per layer, of this name.
enum Layer : int {
    kBody,
    kEyes,
    kTights,
    kLower,
    kShoes,
    kUnused,
    kBlouse,
    kBag,
    kNecklace,
    kHair,
    kCrown,
    kLayerCount
};

struct LayerInfo {
    std::string_view name;  // the figure child's name
    std::string_view what;  // what it shows, in the plural (for messages about a shared layer)
};

inline constexpr std::array<LayerInfo, kLayerCount> kLayers = {{
    {"Body", "bodies"},
    {"Eyes", "eye frames"},  // the blink and wink frames, never a category's
    {"Tights", "tights"},
    {"Lower", "lower garments"},
    {"Shoes", "shoes"},
    {"Extra", "extras"},  // switched off whenever a figure is drawn
    {"Blouse", "blouses"},
    {"Bag", "bags"},
    {"Necklace", "necklaces"},
    {"Hair", "hairstyles"},
    {"Crown", "crowns"},
}};

// The particle emitter of the dress-up figure (slot 0-7) that plays when an item goes on.
struct Effect {
    int slot = 0;
    int bigFrom = 0;  // items numbered this or higher play bigSlot instead; 0: none do
    int bigSlot = 0;

    constexpr int For(int item) const { return bigFrom > 0 && item >= bigFrom ? bigSlot : slot; }
};

// A few category names (what a category cannot be worn with).
class Names {
public:
    constexpr Names() = default;
    constexpr Names(std::initializer_list<std::string_view> names) {
        for (std::string_view n : names) names_[static_cast<size_t>(count_++)] = n;  // more than kMax: no build
    }
    constexpr const std::string_view* begin() const { return names_.data(); }
    constexpr const std::string_view* end() const { return names_.data() + count_; }
    constexpr bool Has(std::string_view name) const {
        for (std::string_view n : *this)
            if (n == name) return true;
        return false;
    }

private:
    static constexpr int kMax = 8;
    std::array<std::string_view, kMax> names_{};
    int count_ = 0;
};

// Picture folders, as asset paths.
inline constexpr std::string_view kWornRoot = "Sprites/ELEMENTE JOC/ELEMENTE_DRESSUP/";
inline constexpr std::string_view kIconRoot = "Sprites/PREZENTARE ELEMENTE/";
inline constexpr std::string_view kButtonRoot = "Sprites/butoane&co/";

struct Category {
    std::string_view name;    // in messages, tests and the exclusions below
    int column;               // the outfit-row column it writes; also its category number
    Layer layer;              // the figure layer that shows it
    std::string_view folder;  // worn item k: kWornRoot + folder + "/" + worn + k
    std::string_view worn;
    std::string_view icon;    // its preview in the item grid: kIconRoot + icon + k
    std::string_view button;  // its button in the category bar: kButtonRoot + button + "On" / "Off"
    // With nothing of it worn the layer shows kWornRoot + folder + "/pers" + model + own and is
    // never hidden (the model's own hair); empty: the layer is hidden.
    std::string_view own;
    Effect effect;
    // What cannot be worn with it. Either of two rows naming the other is enough, and categories
    // that share a layer exclude each other without saying so.
    Names excludes;
    int items;  // items 1 to this exist: the art generator draws them (the dress-up item grid has 12 slots)
};

// The category bar shows them in this order; the first is the one selected when it opens.
// Categories on one layer are drawn by their order here: the first one worn shows.
// clang-format off
inline constexpr std::array kCategories = {
    //       name        column  layer      folder         worn             icon             button
    //                   own           effect         excludes                                     items
    Category{"hair",     1,      kHair,     "coafuri",     "E-coafura",     "B-coafura",     "catCoafuri",
                         "-coafura0",  {0},           {},                                          12},
    Category{"dress",    2,      kLower,    "rochii",      "E-rochie",      "B-rochie",      "catRochii",
                         "",           {2},           {"blouse", "skirt", "trousers", "shorts"},   12},
    Category{"blouse",   3,      kBlouse,   "bluze",       "E-bluza",       "B-bluza",       "catBluze",
                         "",           {1},           {"dress"},                                   12},
    Category{"skirt",    4,      kLower,    "fuste",       "E-fusta",       "B-fusta",       "catFuste",
                         "",           {3},           {"dress", "trousers", "shorts"},             12},
    Category{"trousers", 5,      kLower,    "pantaloni",   "E-pantaloni",   "B-pantaloni",   "catPantaloni",
                         "",           {4},           {"dress", "skirt", "shorts"},                12},
    Category{"shorts",   6,      kLower,    "pantalonasi", "E-pantalonasi", "B-pantalonasi", "catPantalonasi",
                         "",           {3},           {"dress", "skirt", "trousers"},              12},
    Category{"tights",   7,      kTights,   "colanti",     "E-colanti",     "B-colanti",     "catColanti",
                         "",           {4},           {},                                          12},
    Category{"shoes",    8,      kShoes,    "pantofi",     "E-pantofi",     "B-pantofi",     "catPantofi",
                         "",           {5},           {},                                          12},
    Category{"bag",      9,      kBag,      "posete",      "E-poseta",      "B-poseta",      "catPosete",
                         "",           {7, 11, 6},    {},                                          12},
    Category{"necklace", 10,     kNecklace, "coliere",     "E-colier",      "B-colier",      "catColiere",
                         "",           {1},           {},                                          12},
    Category{"crown",    11,     kCrown,    "coronite",    "E-coronita",    "B-coronita",    "catCoronite",
                         "",           {0},           {},                                          12},
};
// clang-format on

inline constexpr int kCategoryCount = static_cast<int>(kCategories.size());

// The outfit row: column 0 the orientation, each category's column, 12 to 15 the stage (walls,
// floor, lights, confetti). A category added after the stage takes a column from 16 on.
inline constexpr int kOrientationColumn = 0;
inline constexpr int kFirstStageColumn = 12;
inline constexpr int kStageColumns = 4;
inline constexpr int kRowColumns = [] {
    int n = kFirstStageColumn + kStageColumns;
    for (const Category& c : kCategories) n = c.column + 1 > n ? c.column + 1 : n;
    return n;
}();

// ---- Looking things up ----

constexpr int IndexOf(std::string_view name) {
    for (int i = 0; i < kCategoryCount; ++i)
        if (kCategories[static_cast<size_t>(i)].name == name) return i;
    return -1;
}
constexpr int IndexOf(const Category& c) { return static_cast<int>(&c - kCategories.data()); }

// The category of a name that the table holds (used where code names one category).
constexpr const Category& Named(std::string_view name) { return kCategories[static_cast<size_t>(IndexOf(name))]; }

// The category that writes outfit-row column `column`; nullptr for the orientation, the stage and
// any number no category has.
constexpr const Category* AtColumn(int column) {
    for (const Category& c : kCategories)
        if (c.column == column) return &c;
    return nullptr;
}

// Whether `a` and `b` cannot be worn together.
constexpr bool Excludes(const Category& a, const Category& b) {
    if (&a == &b) return false;
    return a.layer == b.layer || a.excludes.Has(b.name) || b.excludes.Has(a.name);
}

// Whether `c` is the only category its layer shows.
constexpr bool AloneOnItsLayer(const Category& c) {
    for (const Category& other : kCategories)
        if (&other != &c && other.layer == c.layer) return false;
    return true;
}

// ---- Picture paths (a number follows its prefix in plain digits) ----

inline std::string WornPicture(const Category& c, long long item) {
    return std::string(kWornRoot).append(c.folder).append("/").append(c.worn) + std::to_string(item);
}
inline std::string OwnPicture(const Category& c, long long model) {
    return std::string(kWornRoot).append(c.folder).append("/pers") + std::to_string(model) + std::string(c.own);
}
inline std::string IconPicture(const Category& c, long long item) {
    return std::string(kIconRoot).append(c.icon) + std::to_string(item);
}
// The preview on model `model` (1 to 5): a category the model has her own of (her hair) frames her
// face, so its previews are drawn on each model's face and skin: kIconRoot + "pers" + model + "/" +
// icon + item. Empty for the others, previewed alike on every model.
inline std::string ModelIconPicture(const Category& c, long long model, long long item) {
    if (c.own.empty()) return {};
    return std::string(kIconRoot).append("pers").append(std::to_string(model)).append("/").append(c.icon) + std::to_string(item);
}
// The category bar's button, before its "On" or "Off".
inline std::string ButtonPicture(const Category& c) { return std::string(kButtonRoot).append(c.button); }

// ---- The table holds together ----

constexpr bool TableHoldsTogether() {
    for (const LayerInfo& l : kLayers)
        if (l.name.empty() || l.what.empty()) return false;
    for (const Category& c : kCategories) {
        if (c.name.empty() || IndexOf(c.name) != IndexOf(c)) return false;  // names are unique
        if (c.column < 1 || (c.column >= kFirstStageColumn && c.column < kFirstStageColumn + kStageColumns))
            return false;  // a column of its own, clear of the orientation and the stage
        if (AtColumn(c.column) != &c) return false;
        if (c.layer == kBody || c.layer == kEyes || c.layer == kUnused || c.layer < 0 || c.layer >= kLayerCount)
            return false;
        for (std::string_view other : c.excludes)
            if (IndexOf(other) < 0 || other == c.name) return false;
        if (c.folder.empty() || c.worn.empty() || c.icon.empty() || c.button.empty() || c.items < 1) return false;
        if (c.effect.slot < 0 || c.effect.bigSlot < 0 || c.effect.bigFrom < 0) return false;
    }
    return kCategoryCount > 0;
}
static_assert(TableHoldsTogether(),
              "every layer needs its names; every category needs a unique name and column (not 0, "
              "not 12-15), a clothing layer, its pictures, items, and exclusions that name categories of the table");

}  // namespace pp::wardrobe
