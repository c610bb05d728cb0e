#pragma once

#include <string>
#include <vector>

namespace pp {

// The marks of a real magazine on a cover: its issue number (the magazines in the order they were
// made), the month and year it was made, and a small barcode drawn from them. A magazine saved
// before covers carried them has none (number 0) and shows none.
struct IssueMarks {
    static constexpr int kLargestNumber = 999999;
    int number = 0;
    int year = 0;
    int month = 0;  // 1 to 12

    // A number, a year and a month a cover can show.
    bool Present() const {
        return number >= 1 && number <= kLargestNumber && year >= 2000 && year <= 9999 && month >= 1 && month <= 12;
    }
    friend bool operator==(const IssueMarks&, const IssueMarks&) = default;

    // The words on the cover, each made here and nowhere else: "No. 3", "December 2026" (the
    // month's name from the game's month table, so in the player's language).
    static std::string NumberText(int number);
    std::string DateText() const;
    // The barcode: widths of alternating bars and gaps (a bar first), in modules. The same marks
    // always give the same code, and different issues different codes.
    std::vector<int> Bars() const;
};

}  // namespace pp
