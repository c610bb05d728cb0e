/*
 * Builds a binary message catalogue in memory: a 28-byte header, a table of keys, a table of
 * texts, then the strings both tables point into. The empty key is set here, so an entry passed
 * under it is replaced.
 */
#include "MoWriter.h"

#include <cstdint>
#include <initializer_list>

namespace pp {

namespace {
void PutWord(std::string& out, uint32_t v, bool bigEndian) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>(bigEndian ? v >> (8 * (3 - i)) : v >> (8 * i));
}
}  // namespace

std::string MoFileBytes(const std::map<std::string, std::string>& entries, bool bigEndian) {
    std::map<std::string, std::string> all = entries;
    all[""] = "Content-Type: text/plain; charset=UTF-8\n";
    const auto n = static_cast<uint32_t>(all.size());
    const uint32_t keys = 28, texts = keys + 8 * n;
    // With one entry plus the empty key, n is 2: keys start at 28, texts at 44 and strings at 60.
    // The empty key is written first as length 0 at 60, and its terminator moves `at` to 61.
    uint32_t at = texts + 8 * n;
    std::string keyTable, textTable, strings;
    auto put = [&](std::string& table, const std::string& s) {
        PutWord(table, static_cast<uint32_t>(s.size()), bigEndian);
        PutWord(table, at, bigEndian);
        strings += s + '\0';
        at += static_cast<uint32_t>(s.size()) + 1;
    };
    // Both loops walk the same sorted map, so row i of one table matches row i of the other, and
    // the keys stay in the order a binary search needs.
    for (const auto& [k, v] : all) put(keyTable, k);
    for (const auto& [k, v] : all) put(textTable, v);
    std::string out;
    for (uint32_t w : {0x950412deu, 0u, n, keys, texts, 0u, 0u}) PutWord(out, w, bigEndian);
    return out + keyTable + textTable + strings;
}

}  // namespace pp
