#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "BufferPool.h"
#include "PictureOffsets.h"
#include "PicturePatches.h"
#include "SdlHandles.h"
#include "platform/Backend.h"

namespace pp::sdl {

// Assets as files under one folder: "Sprites/UI/logo" is "<root>/Sprites/UI/logo.webp" (or, where
// there is none, ".png"), a clip ".ogg" or ".wav", a text ".txt". Picture sizes come from the
// file's header, so asking whether a picture exists costs no decoding, and a picture larger than
// kMaxPictureSide on a side is refused before it is decoded. A picture the asset folder's offsets
// file names (PictureOffsets.h) is stored cut to its visible part: it keeps the size of the whole
// picture, and only the part is decoded and kept. Textures are decoded the first time they are
// drawn and kept while the screen that drew them lives, unless the cache grows past its budget. A
// missing, oversized or corrupt file is reported once in the log and then behaves as absent.
class SdlAssets : public AssetStore {
public:
    static constexpr int kMaxPictureSide = 4096;
    using LogFn = std::function<void(const std::string&)>;

    SdlAssets(std::string root, LogFn log);

    std::optional<PictureInfo> Picture(const std::string& path) override;
    std::optional<float> ClipLength(const std::string& path) override;
    std::optional<std::string> Text(const std::string& path) override;
    std::optional<std::string> Bytes(const std::string& name) override;
    void PreferLanguage(const std::string& code) override;

    // A picture drawn at some size needs either its texture at its own size or one scaled once to
    // the drawn size (SDL stretches the part `source` of the picture to `w` x `h`): drawing a
    // wall at 150 x 200 then holds 150 x 200 pixels, not 1080 x 1440. Sources and sizes are the
    // whole picture's, whatever part of it is stored.
    struct Need {
        std::string path;
        bool natural = true;
        bool whole = false;  // natural, and all of it, where only a part is stored (a mirrored draw)
        SDL_Rect source{};
        int w = 0, h = 0;
        bool passing = false;  // drawn only in passing (DrawItem::releaseWhenHidden)
    };
    // A texture and the rectangle it covers of what is drawn (from its top-left corner, at the
    // drawn size); nothing where nothing there is visible.
    // A picture of one colour throughout (a dimming veil) is stretched to nothing new: its copy
    // is a small tile of that colour, to be repeated over `at` 1:1, which gives the very pixels
    // a copy of the full size gives.
    struct Placed {
        SDL_Texture* texture = nullptr;
        SDL_Rect at{};
        bool tiled = false;
    };

    // The picture at its own size for drawing: its stored part, placed. Needs SetRenderer first.
    Placed Texture(const std::string& path);
    // The whole picture at its own size, the transparent rest of a stored part included.
    SDL_Texture* WholeTexture(const std::string& path);
    // The whole picture mirrored left to right, made once from WholeTexture, in the layout of the
    // copy SDL's software renderer mirrors into at each draw (so that it blends the same): the
    // picture's own where that is 8888 with alpha, ARGB8888 otherwise. nullptr on other renderers,
    // which mirror as they draw.
    SDL_Texture* MirroredTexture(const std::string& path);
    // The part `source` of the picture stretched to `w` x `h`, made once and kept while drawn:
    // only the part of it that is not fully transparent.
    Placed Scaled(const std::string& path, const SDL_Rect& source, int w, int h);
    // Where the stored pixels sit in the whole picture (all of it unless the picture is cut):
    // drawn, the picture changes no pixel outside. Costs no decoding.
    SDL_Rect StoredPart(const std::string& path);
    // The whole picture as a new RGBA32 surface, decoded now (the window's icon), or nullptr.
    SurfacePtr WholePicture(const std::string& path);
    // Whether every pixel of the picture is opaque (no alpha channel, or every alpha 255): such a
    // picture drawn at full opacity is copied instead of blended.
    bool Opaque(const std::string& path);
    void SetRenderer(SDL_Renderer* renderer);
    // Decodes, side by side on several threads, the pictures that `needs` lack; the textures are
    // made on this thread while the workers go on decoding, so a new screen is ready at once.
    void Prepare(const std::vector<Need>& needs);
    // Marks the picture as drawn in this frame (so it stays cached) and tells whether the need
    // is still to be met.
    bool UseAndCheck(const Need& need);
    // Textures are made for one renderer; after a device reset they are made again.
    void DropTextures();
    // The screen changed: the next frame's pictures replace the old screen's.
    void SceneChanged() { releasePending_ = true; }
    // Called once a frame has marked its pictures (UseAndCheck) and before they are prepared:
    // after a scene change, what the old screen alone used goes first, so the two screens'
    // pictures are never in memory together, and so do the decoded pixels kept for a picture
    // whose drawn size kept changing on the old screen. Tells whether it released anything.
    bool ReleaseUnmarked();
    // Frees least recently drawn textures while the cache is over budget; never one drawn in the
    // frame that just ended. A picture this screen draws only in passing goes as soon as a frame
    // no longer draws it.
    void EndFrame();
    void SetTextureBudget(size_t bytes) { budget_ = bytes; }
    size_t TextureBytes() const { return textureBytes_; }

    // The file of a clip ("<root>/<path>.ogg" or ".wav"), or nothing.
    std::optional<std::string> ClipFile(const std::string& path);
    const std::string& Root() const { return root_; }

private:
    struct VariantKey {
        int x, y, sw, sh, w, h;
        auto operator<=>(const VariantKey&) const = default;
    };
    struct Variant {
        TexturePtr texture;  // none when the stretched part shows nothing
        SDL_Rect at{};
        bool tiled = false;  // the texture is a tile of the picture's one colour
        uint64_t lastUse = 0;
        size_t bytes = 0;
    };
    struct PictureEntry {
        std::optional<PictureInfo> info;  // the whole picture's size
        std::string file;   // where it was found
        bool webp = false;  // else PNG
        SDL_Rect stored{};  // where the file's pixels sit in the whole picture
        std::string patchFile;  // a copy stored as its difference: copied over the file's pixels
        SDL_Rect patch{};       // where, in the stored pixels
        TexturePtr texture;                      // the stored pixels at their own size
        TexturePtr whole;                        // all of a cut picture at its own size
        TexturePtr mirror;                       // all of it mirrored
        std::map<VariantKey, Variant> variants;  // scaled copies
        SurfacePtr source;  // decoded pixels, kept only for a picture whose drawn size keeps changing
        bool decodeFailed = false;
        bool opaque = false;
        bool uniform = false;  // every pixel the same (known once decoded)
        uint32_t colour = 0;   // that pixel, in the decoded layout
        bool alpha = true;  // decoded with an alpha channel (else in the canvas's own layout)
        bool resized = false;  // needed a new scaled copy after its first decoding
        bool decodedOnce = false;
        uint64_t lastUse = 0;     // drawn in any form
        uint64_t textureUse = 0;  // drawn at its own size
        uint64_t wholeUse = 0;    // drawn whole at its own size
        uint64_t mirrorUse = 0;   // drawn mirrored
        uint64_t steadyUse = 0;   // drawn to stay while its screen lives
        uint64_t passingUse = 0;  // drawn in passing
        size_t bytes = 0;  // of the textures, the copies and the kept source
        bool Cut() const { return info && (stored.w != info->width || stored.h != info->height); }
    };
    std::optional<std::string> File(const std::string& path, const char* extension) const;
    PictureEntry& Entry(const std::string& path);
    // Where the offsets file puts the stored part of the picture whose file is `w` x `h`.
    void PlaceStoredPart(PictureEntry& e, const std::string& path, int w, int h);
    // Where the pixels of `path`, read from `source` (its own or its language's copy), are decoded
    // from: `source` itself, or for a copy stored as its difference, the picture below it (the
    // copy's file then goes to `patchFile`); `path` where that picture is missing.
    std::string BelowPatch(const std::string& path, const std::string& source, std::string& patchFile);
    // Places the copy's rectangle over the stored part, or drops it (with a warning) where it does not fit.
    void PlacePatch(PictureEntry& e, const std::string& path);
    struct Job;
    // Makes what `need` asks for from the decoded stored pixels `surface`.
    void Fulfil(PictureEntry& e, const std::string& path, const Need& need, SDL_Surface* surface);
    // The stretched copy of a cut picture: the part it covers of the whole one, widened with
    // transparency, stretched as SDL stretches the whole, and kept where anything shows.
    Variant CutVariant(const PictureEntry& e, SDL_Surface* stored, const Need& need);
    TexturePtr NewTexture(int w, int h, Uint32 format) const;
    TexturePtr StretchedTexture(SDL_Surface* source, const SDL_Rect& part, int w, int h) const;
    TexturePtr TextureOf(const SDL_Surface* pixels, const SDL_Rect& part) const;
    // A tile of the uniform picture's colour, no larger than `w` x `h`.
    Variant TileOf(const PictureEntry& e, int w, int h) const;
    void AddBytes(PictureEntry& e, size_t bytes);
    void DropBytes(PictureEntry& e, size_t bytes);
    bool Start(Job& job, bool async);
    void Finish(Job& job);
    void Forget(PictureEntry& e);
    // Frees least recently drawn textures, never one drawn in this frame, until `incoming` more
    // bytes fit in the budget (or nothing more can go).
    void MakeRoom(size_t incoming);
    void ReportOnce(const std::string& key, const std::string& line);
    // Hands freed heap pages back to the system, so that what is released leaves the resident size.
    void GiveBackFreedMemory();

    std::string root_;
    LogFn log_;
    SDL_Renderer* renderer_ = nullptr;
    bool software_ = false;
    std::map<std::string, PictureEntry> pictures_;
    std::string language_;  // pictures with words are read from their copy for it, "" for none
    std::optional<PictureOffsets> offsets_;  // read at the first picture asked for
    std::optional<PicturePatches> patches_;  // likewise
    std::map<std::string, std::optional<float>> clipLengths_;
    std::set<std::string> reported_;
    BufferPool pool_;
    uint64_t frame_ = 1;
    uint64_t screenFrame_ = 1;  // the first frame of the screen shown
    bool releasePending_ = false;
    size_t textureBytes_ = 0;
    size_t budget_;
};

// Whether an asset path stays inside the asset folder: relative, no "..", no empty segment.
bool IsSafeAssetPath(const std::string& path);

}  // namespace pp::sdl
