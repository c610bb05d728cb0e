#pragma once

namespace pp::app {

// SIGTERM, SIGINT and SIGHUP ask the game to quit as the window's close button does: the frame loop
// sees QuitSignal() between frames and runs the quit (hooks, settings written). A game that
// does not get there within `graceSeconds` of the first signal ends then, with exit code
// 128 + the signal; every file it writes is replaced atomically, so even then nothing is left
// half-saved.
void InstallQuitSignals(unsigned graceSeconds = 5);
// The signal that asked to quit, or 0.
int QuitSignal();
// "SIGTERM", "SIGINT", "SIGHUP".
const char* QuitSignalName(int signal);

}  // namespace pp::app
