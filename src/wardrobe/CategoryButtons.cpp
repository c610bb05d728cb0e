/*
 * Builds one button per wardrobe category when the bar wakes. The buttons are described as scene
 * JSON, loaded as a small scene of their own, wired to the menu and to the onChoose listeners, and
 * then moved under the bar. The bar's SelectMenuScript must be present, as it supplies the
 * pictures and receives the clicks.
 */
#include "wardrobe/CategoryButtons.h"

#include <memory>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Registry.h"
#include "platform/Runtime.h"
#include "platform/SceneLoader.h"
#include "wardrobe/MenuControls.h"
#include "wardrobe/SelectMenuScript.h"
#include "wardrobe/WardrobeTable.h"

namespace pp {

namespace {
using nlohmann::json;

// The buttons as scene data: instances of the prefab, one per category.
json ButtonsData(const CategoryButtons& bar, const SelectMenuScript& menu) {
    json objects = json::array();
    for (const wardrobe::Category& c : wardrobe::kCategories) {
        // The table place picks the picture and the position, while the category's column number
        // goes into the name and the click; the two need not be equal.
        const int place = wardrobe::IndexOf(c);
        if (place >= static_cast<int>(menu.NumeButoane.size()))
            throw std::runtime_error("the category bar has no picture for category " + std::to_string(c.column));
        // With First.x 100 and Step.x 150, the button at place 2 sits at x = 100 + 2 * 150 = 400.
        const float k = static_cast<float>(place);
        json button = {{"prefab", bar.Prefab},
                       {"name", "Cat" + std::to_string(c.column)},
                       {"position", {bar.First.x + k * bar.Step.x, bar.First.y + k * bar.Step.y}}};
        if (bar.Size.x > 0 && bar.Size.y > 0) button["size"] = {bar.Size.x, bar.Size.y};
        const std::string& suffix = place == 0 ? menu.TerminatieOn : menu.TerminatieOff;
        button["components"] = {{{"type", "Image"}, {"sprite", menu.NumeButoane[static_cast<size_t>(place)] + suffix}}};
        objects.push_back(std::move(button));
    }
    return json{{"objects", std::move(objects)}};
}
}  // namespace

void CategoryButtons::Awake() {
    GameObject& bar = *gameObject();
    auto* found = GetComponent<SelectMenuScript>();
    if (!found) throw std::runtime_error("the category buttons of '" + bar.Name() + "' need its SelectMenuScript");
    Ref<SelectMenuScript> menu(found);

    Runtime& rt = Runtime::Current();
    // NOTE: built by the scene loader, as the scene's own objects are, but on their own: their
    // wiring is added here, before they come to life, in the order scene data would have given it.
    std::unique_ptr<Scene> built =
        LoadSceneFromJson(ButtonsData(*this, *menu).dump(), bar.Path() + "'s category buttons", rt.Types(),
                          [&rt](const std::string& name) { return rt.Scenes().PrefabText(name); });
    // Roots are matched to categories by index, which holds because ButtonsData adds one object
    // per category in table order. Skipping or reordering there would wire buttons to the wrong
    // category.
    for (size_t i = 0; i < built->roots.size(); ++i) {
        auto* button = built->roots[i]->GetComponent<Button>();
        if (!button) throw std::runtime_error("the category button prefab '" + Prefab + "' has no button");
        const int category = wardrobe::kCategories[i].column;
        button->onClick.AddListener(
            "ChangeSelected", [menu, category] { menu->ChangeSelected(category); }, category);
        // Added after ChangeSelected, so these listeners come later in the button's list and are
        // meant to find the new category already chosen.
        for (const auto& call : onChoose.Listeners()) button->onClick.AddListener(call.method, call.call, call.arg);
    }
    for (auto& root : built->roots) bar.AddChild(std::move(root));
    // The buttons now belong to the bar, so the emptied entries are dropped before the temporary
    // scene goes away.
    built->roots.clear();

    // Rounds up so that a part-filled last page counts: 13 categories at 5 a page would give 17 /
    // 5 = 3. A PerPage of 0 leaves the pager's own limit alone.
    if (Pager && PerPage > 0) Pager->MaxPosition = (wardrobe::kCategoryCount + PerPage - 1) / PerPage;
}

void CategoryButtons::Bind(TypeBuilder<CategoryButtons>& t) {
    t.Field("Prefab", &CategoryButtons::Prefab)
        .Field("First", &CategoryButtons::First)
        .Field("Step", &CategoryButtons::Step)
        .Field("Size", &CategoryButtons::Size)
        .Field("PerPage", &CategoryButtons::PerPage)
        .Field("Pager", &CategoryButtons::Pager)
        .Field("onChoose", &CategoryButtons::onChoose);
}

}  // namespace pp
