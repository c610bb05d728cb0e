// artgen: draws every picture of the game into an asset folder, deterministically, as lossless
// WebP files.
//   artgen [--png PNGDIR] [--cache DIR] [--only PREFIX]... OUTDIR
//                                      all pictures, or those whose asset path starts with a
//                                      PREFIX; --png also writes each as a PNG under PNGDIR (the
//                                      pictures as drawn, for checks and contact sheets); --cache
//                                      reuses the WebP files of pictures drawn before. Each
//                                      picture is stored cut to its visible part; OUTDIR's
//                                      picture-offsets.txt says where each part sits. A
//                                      language's copy is stored as the rectangle in which it
//                                      differs from the English picture (picture-patches.txt),
//                                      or not at all where it does not
//   artgen --list                      the asset paths, one a line
//   artgen --sheet GROUP PNGDIR SHEET.png   a contact sheet of pictures written with --png
// PETALPRESS_JOBS in the environment caps the drawing threads.
#include "Crop.h"
#include "Figure.h"
#include "Groups.h"
#include "Items.h"
#include "PageIcons.h"
#include "Sheet.h"
#include "WebpWriter.h"
#include "Words.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <exception>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

art::Jobs AllJobs() {
    art::Jobs jobs;
    art::fig::AddFigureJobs(jobs);
    art::AddItemJobs(jobs);
    art::AddStageJobs(jobs);
    art::AddCoverJobs(jobs);
    art::AddUiJobs(jobs);
    art::AddFlowJobs(jobs);
    art::AddAdJobs(jobs);
    art::AddStickerJobs(jobs);
    art::AddControlJobs(jobs);
    art::AddPromptJobs(jobs);
    art::AddGateJobs(jobs);
    art::AddLanguageCopies(jobs);
    return jobs;
}

struct Output {
    std::string dir;       // the WebP files the game ships
    std::string pngDir;    // the same pictures as PNG, or empty
    std::string cacheDir;  // encoded WebP files of earlier runs, or empty
};

// What a picture was stored as: cut to its visible part (placed by an offset), as the rectangle
// in which a language's copy differs from the picture below, or not at all (a copy like it).
struct Written {
    std::optional<pp::sdl::PictureOffset> offset;
    std::optional<pp::sdl::PicturePatch> patch;
};

// A language's copy that looks like the English picture needs no file: the game shows the English
// one where a language has none. One that differs only inside the English picture's stored part
// is stored as the rectangle in which it differs, which the game copies over the English pixels.
// Elsewhere (other words reach past the English picture, or one is opaque and the other not) the
// copy is stored as any picture is. Tells whether the copy was dealt with.
bool WriteAsCopy(const art::StraightPixels& pixels, const art::Job& job, const Output& out, const std::filesystem::path& webp,
                 Written& written) {
    if (job.below.empty()) return false;
    art::Canvas below(job.width, job.height);
    job.drawBelow(below);
    const art::StraightPixels english = art::Straighten(below.surface());
    if (english.opaque != pixels.opaque) return false;
    const std::optional<art::Area> differs = art::Difference(english, pixels);
    if (!differs) {
        std::filesystem::remove(webp);
        return true;
    }
    const art::StoredPicture stored = art::CropToVisible(english);
    const art::Area storedArea{stored.offset.x, stored.offset.y, stored.pixels.width, stored.pixels.height};
    if (!differs->Inside(storedArea)) return false;
    art::WriteWebp(art::Region(pixels, *differs), webp.string(), out.cacheDir, job.effort);
    written.patch = pp::sdl::PicturePatch{job.below, differs->x, differs->y};
    return true;
}

Written Write(const art::Canvas& c, const art::Job& job, const Output& out) {
    const std::string& path = job.path;
    const art::StraightPixels pixels = art::Straighten(c.surface());
    const std::filesystem::path webp = std::filesystem::path(out.dir) / (path + ".webp");
    std::filesystem::create_directories(webp.parent_path());
    Written written;
    if (!WriteAsCopy(pixels, job, out, webp, written)) {
        // Every other picture is cut to what it shows: the game then decodes and keeps only that.
        const art::StoredPicture stored = art::CropToVisible(pixels);
        art::WriteWebp(stored.pixels, webp.string(), out.cacheDir, job.effort);
        if (stored.Cropped()) written.offset = stored.offset;
    }
    // A PNG that an older build left beside it would be shipped too.
    std::filesystem::remove(std::filesystem::path(out.dir) / (path + ".png"));
    if (!out.pngDir.empty()) {
        // Whole, as drawn: the contact sheets, the icons and the checks read these.
        const std::filesystem::path png = std::filesystem::path(out.pngDir) / (path + ".png");
        std::filesystem::create_directories(png.parent_path());
        art::WritePng(pixels, png.string(), job.quickPng);
    }
    return written;
}

unsigned Threads() {
    unsigned n = std::max(2u, std::thread::hardware_concurrency());
    if (const char* jobs = std::getenv("PETALPRESS_JOBS")) {
        const long cap = std::strtol(jobs, nullptr, 10);
        if (cap > 0) n = std::min(n, static_cast<unsigned>(cap));
    }
    return n;
}

// `offsets` and `patches` hold what earlier runs wrote; the pictures written now replace their own entries.
int Run(const art::Jobs& jobs, const Output& out, pp::sdl::PictureOffsets offsets, pp::sdl::PicturePatches patches) {
    std::atomic<size_t> next{0};
    std::atomic<int> failures{0};
    std::mutex mutex;  // the log, the offsets and the patches
    auto worker = [&] {
        for (size_t i = next++; i < jobs.size(); i = next++) {
            const art::Job& job = jobs[i];
            try {
                art::Canvas c(job.width, job.height);
                job.draw(c);
                const Written written = Write(c, job, out);
                std::lock_guard<std::mutex> lock(mutex);
                if (written.offset) offsets[job.path] = *written.offset;
                else offsets.erase(job.path);
                if (written.patch) patches[job.path] = *written.patch;
                else patches.erase(job.path);
            } catch (const std::exception& e) {
                std::lock_guard<std::mutex> lock(mutex);
                std::fprintf(stderr, "artgen: %s: %s\n", job.path.c_str(), e.what());
                ++failures;
                // Neither a part without its offset nor an offset of another drawing is left behind.
                offsets.erase(job.path);
                patches.erase(job.path);
                std::error_code ignored;
                std::filesystem::remove(std::filesystem::path(out.dir) / (job.path + ".webp"), ignored);
            }
        }
    };
    std::vector<std::thread> threads;
    for (unsigned t = 0, n = Threads(); t < n; ++t) threads.emplace_back(worker);
    for (auto& t : threads) t.join();
    art::WritePictureOffsets(out.dir, offsets);
    art::WritePicturePatches(out.dir, patches);
    if (failures > 0) {
        std::fprintf(stderr, "artgen: %d of %zu pictures failed\n", failures.load(), jobs.size());
        return 1;
    }
    std::printf("artgen: %zu pictures written to %s\n", jobs.size(), out.dir.c_str());
    return 0;
}

int Usage() {
    std::fprintf(stderr,
                 "usage: artgen [--png PNGDIR] [--cache DIR] [--only PREFIX]... OUTDIR\n"
                 "       artgen --list\n"
                 "       artgen --sheet models|looks|faces|items|colours|icons|stickers|controls|stage|covers|ui PNGDIR SHEET.png\n"
                 "       artgen --page-icons ICON.png DIR   the browser page's 192-pixel and maskable icons\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    try {
        if (args.size() == 1 && args[0] == "--list") {
            for (const auto& j : AllJobs()) std::printf("%s\n", j.path.c_str());
            return 0;
        }
        if (args.size() == 3 && args[0] == "--page-icons") {
            for (const auto& f : art::WritePageIcons(args[1], args[2])) std::printf("artgen: %s\n", f.c_str());
            return 0;
        }
        if (args.size() == 4 && args[0] == "--sheet") {
            for (const auto& f : art::WriteSheet(args[1], args[2], args[3]))
                std::printf("artgen: sheet %s\n", f.c_str());
            return 0;
        }
        Output out;
        std::vector<std::string> prefixes;
        size_t i = 0;
        for (; i + 1 < args.size(); i += 2) {
            if (args[i] == "--only") prefixes.push_back(args[i + 1]);
            else if (args[i] == "--png") out.pngDir = args[i + 1];
            else if (args[i] == "--cache") out.cacheDir = args[i + 1];
            else break;
        }
        if (i + 1 != args.size() || args[i].starts_with("--")) return Usage();
        out.dir = args[i];
        art::Jobs jobs = AllJobs();
        if (!prefixes.empty()) {
            std::erase_if(jobs, [&](const art::Job& j) {
                return std::none_of(prefixes.begin(), prefixes.end(),
                                    [&](const std::string& p) { return j.path.starts_with(p); });
            });
            if (jobs.empty()) {
                std::fprintf(stderr, "artgen: no picture matches the given prefixes\n");
                return 1;
            }
        }
        // A run of some pictures keeps the offsets of the others; a whole run starts afresh.
        pp::sdl::PictureOffsets offsets;
        pp::sdl::PicturePatches patches;
        if (!prefixes.empty()) offsets = art::ReadPictureOffsets(out.dir), patches = art::ReadPicturePatches(out.dir);
        const int rc = Run(jobs, out, std::move(offsets), std::move(patches));
        // What no build drew for two months is another version's: it would only take room.
        if (rc == 0 && prefixes.empty()) art::PruneWebpCache(out.cacheDir, 60);
        return rc;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "artgen: %s\n", e.what());
        return 1;
    }
}
