#include "QuitSignals.h"

#include <csignal>
#include <unistd.h>

namespace pp::app {

namespace {

volatile std::sig_atomic_t g_signal = 0;
unsigned g_grace = 5;

// Only async-signal-safe calls from here on.
[[noreturn]] void EndNow(int signal) {
    static const char kLine[] = "petalpress: did not stop in time after a quit signal; ending now\n";
    ssize_t ignored = ::write(STDERR_FILENO, kLine, sizeof kLine - 1);
    (void)ignored;
    ::_exit(128 + signal);
}

// NOTE: a repeated signal changes nothing: wrappers such as timeout(1) deliver one signal twice
// (to the game and to its process group), and the first one's grace period already bounds the wait.
void OnQuitSignal(int signal) {
    if (g_signal != 0) return;
    g_signal = signal;
    ::alarm(g_grace);
}

void OnGraceOver(int) { EndNow(g_signal != 0 ? g_signal : SIGTERM); }

void Handle(int signal, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // Restarted system calls: the loop polls the flag; nothing needs to be interrupted for it.
    action.sa_flags = SA_RESTART;
    sigaction(signal, &action, nullptr);
}

}  // namespace

void InstallQuitSignals(unsigned graceSeconds) {
    g_grace = graceSeconds > 0 ? graceSeconds : 1;
    Handle(SIGALRM, OnGraceOver);
    Handle(SIGTERM, OnQuitSignal);
    Handle(SIGINT, OnQuitSignal);
    // A closed terminal or session: the game is leaving all the same, and what it holds is kept.
    Handle(SIGHUP, OnQuitSignal);
}

int QuitSignal() { return g_signal; }

const char* QuitSignalName(int signal) {
    switch (signal) {
        case SIGTERM: return "SIGTERM";
        case SIGINT: return "SIGINT";
        case SIGHUP: return "SIGHUP";
        default: return "a signal";
    }
}

}  // namespace pp::app
