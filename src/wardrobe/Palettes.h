#pragma once

// The colours a child can give what the model wears: the paint pots of every garment and
// accessory, and the hair's own natural and fun colours. A worn item in a colour is drawn from two
// pictures beside its own: `<worn>-fabric` (light grey cloth, multiplied by the colour) and
// `<worn>-details` over it (outline, buttons, prints and highlights in their own colours). The item
// in its own colour is its own picture, unchanged, so every magazine saved before draws as it did.
//
// Header-only and free of the platform: the art generator includes it for its contact sheets.

#include "wardrobe/WardrobeTable.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace pp::wardrobe {

struct Paint {
    std::string_view name;  // in messages, tests and saved data: never shown to a child
    std::uint32_t rgb;      // 0xRRGGBB

    constexpr std::uint8_t Red() const { return static_cast<std::uint8_t>(rgb >> 16); }
    constexpr std::uint8_t Green() const { return static_cast<std::uint8_t>(rgb >> 8); }
    constexpr std::uint8_t Blue() const { return static_cast<std::uint8_t>(rgb); }
};

// One row of colours, in the order a child sees them.
class Paints {
public:
    template <std::size_t N>
    constexpr Paints(const std::array<Paint, N>& paints) : first_(paints.data()), count_(static_cast<int>(N)) {}
    constexpr const Paint* begin() const { return first_; }
    constexpr const Paint* end() const { return first_ + count_; }
    constexpr int size() const { return count_; }
    constexpr const Paint& operator[](int i) const { return first_[i]; }
    // The index of a name, or -1.
    constexpr int IndexOf(std::string_view name) const {
        for (int i = 0; i < count_; ++i)
            if (first_[i].name == name) return i;
        return -1;
    }

private:
    const Paint* first_;
    int count_;
};

// The paint pots: the clear brights of the art direction, white and a deep navy. Peach is left out:
// beside coral and the skin tones it is the one pot a child could not tell apart.
inline constexpr std::array<Paint, 8> kPotPaints = {{
    {"pink", 0xFF7FA8},
    {"coral", 0xFF8A7A},
    {"lemon", 0xFFE066},
    {"mint", 0x6FDDBC},
    {"sky", 0x7CC4FF},
    {"lilac", 0xB49CFF},
    {"white", 0xFFFFFF},
    {"navy", 0x2E3A78},
}};

// Hair: five natural colours, then three fun ones.
inline constexpr std::array<Paint, 8> kHairPaints = {{
    {"blonde", 0xF5C65B},
    {"light brown", 0xB07A4A},
    {"dark brown", 0x5C3A26},
    {"black", 0x2F2637},
    {"auburn", 0xC4532E},
    {"pink", 0xFF8DB8},
    {"lilac", 0xB59BFF},
    {"sky", 0x7CC0FF},
}};

// The colours a category's items take: hair its own, everything else the pots.
constexpr Paints PaintsFor(const Category& c) { return c.layer == kHair ? Paints(kHairPaints) : Paints(kPotPaints); }

// The two pictures of a worn picture in a colour (see above): an item's (`WornPicture`) or a
// model's own hair (`OwnPicture`).
inline std::string FabricOf(const std::string& worn) { return worn + "-fabric"; }
inline std::string DetailsOf(const std::string& worn) { return worn + "-details"; }

constexpr bool PalettesHoldTogether(Paints p) {
    if (p.size() < 8) return false;
    for (int i = 0; i < p.size(); ++i) {
        if (p[i].name.empty() || p.IndexOf(p[i].name) != i || p[i].rgb > 0xFFFFFF) return false;
        for (int j = 0; j < i; ++j)
            if (p[j].rgb == p[i].rgb) return false;
    }
    return true;
}
static_assert(PalettesHoldTogether(kPotPaints) && PalettesHoldTogether(kHairPaints),
              "every palette holds at least eight colours, each with a name and a value of its own");

}  // namespace pp::wardrobe
