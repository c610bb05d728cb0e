/*
 * Cuts a list of events into chunks, asks the predicate about the list without one chunk at a
 * time, and goes on with the first shorter list that still fails. A round in which no chunk can go
 * doubles their number, down to single events. The events, the chunk count and the stop flag carry
 * over between rounds, and the shortest list found is returned even when the search is stopped.
 */
#include "Shrink.h"

#include <algorithm>
#include <optional>
#include <thread>

namespace pp::monkey {

ShrinkResult Shrink(std::vector<std::string> events, const StillFails& fails, const std::function<bool()>& stop,
                    const std::function<void(const std::vector<std::string>&)>& improved, int parallel) {
    ShrinkResult out;
    const size_t batch = static_cast<size_t>(std::max(1, parallel));
    bool stopped = false;
    size_t chunks = 2;
    while (!events.empty()) {
        chunks = std::min(chunks, events.size());
        // Rounded up, so the last chunk may be short: 10 events in 4 chunks give size 3 and starts
        // 0, 3, 6 and 9.
        const size_t size = (events.size() + chunks - 1) / chunks;
        // Each chunk in turn, from the start: what goes early shortens every later try.
        std::vector<size_t> starts;
        for (size_t start = 0; start < events.size(); start += size) starts.push_back(start);
        auto without = [&](size_t start) {
            std::vector<std::string> rest;
            rest.reserve(events.size());
            rest.insert(rest.end(), events.begin(), events.begin() + static_cast<long>(start));
            rest.insert(rest.end(), events.begin() + static_cast<long>(std::min(events.size(), start + size)),
                        events.end());
            return rest;
        };
        std::optional<std::vector<std::string>> kept;
        for (size_t first = 0; first < starts.size() && !kept; first += batch) {
            if ((stopped = stopped || (stop && stop()))) break;
            const size_t n = std::min(batch, starts.size() - first);
            std::vector<std::vector<std::string>> tries(n);
            // Not vector<bool>: its packed bits share bytes, so threads writing neighbouring
            // results would race.
            std::vector<char> failed(n, 0);
            for (size_t k = 0; k < n; ++k) tries[k] = without(starts[first + k]);
            if (n == 1) {
                failed[0] = fails(tries[0]);
            } else {
                std::vector<std::thread> threads;
                for (size_t k = 0; k < n; ++k) threads.emplace_back([&, k] { failed[k] = fails(tries[k]); });
                for (auto& t : threads) t.join();
            }
            out.tries += static_cast<int>(n);
            for (size_t k = 0; k < n && !kept; ++k)
                if (failed[k]) kept = std::move(tries[k]);
        }
        if (kept) {
            // With 8 events in 4 chunks of 2, one cut leaves 6 events in 3 chunks, so the size
            // stays 2.
            events = std::move(*kept);
            if (improved) improved(events);
            // Coarser again, but not back to halves: what was just cut says chunks of this size work.
            chunks = std::max<size_t>(2, chunks - 1);
            continue;
        }
        if (stopped) break;
        // A whole round of single events found none that can go.
        if (size == 1) {
            out.finished = true;
            break;
        }
        chunks = std::min(events.size(), chunks * 2);
    }
    if (events.empty()) out.finished = true;
    out.events = std::move(events);
    return out;
}

}  // namespace pp::monkey
