/*
 * Builds the list of pictures the asset tests expect, and works out for one asset path what was
 * shipped: its file, its whole picture or its size. Shipped and ShippedSize take the same route: a
 * language's copy left out falls back to its English path, a copy stored as a rectangle goes on to
 * the picture below, and the rest use their own file and offset. The offset and patch tables are
 * read on first use and kept for the run. GamePictures takes its wardrobe paths from pp::wardrobe
 * and spells out the rest.
 */
#include "AssetPaths.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>

#include "wardrobe/Palettes.h"
#include "wardrobe/WardrobeTable.h"

namespace assets_test {

namespace {

const std::string kDress = "Sprites/ELEMENTE JOC/ELEMENTE_DRESSUP/";
const std::string kButtons = "Sprites/butoane&co/";
const std::string kUi = "Sprites/UI/";

// Both ends are included, so 0 to 6 gives seven pictures, and a `from` above `to` gives none.
// Width and height stay 0 for figure and stage layers, whose size follows from their canvas.
void Range(std::vector<ExpectedPicture>& out, const std::string& prefix, int from, int to,
           const std::string& suffix, Canvas c, int w = 0, int h = 0) {
    for (int i = from; i <= to; ++i) out.push_back({prefix + std::to_string(i) + suffix, c, w, h});
}

}  // namespace

std::string FileOf(const std::string& assetPath) {
    return std::string(PETALPRESS_TEST_ASSET_DIR) + "/" + assetPath + ".webp";
}

std::string PngOf(const std::string& assetPath) {
    return std::string(PETALPRESS_TEST_PNG_DIR) + "/" + assetPath + ".png";
}

std::optional<pp::sdl::PictureOffset> OffsetOf(const std::string& assetPath) {
    // The lambda runs once, on the first call, so a table changed on disk later in the run is not
    // seen. A file that cannot be opened reads as empty text, which is then what the parser gets.
    static const pp::sdl::PictureOffsets offsets = [] {
        std::ifstream in(std::string(PETALPRESS_TEST_ASSET_DIR) + "/" + pp::sdl::kPictureOffsetsFile, std::ios::binary);
        return pp::sdl::ParsePictureOffsets({std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
    }();
    auto it = offsets.find(assetPath);
    if (it == offsets.end()) return std::nullopt;
    return it->second;
}

std::optional<pp::sdl::PicturePatch> PatchOf(const std::string& assetPath) {
    static const pp::sdl::PicturePatches patches = [] {
        std::ifstream in(std::string(PETALPRESS_TEST_ASSET_DIR) + "/" + pp::sdl::kPicturePatchesFile, std::ios::binary);
        return pp::sdl::ParsePicturePatches({std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
    }();
    auto it = patches.find(assetPath);
    if (it == patches.end()) return std::nullopt;
    return it->second;
}

std::optional<std::string> EnglishOf(const std::string& assetPath) {
    // The whole path must match, and the greedy first group gives up only the last suffix:
    // "btn-yes.de" and "btn-yes.pt_BR" both give "btn-yes", while "btn-yes" alone gives nothing.
    // Being static, the expression is compiled once and not for each path.
    static const std::regex language(R"(^(.+)\.[a-z]{2}(_[A-Z]{2})?$)");
    std::smatch m;
    if (!std::regex_match(assetPath, m, language)) return std::nullopt;
    return m[1].str();
}

bool LeftOut(const std::string& assetPath) {
    const std::optional<std::string> english = EnglishOf(assetPath);
    // Both file checks matter. If the English file is missing too, the answer is false, so the
    // callers go on with the copy's own path instead of the fallback.
    return english && !std::filesystem::is_regular_file(FileOf(assetPath)) && std::filesystem::is_regular_file(FileOf(*english));
}

Picture Shipped(const std::string& assetPath) {
    // LeftOut is true only when EnglishOf finds a name, so the dereference has a value. The
    // English path is one suffix shorter, which ends the recursion.
    if (LeftOut(assetPath)) return Shipped(*EnglishOf(assetPath));
    const std::optional<pp::sdl::PicturePatch> patch = PatchOf(assetPath);
    if (!patch) return Picture(FileOf(assetPath), OffsetOf(assetPath));
    // The picture below is made whole first, by its own patch or offset, and the rectangle then
    // goes over it. The rectangle's file is opened without an offset, since the patch alone places
    // it. A chain of patches has to end in a picture without one, or the recursion would not stop.
    Picture below = Shipped(patch->below);
    // A rectangle that does not fit leaves a picture that cannot be read.
    if (!below.CopyOver(Picture(FileOf(assetPath)), patch->x, patch->y)) return Picture("");
    return below;
}

std::optional<PngSize> ShippedSize(const std::string& assetPath) {
    if (LeftOut(assetPath)) return ShippedSize(*EnglishOf(assetPath));
    // The patch is asked before the offset, as in Shipped: the rectangle's file would give only
    // the rectangle's size, while the copy is as large as the picture below it.
    if (auto p = PatchOf(assetPath)) return ShippedSize(p->below);
    // The offset entry holds the size of the whole canvas, not of the stored part, so the file is
    // not opened here.
    if (auto o = OffsetOf(assetPath)) return PngSize{static_cast<std::uint32_t>(o->width), static_cast<std::uint32_t>(o->height)};
    return ReadPictureSize(FileOf(assetPath));
}

std::vector<std::string> ColourablePictures() {
    std::vector<std::string> worn;
    for (const pp::wardrobe::Category& c : pp::wardrobe::kCategories) {
        // Items are numbered from 1. A category with three items and a non-empty `own` adds eight
        // paths: three for the items and five for the models.
        for (int k = 1; k <= c.items; ++k) worn.push_back(pp::wardrobe::WornPicture(c, k));
        if (!c.own.empty())
            for (int model = 1; model <= 5; ++model) worn.push_back(pp::wardrobe::OwnPicture(c, model));
    }
    return worn;
}

std::vector<ExpectedPicture> GamePictures() {
    std::vector<ExpectedPicture> p;
    const Canvas F = Canvas::Figure, S = Canvas::Stage, O = Canvas::Other;
    Range(p, kDress + "pers", 1, 5, "", F);
    Range(p, kDress + "coafuri/pers", 1, 5, "-coafura0", F);
    for (const char* eyes : {"-clipit1", "-clipit2", "-wink"}) Range(p, kDress + "pers", 1, 5, eyes, F);
    // Every item, icon and category button the wardrobe table promises.
    for (const pp::wardrobe::Category& c : pp::wardrobe::kCategories) {
        // Each item adds two entries, a layer on the figure's canvas and a separate icon. More
        // items in the table lengthen this list without a change here.
        for (int k = 1; k <= c.items; ++k) {
            p.push_back({pp::wardrobe::WornPicture(c, k), F, 0, 0});
            p.push_back({pp::wardrobe::IconPicture(c, k), O, 200, 200});
        }
        for (const char* state : {"On", "Off"}) p.push_back({pp::wardrobe::ButtonPicture(c) + state, O, 180, 180});
    }
    for (const std::string& worn : ColourablePictures()) {
        p.push_back({pp::wardrobe::FabricOf(worn), F, 0, 0});
        p.push_back({pp::wardrobe::DetailsOf(worn), F, 0, 0});
    }
    // The photos' expressions over each model, and the hairstyles' previews on each model.
    for (int k = 1; k <= 5; ++k) {
        for (const char* face : {"bigsmile", "wink", "surprised", "kiss"})
            p.push_back({kDress + "pers" + std::to_string(k) + "-face-" + face, F, 0, 0});
        // The count comes from the wardrobe table: with 12 hairstyles, the five models would need
        // 60 previews.
        const pp::wardrobe::Category& hair = pp::wardrobe::Named("hair");
        for (int n = 1; n <= hair.items; ++n)
            p.push_back({"Sprites/PREZENTARE ELEMENTE/pers" + std::to_string(k) + "/" + std::string(hair.icon) + std::to_string(n), O,
                         200, 200});
    }
    // Walls and floors count from 0 and so have seven pictures each; the lights and confetti below
    // count from 1 and have six.
    Range(p, "Sprites/decorat/pereti/pereti", 0, 6, "", S);
    Range(p, "Sprites/decorat/podele/podea", 0, 6, "", S);
    Range(p, "Sprites/decorat/lumini/lumini", 1, 6, "", S);
    Range(p, "Sprites/decorat/confetti/confetti", 1, 6, "", S);
    Range(p, "Sprites/revista/rame/ramaRevista", 1, 8, "", S);
    Range(p, "Sprites/revista/titluri/titlu", 1, 8, "", S);
    Range(p, "Sprites/revista/subtitlu/subtitlu", 1, 8, "", S);
    Range(p, "Sprites/revista/filtre/filtru", 1, 8, "", S);
    for (const char* b : {"btnPereti", "btnPodele", "btnLumini", "btnConfetti", "btnFrameRevista",
                          "btnTitluri", "btnSubtitluri", "btnFiltre"})
        for (const char* state : {"On", "Off"}) p.push_back({kButtons + b + state, O, 200, 200});
    for (const char* name : {"Amelia", "Elle", "Lydia", "Mia", "Violet"}) {
        p.push_back({kButtons + name + "LS", O, 560, 160});
        p.push_back({kButtons + "norisor" + name, O, 520, 320});
    }
    for (const char* bg : {"bg-menu", "bg-chooser", "bg-dressup", "bg-stage", "bg-photo", "bg-cover", "bg-archive"})
        p.push_back({kUi + bg, O, 1080, 1920});
    for (const char* b : {"btn-left", "btn-right", "btn-up", "btn-down", "btn-back", "btn-home", "btn-reset",
                          "btn-turn", "btn-save", "btn-camera", "btn-archive", "btn-settings", "btn-music-on",
                          "btn-music-off", "btn-sfx-on", "btn-sfx-off", "btn-close", "btn-delete"})
        p.push_back({kUi + b, O, 160, 160});
    p.push_back({kUi + "btn-x", O, 120, 120});
    p.push_back({kUi + "btn-shutter", O, 240, 240});
    p.push_back({kUi + "btn-next", O, 200, 200});
    p.push_back({kUi + "btn-go", O, 200, 200});
    for (const char* b : {"btn-yes", "btn-no", "btn-play", "btn-ok", "btn-cancel"}) p.push_back({kUi + b, O, 360, 160});
    for (const char* b : {"btn-privacy-policy", "btn-privacy-settings", "btn-withdraw"}) p.push_back({kUi + b, O, 640, 160});
    const ExpectedPicture fixed[] = {
        {kUi + "panel", O, 900, 900},         {kUi + "panel-wide", O, 960, 600},
        {kUi + "dim", O, 64, 64},             {kUi + "white", O, 64, 64},
        {kUi + "black", O, 64, 64},           {kUi + "slot-highlight", O, 220, 220},
        {kUi + "photo-slot", O, 320, 420},    {kUi + "num1", O, 120, 120},
        {kUi + "num2", O, 120, 120},          {kUi + "num3", O, 120, 120},
        {kUi + "cover-empty", O, 1080, 1440}, {kUi + "cover-hint", O, 600, 200},
        {kUi + "flash", O, 1080, 1920},       {kUi + "logo", O, 900, 420},
        {kUi + "icon", O, 512, 512},          {kUi + "slider-track", O, 600, 60},
        {kUi + "slider-fill", O, 600, 60},    {kUi + "slider-knob", O, 90, 90},
        {kUi + "toggle-on", O, 160, 90},      {kUi + "toggle-off", O, 160, 90},
        {kUi + "dropdown", O, 600, 110},      {kUi + "dialog-exit", O, 900, 220},
        {kUi + "dialog-rate", O, 900, 220},   {kUi + "scroll-thumb", O, 56, 200},
    };
    p.insert(p.end(), std::begin(fixed), std::end(fixed));
    // Colours, surprise me, undo, faces, stickers and the questions in pictures.
    const ExpectedPicture controls[] = {
        {kUi + "paint-pot-fabric", O, 140, 140}, {kUi + "paint-pot-details", O, 140, 140},
        {kUi + "paint-pot-ring", O, 180, 180},   {kUi + "btn-dice", O, 160, 160},
        {kUi + "btn-dice-off", O, 160, 160},     {kUi + "btn-undo", O, 160, 160},
        {kUi + "btn-undo-off", O, 160, 160},     {kUi + "btn-redo", O, 160, 160},
        {kUi + "btn-redo-off", O, 160, 160},     {kUi + "face-smile", O, 150, 150},
        {kUi + "face-bigsmile", O, 150, 150},    {kUi + "face-wink", O, 150, 150},
        {kUi + "face-surprised", O, 150, 150},   {kUi + "face-kiss", O, 150, 150},
        {kUi + "sticker-tray", O, 1040, 280},    {kUi + "handle-resize", O, 96, 96},
        {kUi + "album", O, 200, 200},            {kUi + "oops-cloud", O, 480, 320},
        {kUi + "turn-phone", O, 1080, 1920},     {kUi + "btn-bin", O, 360, 200},
        {kUi + "btn-heart", O, 360, 200},        {kUi + "btn-door", O, 360, 200},
        {kUi + "btn-back-green", O, 360, 200},   {kUi + "dialog-door", O, 400, 400},
    };
    p.insert(p.end(), std::begin(controls), std::end(controls));
    Range(p, kStickers, 1, kStickerCount, "", O, 400, 400);
    Range(p, "Sprites/Particles/p", 0, 7, "", O, 64, 64);
    // The simulated ads SDK's test creatives.
    p.push_back({"Sprites/Ads/test-banner", O, 960, 150});
    p.push_back({"Sprites/Ads/test-interstitial", O, 1080, 1920});
    p.push_back({"Sprites/Ads/test-rewarded", O, 1080, 1920});
    p.push_back({"Sprites/Ads/test-close", O, 140, 140});
    return p;
}

// Each name starts with a line break, so the list begins under the message it is appended to. With
// 23 names and a max of 20, it ends in "... and 3 more".
std::string Join(const std::vector<std::string>& v, size_t max) {
    std::string s;
    for (size_t i = 0; i < v.size() && i < max; ++i) s += "\n  " + v[i];
    // The subtraction is unsigned, so the check before it keeps it from wrapping round when there
    // are fewer than `max` names.
    if (v.size() > max) s += "\n  ... and " + std::to_string(v.size() - max) + " more";
    return s;
}

}  // namespace assets_test
