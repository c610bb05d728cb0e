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

}  // namespace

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
