// The quit signals' last resort: a game that never gets back to its frame loop still ends.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <thread>

#include "app/QuitSignals.h"

namespace {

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
    int status = 0;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            FAIL() << "still running a minute after the signal";
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM);
}

}  // namespace
