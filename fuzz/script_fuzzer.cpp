// The script parser on any text: it never crashes, and either names the bad line or gives
// commands that each come from a line of the text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Require.h"
#include "app/Script.h"

using pp::fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    pp::app::ParsedScript parsed = pp::app::ParseScript(text);
    if (parsed.error) {
        Require(parsed.error->rfind("line ", 0) == 0, "an error names its line");
        return 0;
    }
    long long lines = 1;
    for (char c : text) lines += c == '\n';
    int previous = 0;
    for (const auto& c : parsed.commands) {
        Require(!c.name.empty(), "every command has a name");
        Require(c.line > previous && c.line <= lines, "commands come from the text's lines, in order");
        previous = c.line;
    }
    return 0;
}
