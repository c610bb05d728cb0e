#include "QuitSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <mutex>
#include <thread>

namespace pp::app {

namespace {

volatile std::sig_atomic_t g_signal = 0;
unsigned g_grace = 5;
// A signal writes a byte here; the thread of WakeOnQuitSignal reads it.
int g_wakePipe[2] = {-1, -1};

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
    if (g_wakePipe[1] >= 0) {
        const char byte = 1;
        ssize_t ignored = ::write(g_wakePipe[1], &byte, 1);
        (void)ignored;
    }
}

void OnGraceOver(int) { EndNow(g_signal != 0 ? g_signal : SIGTERM); }

void Handle(int signal, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // Restarted system calls: a sleeping frame loop is woken through WakeOnQuitSignal, the others
    // look at the flag between frames; nothing needs to be interrupted for it.
    action.sa_flags = SA_RESTART;
    sigaction(signal, &action, nullptr);
}

// Who is woken, and whether a signal came before anyone was to be.
struct Waker {
    std::mutex mutex;
    std::function<void()> wake;
    bool pending = false;
    bool watching = false;
};

// Never destroyed: its thread may still be blocked in a read when the process exits.
Waker& TheWaker() {
    static Waker* waker = new Waker;
    return *waker;
}

#if !defined(__EMSCRIPTEN__)
// A page has no signals to watch for.
void Watch() {
    for (;;) {
        char byte = 0;
        ssize_t n = ::read(g_wakePipe[0], &byte, 1);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        Waker& w = TheWaker();
        std::lock_guard<std::mutex> lock(w.mutex);
        if (w.wake) w.wake();
        else w.pending = true;
    }
}
#endif

void OpenWakePipe() {
#if !defined(__EMSCRIPTEN__)
    if (g_wakePipe[0] >= 0 || ::pipe2(g_wakePipe, O_CLOEXEC) != 0) return;
    // A signal never waits on a full pipe: one byte in it is enough to wake the watcher.
    ::fcntl(g_wakePipe[1], F_SETFL, ::fcntl(g_wakePipe[1], F_GETFL) | O_NONBLOCK);
#endif
}

}  // namespace

void WakeOnQuitSignal(std::function<void()> wake) {
    Waker& w = TheWaker();
    std::lock_guard<std::mutex> lock(w.mutex);
    w.wake = std::move(wake);
    if (!w.wake || g_wakePipe[0] < 0) return;
#if !defined(__EMSCRIPTEN__)
    if (!w.watching) {
        std::thread(Watch).detach();
        w.watching = true;
    }
#endif
    if (w.pending) {
        w.pending = false;
        w.wake();
    }
}

void InstallQuitSignals(unsigned graceSeconds) {
    g_grace = graceSeconds > 0 ? graceSeconds : 1;
    OpenWakePipe();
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
