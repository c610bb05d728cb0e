#pragma once

#include <functional>

namespace pp::app {

// SIGTERM, SIGINT and SIGHUP ask the game to quit as the window's close button does: the frame loop
// sees QuitSignal() between frames and runs the quit (hooks, settings written). A game that
// does not get there within `graceSeconds` of the first signal ends then, with exit code
// 128 + the signal; every file it writes is replaced atomically, so even then nothing is left
// half-saved.
void InstallQuitSignals(unsigned graceSeconds = 5);
// The signal that asked to quit, or 0.
int QuitSignal();
// Calls `wake` from a thread of its own when a quit signal arrives, so that a frame loop asleep
// until input sees the signal at once instead of looking for it at intervals. An empty function
// stops the calls (before what `wake` reaches goes away); a signal that came before a function
// was given calls the first one given.
void WakeOnQuitSignal(std::function<void()> wake);
// "SIGTERM", "SIGINT", "SIGHUP".
const char* QuitSignalName(int signal);

}  // namespace pp::app
