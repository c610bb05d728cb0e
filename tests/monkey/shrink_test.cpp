// Shrinking a failing run's events, and telling failures apart from what a run left on stderr.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>

#include "Runs.h"
#include "Shrink.h"

namespace pp::monkey {
namespace {

// The stop callback for searches that should run to their end. Where it is passed, a finished
// result is expected.
const std::function<bool()> Never = [] { return false; };

// Each line differs by its index, so an event that survives shrinking can be told from the rest:
// Numbered(3) gives "tap 0 0", "tap 1 0" and "tap 2 0".
std::vector<std::string> Numbered(int n) {
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) out.push_back("tap " + std::to_string(i) + " 0");
    return out;
}

// Whether `needles` occur in `events` in this order (with anything between).
bool InOrder(const std::vector<std::string>& events, const std::vector<std::string>& needles) {
    // One greedy pass, where this is the index of the next needle wanted. Its bound is tested
    // before the comparison, so nothing past the last needle is read once they are found. With
    // needles 3 then 400 and events 400 then 3, it stops at 1 of 2 and the answer is false; an
    // empty needle list gives true.
    size_t at = 0;
    for (const auto& e : events)
        if (at < needles.size() && e == needles[at]) ++at;
    return at == needles.size();
}

TEST(Shrink, KeepsExactlyTheEventsTheFailureNeedsInTheirOrder) {
    struct Case {
        const char* name;
        int events;
        std::vector<std::string> needed;
    };
    const Case cases[] = {
        {"one event at the end", 1000, {"tap 999 0"}},
        {"one event at the start", 1000, {"tap 0 0"}},
        {"three spread out", 777, {"tap 3 0", "tap 400 0", "tap 776 0"}},
        {"two neighbours", 64, {"tap 31 0", "tap 32 0"}},
        {"all of a short run", 3, {"tap 0 0", "tap 1 0", "tap 2 0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int tries = 0;
        ShrinkResult r = Shrink(
            Numbered(c.events),
            [&](const std::vector<std::string>& e) {
                // Counted inside the predicate, so the number of tries the result claims can be
                // held against the calls really made.
                ++tries;
                return InOrder(e, c.needed);
            },
            Never);
        EXPECT_EQ(r.events, c.needed);
        EXPECT_TRUE(r.finished);
        EXPECT_EQ(r.tries, tries);
        // Far fewer tries than one per subset: chunks first, single events last.
        EXPECT_LT(r.tries, 40 * static_cast<int>(c.needed.size()) * 12);
    }
}

// The predicate holds even for an empty list, so the search has to go on to zero events and not
// settle for a single one.
TEST(Shrink, AFailureThatNeedsNoEventShrinksToNothing) {
    ShrinkResult r = Shrink(
        Numbered(50), [](const std::vector<std::string>&) { return true; }, Never);
    EXPECT_TRUE(r.events.empty());
    EXPECT_TRUE(r.finished);
}

// A failure that needs a number of events of a kind, not particular ones: the result is
// 1-minimal (no single event can go), though not the shortest of all.
TEST(Shrink, TheResultFailsAndNoSingleEventOfItCanGo) {
    auto fails = [](const std::vector<std::string>& e) {
        // The lines of Numbered end in '0', so the length decides. "tap ", the digits and " 0"
        // make 6 characters plus the digits, which is even only for two-digit numbers here: 10 to
        // 99, or 90 of the 300 events.
        return std::count_if(e.begin(), e.end(),
                             [](const std::string& s) { return s.back() == '0' && s.size() % 2 == 0; }) >= 5;
    };
    std::vector<std::string> start = Numbered(300);
    ASSERT_TRUE(fails(start));
    ShrinkResult r = Shrink(start, fails, Never);
    ASSERT_TRUE(fails(r.events));
    // Since the failure needs a count of five, a list of six or more matching events would still
    // have one to spare, and a non-matching event could always go.
    EXPECT_EQ(r.events.size(), 5u);
    for (size_t i = 0; i < r.events.size(); ++i) {
        auto without = r.events;
        without.erase(without.begin() + static_cast<long>(i));
        EXPECT_FALSE(fails(without)) << "event " << i << " could go";
    }
}

TEST(Shrink, EveryImprovementIsReportedAndStoppingKeepsTheBestSoFar) {
    std::vector<size_t> sizes;
    int tries = 0;
    auto fails = [&](const std::vector<std::string>& e) {
        // Shared with the stop callback below, which turns true once the predicate has been called
        // seven times.
        ++tries;
        return std::find(e.begin(), e.end(), "tap 123 0") != e.end();
    };
    // Stopped after a few tries, as a time limit would.
    ShrinkResult r = Shrink(
        Numbered(5000), fails, [&] { return tries >= 7; },
        [&](const std::vector<std::string>& kept) { sizes.push_back(kept.size()); });
    EXPECT_FALSE(r.finished);
    EXPECT_EQ(r.tries, 7);
    // This call raises the local counter to eight, but not the result's own count, which was fixed
    // when Shrink returned.
    EXPECT_TRUE(fails(r.events));
    EXPECT_LT(r.events.size(), 5000u);
    ASSERT_FALSE(sizes.empty());
    // Read backwards the sizes must ascend, so from first report to last the kept list never
    // grows.
    EXPECT_TRUE(std::is_sorted(sizes.rbegin(), sizes.rend()));
    // The last list reported has the size of the one returned, so a caller that saved each report
    // already holds a result as short when the search is cut off.
    EXPECT_EQ(sizes.back(), r.events.size());
}

TEST(Shrink, TriesRunAtOnceGiveWhatOneAtATimeGives) {
    const std::vector<std::string> needed = {"tap 17 0", "tap 250 0", "tap 251 0", "tap 399 0"};
    // Atomic because the second search may call the predicate from several tries at once. The
    // needed list is only read, so it takes no such care.
    std::atomic<int> calls{0};
    auto fails = [&](const std::vector<std::string>& e) {
        ++calls;
        return InOrder(e, needed);
    };
    ShrinkResult one = Shrink(Numbered(400), fails, Never);
    // The empty braces leave out the improvement callback to reach the last argument, the number
    // of tries run at once.
    ShrinkResult four = Shrink(Numbered(400), fails, Never, {}, 4);
    EXPECT_EQ(one.events, needed);
    EXPECT_EQ(four.events, needed);
    EXPECT_TRUE(four.finished);
    // The two searches may differ in how many tries they take, so only their sum is compared: each
    // call of the predicate has to be counted by one of them.
    EXPECT_EQ(calls.load(), one.tries + four.tries);
}

// Sets no signal, just as Signalled sets no exit code, so a case describes one way of ending and
// leaves the other field at its default.
RunOutcome Exited(int code) {
    RunOutcome o;
    o.started = true;
    o.exitCode = code;
    return o;
}

RunOutcome Signalled(int signal) {
    RunOutcome o;
    o.started = true;
    o.signal = signal;
    return o;
}

TEST(Classify, NamesEachKindOfFailureSoThatAReplayCanBeMatchedToIt) {
    RunOutcome hung;
    hung.started = true;
    hung.hung = true;
    struct Case {
        const char* name;
        RunOutcome outcome;
        std::string err;
        std::string signature;
        // True only for the refused command line, which sets a wrongly started run apart from a
        // failure of the game.
        bool usage;
    };
    // Frame #0 is the sanitizer's own interceptor, so the signature has to come from frame #1, the
    // first in the game's code. The second stack, of the freeing, must not be taken for it.
    // Addresses differ between runs and stay out of the signature.
    const std::string asan =
        "Loaded banner ad\n"
        "==123==ERROR: AddressSanitizer: heap-use-after-free on address 0x6020 at pc 0x55 bp 0x7f sp 0x7f\n"
        "READ of size 8 at 0x6020 thread T0\n"
        "    #0 0x55d0c1 in __interceptor_memcpy ../../libsanitizer/asan_interceptors.cpp:22\n"
        "    #1 0x55d0c2 in pp::LoadReviste::ShowRevista(pp::Serilizer2 const&) /src/stage/LoadReviste.cpp:44:5\n"
        "    #2 0x55d0c3 in pp::LoadReviste::NextItem() /src/stage/LoadReviste.cpp:119:5\n"
        "\n"
        "freed by thread T0 here:\n"
        "    #0 0x55d0c4 in operator delete(void*) ../../libsanitizer/asan_new_delete.cpp:160\n";
    // A signature keeps what identifies a failure and drops what varies. The two saves-kept
    // messages differ in prefix, line number and counts (3 to 1, 2 to 0) yet must give the same
    // one. A hook adds its method but not the text after it, and undefined behaviour keeps file
    // and line but neither folder nor column.
    const Case cases[] = {
        {"a clean run", Exited(0), "Loaded banner ad\n", "", false},
        {"an invariant in the monkey's run", Exited(3),
         "petalpress: monkey: event 430 (tap 1 2, line 432 of m.script): broken invariant saves-kept: the magazines "
         "went from 3 to 1\n",
         "saves-kept", false},
        {"the same invariant in a replay", Exited(3),
         "petalpress: /w/candidate.script: line 17: broken invariant saves-kept: the magazines went from 2 to 0\n",
         "saves-kept", false},
        {"a failed hook names it", Exited(3),
         "petalpress: x.script: line 9: broken invariant hook: Exception in LoadReviste.OnPointerClick: no saved "
         "magazine at position 3\n",
         "hook LoadReviste.OnPointerClick", false},
        {"a sanitizer report, by kind and the game's first frame", Signalled(6), asan,
         "AddressSanitizer heap-use-after-free in pp::LoadReviste::ShowRevista(pp::Serilizer2 const&)", false},
        {"undefined behaviour, by place", Signalled(6),
         "/src/platform/Slider.cpp:41:18: runtime error: division by zero\n", "undefined behaviour at Slider.cpp:41",
         false},
        {"a leak", Exited(1),
         "==9==ERROR: LeakSanitizer: detected memory leaks\n\nDirect leak of 48 byte(s) in 1 object(s) allocated "
         "from:\n"
         "    #0 0x4 in operator new(unsigned long) ../asan_new_delete.cpp:95\n    #1 0x5 in pp::Monkey::Next() "
         "/src/app/Monkey.cpp:10:3\n",
         "leak from pp::Monkey::Next()", false},
        {"an exception nobody caught", Signalled(6),
         "terminate called after throwing an instance of 'std::out_of_range'\n", "uncaught 'std::out_of_range'", false},
        {"a bare signal", Signalled(11), "", "Segmentation fault (11)", false},
        {"a hang", hung, "", "hang", false},
        {"a refused command line", Exited(2), "petalpress: unknown option '--bogus' (try --help)\n", "exit 2", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Failure f = Classify(c.outcome, c.err);
        EXPECT_EQ(f.signature, c.signature);
        EXPECT_EQ(f.usage, c.usage);
        // The clean run has an empty signature, so no message is asked of it.
        if (!c.signature.empty()) {
            EXPECT_FALSE(f.message.empty());
        }
    }
}

}  // namespace
}  // namespace pp::monkey
