#include "MoFile.h"

#include <cstdint>

namespace pp {

namespace {

constexpr uint32_t kMagic = 0x950412de;
constexpr uint32_t kMagicSwapped = 0xde120495;

struct Reader {
    std::string_view bytes;
    bool swapped = false;

    std::optional<uint32_t> Word(uint64_t at) const {
        if (at + 4 > bytes.size()) return std::nullopt;
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            const auto b = static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + static_cast<uint64_t>(i)]));
            v |= swapped ? b << (8 * (3 - i)) : b << (8 * i);
        }
        return v;
    }

    // The string a table entry (length, offset) at `at` names; it must end in a zero byte.
    std::optional<std::string_view> String(uint64_t at) const {
        auto length = Word(at), offset = Word(at + 4);
        if (!length || !offset) return std::nullopt;
        const uint64_t end = uint64_t{*offset} + *length;
        if (end >= bytes.size() || bytes[end] != '\0') return std::nullopt;
        return bytes.substr(*offset, *length);
    }
};

}  // namespace

std::optional<std::map<std::string, std::string>> ReadMoFile(std::string_view bytes) {
    Reader r{bytes};
    auto magic = r.Word(0);
    if (!magic || (*magic != kMagic && *magic != kMagicSwapped)) return std::nullopt;
    r.swapped = *magic == kMagicSwapped;
    auto revision = r.Word(4), count = r.Word(8), keys = r.Word(12), texts = r.Word(16);
    if (!revision || !count || !keys || !texts || (*revision >> 16) > 1) return std::nullopt;
    std::map<std::string, std::string> out;
    for (uint64_t i = 0; i < *count; ++i) {
        auto key = r.String(*keys + i * 8);
        auto text = r.String(*texts + i * 8);
        if (!key || !text) return std::nullopt;
        // A context (key\x04...) or a plural (text\0plural) is not written by the game's catalogues;
        // the first form is what a reader without them sees.
        if (key->empty() || text->empty()) continue;
        out.emplace(std::string(key->substr(0, key->find('\0'))), std::string(text->substr(0, text->find('\0'))));
    }
    return out;
}

}  // namespace pp
