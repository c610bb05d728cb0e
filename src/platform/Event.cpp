/*
 * Logs what a failed event handler threw, and turns the argument a wired call carries into text by
 * visiting whichever alternative it holds.
 */
#include "Event.h"

#include <string>
#include <variant>

#include "Runtime.h"

namespace pp {

void ReportHandlerFailure(const std::string& where, const std::exception& e) {
    // Without a runtime the failure is dropped, as there is no log to write to.
    if (Runtime::Exists()) Runtime::Current().Warn("Exception in " + where + ": " + e.what());
}

std::string CallArgText(const CallArg& arg) {
    struct V {
        std::string operator()(std::monostate) const { return ""; }
        std::string operator()(int i) const { return std::to_string(i); }
        std::string operator()(float f) const {
            // std::to_string gives six decimals, so 2.5 arrives as "2.500000" and leaves as "2.5",
            // while 3 shrinks to "3." and then loses the dot.
            std::string s = std::to_string(f);
            while (s.size() > 1 && s.back() == '0') s.pop_back();
            if (!s.empty() && s.back() == '.') s.pop_back();
            return s;
        }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(const std::string& s) const { return s; }
    };
    return std::visit(V{}, arg);
}

}  // namespace pp
