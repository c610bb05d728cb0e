#include "stage/SavesFormat.h"

#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/JsonDepth.h"

namespace pp {

using nlohmann::json;

std::string SavesFormat::Write(const Serilizer& set) {
    std::string out = "{\"Poze\":[";
    for (size_t i = 0; i < set.Poze.size(); ++i) {
        if (i) out += ',';
        out += "{\"Vec\":[";
        const auto& v = set.Poze[i].Vec;
        for (size_t k = 0; k < v.size(); ++k) {
            if (k) out += ',';
            out += std::to_string(v[k]);
        }
        out += "]}";
    }
    out += "]}";
    return out;
}

int SavesFormat::NestingDepth(std::string_view text, int limit) { return JsonNestingDepth(text, limit); }

namespace {

// A saved record is usable only as exactly 21 whole numbers that fit an int (up to kSlots once the
// wardrobe has grown: the slots an older record lacks stay 0).
std::optional<Serilizer2> ReadEntry(const json& entry) {
    if (!entry.is_object()) return std::nullopt;
    auto vec = entry.find("Vec");
    if (vec == entry.end() || !vec->is_array() || vec->size() < Serilizer2::kShortestSlots ||
        vec->size() > Serilizer2::kSlots)
        return std::nullopt;
    Serilizer2 out;
    for (size_t k = 0; k < vec->size(); ++k) {
        const json& n = (*vec)[k];
        int64_t value;
        if (n.is_number_integer() && !n.is_number_unsigned()) {
            value = n.get<int64_t>();
        } else if (n.is_number_unsigned()) {
            // get<int64_t> would wrap values above INT64_MAX; anything this big is out anyway.
            if (n.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
            value = static_cast<int64_t>(n.get<uint64_t>());
        } else {
            return std::nullopt;
        }
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return std::nullopt;
        out.Vec[k] = static_cast<int>(value);
    }
    return out;
}

bool Space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// One complete entry starting at text[i] ('{'), or nothing; `end` is then just past its '}'.
std::optional<Serilizer2> EntryAt(std::string_view t, size_t i, size_t& end) {
    auto skip = [&](size_t& j) {
        while (j < t.size() && Space(t[j])) ++j;
    };
    auto take = [&](size_t& j, std::string_view what) {
        skip(j);
        if (t.substr(j, what.size()) != what) return false;
        j += what.size();
        return true;
    };
    size_t j = i;
    if (!take(j, "{") || !take(j, "\"Vec\"") || !take(j, ":") || !take(j, "[")) return std::nullopt;
    Serilizer2 out;
    for (size_t k = 0; k < static_cast<size_t>(Serilizer2::kSlots); ++k) {
        if (k > 0 && !take(j, ",")) return std::nullopt;
        skip(j);
        // A JSON integer: an optional minus, then 0 or a digit 1-9 and more digits.
        bool negative = j < t.size() && t[j] == '-';
        if (negative) ++j;
        size_t digits = j;
        while (j < t.size() && t[j] >= '0' && t[j] <= '9') ++j;
        if (j == digits || (t[digits] == '0' && j - digits > 1) || j - digits > 10) return std::nullopt;
        // A fraction or an exponent makes it no whole number of ours.
        if (j < t.size() && (t[j] == '.' || t[j] == 'e' || t[j] == 'E')) return std::nullopt;
        int64_t value = 0;
        for (size_t d = digits; d < j; ++d) value = value * 10 + (t[d] - '0');
        if (negative) value = -value;
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return std::nullopt;
        out.Vec[k] = static_cast<int>(value);
    }
    if (!take(j, "]") || !take(j, "}")) return std::nullopt;
    end = j;
    return out;
}

}  // namespace

std::vector<Serilizer2> SavesFormat::Salvage(std::string_view text) {
    std::vector<Serilizer2> found;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '{') continue;
        size_t end = i;
        if (auto e = EntryAt(text, i, end)) {
            found.push_back(std::move(*e));
            i = end - 1;
        }
    }
    return found;
}

std::optional<Serilizer> SavesFormat::Read(std::string_view text, size_t* leftOut) {
    if (text.empty() || text.size() > kMaxBytes) return std::nullopt;
    // Checked on the raw text first: the parser itself recurses once per level.
    if (NestingDepth(text, kMaxDepth) > kMaxDepth) return std::nullopt;
    json doc = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
    auto poze = doc.find("Poze");
    if (poze == doc.end() || !poze->is_array()) return std::nullopt;
    Serilizer set;
    // The JSON library stops at a NUL byte as at the end of the text: whatever follows it was
    // not read.
    size_t missed = doc.size() - 1 + (text.find('\0') != std::string_view::npos ? 1 : 0);
    for (const json& entry : *poze) {
        if (auto e = ReadEntry(entry)) {
            set.Poze.push_back(std::move(*e));
            missed += entry.size() - 1;
        } else {
            ++missed;
        }
    }
    if (leftOut) *leftOut = missed;
    return set;
}

}  // namespace pp
