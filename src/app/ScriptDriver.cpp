/*
 * Runs a parsed script inside the game's frame loop. Each Frame call lets the runner take at most
 * one command; while the script goes on it returns nothing, and at the end it turns the runner's
 * result into the exit code.
 */
#include "ScriptDriver.h"

#include <cstdio>

#include "GameSession.h"
#include "MonkeyRun.h"
#include "platform/sdl/SdlBackend.h"

namespace pp::app {

ScriptDriver::ScriptDriver(std::shared_ptr<GameSession> session, ParsedScript script, const Options& o)
    : session_(std::move(session)),
      runner_(session_->Runtime(), session_->Backend(), [s = session_.get()] { s->Step(); }),
      script_(std::move(script)),
      file_(o.script) {
    // Either option alone switches the checks on.
    if (o.invariants || !o.failOnLog.empty()) {
        sdl::SdlBackend& backend = session_->Backend();
        invariants_.emplace(session_->Runtime(), backend.DataFolder(), FreshLog(backend), o.failOnLog);
        runner_.CheckAfterEachCommand([this] { return invariants_->Check(); });
    }
}

std::optional<int> ScriptDriver::Frame() {
    std::string error;
    std::optional<int> code = runner_.Next(script_, error);
    if (!code) return std::nullopt;
    if (invariants_) {
        // Printed for a failed run as well, before its error is reported.
        std::fputs(invariants_->Summary().c_str(), stdout);
        std::fflush(stdout);
    }
    if (*code != 0) return Report({*code, file_ + ": " + error});
    session_->Runtime().Quit();  // the end of the script is the end of the run: quit hooks and settings run
    return 0;
}

}  // namespace pp::app
