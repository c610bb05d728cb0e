#pragma once

#include <string>
#include <vector>

namespace voicegen {

struct Message {
    std::string key;   // msgid
    std::string text;  // msgstr, UTF-8; empty when not translated yet
    bool fuzzy = false;
    int line = 0;  // of its msgid
};

// The messages of a gettext catalogue (.po), the header entry left out: comments, flags,
// strings over several lines and the C escapes (\n \t \" \\) are read as msgfmt reads them;
// contexts and plural forms are not used by the game and are refused. Throws std::runtime_error
// naming the line on anything else.
std::vector<Message> ReadCatalogue(const std::string& text);

}  // namespace voicegen
