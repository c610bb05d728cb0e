#pragma once

#include <vector>

#include "stage/IssueMarks.h"
#include "wardrobe/TCharacter.h"

namespace pp {

// One saved magazine: the slots of a magazine record (21 for the wardrobe the game ships with),
// as the save file holds them.
struct Serilizer2 {
    static constexpr int kSlots = TCharacter::kRecordSlots;
    // A record saved before the wardrobe grew a category past the stage columns is shorter; the
    // slots it lacks read as 0 (nothing of the new categories worn).
    static constexpr int kShortestSlots = TCharacter::kModelSlot + 1;
    std::vector<int> Vec = std::vector<int>(kSlots, 0);
    // The colours of the photo on the cover (all 0, everything in its own, in a magazine saved
    // before colours were chosen).
    TCharacter::Colours Colours{};
    // Its stickers, the last on top (none in a magazine saved before stickers could be placed).
    std::vector<CoverSticker> Stickers;
    // The expression of its photo (OutfitLayers::kFaces; 0 her own face).
    int Face = 0;
    // The masthead chosen bigger (never in a magazine saved before it could be).
    bool BigTitle = false;
    // Its issue number and the month it was made (none in a magazine saved before covers had them).
    IssueMarks Issue;

    friend bool operator==(const Serilizer2&, const Serilizer2&) = default;
};

}  // namespace pp
