#include "stage/IssueMarks.h"

#include <cstdint>

#include "platform/Language.h"
#include "platform/Runtime.h"

namespace pp {

std::string IssueMarks::NumberText(int number) {
    std::string text = Language::Text("cover.issue-number");
    if (size_t at = text.find("%d"); at != std::string::npos) text.replace(at, 2, std::to_string(number));
    return text;
}

std::string IssueMarks::DateText() const {
    const std::vector<std::string> months = Application::MonthNames();
    const std::string name = month >= 1 && static_cast<size_t>(month) <= months.size()
                                 ? months[static_cast<size_t>(month - 1)]
                                 : std::to_string(month);
    return name + " " + std::to_string(year);
}

std::vector<int> IssueMarks::Bars() const {
    // Guards at both ends as on a shop's barcode, and between them each decimal digit of the
    // issue, year and month as two bars and two gaps of 1 to 3 modules (a digit's four widths
    // always add up to 7, so every code is as long for as many digits).
    static constexpr int kDigit[10][4] = {{3, 2, 1, 1}, {2, 2, 2, 1}, {2, 1, 2, 2}, {1, 4, 1, 1}, {1, 1, 3, 2},
                                          {1, 2, 3, 1}, {1, 1, 1, 4}, {1, 3, 1, 2}, {1, 2, 1, 3}, {3, 1, 1, 2}};
    std::vector<int> widths = {1, 1, 1};
    const std::string digits = std::to_string(number % 1000000 + 1000000).substr(1) + std::to_string(year % 10000) +
                               (month < 10 ? "0" : "") + std::to_string(month % 100);
    for (char d : digits) {
        const auto* w = kDigit[d >= '0' && d <= '9' ? d - '0' : 0];
        // Digits start with a gap so that bars and gaps keep alternating after the guard.
        widths.insert(widths.end(), {w[0], w[1], w[2], w[3]});
    }
    widths.insert(widths.end(), {1, 1, 1, 1});  // a gap, then the end guard's bars
    return widths;
}

}  // namespace pp
