// The saved magazines reader on any text: it never crashes, every entry it keeps is a whole
// magazine record with colours of its palettes and at most eight stickers a cover can draw, and what the writer makes of the set reads back to the same set, whole.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include <nlohmann/json.hpp>

#include "Require.h"
#include "stage/SavesFormat.h"
#include "wardrobe/Palettes.h"

using pp::fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    size_t leftOut = 0;
    auto set = pp::SavesFormat::Read(text, &leftOut);
    if (!set) return 0;
    for (const auto& entry : set->Poze) {
        Require(entry.Vec.size() == pp::Serilizer2::kSlots, "an entry of 21 values");
        Require(entry.Stickers.size() <= static_cast<size_t>(pp::CoverSticker::kMaxOnCover), "eight stickers at most");
        for (const pp::CoverSticker& s : entry.Stickers) Require(s.Drawable(), "every sticker kept can be drawn");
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
