#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace pp {

// The text form of the settings file, both ways: one JSON object whose every key holds its value
// with the value's type, {"Age": {"int": 12}, "MusicVolume": {"float": 0.5}, "Name": {"string": "Mia"}}.
//
// Reading takes each key on its own, so one bad key costs that key and nothing else:
//   - a key whose text or value is not valid JSON (invalid UTF-8, a lone surrogate ...), a value
//     that is not one {"type": value} pair, an unknown type, an "int" that is not a whole number
//     within 32 bits, a "float" that is not a finite number within float range, a "string" that
//     is not a string, or a value nested deeper than kMaxValueDepth: that key is dropped, and the
//     reason is listed;
//   - where the object itself breaks off (cut short, a trailing comma, bytes after it, not an
//     object at all) reading stops: the keys before that point are kept and `damagedAt` says
//     where it broke.
// Writing gives one compact form, UTF-8, no larger than the reader takes, that reads back to
// exactly the values written; a key that cannot be stored so is left out (and listed), never
// the whole file.
class SettingsFormat {
public:
    using Value = std::variant<int, float, std::string>;
    using Values = std::map<std::string, Value>;

    // The store holds a few short values; a file larger than this is not ours.
    static constexpr size_t kMaxBytes = size_t{1} << 20;
    // Every value the game writes is one object deep.
    static constexpr int kMaxValueDepth = 8;

    struct Reading {
        Values values;
        std::vector<std::string> dropped;  // one entry per dropped key: "\"Key\" (why)"
        std::optional<size_t> damagedAt;   // the byte where the object breaks off, if it does
    };
    static Reading Read(std::string_view text);

    // The text of `values`: {"Age":{"int":12},"MusicVolume":{"float":0.5}}, keys in order, no
    // white space, text as UTF-8. A key that cannot be written so that it reads back equal (text
    // that is not valid UTF-8, a float that is not finite) is left out, and so are the largest
    // keys when the whole would exceed kMaxBytes; each is listed in `dropped` as Read lists them:
    // "\"Key\" (why)".
    static std::string Write(const Values& values, std::vector<std::string>* dropped = nullptr);

    // The text as the file would give it back: invalid UTF-8 replaced by U+FFFD.
    static std::string ValidText(const std::string& text);
    // A key as a log line shows it: quoted, control and non-UTF-8 bytes as \xNN, long keys cut.
    static std::string Printable(std::string_view key);
};

}  // namespace pp
