// The quit signals' last resort: a game that never gets back to its frame loop still ends.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

#include "app/QuitSignals.h"

namespace {

// Waits for the child to end (at most a minute) and gives its status.
int Reap(pid_t child) {
    int status = 0;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            ADD_FAILURE() << "still running a minute after the signal";
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return status;
}

// A frame loop asleep until input is woken by the signal itself: the function given is called,
// whether it was given before the signal or only after it.
TEST(QuitSignals, ASignalWakesWhoeverWaitsForIt) {
    for (bool signalFirst : {false, true}) {
        SCOPED_TRACE(signalFirst ? "the signal before the waker" : "the waker before the signal");
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            pp::app::InstallQuitSignals(30);
            static std::atomic<int> woken{0};
            auto wake = [] { ++woken; };
            if (signalFirst) raise(SIGTERM);
            pp::app::WakeOnQuitSignal(wake);
            if (!signalFirst) raise(SIGTERM);
            while (woken.load() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
            // Once the waker is taken back, a late call cannot reach what it woke.
            pp::app::WakeOnQuitSignal({});
            _exit(woken.load() == 1 && pp::app::QuitSignal() == SIGTERM ? 0 : 3);
        }
        int status = Reap(child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
}

TEST(QuitSignals, AGameStuckInOneFrameEndsWhenTheGracePeriodIsOver) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        pp::app::InstallQuitSignals(1);
        raise(SIGTERM);
        raise(SIGINT);  // a repeated signal changes nothing
        if (pp::app::QuitSignal() != SIGTERM) _exit(3);
        volatile unsigned long spin = 0;
        for (;;) {
            unsigned long next = spin + 1;
            spin = next;
        }
    }
    int status = Reap(child);
    ASSERT_NE(status, -1);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM);
}

}  // namespace
