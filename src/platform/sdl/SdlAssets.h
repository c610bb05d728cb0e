#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "SdlHandles.h"
#include "platform/Backend.h"

namespace pp::sdl {

// Assets as files under one folder: "Sprites/UI/logo" is "<root>/Sprites/UI/logo.png", a clip is
// ".wav" or ".ogg", a text ".txt". Picture sizes come from the PNG header, so asking whether a
// picture exists costs no decoding; textures are decoded the first time they are drawn and kept
// until the cache grows past its budget. A missing or corrupt file is reported once in the log and
// then behaves as absent.
class SdlAssets : public AssetStore {
public:
    using LogFn = std::function<void(const std::string&)>;

    SdlAssets(std::string root, LogFn log);

    std::optional<PictureInfo> Picture(const std::string& path) override;
    std::optional<float> ClipLength(const std::string& path) override;
    std::optional<std::string> Text(const std::string& path) override;

    // The decoded picture for drawing, or nullptr. Needs SetRenderer first.
    SDL_Texture* Texture(const std::string& path);
    void SetRenderer(SDL_Renderer* renderer);
    // Decodes, side by side on several threads, the pictures of `paths` that have no texture yet:
    // a new screen's pictures are ready at once instead of one after another.
    void Preload(const std::vector<std::string>& paths);
    // Marks the picture as drawn in this frame (so it stays cached) and tells whether it exists
    // and still needs decoding.
    bool UseAndCheckDecoding(const std::string& path) {
        PictureEntry& e = Entry(path);
        e.lastUse = frame_;
        return e.info && !e.texture && !e.decodeFailed;
    }
    // Textures are made for one renderer; after a device reset they are made again.
    void DropTextures();
    // Frees least recently drawn textures while the cache is over budget; never one drawn in the
    // frame that just ended.
    void EndFrame();
    void SetTextureBudget(size_t bytes) { budget_ = bytes; }
    size_t TextureBytes() const { return textureBytes_; }

    // The file of a clip ("<root>/<path>.wav" or ".ogg"), or nothing.
    std::optional<std::string> ClipFile(const std::string& path);
    const std::string& Root() const { return root_; }

private:
    struct PictureEntry {
        std::optional<PictureInfo> info;
        TexturePtr texture;
        bool decodeFailed = false;
        uint64_t lastUse = 0;
        size_t bytes = 0;
    };
    std::optional<std::string> File(const std::string& path, const char* extension) const;
    PictureEntry& Entry(const std::string& path);
    SDL_Texture* MakeTexture(PictureEntry& e, const std::string& path, SurfacePtr surface);
    // Frees least recently drawn textures, never one drawn in this frame, until `incoming` more
    // bytes fit in the budget (or nothing more can go).
    void MakeRoom(size_t incoming);
    void ReportOnce(const std::string& key, const std::string& line);

    std::string root_;
    LogFn log_;
    SDL_Renderer* renderer_ = nullptr;
    std::map<std::string, PictureEntry> pictures_;
    std::map<std::string, std::optional<float>> clipLengths_;
    std::set<std::string> reported_;
    uint64_t frame_ = 1;
    size_t textureBytes_ = 0;
    size_t budget_ = size_t{64} << 20;  // about eight full-screen pictures
};

// Whether an asset path stays inside the asset folder: relative, no "..", no empty segment.
bool IsSafeAssetPath(const std::string& path);

}  // namespace pp::sdl
