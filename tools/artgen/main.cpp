// artgen: draws every picture of the game into an asset folder, deterministically.
//   artgen OUTDIR                      all pictures
//   artgen --only PREFIX [--only PREFIX...] OUTDIR
//                                      the pictures whose asset path starts with a PREFIX
//   artgen --list                      the asset paths, one a line
//   artgen --sheet GROUP OUTDIR SHEET.png   a contact sheet of generated pictures
#include "Figure.h"
#include "Groups.h"
#include "Items.h"
#include "Sheet.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <exception>
#include <mutex>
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
    return jobs;
}

int Run(const art::Jobs& jobs, const std::string& outDir) {
    std::atomic<size_t> next{0};
    std::atomic<int> failures{0};
    std::mutex logMutex;
    auto worker = [&] {
        for (size_t i = next++; i < jobs.size(); i = next++) {
            const art::Job& job = jobs[i];
            try {
                art::Canvas c(job.width, job.height);
                job.draw(c);
                c.SavePng(outDir + "/" + job.path + ".png");
            } catch (const std::exception& e) {
                std::lock_guard<std::mutex> lock(logMutex);
                std::fprintf(stderr, "artgen: %s: %s\n", job.path.c_str(), e.what());
                ++failures;
            }
        }
    };
    const unsigned n = std::max(2u, std::thread::hardware_concurrency());
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < n; ++t) threads.emplace_back(worker);
    for (auto& t : threads) t.join();
    if (failures > 0) {
        std::fprintf(stderr, "artgen: %d of %zu pictures failed\n", failures.load(), jobs.size());
        return 1;
    }
    std::printf("artgen: %zu pictures written to %s\n", jobs.size(), outDir.c_str());
    return 0;
}

int Usage() {
    std::fprintf(stderr,
                 "usage: artgen OUTDIR\n"
                 "       artgen --only PREFIX [--only PREFIX...] OUTDIR\n"
                 "       artgen --list\n"
                 "       artgen --sheet models|looks|faces|items|icons|stage|covers|ui OUTDIR SHEET.png\n");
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
        if (args.size() == 4 && args[0] == "--sheet") {
            for (const auto& f : art::WriteSheet(args[1], args[2], args[3]))
                std::printf("artgen: sheet %s\n", f.c_str());
            return 0;
        }
        if (args.size() >= 3 && args.size() % 2 == 1 && args[0] == "--only") {
            std::vector<std::string> prefixes;
            for (size_t i = 0; i + 1 < args.size(); i += 2) {
                if (args[i] != "--only") return Usage();
                prefixes.push_back(args[i + 1]);
            }
            art::Jobs jobs = AllJobs();
            std::erase_if(jobs, [&](const art::Job& j) {
                return std::none_of(prefixes.begin(), prefixes.end(),
                                    [&](const std::string& p) { return j.path.starts_with(p); });
            });
            if (jobs.empty()) {
                std::fprintf(stderr, "artgen: no picture matches the given prefixes\n");
                return 1;
            }
            return Run(jobs, args.back());
        }
        if (args.size() == 1 && !args[0].starts_with("--")) return Run(AllJobs(), args[0]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "artgen: %s\n", e.what());
        return 1;
    }
    return Usage();
}
