#pragma once

#include <array>
#include <vector>

#include "wardrobe/CoverSticker.h"

#include "wardrobe/WardrobeTable.h"

namespace pp {

// One model's record: the outfit row (row 0 of IDP: orientation, clothing columns, stage columns
// 12-15), three photo rows (rows 1-3, same columns) and the magazine record IDR.
class TCharacter {
public:
    static constexpr int kRows = 4;
    static constexpr int kColumns = wardrobe::kRowColumns;
    using Row = std::array<int, kColumns>;

    // The magazine record: slots 0-15 hold columns 0-15 of the photo on the cover, 16-19 the cover
    // elements, 20 the model. That is the layout of every saved magazine; columns a category added
    // later takes from 16 on follow in slots 21 and up.
    static constexpr int kRecordedColumns = 16;
    static constexpr int kFirstCoverSlot = 16;
    static constexpr int kModelSlot = 20;
    static constexpr int kRecordSlots = kModelSlot + 1 + (kColumns - kRecordedColumns);
    static constexpr int RecordSlot(int column) {
        return column < kRecordedColumns ? column : column + (kModelSlot + 1 - kRecordedColumns);
    }
    // The row a record holds (kRecordSlots values).
    static constexpr Row RowOfRecord(const int* record) {
        Row row{};
        for (int c = 0; c < kColumns; ++c) row[static_cast<size_t>(c)] = record[RecordSlot(c)];
        return row;
    }

    // The colour each category is worn in, by outfit-row column: 0 its own colours, k the k-th
    // colour of its palette (wardrobe::PaintsFor). Columns that are no category's stay 0.
    using Colours = std::array<int, kColumns>;

    // Addressed IDP[row][column].
    std::array<Row, kRows> IDP{};
    // The colours of each row of IDP.
    std::array<Colours, kRows> Colour{};
    // The expression of each row (OutfitLayers::kFaces; 0 her own): row 0 the one chosen for the
    // next photo.
    std::array<int, kRows> Face{};
    int charSelected = 0;
    bool Initiated = false;
    std::array<int, kRecordSlots> IDR{};
    // The colours of the photo on the cover.
    Colours CoverColour{};
    int CoverFace = 0;
    // The masthead chosen bigger.
    bool CoverBigTitle = false;
    // The month the cover was made in, for its issue marks (0 when it has none yet).
    int CoverYear = 0, CoverMonth = 0;
    // The stickers on the cover, the last on top (at most CoverSticker::kMaxOnCover).
    std::vector<CoverSticker> CoverStickers;
};

}  // namespace pp
