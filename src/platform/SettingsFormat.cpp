/*
 * Turns settings text into typed values and back, keeping one bad entry from costing the others.
 * Read walks the outer object by hand, finding where each key and value ends, and only then gives
 * those pieces to the JSON parser. A piece the parser or the type checks refuse is listed and
 * skipped, while a break in the outer structure ends the walk. Write encodes each pair separately
 * for the same reason, then leaves out the largest until the text fits.
 */
#include "SettingsFormat.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>

#include <nlohmann/json.hpp>

namespace pp {

using nlohmann::json;

namespace {

constexpr size_t kNone = std::string_view::npos;

bool Space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

size_t SkipSpace(std::string_view t, size_t i) {
    while (i < t.size() && Space(t[i])) ++i;
    return i;
}

// The index just past the string starting at i (a '"'), or kNone when it is not closed.
size_t StringEnd(std::string_view t, size_t i) {
    // A backslash skips the character after it, so the middle quote of "a\"b" does not close the
    // string. A backslash as the last character runs past the end and gives kNone.
    for (size_t j = i + 1; j < t.size(); ++j) {
        if (t[j] == '\\') ++j;
        else if (t[j] == '"') return j + 1;
    }
    return kNone;
}

// The index just past the value starting at i, found without parsing it (so that a value of any
// depth costs no stack), or kNone when it does not end. `depth` is its deepest nesting.
size_t ValueEnd(std::string_view t, size_t i, int& depth) {
    depth = 0;
    if (i >= t.size()) return kNone;
    char c = t[i];
    if (c == '"') return StringEnd(t, i);
    if (c == '{' || c == '[') {
        // Both bracket kinds share one counter: {"int":12} has depth 1 and {"a":[1]} depth 2. A
        // mismatched pair such as [} still ends a value here, and the parser refuses it later at
        // the cost of that key alone.
        int d = 0;
        for (size_t j = i; j < t.size();) {
            char k = t[j];
            if (k == '"') {
                // Strings are stepped over whole, so brackets inside text are not counted.
                j = StringEnd(t, j);
                if (j == kNone) return kNone;
                continue;
            }
            if (k == '{' || k == '[') {
                depth = std::max(depth, ++d);
            } else if (k == '}' || k == ']') {
                if (--d == 0) return j + 1;
            }
            ++j;
        }
        return kNone;
    }
    // A bare token such as 12 or true runs to the next delimiter. An empty one, as in "a":, gives
    // kNone, which Read treats as a break in the object.
    size_t j = i;
    while (j < t.size() && !Space(t[j]) && t[j] != ',' && t[j] != '}' && t[j] != ']' && t[j] != '{' && t[j] != '[' && t[j] != '"') ++j;
    return j == i ? kNone : j;
}

// The value of one key, or the reason it cannot be used.
std::variant<SettingsFormat::Value, std::string> TypedValue(std::string_view text, int depth) {
    // ValueEnd has already measured the depth, so a deep value is refused before the parser sees
    // it.
    if (depth > SettingsFormat::kMaxValueDepth) return std::string("nested too deep");
    json v = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (v.is_discarded()) return std::string("not valid JSON");
    if (!v.is_object() || v.size() != 1) return std::string("not one {\"type\": value} pair");
    const std::string& type = v.begin().key();
    const json& value = v.begin().value();
    if (type == "int") {
        // The way the number is written decides: 12 passes, while 12.0 and 1e1 are parsed as
        // floating point and refused.
        if (!value.is_number_integer()) return std::string("an int that is not a whole number");
        // get<int64_t> would wrap an unsigned value above INT64_MAX to a negative one.
        if (value.is_number_unsigned()) {
            uint64_t u = value.get<uint64_t>();
            if (u > static_cast<uint64_t>(INT32_MAX)) return std::string("an int out of range");
            return SettingsFormat::Value(static_cast<int>(u));
        }
        // The parser stores non-negative whole numbers as unsigned, so negative ones arrive here:
        // -12 passes, -2147483649 is refused.
        int64_t n = value.get<int64_t>();
        if (n < INT32_MIN || n > INT32_MAX) return std::string("an int out of range");
        return SettingsFormat::Value(static_cast<int>(n));
    }
    if (type == "float") {
        // Whole numbers count too, so {"float":1} reads as 1.0f.
        if (!value.is_number()) return std::string("a float that is not a number");
        double d = value.get<double>();
        // Converting a double beyond float range is undefined; and what would come of it (an
        // infinity) could not be written back.
        if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(FLT_MAX)) return std::string("a float out of range");
        return SettingsFormat::Value(static_cast<float>(d));
    }
    if (type == "string") {
        if (!value.is_string()) return std::string("a string that is not text");
        return SettingsFormat::Value(value.get<std::string>());
    }
    return "unknown type " + SettingsFormat::Printable(type);
}

}  // namespace

SettingsFormat::Reading SettingsFormat::Read(std::string_view t) {
    Reading r;
    auto broken = [&](size_t at) {
        r.damagedAt = at;
        return r;
    };
    size_t i = 0;
    // A UTF-8 byte order mark is skipped, but `damagedAt` still counts from the start of the text.
    if (t.substr(0, 3) == "\xEF\xBB\xBF") i = 3;
    i = SkipSpace(t, i);
    if (i >= t.size() || t[i] != '{') return broken(i);
    i = SkipSpace(t, i + 1);
    if (i < t.size() && t[i] == '}') {
        ++i;
    } else {
        for (;;) {
            i = SkipSpace(t, i);
            const size_t keyStart = i;
            // A comma must be followed by another key: {"a":{"int":1},} keeps a and reports byte
            // 15, the closing brace.
            if (i >= t.size() || t[i] != '"') return broken(i);
            const size_t keyEnd = StringEnd(t, i);
            // Damage inside a pair is reported at the start of its key, because the whole pair is
            // lost.
            if (keyEnd == kNone) return broken(keyStart);
            i = SkipSpace(t, keyEnd);
            if (i >= t.size() || t[i] != ':') return broken(keyStart);
            i = SkipSpace(t, i + 1);
            int depth = 0;
            const size_t valueEnd = ValueEnd(t, i, depth);
            if (valueEnd == kNone) return broken(keyStart);

            const std::string_view rawKey = t.substr(keyStart + 1, keyEnd - keyStart - 2);
            json key = json::parse(t.substr(keyStart, keyEnd - keyStart), nullptr, false);
            if (key.is_discarded() || !key.is_string()) {
                r.dropped.push_back(Printable(rawKey) + " (the key is not valid text)");
            } else {
                auto value = TypedValue(t.substr(i, valueEnd - i), depth);
                // For a repeated key the last usable value wins; a later one that is dropped
                // leaves the earlier in place.
                if (auto* v = std::get_if<Value>(&value)) r.values[key.get<std::string>()] = std::move(*v);
                else r.dropped.push_back(Printable(key.get<std::string>()) + " (" + std::get<std::string>(value) + ")");
            }

            i = SkipSpace(t, valueEnd);
            if (i < t.size() && t[i] == ',') {
                ++i;
                continue;
            }
            if (i < t.size() && t[i] == '}') {
                ++i;
                break;
            }
            return broken(i);
        }
    }
    i = SkipSpace(t, i);
    // Anything but white space after the closing brace counts as damage, though every value read
    // is kept.
    if (i != t.size()) return broken(i);
    return r;
}

std::string SettingsFormat::Write(const Values& values, std::vector<std::string>* dropped) {
    auto drop = [&](const std::string& key, const char* why) {
        if (dropped) dropped->push_back(Printable(key) + " (" + why + ")");
    };
    // Each key with its value as the text will hold it, "\"Key\":{\"type\":value}".
    std::vector<std::pair<const std::string*, std::string>> pairs;
    for (const auto& [key, v] : values) {
        json value;
        if (auto* i = std::get_if<int>(&v)) {
            // The inner list starts with a string, so the library builds the object {"int":12} and
            // not an array.
            value = {{"int", *i}};
        } else if (auto* f = std::get_if<float>(&v)) {
            // JSON has no NaN or infinity; the library would write null, which Read refuses as a
            // float.
            if (!std::isfinite(*f)) {
                drop(key, "a float that is not finite");
                continue;
            }
            // The float is widened to double exactly, so 0.1f is written as 0.10000000149011612
            // and narrows back to the same float.
            value = {{"float", *f}};
        } else {
            value = {{"string", std::get<std::string>(v)}};
        }
        std::string text;
        try {
            // By default dump throws on invalid UTF-8, so a bad key or a bad string value drops
            // just this pair.
            text = json(key).dump(-1, ' ', /*ensure_ascii=*/false) + ":" + value.dump(-1, ' ', /*ensure_ascii=*/false);
        } catch (const json::exception&) {
            drop(key, "text that is not valid UTF-8");
            continue;
        }
        pairs.emplace_back(&key, std::move(text));
    }
    // "{" and "}", and a comma between two keys.
    size_t total = 2;
    for (const auto& p : pairs) total += p.second.size() + 1;
    // The last pair has no comma: pairs of 10 and 20 bytes give 2 + 11 + 21 - 1 = 33.
    if (!pairs.empty()) --total;
    if (total > kMaxBytes) {
        // The largest go first: the game's own settings are a few bytes each.
        std::vector<size_t> bySize(pairs.size());
        for (size_t i = 0; i < bySize.size(); ++i) bySize[i] = i;
        // Indices are sorted, not the pairs, so the survivors are still written in key order.
        // Among equal sizes the earlier key goes first.
        std::stable_sort(bySize.begin(), bySize.end(),
                         [&](size_t a, size_t b) { return pairs[a].second.size() > pairs[b].second.size(); });
        std::vector<bool> gone(pairs.size(), false);
        for (size_t i : bySize) {
            if (total <= kMaxBytes) break;
            gone[i] = true;
            total -= pairs[i].second.size() + 1;
            drop(*pairs[i].first, "too large for the settings file");
        }
        std::vector<std::pair<const std::string*, std::string>> kept;
        for (size_t i = 0; i < pairs.size(); ++i)
            if (!gone[i]) kept.push_back(std::move(pairs[i]));
        pairs = std::move(kept);
    }
    std::string out = "{";
    for (size_t i = 0; i < pairs.size(); ++i) {
        if (i) out += ',';
        out += pairs[i].second;
    }
    return out + "}";
}

std::string SettingsFormat::ValidText(const std::string& text) {
    // Pure ASCII is valid UTF-8 already and needs no trial encoding.
    if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) return text;
    try {
        (void)json(text).dump();
        return text;
    } catch (const json::exception&) {
        // Encoding with replacement and parsing the result gives the very text a later read would
        // return.
        return json::parse(json(text).dump(-1, ' ', false, json::error_handler_t::replace)).get<std::string>();
    }
}

std::string SettingsFormat::Printable(std::string_view key) {
    constexpr size_t kShown = 64;
    bool valid = true;
    try {
        (void)json(std::string(key)).dump();
    } catch (const json::exception&) {
        valid = false;
    }
    // The limit counts bytes of the key, not of the output. If a two-byte character sits at bytes
    // 63 and 64, the cut moves back from 64 to 63 and leaves it out whole.
    size_t shown = std::min(key.size(), kShown);
    // Cut at a character boundary, so that the log line stays valid text.
    while (valid && shown > 0 && shown < key.size() && (static_cast<unsigned char>(key[shown]) & 0xC0) == 0x80) --shown;
    std::string out = "\"";
    for (size_t k = 0; k < shown; ++k) {
        auto c = static_cast<unsigned char>(key[k]);
        // Quotes and backslashes are escaped as well, so the closing quote stays unambiguous. In
        // an invalid key each byte from 0x80 up is escaped, which is why the cut above needs no
        // boundary there.
        if (c < 0x20 || c == 0x7F || (!valid && c >= 0x80) || c == '"' || c == '\\') {
            static const char* hex = "0123456789abcdef";
            out += "\\x";
            // The high four bits come first: a tab, 0x09, becomes \x09.
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    if (shown < key.size()) out += "...";
    return out + "\"";
}

}  // namespace pp
