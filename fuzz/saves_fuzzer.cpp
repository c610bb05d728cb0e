// The saved magazines reader on any text: it never crashes, every entry it keeps is a whole
// magazine record with colours of its palettes, at most eight stickers a cover can draw and issue
// marks a cover can show, and
// what the writer makes of the set reads back to the same set, whole. And the salvage of a
// damaged file: it never crashes either, keeps only whole records, gives back every entry of a
// file the writer wrote, and of that file cut off anywhere exactly the entries before the cut.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "Require.h"
#include "stage/SavesFormat.h"
#include "wardrobe/Palettes.h"

using pp::fuzz::Require;

namespace {

void CheckSalvage(std::string_view text) {
    std::vector<pp::Serilizer2> found = pp::SavesFormat::Salvage(text);
    for (const auto& entry : found)
        Require(entry.Vec.size() == pp::Serilizer2::kSlots, "a salvaged entry of 21 values");
    // What the writer makes of them is given back whole, and cut anywhere, the entries before the cut.
    pp::Serilizer set{found};
    const std::string written = pp::SavesFormat::Write(set);
    Require(pp::SavesFormat::Salvage(written) == found, "a written file gives back every entry");
    if (found.empty()) return;
    // The cut comes from the text itself, so that the fuzzer steers it.
    const size_t cut =
        (text.empty() ? 0 : static_cast<unsigned char>(text.back()) * 7919u + text.size()) % written.size();
    std::vector<pp::Serilizer2> before;
    size_t end = std::string("{\"Poze\":[").size();
    for (const auto& entry : found) {
        end += pp::SavesFormat::Write(pp::Serilizer{{entry}}).size() - std::string("{\"Poze\":[]}").size();
        if (end > cut) break;
        before.push_back(entry);
        ++end;  // the comma
    }
    Require(pp::SavesFormat::Salvage(std::string_view(written).substr(0, cut)) == before,
            "a cut-off file gives back the entries before the cut");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckSalvage(text);
    size_t leftOut = 0;
    auto set = pp::SavesFormat::Read(text, &leftOut);
    if (!set) return 0;
    for (const auto& entry : set->Poze) {
        Require(entry.Vec.size() == pp::Serilizer2::kSlots, "an entry of 21 values");
        Require(entry.Stickers.size() <= static_cast<size_t>(pp::CoverSticker::kMaxOnCover), "eight stickers at most");
        for (const pp::CoverSticker& s : entry.Stickers) Require(s.Drawable(), "every sticker kept can be drawn");
        Require(entry.Issue == pp::IssueMarks{} || entry.Issue.Present(), "issue marks kept can be shown");
        for (const pp::wardrobe::Category& c : pp::wardrobe::kCategories) {
            const int k = entry.Colours[static_cast<size_t>(c.column)];
            Require(k >= 0 && k <= pp::wardrobe::PaintsFor(c).size(), "every colour kept is one of its palette");
        }
    }

    const std::string written = pp::SavesFormat::Write(*set);
    size_t leftOutAgain = 1;
    auto back = pp::SavesFormat::Read(written, &leftOutAgain);
    Require(back.has_value(), "the writer's text is read");
    Require(*back == *set, "the writer's text reads back to the same set");
    Require(leftOutAgain == 0, "the writer's text is read whole");
    Require(pp::SavesFormat::Write(*back) == written, "writing is stable");
    // A text the reader says it took whole holds just what the writer writes of it.
    if (leftOut == 0)
        Require(nlohmann::json::parse(text, nullptr, false) == nlohmann::json::parse(written), "nothing is left out of a text read whole");
    return 0;
}
