#pragma once

#include <functional>
#include <string>
#include <vector>

#include "DirtyRects.h"
#include "Letterbox.h"
#include "ScaledCopy.h"
#include "SdlAssets.h"
#include "SdlFonts.h"
#include "SdlHandles.h"
#include "SdlOptions.h"
#include "WindowScaler.h"
#include "platform/Backend.h"

namespace pp::sdl {

// Draws the runtime's draw lists into the 1080 x 1920 canvas and shows it: in the window, scaled
// to fit between bars, or headless on an off-screen surface the screenshots read. With the
// software renderer the canvas is a surface in a window too, and only its redrawn areas are
// scaled into the window, which keeps its pixels between presents.
// The canvas keeps the last frame: each frame only the rectangles where the new draw list differs
// from the one drawn last are drawn again, and with nothing changed nothing is drawn or shown.
class SdlRenderer {
public:
    using Log = std::function<void(const std::string&)>;
    // Opens the window (or makes the headless canvas); throws std::runtime_error when SDL cannot.
    // What it says goes to `log`, what went wrong to `warn`.
    SdlRenderer(const SdlOptions& options, SdlAssets& assets, SdlFonts& fonts, Log log, Log warn);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    // The window's title (the browser tab's on a page); nothing for the headless canvas.
    void SetTitle(const std::string& title);
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void Render(const DrawList& list);
    std::optional<RgbImage> ReadScreen();
    std::optional<RgbImage> RenderOffscreen(const DrawList& list);
    void EndFrame();
    // Writes the last drawn frame as a PNG at the window size, bars included.
    bool SaveScreenshot(const std::string& file, std::string& error);
    Vec2 WindowSize() const;
    SDL_Renderer* Get() { return renderer_.get(); }

    // What the window's events tell: it must show the canvas whole again (uncovered, resized,
    // restored); the render targets lost their pixels; the device went with every texture.
    void ShowWholeNextFrame();
    // Another screen is loaded: its pictures are decoded before it is next shown.
    void SceneChanged();
    void TargetsLost();
    void DeviceLost();

private:
    void CreateWindowAndRenderer();
    void CreateHeadlessCanvas();
    void CreateCanvasTexture();
    // A software window: the canvas is a surface of its own renderer, scaled into the window here.
    void CreateWindowCanvas();
    // One item of the draw list as the canvas will get it.
    struct Planned {
        enum class Op { Skip, Picture, Flipped, Solid, Text, Grade };
        Op op = Op::Skip;
        SDL_Rect clip{};    // its own clip, within the canvas
        SDL_Rect bounds{};  // the pixels it can touch, within its clip
        ScaledCopy copy;    // Picture: what is stretched and where it lands
    };
    Planned Plan(const DrawItem& item);
    SdlAssets::Need NeedOf(const DrawItem& item, const Planned& p) const;
    // Adds to `dirty` what differs between the frame drawn last and this one.
    void FindChanges(const DrawList& list, const std::vector<Planned>& plan);
    void Paint(const DrawList& list, const std::vector<Planned>& plan, const SDL_Rect& area);
    void DrawOne(const DrawItem& item, const Planned& p);
    void DrawGrade(const DrawItem& item);
    // Whether the item draws its picture at the picture's own size.
    bool OwnSize(const DrawItem& item);
    // Repeats the tile 1:1 over `at`, as far as the clip lets it show.
    void DrawTiled(SDL_Texture* tile, const SDL_Rect& at);
    void Present();
    void PresentCanvasSurface();
    void WriteLog(const std::string& line);
    void WriteWarning(const std::string& line);

    SdlOptions options_;
    SdlAssets* assets_;
    SdlFonts* fonts_;
    Log log_;
    Log warn_;
    WindowPtr window_;
    SurfacePtr canvasSurface_;  // headless or a software window: the renderer draws straight into it
    RendererPtr renderer_;
    TexturePtr canvasTexture_;  // other windows: the frame is drawn here, then scaled into the window
    // What the canvas shows now, to find what the next frame changes.
    std::vector<DrawItem> drawnItems_;
    std::vector<Planned> drawnPlan_;
    DirtyRects dirty_;
    std::vector<SDL_Rect> painted_;  // this frame's redrawn areas, for the window
    bool repaintAll_ = true;         // the canvas is not known to hold the last frame
    bool presentAll_ = true;         // the window is not known to show the canvas
    WindowScaler scaler_;            // a software window's canvas into the window's pixels
};

}  // namespace pp::sdl
