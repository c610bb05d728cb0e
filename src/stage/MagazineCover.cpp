/*
 * Turns one saved record into a picture on a cover object that already exists. Find looks up the
 * figure and the layer images by path and throws when a required one is missing; Draw then reads
 * the record's slots and sets the figure, the stage, the cover layers, the stickers and the marks
 * from them. Parts holds bare pointers into the cover, so it must not be used after that object is
 * gone.
 */
#include "stage/MagazineCover.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "stage/CoverLook.h"
#include "stage/LoadPodium.h"
#include "stage/LoadRevista.h"
#include "wardrobe/OutfitLayers.h"

namespace pp {

namespace {
// Indexes into Parts::layers. Find fills that array in the order of kPartPaths, so the numbers and
// the paths must change together.
constexpr int kWalls = 0, kFloor = 1, kLights = 2, kConfetti = 3, kFrame = 4, kFilter = 5, kSubtitle = 6, kTitle = 7;
constexpr const char* kPartPaths[MagazineCover::kLayers] = {
    "Stage/Walls", "Stage/Floor", "Stage/Lights", "Stage/Confetti", "Frame", "Filter", "Subtitle", "Title"};

// Walks the path one name at a time: for "Stage/Walls" it finds "Stage" under the root, then
// "Walls" under that. A missing step ends the loop, and the error names the whole path.
GameObject* Below(GameObject& root, const std::string& path) {
    GameObject* at = &root;
    size_t from = 0;
    while (at && from <= path.size()) {
        size_t slash = path.find('/', from);
        at = at->FindChild(path.substr(from, slash == std::string::npos ? std::string::npos : slash - from));
        if (slash == std::string::npos) break;
        from = slash + 1;
    }
    if (!at) throw std::runtime_error("the cover '" + root.Path() + "' has no " + path);
    return at;
}
}  // namespace

MagazineCover::Parts MagazineCover::Find(GameObject& cover) {
    Parts parts;
    parts.figure = Below(cover, "Stage/Figure");
    for (int i = 0; i < kLayers; ++i) {
        Image* image = Below(cover, kPartPaths[i])->GetComponent<Image>();
        if (!image) throw std::runtime_error("the cover's " + std::string(kPartPaths[i]) + " has no picture");
        parts.layers[static_cast<size_t>(i)] = image;
    }
    // These two may be absent: the pointer then stays null and Draw skips that part.
    if (GameObject* stickers = cover.FindChild("Stickers")) parts.stickers = stickers->GetComponent<StickerLayer>();
    if (GameObject* marks = cover.FindChild("Marks")) parts.marks = marks->GetComponent<CoverMarks>();
    return parts;
}

void MagazineCover::Draw(const Parts& parts, const Serilizer2& record) {
    const auto& v = record.Vec;
    // Checked before anything is drawn, so a short record leaves the cover as it was; the slot
    // reads below have no bounds check of their own.
    if (v.size() < static_cast<size_t>(Serilizer2::kSlots))
        throw std::runtime_error("a saved magazine without its " + std::to_string(Serilizer2::kSlots) + " values");
    auto at = [&](int slot) { return v[static_cast<size_t>(slot)]; };
    auto image = [&](int layer) -> Image& { return *parts.layers[static_cast<size_t>(layer)]; };
    auto showIf = [&](int layer, bool shown, const std::string& path) {
        if (shown) image(layer).SetSprite(path);
        image(layer).SetEnabled(shown);
    };

    GameObject& figure = *parts.figure;
    Vec2 scale = figure.LocalScale();
    // Slot 0 holds the facing: 2 gives an x scale of -1, anything else 1. The value is set
    // outright, not negated, so drawing a second record on the same figure cannot flip it by
    // mistake.
    figure.SetLocalScale({at(0) == 2 ? -1.0f : 1.0f, scale.y});
    // Computed wide: a damaged record's model number cannot overflow, it names no picture.
    const long long model = static_cast<long long>(at(TCharacter::kModelSlot)) + 1;
    OutfitLayers::DrawRow(figure, TCharacter::RowOfRecord(v.data()), record.Colours, model);
    OutfitLayers::DrawFace(figure, model, record.Face);

    auto stage = [&](int element) { return at(TCharacter::RecordSlot(LoadPodium::kFirstColumn + element)); };
    image(kWalls).SetSprite(LoadPodium::PicturePath(LoadPodium::kWalls, stage(LoadPodium::kWalls)));
    image(kFloor).SetSprite(LoadPodium::PicturePath(LoadPodium::kFloor, stage(LoadPodium::kFloor)));
    // Lights and confetti are optional: a value below 1 hides the layer, while walls and floor are
    // given a picture whatever their value.
    showIf(kLights, stage(LoadPodium::kLights) >= 1,
           LoadPodium::PicturePath(LoadPodium::kLights, stage(LoadPodium::kLights)));
    showIf(kConfetti, stage(LoadPodium::kConfetti) >= 1,
           LoadPodium::PicturePath(LoadPodium::kConfetti, stage(LoadPodium::kConfetti)));

    // Pairs each element's number in the record with its layer number here; the two numberings are
    // separate.
    const std::pair<int, int> cover[] = {{LoadRevista::kFrame, kFrame},
                                         {LoadRevista::kTitle, kTitle},
                                         {LoadRevista::kSubtitle, kSubtitle},
                                         {LoadRevista::kFilter, kFilter}};
    for (auto [element, layer] : cover) {
        int value = at(LoadRevista::kFirstSlot + element);
        if (element == LoadRevista::kFilter) CoverLook::ShowFilter(image(layer), value);
        else showIf(layer, value != 0, LoadRevista::PicturePath(element, value));
    }
    if (GameObject* title = image(kTitle).gameObject()) CoverLook::SizeTitle(*title, record.BigTitle);
    if (parts.stickers) parts.stickers->Show(record.Stickers);
    if (parts.marks) parts.marks->Show(record.Issue);
}

}  // namespace pp
