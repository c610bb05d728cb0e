/*
 * Lays out the rows of the help text, building one line at a time and flushing it when the next
 * word would not fit or a paragraph ends.
 */
#include "HelpText.h"

#include <sstream>

namespace pp::app::HelpText {

std::string Rows(const std::vector<std::pair<std::string, std::string>>& rows, size_t column, size_t width) {
    std::string out;
    for (const auto& [usage, text] : rows) {
        std::string line = "  " + usage;
        // With column 20, a 14-character line gets 6 spaces and an 18-character one gets 2; at 19
        // characters it still gets 2, so its text starts at 21.
        line += line.size() + 2 > column ? std::string(2, ' ') : std::string(column - line.size(), ' ');
        std::istringstream paragraphs(text);
        bool firstParagraph = true;
        for (std::string paragraph; std::getline(paragraphs, paragraph);) {
            if (!firstParagraph) {
                out += line + "\n";
                line = std::string(column, ' ');
            }
            firstParagraph = false;
            bool first = true;  // the first word of a line always goes on it
            std::istringstream words(paragraph);
            for (std::string word; words >> word;) {
                // The 1 is the space before the word. A word longer than the room left stands
                // alone and overruns the width.
                if (!first && line.size() + 1 + word.size() > width) {
                    out += line + "\n";
                    line = std::string(column, ' ');
                    first = true;
                }
                line += (first ? "" : " ") + word;
                first = false;
            }
        }
        out += line + "\n";
    }
    return out;
}

}  // namespace pp::app::HelpText
