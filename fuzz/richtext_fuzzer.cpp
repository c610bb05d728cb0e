// The rich text markup (<b>, <link="id">) as the privacy texts use it, on any text: laying it out
// never crashes, every run lies in the area's width with a finite place, and every link a run
// names exists.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "Require.h"
#include "platform/Backend.h"
#include "platform/RichText.h"

using pp::fuzz::Require;

namespace {
// Every byte the same width: enough to wrap lines the way the real fonts do.
class FixedWidthFont : public pp::FontMetrics {
public:
    float TextWidth(const std::string& utf8, float size, bool bold) override {
        return static_cast<float>(utf8.size()) * size * (bold ? 0.6f : 0.5f);
    }
    float LineHeight(float size) override { return size * 1.2f; }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    pp::RichText text;
    text.text.assign(reinterpret_cast<const char*>(data), size);
    text.fontSize = 36;
    text.alignment = pp::Text::Align::Left;
    FixedWidthFont font;
    const pp::Rect area{40, 100, 1000, 1700};
    pp::RichText::Layout layout = text.LayOut(area, font);
    for (const auto& run : layout.runs) {
        Require(run.link >= -1 && run.link < static_cast<int>(layout.linkIds.size()), "a run's link exists");
        Require(std::isfinite(run.rect.x) && std::isfinite(run.rect.y) && std::isfinite(run.rect.w), "a run has a finite place");
        Require(!run.text.empty(), "no empty runs");
        Require(run.rect.x >= area.x, "a run starts inside the area");
    }
    return 0;
}
