#pragma once

#include <array>

namespace pp {

// One model's record: the outfit row (row 0 of IDP: orientation, clothing columns 1-11, stage
// columns 12-15), three photo rows (rows 1-3, same columns) and the magazine record IDR.
class TCharacter {
public:
    static constexpr int kRows = 4;
    static constexpr int kColumns = 16;
    static constexpr int kRecordSlots = 21;

    // Addressed IDP[row][column].
    std::array<std::array<int, kColumns>, kRows> IDP{};
    int charSelected = 0;
    bool Initiated = false;
    std::array<int, kRecordSlots> IDR{};
};

}  // namespace pp
