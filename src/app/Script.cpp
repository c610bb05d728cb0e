#include "Script.h"

#include <charconv>
#include <cmath>
#include <sstream>
#include <vector>

#include "platform/Compat.h"

namespace pp::app {

namespace {

std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// Words separated by blanks; a word in double quotes may hold blanks. Nothing when a quote is
// left open.
std::optional<std::vector<std::string>> Words(const std::string& s) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < s.size()) {
        if (s[i] == ' ' || s[i] == '\t') {
            ++i;
            continue;
        }
        if (s[i] == '"') {
            size_t close = s.find('"', i + 1);
            if (close == std::string::npos) return std::nullopt;
            words.push_back(s.substr(i + 1, close - i - 1));
            i = close + 1;
        } else {
            size_t end = s.find_first_of(" \t", i);
            if (end == std::string::npos) end = s.size();
            words.push_back(s.substr(i, end - i));
            i = end;
        }
    }
    return words;
}

// A path that may be written in double quotes.
std::string Unquoted(const std::string& s) {
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') return s.substr(1, s.size() - 2);
    return s;
}

// "A B C" -> {"A B", "C"}: the last word is the value, the rest may hold spaces (object names do).
// With double quotes, either part may hold spaces: "A B" "C D".
bool SplitLast(const std::string& rest, std::string& head, std::string& last) {
    if (rest.find('"') != std::string::npos) {
        auto words = Words(rest);
        if (!words || words->size() != 2 || words->at(0).empty() || words->at(1).empty()) return false;
        head = words->at(0);
        last = words->at(1);
        return true;
    }
    size_t sp = rest.find_last_of(" \t");
    if (sp == std::string::npos) return false;
    head = Trim(rest.substr(0, sp));
    last = Trim(rest.substr(sp + 1));
    return !head.empty() && !last.empty();
}

std::optional<double> Number(const std::string& s) {
    double v = 0;
    auto r = compat::FromChars(s.data(), s.data() + s.size(), v);
    if (r.ec != std::errc{} || r.ptr != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<long long> Whole(const std::string& s) {
    long long v = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (r.ec != std::errc{} || r.ptr != s.data() + s.size()) return std::nullopt;
    return v;
}

// A swipe takes a frame a move: ten seconds of them is more than any finger makes in one go.
constexpr long long kMaxSwipeMoves = 240;

}  // namespace

ParsedScript ParseScript(const std::string& text) {
    ParsedScript out;
    std::istringstream in(text);
    std::string raw;
    int line = 0;
    while (std::getline(in, raw)) {
        ++line;
        std::string s = Trim(raw);
        if (s.empty() || s[0] == '#') continue;
        size_t sp = s.find_first_of(" \t");
        ScriptCommand c;
        c.line = line;
        c.name = s.substr(0, sp);
        std::string rest = sp == std::string::npos ? "" : Trim(s.substr(sp));
        auto fail = [&](const std::string& why) {
            out.error = "line " + std::to_string(line) + ": " + why;
            return out;
        };
        const std::string& n = c.name;
        if (n == "press") {
            if (rest.empty()) return fail("press needs a method name: press METHOD [ARG]");
            size_t cut = rest.find_first_of(" \t");
            c.path = rest.substr(0, cut);
            if (cut != std::string::npos) {
                c.text = Trim(rest.substr(cut));
                c.hasText = true;
            }
        } else if (n == "click" || n == "expect-active" || n == "expect-inactive" || n == "scene" || n == "screenshot" || n == "expect-log") {
            if (rest.empty()) return fail(n + " needs " + (n == "screenshot" ? "a file" : n == "scene" ? "a scene name" : n == "expect-log" ? "a text" : "an object path"));
            c.path = n == "expect-log" ? rest : Unquoted(rest);
        } else if (n == "tap" || n == "tap-window") {
            std::istringstream words(rest);
            std::string a, b, extra;
            words >> a >> b >> extra;
            auto x = Number(a), y = Number(b);
            if (!x || !y || !extra.empty()) return fail(n + " needs two numbers: " + n + " X Y");
            c.x = *x;
            c.y = *y;
        } else if (n == "swipe") {
            std::istringstream words(rest);
            std::string a, b, c2, d, steps, extra;
            words >> a >> b >> c2 >> d >> steps >> extra;
            auto x = Number(a), y = Number(b), x2 = Number(c2), y2 = Number(d);
            auto moves = Whole(steps);
            if (!x || !y || !x2 || !y2 || !moves || *moves < 0 || *moves > kMaxSwipeMoves || !extra.empty())
                return fail("swipe needs a start, an end and the moves between: swipe X1 Y1 X2 Y2 MOVES (0 to " +
                            std::to_string(kMaxSwipeMoves) + ")");
            c.x = *x;
            c.y = *y;
            c.x2 = *x2;
            c.y2 = *y2;
            c.count = *moves;
        } else if (n == "drag") {
            std::string value;
            if (!SplitLast(rest, c.path, value) || !Number(value)) return fail("drag needs an object path and a number: drag PATH VALUE");
            c.x = *Number(value);
        } else if (n == "select") {
            std::string index;
            if (!SplitLast(rest, c.path, index) || !Whole(index)) return fail("select needs an object path and an entry number: select PATH INDEX");
            c.count = *Whole(index);
        } else if (n == "expect-sprite") {
            if (!SplitLast(rest, c.path, c.text)) return fail("expect-sprite needs an object path and a picture: expect-sprite PATH ASSETPATH");
            c.hasText = true;
        } else if (n == "key") {
            if (rest != "back") return fail("the only key is 'back': key back");
        } else if (n == "wait") {
            auto v = Number(rest);
            if (!v || *v < 0 || *v > 3600) return fail("wait needs seconds from 0 to 3600: wait SECONDS");
            c.x = *v;
        } else if (n == "frames") {
            auto v = Whole(rest);
            if (!v || *v < 0 || *v > 10000000) return fail("frames needs a count from 0 to 10000000: frames N");
            c.count = *v;
        } else if (n == "dump-tree") {
            c.path = Unquoted(rest);  // a file, or nothing for standard output
        } else if (n == "call") {
            auto words = Words(rest);
            if (!words || words->size() < 3 || words->size() > 4)
                return fail("call needs an object path, a component type and a method: call PATH COMPONENT METHOD [ARG]");
            c.path = words->at(0);
            c.component = words->at(1);
            c.text = words->at(2);
            if (words->size() == 4) {
                c.arg = words->at(3);
                c.hasArg = true;
            }
        } else if (n == "age") {
            std::istringstream words(rest);
            std::string years, status, extra;
            words >> years >> status >> extra;
            auto v = Whole(years);
            if (!v || *v < 0 || *v > 150 || (status != "underage" && status != "adult") || !extra.empty())
                return fail("age needs whole years and underage or adult: age YEARS underage|adult");
            c.count = *v;
            c.component = status;
        } else if (n == "log" || n == "quit") {
            if (!rest.empty()) return fail(n + " takes nothing after it");
        } else {
            return fail("unknown command '" + n + "'");
        }
        out.commands.push_back(std::move(c));
    }
    return out;
}

}  // namespace pp::app
