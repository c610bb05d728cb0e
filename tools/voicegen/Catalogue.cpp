/*
 * Parses catalogue text in one pass, line by line, into a list of messages. The open entry is
 * gathered in shared state that the finish step checks, stores and resets. An entry has no end
 * mark of its own: a comment after its msgstr, the next msgid or the end of the text closes it.
 * The first error throws and no partial list is returned.
 */
#include "Catalogue.h"

#include <stdexcept>

namespace voicegen {

namespace {

std::string Trim(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return "";
    return s.substr(a, s.find_last_not_of(" \t\r") - a + 1);
}

[[noreturn]] void Fail(int line, const std::string& why) {
    throw std::runtime_error("line " + std::to_string(line) + ": " + why);
}

// The contents of one "..." string with its escapes resolved.
std::string Unquote(const std::string& s, int line) {
    // The length test rejects a lone quote, which would pass as both the first and the last
    // character.
    if (s.size() < 2 || s.front() != '"' || s.back() != '"') Fail(line, "expected a string in double quotes");
    std::string out;
    for (size_t i = 1; i + 1 < s.size(); ++i) {
        char c = s[i];
        if (c == '"') Fail(line, "a double quote inside a string must be written \\\"");
        if (c != '\\') {
            out += c;
            continue;
        }
        // Steps to the escaped character, which must not be the closing quote. For "a\" the size
        // is 4 and i becomes 3, so 4 > 3 fails.
        if (++i + 1 > s.size() - 1) Fail(line, "a string ends in a backslash");
        switch (s[i]) {
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            default: Fail(line, std::string("unknown escape \\") + s[i]);
        }
    }
    return out;
}

}  // namespace

std::vector<Message> ReadCatalogue(const std::string& text) {
    std::vector<Message> out;
    enum class Field { None, Id, Str } field = Field::None;
    Message current;
    bool fuzzyFlag = false, haveId = false, haveStr = false;
    // Does nothing but reset when no entry is open. An empty key marks the header entry, which is
    // dropped. The fuzzy flag is left alone because it may already belong to the next entry.
    auto finish = [&] {
        if (haveId && !haveStr) Fail(current.line, "msgid without msgstr");
        if (haveId && !current.key.empty()) {
            for (const Message& m : out)
                if (m.key == current.key) Fail(current.line, "'" + current.key + "' is given twice");
            out.push_back(current);
        }
        current = Message{};
        haveId = haveStr = false;
        field = Field::None;
    };
    int number = 0;
    size_t at = 0;
    // The last line needs no newline: end is then the text size, and at moves past it to stop the
    // loop.
    while (at <= text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        const std::string line = Trim(text.substr(at, end - at));
        at = end + 1;
        ++number;
        if (line.empty()) continue;
        if (line[0] == '#') {
            // A comment between msgid and msgstr leaves the entry open. Once closed here, a
            // further string line is refused.
            if (haveStr) finish();
            if (line.rfind("#,", 0) == 0 && line.find("fuzzy") != std::string::npos) fuzzyFlag = true;
            continue;
        }
        if (line.rfind("msgctxt", 0) == 0 || line.rfind("msgid_plural", 0) == 0 || line.rfind("msgstr[", 0) == 0)
            Fail(number, "contexts and plural forms are not used for spoken words");
        if (line.rfind("msgid ", 0) == 0) {
            if (haveId) finish();
            current.line = number;
            // The flag comes from comments above this msgid and is used up here, so it cannot
            // reach the following entry.
            current.fuzzy = fuzzyFlag;
            fuzzyFlag = false;
            current.key = Unquote(Trim(line.substr(6)), number);
            haveId = true;
            field = Field::Id;
        } else if (line.rfind("msgstr ", 0) == 0) {
            if (!haveId || haveStr) Fail(number, "msgstr without its msgid");
            current.text = Unquote(Trim(line.substr(7)), number);
            haveStr = true;
            field = Field::Str;
        } else if (line[0] == '"') {
            // Long strings often start as msgid "" with the text below: "ab" then "c" gives abc.
            // So an empty key means the header only once the entry is closed.
            if (field == Field::Id) current.key += Unquote(line, number);
            else if (field == Field::Str) current.text += Unquote(line, number);
            else Fail(number, "a string continues nothing");
        } else {
            Fail(number, "not a line of a catalogue: " + line);
        }
    }
    // No later line closes the last entry, so without this call it would be lost, or its missing
    // msgstr go unnoticed.
    finish();
    return out;
}

}  // namespace voicegen
