/*
 * Turns the text of a script into a list of commands, a line at a time. ParseScript trims each
 * line, finds its command by the first word and hands the rest to that command's reader, which
 * builds on the word and number helpers here. Nothing is run: the first bad line ends the reading,
 * and its error travels with the result.
 */
#include "Script.h"

#include <charconv>
#include <cmath>
#include <sstream>
#include <vector>

#include "ScriptCommands.h"
#include "platform/Compat.h"

namespace pp::app {

namespace ScriptWords {

std::string Trim(const std::string& s) {
    // Stripping \r as well lets a script with Windows line endings read the same.
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

std::optional<std::vector<std::string>> Words(const std::string& s) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < s.size()) {
        if (s[i] == ' ' || s[i] == '\t') {
            ++i;
            continue;
        }
        // A quote opens a quoted word only where a word starts; in the middle of one it is an
        // ordinary character, so a"b stays one word.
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

std::string Unquoted(const std::string& s) {
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') return s.substr(1, s.size() - 2);
    return s;
}

bool SplitLast(const std::string& rest, std::string& head, std::string& last) {
    if (rest.find('"') != std::string::npos) {
        // Once a quote appears anywhere, the text must come out as exactly two words, so a part
        // with blanks needs its own quotes.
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
    // The whole text must be used up, so "12px" is refused.
    if (r.ec != std::errc{} || r.ptr != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<long long> Whole(const std::string& s) {
    long long v = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    // An empty text, "5.0", "+5" and a value beyond long long are refused.
    if (r.ec != std::errc{} || r.ptr != s.data() + s.size()) return std::nullopt;
    return v;
}

}  // namespace ScriptWords

ParsedScript ParseScript(const std::string& text) {
    using ScriptWords::Trim;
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
        // substr would throw on npos, so a command standing alone gets an empty rest.
        std::string rest = sp == std::string::npos ? "" : Trim(s.substr(sp));
        const ScriptCommandSpec* cmd = ScriptCommands::Find(c.name);
        std::string why = cmd ? cmd->parse(*cmd, rest, c) : "unknown command '" + c.name + "'";
        if (!why.empty()) {
            out.error = "line " + std::to_string(line) + ": " + why;
            return out;
        }
        out.commands.push_back(std::move(c));
    }
    return out;
}

}  // namespace pp::app
