/*
 * Draws one saved magazine into a PNG without opening a window, as a straight run of steps that
 * stops at the first failure and returns its exit code. The folders and scene list come first,
 * then a headless backend, whose data folder is where the saves are looked for. Only once the
 * requested number is matched to a saved entry is a runtime built and the archive screen loaded,
 * so that its KeepMagazine object can make the picture. The pixels are then encoded in memory, and
 * the output file is touched last.
 */
#include "ExportMagazine.h"

#include <cstdio>
#include <exception>
#include <memory>

#include "GameSetup.h"
#include "app/GameTypes.h"
#include "export/KeepMagazine.h"
#include "platform/Files.h"
#include "platform/Runtime.h"
#include "platform/SceneLibrary.h"
#include "platform/sdl/PngEncoder.h"
#include "platform/sdl/SdlBackend.h"
#include "stage/SerilizeElements.h"

namespace pp::app {

namespace {
// The screen whose keep button knows how a saved magazine is drawn.
constexpr const char* kArchiveScene = "Archive";

int Fail(int code, const std::string& message) { return Report({code, message}); }
}  // namespace

int ExportMagazine(const Options& o) {
    GameFiles files;
    if (StartError e = FindFolders(o, files)) return Report(e);
    if (StartError e = ReadSceneList(files)) return Report(e);
    if (!files.scenes.ByName(kArchiveScene))
        return Fail(1, files.scenesDir + "/scenes.json has no " + kArchiveScene + " screen to draw magazines with");

    // No window, no sound, and nothing of the ads: the screen is only built, never run.
    AppInfo app = BuildAppInfo();
    // The caller's options are const, so a copy carries the forced headless flag; the other
    // settings pass through unchanged.
    Options headless = o;
    headless.headless = true;
    sdl::SdlOptions so = BackendOptions(headless, app, files.assets);
    so.echoLog = false;
    std::unique_ptr<sdl::SdlBackend> backend;
    try {
        backend = std::make_unique<sdl::SdlBackend>(so);
    } catch (const std::exception& e) {
        return Fail(1, e.what());
    }

    const std::string savesPath = Files::Join(backend->DataFolder(), SerilizeElements::kFileName);
    // Two failures are told apart here: `present` is false when there is no file, while an empty
    // `set` means a file that could not be read, with the reason in `problem`.
    SerilizeElements::OnDisk saves = SerilizeElements::Inspect(savesPath);
    if (!saves.present) return Fail(1, "no magazines are saved yet (there is no " + savesPath + ")");
    if (!saves.set) return Fail(1, "the saved magazines cannot be read: " + savesPath + " " + saves.problem);
    const size_t count = saves.set->Poze.size();
    // The position is empty when the number matches no entry: asking for 5 with 3 saved reports
    // "there is no magazine 5: 3 are saved".
    auto position = KeepMagazine::PositionOf(o.exportMagazine, count);
    if (!position) {
        if (count == 0) return Fail(1, "no magazines are saved yet (" + savesPath + " holds none)");
        return Fail(1, "there is no magazine " + std::to_string(o.exportMagazine) + ": " + std::to_string(count) +
                           (count == 1 ? " is saved" : " are saved") + " (1 is the newest)");
    }

    // This moves the scene list out of `files`, so the ByName check has to come earlier.
    Runtime runtime(*backend, app, std::move(files.scenes));
    RegisterGameTypes(runtime.Types());
    std::optional<RgbImage> picture;
    try {
        runtime.LoadSceneNow(kArchiveScene);
        KeepMagazine* keep = FindObjectOfType<KeepMagazine>();
        if (!keep) return Fail(1, std::string("the ") + kArchiveScene + " screen has no keep button (KeepMagazine) to draw magazines with");
        picture = keep->Picture(saves.set->Poze[*position]);
    } catch (const std::exception& e) {
        return Fail(1, "magazine " + std::to_string(o.exportMagazine) + " cannot be drawn: " + e.what());
    }
    // Picture can also fail without throwing, by returning nothing, and then there is no reason to
    // add.
    if (!picture) return Fail(1, "magazine " + std::to_string(o.exportMagazine) + " cannot be drawn");

    std::string why;
    auto bytes = sdl::EncodePng(*picture, &why);
    if (!bytes) return Fail(1, why);
    if (!Files::WriteAtomic(o.out, *bytes, &why)) return Fail(1, "cannot write " + o.out + ": " + why);
    std::printf("Magazine %lld of %zu written to %s (%d x %d)\n", o.exportMagazine, count, o.out.c_str(), picture->width, picture->height);
    return 0;
}

}  // namespace pp::app
