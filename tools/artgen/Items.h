#pragma once

#include "Job.h"

#include <cairo.h>

#include <string>
#include <vector>

namespace art {

// Numbered as the game numbers them (category number = outfit column).
enum class Category {
    Hair = 1, Dress, Blouse, Skirt, Trousers, Shorts, Tights, Shoes, Bag, Necklace, Crown
};

struct CategoryInfo {
    Category id;
    std::string folder;  // under ELEMENTE_DRESSUP
    std::string item;    // item picture prefix, e.g. "E-rochie"
    std::string icon;    // icon prefix, e.g. "B-rochie"
    std::string button;  // category button name, e.g. "Rochii"
};

constexpr int kItemsPerCategory = 12;

const std::vector<CategoryInfo>& Categories();
const CategoryInfo& Info(Category c);
std::string ItemPath(Category c, int k);

// Draws item k of a category on the figure canvas.
void DrawItem(cairo_t* cr, Category c, int k);

void AddItemJobs(Jobs& jobs);

}  // namespace art
