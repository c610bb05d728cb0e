#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <tuple>

#include "SdlHandles.h"
#include "platform/Backend.h"

namespace pp::sdl {

// Text measured and drawn with SDL2_ttf, one opened face per pixel size and weight. The same faces
// measure (for the runtime's layout) and draw, so laid-out runs fit what is drawn. Rendered runs
// are cached as textures by text, size and weight, drawn white and tinted when drawn.
class SdlFonts : public FontMetrics {
public:
    SdlFonts(std::string regularFile, std::string boldFile, std::function<void(const std::string&)> log);
    ~SdlFonts() override;
    SdlFonts(const SdlFonts&) = delete;
    SdlFonts& operator=(const SdlFonts&) = delete;

    float TextWidth(const std::string& utf8, float size, bool bold) override;
    float LineHeight(float size) override;

    void SetRenderer(SDL_Renderer* renderer);
    void DropTextures();
    // Draws one run at the top-left of its rectangle in the item's colour.
    void Draw(const struct DrawItem& item);
    // The pixels that Draw would touch, or nothing when it draws nothing.
    std::optional<SDL_Rect> Bounds(const struct DrawItem& item);
    void EndFrame();

private:
    TTF_Font* Face(float size, bool bold);
    FontPtr Open(int weight, int pixels);
    using Key = std::tuple<std::string, int, bool>;
    struct Run {
        TexturePtr texture;
        int w = 0, h = 0;
        uint64_t lastUse = 0;
    };
    Run* Find(const struct DrawItem& item);

    std::string files_[2];
    std::optional<std::string> data_[2];  // the font files' bytes; faces read from them
    std::function<void(const std::string&)> log_;
    bool ready_ = false;
    bool reportedMissing_ = false;
    std::map<std::pair<int, bool>, FontPtr> faces_;
    std::map<Key, Run> runs_;
    SDL_Renderer* renderer_ = nullptr;
    uint64_t frame_ = 1;
};

}  // namespace pp::sdl
