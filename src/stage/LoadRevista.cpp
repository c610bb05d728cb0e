/*
 * Edits a magazine cover held in the current character's record. Start empties the cover, and
 * nothing can be edited until ChangePhotoRevista copies a photo row into the record and sets
 * photoChosen_. After that, each change to the elements records the old state in the history,
 * writes the record, redraws, and ends in UpdateSave. That compares the cover by value with the
 * one saved last, which decides both whether Save is usable and which issue number is shown.
 * SaveDone must be called after a save to move that reference point.
 */
#include "stage/LoadRevista.h"

#include <algorithm>
#include <stdexcept>

#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Registry.h"
#include "platform/Runtime.h"
#include "shell/SoundManager.h"
#include "shell/UndoArrows.h"
#include "stage/CoverLook.h"
#include "stage/CoverMarks.h"
#include "stage/LoadPodium.h"
#include "stage/SavesFile.h"
#include "stage/SerilizeElements.h"
#include "stage/StickerBoard.h"
#include "wardrobe/CharacterInit.h"
#include "wardrobe/LoadCharacterDressup.h"

namespace pp {

namespace {
// Both tables follow the order of Element, not the order in which the scene draws the layers.
// Element 1 at value 4 gives "Sprites/revista/titluri/titlu4".
const std::array<const char*, 4> kPrefix = {"Sprites/revista/rame/ramaRevista", "Sprites/revista/titluri/titlu",
                                            "Sprites/revista/subtitlu/subtitlu", "Sprites/revista/filtre/filtru"};
const std::array<const char*, 4> kButtonName = {"FrameRevista", "Titluri", "Subtitluri", "Filtre"};
// Found by name: the drawing order of the overlays is the scene's to choose.
const std::array<const char*, 4> kChildName = {"Frame", "Title", "Subtitle", "Filter"};
}  // namespace

std::string LoadRevista::PicturePath(int element, int value) {
    return kPrefix.at(static_cast<size_t>(element)) + std::to_string(value);
}

std::string LoadRevista::ButtonSprite(int element, bool on) {
    return std::string("Sprites/butoane&co/btn") + kButtonName.at(static_cast<size_t>(element)) + (on ? "On" : "Off");
}

const char* LoadRevista::ChildName(int element) { return kChildName.at(static_cast<size_t>(element)); }

// Returns the field itself, which may be unset; callers test it. Everything but the first three
// elements ends at the filter button.
Ref<Button>& LoadRevista::ButtonOf(int element) {
    switch (element) {
        case kFrame: return BCoperta;
        case kTitle: return BTitlu;
        case kSubtitle: return BSubtitlu;
        default: return BFiltre;
    }
}

void LoadRevista::Awake() { SoundManager::PlayNormalSong(); }

// Each visit starts with an empty cover, while the photos the thumbnails show are left alone. The
// record is cleared before the stickers, marks and buttons are brought up to date, because they
// are worked out from it.
void LoadRevista::Start() {
    LoadPhotos();
    auto& idr = CharacterInit::Current().IDR;
    // Everything but the model, whose slot the next save writes.
    for (int s = 0; s < TCharacter::kRecordSlots; ++s)
        if (s != TCharacter::kModelSlot) idr[static_cast<size_t>(s)] = 0;
    CharacterInit::Current().CoverColour.fill(0);
    CharacterInit::Current().CoverFace = 0;
    CharacterInit::Current().CoverStickers.clear();
    CharacterInit::Current().CoverBigTitle = false;
    // Month 0 lies outside what IssueMarks can show, so no date is left over from an earlier
    // cover.
    CharacterInit::Current().CoverYear = CharacterInit::Current().CoverMonth = 0;
    if (Stickers) Stickers->Refresh();
    ShowMarks(false);
    SetElementsUsable(false);
    UpdateSave();
}

// Save is not switched here because it also depends on what was saved last; UpdateSave decides it.
// The arrows depend on the history as well, so ShowArrows handles them.
void LoadRevista::SetElementsUsable(bool usable) {
    for (int e = kFrame; e <= kFilter; ++e)
        if (Ref<Button>& b = ButtonOf(e)) b->interactable = usable;
    if (BCamera) BCamera->interactable = usable;
    if (BDice) BDice->interactable = usable;
    if (BStickers) BStickers->interactable = usable;
    ShowArrows();
}

// A full copy, so later edits of the record can't change a snapshot kept in lastSaved_. Year and
// month are left out and so never make a cover count as changed.
LoadRevista::Cover LoadRevista::CoverNow() {
    Cover now{CharacterInit::Current().IDR, CharacterInit::Current().CoverColour,
              CharacterInit::Current().CoverStickers, CharacterInit::Current().CoverFace,
              CharacterInit::Current().CoverBigTitle};
    // Without this, the model written by a save would make an untouched cover look different from
    // its own snapshot.
    now.record[TCharacter::kModelSlot] = 0;  // the save writes it: not part of what the player made
    return now;
}

// The comparison is by value, so undoing back to the saved cover switches Save off again, and one
// more change switches it on.
void LoadRevista::UpdateSave() {
    const bool saved = lastSaved_ && *lastSaved_ == CoverNow();
    if (BSave) BSave->interactable = photoChosen_ && !saved;
    // The cover just saved shows the number it got; changed, it would be the next issue.
    if (photoChosen_) ShowMarks(false);
}

// The snapshot comes first because both calls after it compare the cover with lastSaved_. The kept
// magazines are read again since the save has just added to them.
void LoadRevista::SaveDone() {
    lastSaved_ = CoverNow();
    ShowMarks(true);
    UpdateSave();
}

// A scene without a marks layer is allowed and simply shows none. Without a photo the layer gets
// empty marks, whose number 0 counts as not present.
void LoadRevista::ShowMarks(bool readKept) {
    GameObject* layer = gameObject()->FindChild("Marks");
    CoverMarks* marks = layer ? layer->GetComponent<CoverMarks>() : nullptr;
    if (!marks) return;
    if (!photoChosen_) {
        marks->Show({});
        return;
    }
    // With no saved data to load, an empty set stands in, so a first magazine gets a number too.
    if (readKept) nextIssue_ = SavesFile::NextIssue(SerilizeElements::LoadData().value_or(Serilizer{}));
    const bool saved = lastSaved_ && *lastSaved_ == CoverNow();
    const TCharacter& me = CharacterInit::Current();
    // Once saved, the cover's own number is one below the next. If 6 comes next, the saved cover
    // shows 5 and, after an edit, 6. The lower limit of 1 keeps the number in the range that can
    // be shown.
    marks->Show({saved ? std::max(1, nextIssue_ - 1) : nextIssue_, me.CoverYear, me.CoverMonth});
}

void LoadRevista::LoadPhotos() {
    // Row 0 is the live outfit, so thumbnails 0 to 2 show rows 1 to 3.
    for (int k = 0; k < kSlots; ++k)
        LoadPodium::DrawPhoto(*Contents[static_cast<size_t>(k)], k + 1, CharacterInit::CC());
}

// Puts photo row ID, 1 to 3, on the cover. It records nothing in the history, and stickers and
// title size stay as they are when the player switches photos.
void LoadRevista::ChangePhotoRevista(int ID) {
    if (ID < 1 || ID > kSlots) throw std::runtime_error("no photo " + std::to_string(ID));
    GameObject& cover = *gameObject();
    if (auto* own = cover.GetComponent<Image>()) own->SetEnabled(false);
    GameObject* hint = cover.FindChild("Hint");
    Image* hintImage = hint ? hint->GetComponent<Image>() : nullptr;
    if (!hintImage) throw std::runtime_error("cover '" + cover.Name() + "' has no picture 'Hint'");
    hintImage->SetEnabled(false);
    GameObject* stage = cover.GetChild(0);
    if (!stage) throw std::runtime_error("cover '" + cover.Name() + "' has no stage");
    stage->SetActive(true);
    LoadPodium::DrawPhoto(*stage, ID, CharacterInit::CC());
    TCharacter& me = CharacterInit::Current();
    const auto& row = me.IDP[static_cast<size_t>(ID)];
    // Columns and record slots are numbered differently, so each column goes through RecordSlot
    // instead of being copied to the same index.
    for (int c = 0; c < TCharacter::kColumns; ++c)
        me.IDR[static_cast<size_t>(TCharacter::RecordSlot(c))] = row[static_cast<size_t>(c)];
    me.CoverColour = me.Colour[static_cast<size_t>(ID)];
    me.CoverFace = me.Face[static_cast<size_t>(ID)];
    // The date is taken with the first photo only; changing the photo later in the visit keeps it.
    const bool first = !photoChosen_;
    if (first) {
        const LocalDateTime now = Application::Now();
        me.CoverYear = now.year;
        me.CoverMonth = now.month;
    }
    // Must be set before the calls below: the marks, the arrows and Save all stay off while it is
    // false.
    photoChosen_ = true;
    // Only the first photo needs the kept magazines read for the next number. Later ones reuse
    // nextIssue_ through UpdateSave.
    if (first) ShowMarks(true);
    SetElementsUsable(true);
    UpdateSave();
}

void LoadRevista::ChangeCoperta() { Advance(kFrame); }
void LoadRevista::ChangeTitlu() { Advance(kTitle); }
void LoadRevista::ChangeSubtitlu() { Advance(kSubtitle); }
void LoadRevista::ChangeFiltru() { Advance(kFilter); }

// Holds only what Undo may take back. The outfit, colours and face that come with a photo are left
// out, so stepping back never swaps the photo.
LoadRevista::Elements LoadRevista::ElementsNow() {
    const auto& idr = CharacterInit::Current().IDR;
    Elements e{};
    for (int k = kFrame; k <= kFilter; ++k) e.values[static_cast<size_t>(k)] = idr[static_cast<size_t>(kFirstSlot + k)];
    e.bigTitle = CharacterInit::Current().CoverBigTitle;
    e.stickers = CharacterInit::Current().CoverStickers;
    return e;
}

// Used by Undo, Redo and Surprise; it records nothing itself, so the caller must have dealt with
// the history.
void LoadRevista::Restore(const Elements& elements) {
    auto& idr = CharacterInit::Current().IDR;
    // Set before the loop because DrawElement sizes the title from this flag.
    CharacterInit::Current().CoverBigTitle = elements.bigTitle;
    for (int k = kFrame; k <= kFilter; ++k) {
        idr[static_cast<size_t>(kFirstSlot + k)] = elements.values[static_cast<size_t>(k)];
        DrawElement(k, elements.values[static_cast<size_t>(k)]);
    }
    CharacterInit::Current().CoverStickers = elements.stickers;
    if (Stickers) Stickers->Refresh();
    ShowArrows();
    UpdateSave();
}

void LoadRevista::ShowArrows() {
    UndoArrows::Show(BUndo, BRedo, photoChosen_ && history_.CanUndo(), photoChosen_ && history_.CanRedo());
}

void LoadRevista::Undo() {
    if (!photoChosen_) return;
    if (auto e = history_.Undo(ElementsNow())) Restore(*e);
}

void LoadRevista::Redo() {
    if (!photoChosen_) return;
    if (auto e = history_.Redo(ElementsNow())) Restore(*e);
}

// Every part is rolled, then Restore applies the lot at once, so a single Undo takes the whole
// surprise back.
void LoadRevista::Surprise() {
    if (!photoChosen_) return;
    const Elements before = ElementsNow();
    Elements next = before;
    for (int attempt = 0; attempt < 8 && next == before; ++attempt) {
        // Starts at 1, so a surprise always has a frame, a title and a subtitle.
        for (int k = kFrame; k <= kSubtitle; ++k) next.values[static_cast<size_t>(k)] = Random::Range(1, kStates - 1);
        next.values[kFilter] = Random::Range(CoverLook::kFirstGrade, CoverLook::kLastGrade);
        next.bigTitle = Random::Below(3) == 0;
        // Starts from the stickers on the cover before the surprise, not from the last attempt, so
        // repeated rolls don't pile up.
        next.stickers = SurpriseStickers(before.stickers);
    }
    // Still the same after eight rolls, the frame moves on by one and skips 0: 3 becomes 4, and 8
    // becomes 1.
    if (next == before) next.values[kFrame] = next.values[kFrame] % (kStates - 1) + 1;
    history_.Changed(before);
    Restore(next);
}

std::vector<CoverSticker> LoadRevista::SurpriseStickers(const std::vector<CoverSticker>& now) {
    // The child's own stickers stay; what the last roll put on (and nobody moved since) makes way
    // for two to four new ones, different, each in a spot of its own, as many as there is room for.
    std::vector<CoverSticker> out;
    // The whole sticker is compared, so one that was moved or resized since the roll no longer
    // matches and is kept as the child's own.
    for (const CoverSticker& s : now)
        if (std::find(rolled_.begin(), rolled_.end(), s) == rolled_.end()) out.push_back(s);
    const size_t own = out.size();
    std::array<int, kSurpriseSpots.size()> spots{};
    for (size_t i = 0; i < spots.size(); ++i) spots[i] = static_cast<int>(i);
    // The limit counts the child's own stickers: with room for one, a roll of 3 places one, and on
    // a full cover the loop doesn't run.
    const int count = std::min(Random::Range(2, 4), CoverSticker::kMaxOnCover - static_cast<int>(own));
    for (int n = 0; n < count; ++n) {
        // Picks among the spots not used yet and swaps the choice to the front, so no two new
        // stickers share a spot. At most four of the five are needed, so they can't run out.
        const int pick = n + Random::Below(static_cast<int>(spots.size()) - n);
        std::swap(spots[static_cast<size_t>(n)], spots[static_cast<size_t>(pick)]);
        const Spot at = kSurpriseSpots[static_cast<size_t>(spots[static_cast<size_t>(n)])];
        // A kind already on the cover, the child's own included, moves on to the next, and the
        // last wraps to 1. The search ends as long as one kind is still free.
        int kind = Random::Range(1, CoverSticker::kKinds);
        auto taken = [&](int k) {
            return std::any_of(out.begin(), out.end(), [k](const CoverSticker& s) { return s.sticker == k; });
        };
        while (taken(kind)) kind = kind % CoverSticker::kKinds + 1;
        out.push_back({kind, at.x, at.y, Random::Range(kSurpriseSmallest, kSurpriseLargest)});
    }
    // The new stickers follow the first `own` entries, so this tail is what the next roll may
    // replace.
    rolled_.assign(out.begin() + static_cast<std::ptrdiff_t>(own), out.end());
    return out;
}

// The record already holds the new stickers when this runs, so the earlier state is put together
// from the present elements and the old stickers.
void LoadRevista::StickersChanged(const std::vector<CoverSticker>& before) {
    Elements was = ElementsNow();
    was.stickers = before;
    history_.Changed(was);
    ShowArrows();
    UpdateSave();
}

// Moves one element to its next value. The title runs 0, then 1 to 8 at normal size, then 1 to 8
// big, then back to 0: 17 steps in all.
void LoadRevista::Advance(int element) {
    history_.Changed(ElementsNow());
    int& value = CharacterInit::Current().IDR[static_cast<size_t>(kFirstSlot + element)];
    bool& big = CharacterInit::Current().CoverBigTitle;
    if (element == kFilter) {
        // Filter values don't simply count up to kStates, so CoverLook chooses the next one.
        value = CoverLook::NextFilter(value);
    } else if (element == kTitle && value == kStates - 1 && !big) {
        // After the last masthead the same ones again, bigger; then none.
        value = 1;
        big = true;
    } else {
        value += 1;
        if (value >= kStates) value = 0;
        // The big round has ended with no title, so the next press starts at normal size again.
        if (element == kTitle && value == 0) big = false;
    }
    DrawElement(element, value);
    ShowArrows();
    UpdateSave();
}

// The layer must exist and hold an Image, or this throws; the button may be missing. The record
// has to be up to date first, since the title's size is read from it and not passed in.
void LoadRevista::DrawElement(int element, int value) {
    GameObject& cover = *gameObject();
    GameObject* layer = cover.FindChild(ChildName(element));
    Image* image = layer ? layer->GetComponent<Image>() : nullptr;
    if (!image) throw std::runtime_error("cover '" + cover.Name() + "' has no picture '" + ChildName(element) + "'");
    if (element == kTitle) CoverLook::SizeTitle(*layer, CharacterInit::Current().CoverBigTitle);
    if (element == kFilter) {
        CoverLook::ShowFilter(*image, value);
    } else if (value != 0) {
        image->SetEnabled(true);
        image->SetSprite(PicturePath(element, value));
    } else {
        image->SetEnabled(false);
    }
    // The button follows the same value as the layer, so its "On" and "Off" sprites also stay
    // right after Undo and Surprise.
    Ref<Button>& button = ButtonOf(element);
    if (button)
        if (auto* bi = button->GetComponent<Image>()) bi->SetSprite(ButtonSprite(element, value != 0));
}

// Contents needs all three entries because LoadPhotos uses each without a test. The element
// buttons, Save, dice, camera and sticker fields may stay unset.
void LoadRevista::Bind(TypeBuilder<LoadRevista>& t) {
    t.Field("Contents", &LoadRevista::Contents)
        .Field("BCoperta", &LoadRevista::BCoperta)
        .Field("BTitlu", &LoadRevista::BTitlu)
        .Field("BSubtitlu", &LoadRevista::BSubtitlu)
        .Field("BFiltre", &LoadRevista::BFiltre)
        .Field("BSave", &LoadRevista::BSave)
        .Field("BDice", &LoadRevista::BDice)
        .Field("BUndo", &LoadRevista::BUndo)
        .Field("BRedo", &LoadRevista::BRedo)
        .Field("BStickers", &LoadRevista::BStickers)
        .Field("Stickers", &LoadRevista::Stickers)
        .Method("Surprise", &LoadRevista::Surprise)
        .Method("Undo", &LoadRevista::Undo)
        .Method("Redo", &LoadRevista::Redo)
        .Field("BCamera", &LoadRevista::BCamera)
        .Method("ChangePhotoRevista", &LoadRevista::ChangePhotoRevista)
        .Method("ChangeCoperta", &LoadRevista::ChangeCoperta)
        .Method("ChangeTitlu", &LoadRevista::ChangeTitlu)
        .Method("ChangeSubtitlu", &LoadRevista::ChangeSubtitlu)
        .Method("ChangeFiltru", &LoadRevista::ChangeFiltru)
        .Method("LoadPhotos", &LoadRevista::LoadPhotos)
        .Method("SaveDone", &LoadRevista::SaveDone);
}

}  // namespace pp
