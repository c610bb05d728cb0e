/*
 * Runs the game's scenes through its own runtime and turns what they draw into items for the plain
 * program. OpenScreen puts a runtime on a new backend, loads a scene and runs a frame, which
 * leaves a draw list in the runtime. PlainItems converts such a list, and WriteLists does both for
 * the names that ScreenNames finds, writing the results to files. The names and the runtime's
 * scenes come from the same scene directory, so both must see the same content.
 */
#include "GameScreens.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "app/GameTypes.h"
#include "platform/Files.h"
#include "platform/SceneLibrary.h"

namespace bench {

namespace {
namespace fs = std::filesystem;

// Clamping comes before the cast, so a colour of 1.2 gives 255 instead of wrapping round. Rounding
// makes 0.5 (127.5) into 128.
Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

fs::path DataFolder() {
    fs::path d = fs::temp_directory_path() / "petalpress-bench-data";
    fs::create_directories(d);
    return d;
}
}  // namespace

std::vector<std::string> ScreenNames() {
    std::vector<std::string> names;
    auto lib = pp::SceneLibrary::FromDirectory(PETALPRESS_SCENE_DIR);
    // Probes the numbers 0 to 99 in order and skips the gaps, so the names come out by scene
    // number and the first is the one OpenScreen starts with.
    for (int n = 0; n < 100; ++n)
        if (auto* e = lib.ByNumber(n)) names.push_back(e->name);
    return names;
}

std::string FontFolder() { return pp::Files::Join(PETALPRESS_ASSET_DIR, "Fonts"); }

GameScreen OpenScreen(const std::string& screen, bool redrawAlways, bool window) {
    pp::sdl::SdlOptions o;
    o.headless = !window;
    o.windowWidth = window ? 540 : 1080;
    o.windowHeight = window ? 960 : 1920;
    o.assetRoot = PETALPRESS_ASSET_DIR;
    o.dataFolder = DataFolder().string();
    o.echoLog = false;
    o.redrawAlways = redrawAlways;
    GameScreen g;
    g.backend = std::make_unique<pp::sdl::SdlBackend>(o);
    // GameScreen declares the backend before the runtime, so the runtime built on it is destroyed
    // first.
    g.runtime = std::make_unique<pp::Runtime>(*g.backend, pp::AppInfo{}, pp::SceneLibrary::FromDirectory(PETALPRESS_SCENE_DIR));
    pp::RegisterGameTypes(g.runtime->Types());
    auto names = ScreenNames();
    g.runtime->LoadSceneNow(names.front());
    g.runtime->Frame(1.0 / 24);
    // The start-up scene has already been loaded and drawn above, so asking for it by name needs
    // no second load.
    if (screen != names.front()) {
        g.runtime->LoadSceneNow(screen);
        g.runtime->Frame(1.0 / 24);
    }
    return g;
}

std::vector<plain::Item> PlainItems(const pp::DrawList& list) {
    std::vector<plain::Item> out;
    for (const pp::DrawItem& d : list.items) {
        plain::Item it;
        it.kind = d.kind == pp::DrawItem::Kind::Sprite ? 'P' : d.kind == pp::DrawItem::Kind::Text ? 'T' : 'F';
        if (it.kind == 'P') it.file = pp::Files::Join(PETALPRESS_ASSET_DIR, d.sprite + ".webp");
        it.text = d.text;
        it.fontSize = d.fontSize;
        it.bold = d.bold;
        it.rect = {d.rect.x, d.rect.y, d.rect.w, d.rect.h};
        it.r = Byte(d.color.r), it.g = Byte(d.color.g), it.b = Byte(d.color.b), it.a = Byte(d.color.a);
        it.flip = d.flipX;
        it.clipped = d.clipped;
        // The clip is rounded outwards so that no partly covered pixel is lost: x 10.4 with width
        // 5.2 starts at 10, ends at 16 and is 6 wide.
        if (d.clipped)
            it.clip = {static_cast<int>(std::floor(d.clip.x)), static_cast<int>(std::floor(d.clip.y)),
                       static_cast<int>(std::ceil(d.clip.x + d.clip.w) - std::floor(d.clip.x)),
                       static_cast<int>(std::ceil(d.clip.y + d.clip.h) - std::floor(d.clip.y))};
        // Tested on the rounded byte, so an item too faint to reach alpha 1 is dropped too.
        if (it.a > 0) out.push_back(it);
    }
    return out;
}

void WriteLists(const std::string& dir) {
    fs::create_directories(dir);
    for (const std::string& name : ScreenNames()) {
        GameScreen g = OpenScreen(name, false);
        std::ofstream first(fs::path(dir) / (name + ".list"));
        plain::WriteList(first, PlainItems(g.runtime->LastDrawList()));
        // And once its curtain has opened, what the screen shows while it is used.
        for (int i = 0; i < 48; ++i) g.runtime->Frame(1.0 / 24);
        std::ofstream shown(fs::path(dir) / (name + ".shown.list"));
        plain::WriteList(shown, PlainItems(g.runtime->LastDrawList()));
    }
}

}  // namespace bench
