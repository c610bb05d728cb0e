// The window's frame schedule on a clock under the test's hand: ticks at the frame rate, an early
// frame for input, a sleep past the ticks while nothing is due, and the time each frame is given.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/sdl/FramePacer.h"

namespace pp::sdl {
namespace {

using Clock = FramePacer::Clock;

// A clock that moves only when the pacer sleeps or waits; input arrives at the times listed.
struct FakeTime {
    Clock::time_point t{};
    std::vector<double> inputAt;  // seconds from the start, in order
    int waits = 0;
    int longestWaitMs = 0;

    double Now() const { return std::chrono::duration<double>(t.time_since_epoch()).count(); }
    void Advance(double s) { t += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(s)); }
    FramePacer Pacer() {
        return FramePacer({[this] { return t; }, [this](Clock::time_point until) { t = std::max(t, until); }});
    }
    FramePacer::InputWait Input() {
        return [this](int ms) {
            ++waits;
            longestWaitMs = std::max(longestWaitMs, ms);
            double until = Now() + ms / 1000.0;
            if (!inputAt.empty() && inputAt.front() <= until) {
                if (inputAt.front() > Now()) Advance(inputAt.front() - Now());
                inputAt.erase(inputAt.begin());
                return true;
            }
            Advance(ms / 1000.0);
            return false;
        };
    }
};

constexpr int kFps = 24;
constexpr double kTick = 1.0 / kFps;

TEST(FramePacer, FramesRunAtTheirTickOrLaterWhenNothingIsDue) {
    struct Case {
        const char* what;
        double idleFor;  // what the game says after its first frame
        std::vector<double> inputAt;
        double frameAt, dt;  // when the second frame runs, and the time it is given
    } cases[] = {
        {"something animates", 0, {}, kTick, kTick},
        {"a deadline in 2 s", 2, {}, 2, 2},
        {"a deadline sooner than the tick", 0.01, {}, kTick, kTick},
        {"a deadline in 2 s, a tap at 0.5 s", 2, {0.5}, 0.5, 0.5},
        {"nothing due, a tap after ten minutes", INFINITY, {600}, 600, 600},
        {"a tap before the tick", 0, {0.01}, 0.01, 0.01},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeTime time;
        time.inputAt = c.inputAt;
        FramePacer pacer = time.Pacer();
        pacer.Next(kFps, 0.25, time.Input());
        double dt = pacer.Next(kFps, 0.25, time.Input(), c.idleFor);
        EXPECT_NEAR(time.Now(), c.frameAt, 1e-3);
        EXPECT_NEAR(dt, c.dt, 1e-3);
        // A long sleep is made of waits no longer than the pacer's bound on one wait.
        EXPECT_LE(time.longestWaitMs, FramePacer::kLongestWaitMs);
    }
}

TEST(FramePacer, InputBringsOneFrameForwardAndTheTicksStay) {
    FakeTime time;
    time.inputAt = {0.05, 0.06, 0.07};  // a stream of pointer motion between the ticks at 1/24 and 2/24
    FramePacer pacer = time.Pacer();
    pacer.Next(kFps, 0.25, time.Input());
    std::vector<double> frames;
    for (int i = 0; i < 3; ++i) {
        pacer.Next(kFps, 0.25, time.Input());
        frames.push_back(time.Now());
    }
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_NEAR(frames[0], kTick, 1e-3);      // the tick
    EXPECT_NEAR(frames[1], 0.05, 1e-3);       // the first motion, at once
    EXPECT_NEAR(frames[2], 2 * kTick, 1e-3);  // the rest waits for the next tick
}

TEST(FramePacer, TicksStartAgainAPeriodAfterTheTapThatEndedASleep) {
    FakeTime time;
    time.inputAt = {5};
    FramePacer pacer = time.Pacer();
    pacer.Next(kFps, 0.25, time.Input());
    pacer.Next(kFps, 0.25, time.Input(), INFINITY);  // woken by the tap at 5 s
    double dt = pacer.Next(kFps, 0.25, time.Input(), 0);
    EXPECT_NEAR(time.Now(), 5 + kTick, 1e-3);
    EXPECT_NEAR(dt, kTick, 1e-3);
}

TEST(FramePacer, AStallCountsOnlyAQuarterOfASecondBeyondWhatWasSlept) {
    struct Case {
        double idleFor, stall, dt;
    } cases[] = {
        {0, 5, 0.25},
        {2, 5, 2 - kTick + 0.25},
        {2, 1, 2},  // a long frame within the sleep: woken at the deadline all the same
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.idleFor);
        FakeTime time;
        FramePacer pacer = time.Pacer();
        pacer.Next(kFps, 0.25, time.Input());
        time.Advance(c.stall);  // the frame itself took this long
        double dt = pacer.Next(kFps, 0.25, time.Input(), c.idleFor);
        EXPECT_NEAR(dt, c.dt, 1e-3);
    }
}

// A screen just loaded shows at once, given the time its load took; the ticks stay where they were.
TEST(FramePacer, AFrameDueNowRunsAtOnceAndTheTicksStay) {
    FakeTime time;
    FramePacer pacer = time.Pacer();
    pacer.Next(kFps, 0.25, time.Input());
    time.Advance(0.01);  // the frame that loaded the screen
    double dt = pacer.Next(kFps, 0.25, time.Input(), -1);
    EXPECT_NEAR(time.Now(), 0.01, 1e-3);
    EXPECT_NEAR(dt, 0.01, 1e-3);
    dt = pacer.Next(kFps, 0.25, time.Input());
    EXPECT_NEAR(time.Now(), kTick, 1e-3);
    EXPECT_NEAR(dt, kTick - 0.01, 1e-3);
    pacer.Next(kFps, 0.25, time.Input());
    EXPECT_NEAR(time.Now(), 2 * kTick, 1e-3);
}

TEST(FramePacer, WithoutAWayToWaitForInputTheTicksGoOn) {
    FakeTime time;
    FramePacer pacer = time.Pacer();
    pacer.Next(kFps);
    pacer.Next(kFps, 0.25, {}, INFINITY);
    EXPECT_NEAR(time.Now(), kTick, 1e-3);
}

}  // namespace
}  // namespace pp::sdl
