#include "wardrobe/SurpriseOutfit.h"

#include <vector>

#include "platform/Runtime.h"
#include "wardrobe/Palettes.h"

namespace pp {

using wardrobe::Category;

namespace {

// How often (in percent) surprise me puts on something of a category. The lower layer always
// takes one of its garments, chosen first; a blouse and shoes go with every outfit that allows
// them. Hair may stay the model's own.
int ChanceOf(const Category& c) {
    if (c.name == "blouse" || c.name == "shoes") return 100;
    if (c.name == "hair") return 75;
    if (c.name == "tights") return 35;
    if (c.name == "crown") return 40;
    return 50;
}

bool Worn(const TCharacter::Row& row, const Category& c) { return row[static_cast<size_t>(c.column)] != 0; }

bool Allowed(const TCharacter::Row& row, const Category& c) {
    for (const Category& other : wardrobe::kCategories)
        if (Worn(row, other) && wardrobe::Excludes(c, other)) return false;
    return true;
}

// A colour for something worn: its own colours now and then, mostly one of its palette.
int RandomColour(const Category& c) {
    const int k = Random::Range(0, wardrobe::PaintsFor(c).size() + 1);
    return k > wardrobe::PaintsFor(c).size() ? 0 : k;
}

void RollOnce(TCharacter::Row& row, TCharacter::Colours& colours) {
    for (const Category& c : wardrobe::kCategories) {
        row[static_cast<size_t>(c.column)] = 0;
        colours[static_cast<size_t>(c.column)] = 0;
    }
    std::vector<const Category*> lower;
    for (const Category& c : wardrobe::kCategories)
        if (c.layer == wardrobe::kLower) lower.push_back(&c);
    const Category& first = *lower[static_cast<size_t>(Random::Range(0, static_cast<int>(lower.size()) - 1))];
    row[static_cast<size_t>(first.column)] = Random::Range(1, first.items);

    // The others in a random order, so that no category is always the one another rules out.
    std::vector<const Category*> rest;
    for (const Category& c : wardrobe::kCategories)
        if (&c != &first) rest.insert(rest.begin() + Random::Range(0, static_cast<int>(rest.size())), &c);
    for (const Category* c : rest)
        if (c->layer != wardrobe::kLower && Allowed(row, *c) && Random::Range(1, 100) <= ChanceOf(*c))
            row[static_cast<size_t>(c->column)] = Random::Range(1, c->items);
    for (const Category& c : wardrobe::kCategories)
        if (Worn(row, c) || !c.own.empty()) colours[static_cast<size_t>(c.column)] = RandomColour(c);
}

}  // namespace

void SurpriseOutfit::Roll(TCharacter::Row& row, TCharacter::Colours& colours) {
    const TCharacter::Row lastRow = row;
    const TCharacter::Colours lastColours = colours;
    // Two rolls alike are rare; a few more tries make them impossible in practice, and the last
    // try changes one colour for certain.
    for (int attempt = 0; attempt < 8; ++attempt) {
        RollOnce(row, colours);
        if (row != lastRow || colours != lastColours) return;
    }
    const Category& shoes = wardrobe::Named("shoes");
    int& k = colours[static_cast<size_t>(shoes.column)];
    k = k % wardrobe::PaintsFor(shoes).size() + 1;
}

std::string SurpriseOutfit::Problem(const TCharacter::Row& row, const TCharacter::Colours& colours) {
    bool lower = false;
    for (const Category& c : wardrobe::kCategories) {
        const int item = row[static_cast<size_t>(c.column)];
        const std::string name(c.name);
        if (item < 0 || item > c.items) return name + " " + std::to_string(item) + " does not exist";
        const int colour = colours[static_cast<size_t>(c.column)];
        if (colour < 0 || colour > wardrobe::PaintsFor(c).size())
            return name + " in colour " + std::to_string(colour) + ", which its palette lacks";
        if (item == 0) continue;
        lower = lower || c.layer == wardrobe::kLower;
        for (const Category& other : wardrobe::kCategories)
            if (Worn(row, other) && wardrobe::Excludes(c, other))
                return name + " is worn with " + std::string(other.name);
    }
    if (!lower) return "nothing on the lower layer";
    for (const char* needed : {"shoes", "blouse"}) {
        const Category& c = wardrobe::Named(needed);
        if (!Worn(row, c) && Allowed(row, c)) return "no " + std::string(needed);
    }
    return {};
}

}  // namespace pp
