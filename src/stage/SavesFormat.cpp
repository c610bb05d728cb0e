#include "stage/SavesFormat.h"

#include <cstdint>
#include <limits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/JsonDepth.h"
#include "wardrobe/OutfitLayers.h"
#include "wardrobe/Palettes.h"

namespace pp {

using nlohmann::json;

namespace {

// Whether the record shows something of `c`: an item of it, or the model's own picture.
bool Shows(const std::vector<int>& vec, const wardrobe::Category& c) {
    const size_t slot = static_cast<size_t>(TCharacter::RecordSlot(c.column));
    return !c.own.empty() || (slot < vec.size() && vec[slot] != 0);
}

// "Colours":{"<category>":"<paint>",...} in the table's order, only for what is worn in a colour:
// a magazine all in its own colours is written as before colours could be chosen.
void WriteColours(const Serilizer2& entry, std::string& out) {
    std::string pairs;
    for (const wardrobe::Category& c : wardrobe::kCategories) {
        if (!Shows(entry.Vec, c)) continue;
        const int k = entry.Colours[static_cast<size_t>(c.column)];
        const wardrobe::Paints paints = wardrobe::PaintsFor(c);
        if (k < 1 || k > paints.size()) continue;
        if (!pairs.empty()) pairs += ',';
        pairs.append("\"").append(c.name).append("\":\"").append(paints[k - 1].name).append("\"");
    }
    if (!pairs.empty()) out.append(",\"Colours\":{").append(pairs).append("}");
}

// "Stickers":[[sticker,x,y,size],...], the last on top; only for a cover that has any.
void WriteStickers(const std::vector<CoverSticker>& stickers, std::string& out) {
    if (stickers.empty()) return;
    out += ",\"Stickers\":[";
    for (size_t i = 0; i < stickers.size(); ++i) {
        const CoverSticker& s = stickers[i];
        if (i) out += ',';
        out.append("[")
            .append(std::to_string(s.sticker))
            .append(",")
            .append(std::to_string(s.x))
            .append(",")
            .append(std::to_string(s.y))
            .append(",")
            .append(std::to_string(s.size))
            .append("]");
    }
    out += ']';
}

}  // namespace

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
        out += ']';
        WriteColours(set.Poze[i], out);
        WriteStickers(set.Poze[i].Stickers, out);
        if (const int face = set.Poze[i].Face; face >= 1 && face <= OutfitLayers::kFaceCount)
            out.append(",\"Face\":\"").append(OutfitLayers::kFaces[static_cast<size_t>(face - 1)]).append("\"");
        if (set.Poze[i].BigTitle) out += ",\"Masthead\":\"big\"";
        if (const IssueMarks& m = set.Poze[i].Issue; m.Present())
            out.append(",\"Issue\":{\"number\":")
                .append(std::to_string(m.number))
                .append(",\"year\":")
                .append(std::to_string(m.year))
                .append(",\"month\":")
                .append(std::to_string(m.month))
                .append("}");
        out += '}';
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

// The optional colours of an entry. Pairs that name no category, no colour of its palette or a
// category the magazine does not show are left out one by one (counted in `missed`); a "Colours"
// that is no object is left out whole.
void ReadColours(const json& entry, Serilizer2& out, size_t& missed) {
    auto colours = entry.find("Colours");
    if (colours == entry.end()) return;
    // An empty one is not written back either.
    if (!colours->is_object() || colours->empty()) {
        ++missed;
        return;
    }
    for (const auto& [name, value] : colours->items()) {
        const int at = wardrobe::IndexOf(name);
        if (at < 0 || !value.is_string()) {
            ++missed;
            continue;
        }
        const wardrobe::Category& c = wardrobe::kCategories[static_cast<size_t>(at)];
        if (!Shows(out.Vec, c)) {
            ++missed;
            continue;
        }
        const int k = wardrobe::PaintsFor(c).IndexOf(value.get_ref<const std::string&>());
        if (k < 0) ++missed;
        else out.Colours[static_cast<size_t>(c.column)] = k + 1;
    }
}

// The optional stickers of an entry. A sticker that is not four whole numbers a cover can draw
// (CoverSticker::Drawable), or one past the most a cover holds, is left out on its own; a
// "Stickers" that is no list is left out whole.
void ReadStickers(const json& entry, Serilizer2& out, size_t& missed) {
    auto stickers = entry.find("Stickers");
    if (stickers == entry.end()) return;
    if (!stickers->is_array() || stickers->empty()) {
        ++missed;
        return;
    }
    for (const json& s : *stickers) {
        bool whole = s.is_array() && s.size() == 4;
        for (size_t k = 0; whole && k < 4; ++k)
            whole = s[k].is_number_integer() && s[k].get<int64_t>() >= -100000 && s[k].get<int64_t>() <= 100000;
        CoverSticker sticker;
        if (whole)
            sticker = {static_cast<int>(s[0].get<int64_t>()), static_cast<int>(s[1].get<int64_t>()),
                       static_cast<int>(s[2].get<int64_t>()), static_cast<int>(s[3].get<int64_t>())};
        if (!whole || !sticker.Drawable() || out.Stickers.size() >= static_cast<size_t>(CoverSticker::kMaxOnCover)) {
            ++missed;
            continue;
        }
        out.Stickers.push_back(sticker);
    }
}

// The optional expression of an entry's photo, by name; another name or value is left out.
void ReadFace(const json& entry, Serilizer2& out, size_t& missed) {
    auto face = entry.find("Face");
    if (face == entry.end()) return;
    const int k = face->is_string() ? OutfitLayers::FaceNamed(face->get_ref<const std::string&>()) : 0;
    if (k == 0) ++missed;
    else out.Face = k;
}

// The optional masthead size: "big", or left out.
void ReadMasthead(const json& entry, Serilizer2& out, size_t& missed) {
    auto masthead = entry.find("Masthead");
    if (masthead == entry.end()) return;
    if (masthead->is_string() && masthead->get_ref<const std::string&>() == "big") out.BigTitle = true;
    else ++missed;
}

// The optional issue marks: a whole number, year and month a cover can show, all three, or none.
void ReadIssue(const json& entry, Serilizer2& out, size_t& missed) {
    auto issue = entry.find("Issue");
    if (issue == entry.end()) return;
    IssueMarks m;
    bool whole = issue->is_object() && issue->size() == 3;
    auto take = [&](const char* key, int& to) {
        auto v = whole ? issue->find(key) : issue->end();
        whole = whole && v != issue->end() && v->is_number_integer() && v->get<int64_t>() >= 0 &&
                v->get<int64_t>() <= IssueMarks::kLargestNumber;
        if (whole) to = static_cast<int>(v->get<int64_t>());
    };
    take("number", m.number);
    take("year", m.year);
    take("month", m.month);
    if (whole && m.Present()) out.Issue = m;
    else ++missed;
}

bool Space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Where the object that text[j] is inside of ends (its '}'), or npos: a linear scan that skips
// strings, within the largest entry a game writes and then some.
size_t OwnEnd(std::string_view t, size_t j) {
    constexpr size_t kLongestEntry = 4096;
    int depth = 1;
    bool inString = false;
    for (size_t k = j; k < t.size() && k < j + kLongestEntry; ++k) {
        const char c = t[k];
        if (inString) {
            if (c == '\\') ++k;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            ++depth;
        } else if (c == '}' || c == ']') {
            if (--depth == 0) return c == '}' ? k : std::string_view::npos;
        }
    }
    return std::string_view::npos;
}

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
    if (!take(j, "]")) return std::nullopt;
    if (take(j, "}")) {
        end = j;
        return out;
    }
    // The optional keys that follow the values: the entry is kept only whole, up to its own '}'.
    if (!take(j, ",")) return std::nullopt;
    const size_t last = OwnEnd(t, j);
    if (last == std::string_view::npos) return std::nullopt;
    const std::string_view whole = t.substr(i, last + 1 - i);
    if (JsonNestingDepth(whole, SavesFormat::kMaxDepth) > SavesFormat::kMaxDepth) return std::nullopt;
    const json entry = json::parse(whole, nullptr, /*allow_exceptions=*/false);
    if (entry.is_discarded() || !entry.is_object()) return std::nullopt;
    size_t ignored = 0;
    ReadColours(entry, out, ignored);
    ReadStickers(entry, out, ignored);
    ReadFace(entry, out, ignored);
    ReadMasthead(entry, out, ignored);
    ReadIssue(entry, out, ignored);
    end = last + 1;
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
            size_t optional = 0;
            for (const char* key : {"Colours", "Stickers", "Face", "Masthead", "Issue"})
                optional += entry.contains(key) ? 1 : 0;
            ReadColours(entry, *e, missed);
            ReadStickers(entry, *e, missed);
            ReadFace(entry, *e, missed);
            ReadMasthead(entry, *e, missed);
            ReadIssue(entry, *e, missed);
            set.Poze.push_back(std::move(*e));
            missed += entry.size() - 1 - optional;
        } else {
            ++missed;
        }
    }
    if (leftOut) *leftOut = missed;
    return set;
}

}  // namespace pp
