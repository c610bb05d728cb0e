// Frame CPU time drawn by the software renderer, through the runtime and the SDL backend and by
// the plain SDL2 reference drawing the same (bench/PlainDraw.h); the ratio is what the game costs
// against a good plain program. Two sets:
// - a scene of 20 full-canvas picture layers (1080 x 1920);
// - every screen of the game, as the game runs it after its first frame, drawn whole at every
//   frame (--redraw always) and drawn only where it changed (the default), against the plain
//   program drawing that screen's pictures and words whole at every frame.
//
//   petalpress_bench                      run them headless and print the ratios
//   petalpress_bench --window             the same in a 540 x 960 window (needs a display: Xvfb),
//                                         each frame shown, both with SDL's software renderer
//   petalpress_bench --write-layers DIR   write the pictures and the scene for bench/startup.sh
//   petalpress_bench --write-lists DIR    write each screen's pictures for bench/compare.sh
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "GameScreens.h"
#include "PlainDraw.h"
#include "platform/Runtime.h"
#include "platform/SceneLibrary.h"
#include "platform/sdl/SdlBackend.h"

namespace {

namespace fs = std::filesystem;
bool g_window = false;  // --window: the screens in a window
constexpr int kLayers = 20;
constexpr int kW = 1080, kH = 1920;

std::string LayerPath(int i) { return "Layers/layer" + std::to_string(i); }

// Each layer is a soft, partly transparent band of colour over the whole canvas, as the game's
// stacked backdrops, figures and overlays are.
void WriteLayers(const fs::path& assets) {
    fs::create_directories(assets / "Layers");
    for (int i = 0; i < kLayers; ++i) {
        fs::path file = assets / (LayerPath(i) + ".png");
        if (fs::exists(file)) continue;
        std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> s(SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface);
        for (int y = 0; y < kH; ++y) {
            auto* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
            for (int x = 0; x < kW; ++x) {
                double band = std::sin((x + y * 0.5 + i * 97) * 0.004) * 0.5 + 0.5;
                row[x * 4 + 0] = static_cast<Uint8>(40 + 10 * i);
                row[x * 4 + 1] = static_cast<Uint8>(255 * band);
                row[x * 4 + 2] = static_cast<Uint8>(200 - 8 * i);
                row[x * 4 + 3] = static_cast<Uint8>(i == 0 ? 255 : 255 * band * band);
            }
        }
        IMG_SavePNG(s.get(), file.c_str());
    }
}

std::string LayerScene() {
    std::string children;
    for (int i = 0; i < kLayers; ++i) {
        if (i) children += ",";
        children += R"({"name": "L)" + std::to_string(i) + R"(", "size": [1080, 1920], "components": [{"type": "Image", "sprite": ")" + LayerPath(i) + R"("}]})";
    }
    return R"({"name": "Layers", "objects": [{"name": "Canvas", "position": [540, 960], "size": [1080, 1920], "children": [)" + children + "]}]}";
}

fs::path BenchFolder() {
    static fs::path dir = [] {
        fs::path d = fs::temp_directory_path() / "petalpress-bench";
        WriteLayers(d / "assets");
        fs::create_directories(d / "data");
        return d;
    }();
    return dir;
}

void RuntimeFrame(benchmark::State& state) {
    fs::path dir = BenchFolder();
    pp::sdl::SdlOptions o;
    o.headless = true;
    o.windowWidth = kW;
    o.windowHeight = kH;
    o.assetRoot = (dir / "assets").string();
    o.dataFolder = (dir / "data").string();
    o.echoLog = false;
    o.redrawAlways = true;  // a still frame costs nothing: this measures the drawing
    pp::sdl::SdlBackend backend(o);
    pp::SceneLibrary scenes;
    scenes.Add(0, "Layers", LayerScene());
    pp::Runtime runtime(backend, pp::AppInfo{}, std::move(scenes));
    runtime.LoadSceneNow("Layers");
    runtime.Frame(1.0 / 24);  // decodes the pictures
    if (runtime.LastDrawList().items.size() != kLayers) state.SkipWithError("the scene did not draw its layers");
    for (auto _ : state) runtime.Frame(1.0 / 24);
}

// The reference target: the headless canvas, or a window shown at every frame.
struct PlainTarget {
    PlainTarget() {
        if (!g_window) setenv("SDL_VIDEODRIVER", "dummy", 1);
        SDL_Init(SDL_INIT_VIDEO);
        TTF_Init();
        if (g_window) {
            window = SDL_CreateWindow("plain", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960, 0);
            renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        } else {
            canvas = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGB888);
            renderer = SDL_CreateSoftwareRenderer(canvas);
        }
    }
    ~PlainTarget() {
        SDL_DestroyRenderer(renderer);
        if (canvas) SDL_FreeSurface(canvas);
        if (window) SDL_DestroyWindow(window);
        TTF_Quit();
        SDL_Quit();
    }
    float Scale() const { return g_window ? 0.5f : 1.0f; }
    void Frame(const plain::Screen& screen) {
        screen.Draw();
        if (window) SDL_RenderPresent(renderer);
    }
    SDL_Window* window = nullptr;
    SDL_Surface* canvas = nullptr;
    SDL_Renderer* renderer = nullptr;
};

unsigned GameThreads() { return std::max(1u, std::min(std::thread::hardware_concurrency(), 4u)); }

void PlainSdlFrame(benchmark::State& state) {
    fs::path dir = BenchFolder();
    std::vector<plain::Item> items;
    for (int i = 0; i < kLayers; ++i) {
        plain::Item it;
        it.file = (dir / "assets" / (LayerPath(i) + ".png")).string();
        it.rect = {0, 0, kW, kH};
        items.push_back(it);
    }
    PlainTarget target;
    {
        plain::Screen screen(target.renderer, items, bench::FontFolder(), GameThreads(), target.Scale());
        for (auto _ : state) target.Frame(screen);
    }
}

BENCHMARK(RuntimeFrame)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(PlainSdlFrame)->Unit(benchmark::kMillisecond)->MinTime(3);

constexpr int kScreenFrames = 72;
// Two seconds: the curtain has opened and the screen shows what it shows while it is used.
constexpr int kSettleFrames = 48;

void ScreenFrame(benchmark::State& state, const std::string& screen, bool redrawAlways) {
    bench::GameScreen g = bench::OpenScreen(screen, redrawAlways, g_window);
    for (int i = 0; i < kSettleFrames; ++i) g.runtime->Frame(1.0 / 24);
    for (auto _ : state) g.runtime->Frame(1.0 / 24);
}

void PlainScreenFrame(benchmark::State& state, const std::string& screen) {
    std::vector<plain::Item> items;
    {
        bench::GameScreen g = bench::OpenScreen(screen, false);
        for (int i = 0; i < kSettleFrames; ++i) g.runtime->Frame(1.0 / 24);
        items = bench::PlainItems(g.runtime->LastDrawList());
    }
    PlainTarget target;
    {
        plain::Screen plainScreen(target.renderer, items, bench::FontFolder(), GameThreads(), target.Scale());
        for (auto _ : state) target.Frame(plainScreen);
    }
}

void RegisterScreens() {
    for (const std::string& s : bench::ScreenNames()) {
        benchmark::RegisterBenchmark(("ScreenAlways/" + s).c_str(), ScreenFrame, s, true)->Unit(benchmark::kMillisecond)->Iterations(kScreenFrames);
        benchmark::RegisterBenchmark(("ScreenChanges/" + s).c_str(), ScreenFrame, s, false)->Unit(benchmark::kMillisecond)->Iterations(kScreenFrames);
        benchmark::RegisterBenchmark(("ScreenPlain/" + s).c_str(), PlainScreenFrame, s)->Unit(benchmark::kMillisecond)->Iterations(kScreenFrames);
    }
}

// Prints as usual and keeps the CPU time of each benchmark for the ratio.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        // With repetitions, the mean stands for the benchmark.
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration || (run.run_type == Run::RT_Aggregate && run.aggregate_name == "mean"))
                cpu[run.run_name.function_name] = run.GetAdjustedCPUTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> cpu;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--write-layers") {
        fs::path out = argv[2];
        WriteLayers(out / "assets");
        fs::create_directories(out / "scenes");
        std::ofstream(out / "scenes" / "scenes.json") << R"({"scenes": [{"number": 0, "name": "Layers", "file": "Layers.json"}]})";
        std::ofstream(out / "scenes" / "Layers.json") << LayerScene();
        return 0;
    }
    if (argc == 3 && std::string(argv[1]) == "--write-lists") {
        bench::WriteLists(argv[2]);
        return 0;
    }
    if (argc >= 2 && std::string(argv[1]) == "--window") {
        g_window = true;
        // Both draw with SDL's software renderer: the same work on any machine, GPU or not.
        setenv("SDL_RENDER_DRIVER", "software", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        for (int i = 1; i + 1 < argc; ++i) argv[i] = argv[i + 1];
        --argc;
    }
    RegisterScreens();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto& cpu = reporter.cpu;
    if (cpu.count("RuntimeFrame") && cpu.count("PlainSdlFrame") && cpu["PlainSdlFrame"] > 0)
        std::printf("\nFrame CPU time of 20 full-canvas layers, game / plain SDL2: %.3f (goal: at most 1.0)\n",
                    cpu["RuntimeFrame"] / cpu["PlainSdlFrame"]);
    std::string worst;
    for (const std::string& s : bench::ScreenNames())
        if (cpu["ScreenPlain/" + s] > 0 &&
            (worst.empty() || cpu["ScreenAlways/" + s] / cpu["ScreenPlain/" + s] > cpu["ScreenAlways/" + worst] / cpu["ScreenPlain/" + worst]))
            worst = s;
    if (!worst.empty()) {
        std::printf("\nFrame CPU time of each screen (ms), %s, the game against the plain SDL2 program drawing it whole:\n",
                    g_window ? "in a 540 x 960 window, each frame shown" : "headless on the 1080 x 1920 canvas");
        std::printf("%-10s %8s %14s %16s %10s %14s\n", "screen", "plain", "always", "always/plain", "changes", "changes/plain");
        for (const std::string& s : bench::ScreenNames()) {
            double p = cpu["ScreenPlain/" + s], a = cpu["ScreenAlways/" + s], c = cpu["ScreenChanges/" + s];
            if (p <= 0) continue;
            std::printf("%-10s %8.3f %14.3f %16.3f %10.3f %14.3f\n", s.c_str(), p, a, a / p, c, c / p);
        }
        std::printf("Worst screen %s, drawn whole at every frame / plain SDL2: %.3f (goal: at most 1.0)\n", worst.c_str(),
                    cpu["ScreenAlways/" + worst] / cpu["ScreenPlain/" + worst]);
    }
    benchmark::Shutdown();
    return 0;
}
