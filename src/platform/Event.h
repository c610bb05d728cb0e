#pragma once

#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace pp {

// The argument a wired call carries, as scene data or code gives it.
using CallArg = std::variant<std::monostate, int, float, bool, std::string>;

std::string CallArgText(const CallArg& arg);

// Writes a failure that ended one handler to the developer log (defined by the runtime).
void ReportHandlerFailure(const std::string& where, const std::exception& e);

// One listener of an event. The name says which operation it calls (for the log, for tests and
// for the script runner's "press METHOD"); `arg` is the fixed argument it was wired with, if any.
template <class... Args>
struct Listener {
    std::string method;
    CallArg arg;
    std::function<void(Args...)> call;
};

// An event with named listeners that run in the order they were added. Listeners added while
// the event runs take part from the next invocation.
template <class... Args>
class Event {
public:
    void AddListener(std::string method, std::function<void(Args...)> call, CallArg arg = {}) {
        listeners_.push_back({std::move(method), std::move(arg), std::move(call)});
    }
    void RemoveListeners(const std::string& method) {
        std::erase_if(listeners_, [&](const auto& l) { return l.method == method; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    const std::vector<Listener<Args...>>& Listeners() const { return listeners_; }

    // Runs every listener. A listener that throws ends only itself: the failure goes to the
    // developer log and the other listeners still run.
    void Invoke(Args... args) const {
        auto snapshot = listeners_;
        for (const auto& l : snapshot) {
            try {
                l.call(args...);
            } catch (const std::exception& e) {
                ReportHandlerFailure(l.method, e);
            }
        }
    }

private:
    std::vector<Listener<Args...>> listeners_;
};

}  // namespace pp
