/*
 * Draws the four layers of a stage from four neighbouring columns of a character's record row, and
 * lets the player change them in row 0 of the current character. A button press goes through
 * Advance and a surprise through Surprise; both hand the old decor to the history before the row
 * changes, then redraw layer and button. Undo, Redo and Surprise share Restore, which writes a
 * whole decor back. Photos take a separate path, DrawPhoto to LoadPodiumS, which only draws and
 * leaves the record and history alone.
 */
#include "stage/LoadPodium.h"

#include <stdexcept>

#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Registry.h"
#include "platform/Runtime.h"
#include "shell/UndoArrows.h"
#include "wardrobe/CharacterInit.h"
#include "wardrobe/LoadCharacterDressup.h"

namespace pp {

namespace {
// Indexed by Element, with the value appended: element 1 at value 3 gives
// "Sprites/decorat/podele/podea3".
const std::array<const char*, 4> kPrefix = {"Sprites/decorat/pereti/pereti", "Sprites/decorat/podele/podea",
                                            "Sprites/decorat/lumini/lumini", "Sprites/decorat/confetti/confetti"};
const std::array<const char*, 4> kButtonName = {"Pereti", "Podele", "Lumini", "Confetti"};
}  // namespace

// The stage is drawn first, so a row outside the record throws before the figure is touched.
void LoadPodium::DrawPhoto(GameObject& stage, int row, int cc) {
    auto* podium = stage.GetComponent<LoadPodium>();
    if (!podium) throw std::runtime_error("'" + stage.Name() + "' is not a stage");
    podium->LoadPodiumS(row, cc);
    stage.ChildComponent<LoadCharacterDressup>(4).LoadAllSelected(row, cc);
}

// at() makes an element outside 0 to 3 throw; a negative one becomes a huge index in the cast and
// throws as well.
std::string LoadPodium::PicturePath(int element, int value) {
    return kPrefix.at(static_cast<size_t>(element)) + std::to_string(value);
}

std::string LoadPodium::ButtonSprite(int element, bool on) {
    return std::string("Sprites/butoane&co/btn") + kButtonName.at(static_cast<size_t>(element)) + (on ? "On" : "Off");
}

// Returns the field itself, which may be unset, so callers test it before use. Any value other
// than the first three ends at the confetti button.
Ref<Button>& LoadPodium::ButtonOf(int element) {
    switch (element) {
        case kWalls: return BPereti;
        case kFloor: return BPodea;
        case kLights: return BLumini;
        default: return BConfetti;
    }
}

// LoadPodiumF draws only the layers, so the buttons need a pass of their own to match the row.
void LoadPodium::Awake() {
    LoadPodiumF();
    const auto& row = CharacterInit::Current().IDP[0];
    for (int e = kWalls; e <= kConfetti; ++e) DrawButton(e, row[static_cast<size_t>(kFirstColumn + e)]);
    ShowArrows();
}

// The four handlers take no argument, so each one supplies the element that Advance needs.
void LoadPodium::ChangePereti() { Advance(kWalls); }
void LoadPodium::ChangePodea() { Advance(kFloor); }
void LoadPodium::ChangeLumini() { Advance(kLights); }
void LoadPodium::ChangeConfetti() { Advance(kConfetti); }

LoadPodium::Decor LoadPodium::DecorNow() {
    const auto& row = CharacterInit::Current().IDP[0];
    Decor d{};
    for (int e = kWalls; e <= kConfetti; ++e) d[static_cast<size_t>(e)] = row[static_cast<size_t>(kFirstColumn + e)];
    return d;
}

// Writes the row directly instead of through Advance, so stepping through the history adds no new
// entry to it.
void LoadPodium::Restore(const Decor& decor) {
    auto& row = CharacterInit::Current().IDP[0];
    for (int e = kWalls; e <= kConfetti; ++e) {
        const int value = decor[static_cast<size_t>(e)];
        row[static_cast<size_t>(kFirstColumn + e)] = value;
        DrawElement(e, value);
        DrawButton(e, value);
    }
    ShowArrows();
}

void LoadPodium::ShowArrows() { UndoArrows::Show(BUndo, BRedo, history_.CanUndo(), history_.CanRedo()); }

// The present decor goes in with the call so that Redo can return to it. With nothing to take
// back, the row stays as it is.
void LoadPodium::Undo() {
    if (auto d = history_.Undo(DecorNow())) Restore(*d);
}

void LoadPodium::Redo() {
    if (auto d = history_.Redo(DecorNow())) Restore(*d);
}

// Range includes both ends. Lights and confetti are 0 one time in four and otherwise 1 to 6; walls
// and floor take 0 to 6, since their 0 is a picture too.
void LoadPodium::Surprise() {
    const Decor before = DecorNow();
    Decor next = before;
    // Lights and confetti show more often than not: a surprise stage is a party.
    auto roll = [](int element) {
        return HasOffState(element) && Random::Range(1, 4) == 1
                   ? 0
                   : Random::Range(HasOffState(element) ? 1 : 0, kStates - 1);
    };
    // Rolls again only while the result equals the present stage, eight times at most.
    for (int attempt = 0; attempt < 8 && next == before; ++attempt)
        for (int e = kWalls; e <= kConfetti; ++e) next[static_cast<size_t>(e)] = roll(e);
    // After eight equal rolls the walls move on by one, which must differ: 2 becomes 3, and 6
    // wraps to 0.
    if (next == before) next[kWalls] = (before[kWalls] + 1) % kStates;
    history_.Changed(before);
    Restore(next);
}

// The history gets the decor before the value moves; recorded later, Undo would return to the new
// state. The value is a reference into the live row, so 5 becomes 6 there, and 6 becomes 7 and
// wraps to 0.
void LoadPodium::Advance(int element) {
    history_.Changed(DecorNow());
    ShowArrows();
    int& value = CharacterInit::Current().IDP[0][static_cast<size_t>(kFirstColumn + element)];
    value += 1;
    if (value >= kStates) value = 0;
    DrawElement(element, value);
    DrawButton(element, value);
}

void LoadPodium::DrawElement(int element, int value) {
    Image& image = gameObject()->ChildComponent<Image>(element);
    if (!HasOffState(element)) {
        image.SetSprite(PicturePath(element, value));
    } else if (value >= 1) {
        // An earlier value of 0 may have switched the image off, so it is switched on again here.
        image.SetEnabled(true);
        image.SetSprite(PicturePath(element, value));
    } else {
        image.SetEnabled(false);
    }
}

// A screen without this button is fine. The sprite depends on the value alone, so walls and floor
// read "Off" at 0 although their picture 0 is drawn.
void LoadPodium::DrawButton(int element, int value) {
    Ref<Button>& button = ButtonOf(element);
    if (!button) return;
    if (auto* image = button->GetComponent<Image>()) image->SetSprite(ButtonSprite(element, value != 0));
}

void LoadPodium::DrawRow(const TCharacter::Row& row) {
    for (int e = kWalls; e <= kConfetti; ++e) DrawElement(e, row[static_cast<size_t>(kFirstColumn + e)]);
}

void LoadPodium::LoadPodiumF() { DrawRow(CharacterInit::Current().IDP[0]); }

void LoadPodium::LoadPodiumS(int NrCurent, int CC) {
    // The row is checked while still signed, because a negative number cast to size_t would turn
    // into a huge index.
    const auto& idp = CharacterInit::At(CC).IDP;
    if (NrCurent < 0 || NrCurent >= static_cast<int>(idp.size()))
        throw std::runtime_error("no row " + std::to_string(NrCurent) + " in a character record");
    DrawRow(idp[static_cast<size_t>(NrCurent)]);
}

void LoadPodium::Bind(TypeBuilder<LoadPodium>& t) {
    t.Field("BPereti", &LoadPodium::BPereti)
        .Field("BPodea", &LoadPodium::BPodea)
        .Field("BLumini", &LoadPodium::BLumini)
        .Field("BConfetti", &LoadPodium::BConfetti)
        .Field("BUndo", &LoadPodium::BUndo)
        .Field("BRedo", &LoadPodium::BRedo)
        .Method("Surprise", &LoadPodium::Surprise)
        .Method("Undo", &LoadPodium::Undo)
        .Method("Redo", &LoadPodium::Redo)
        .Method("ChangePereti", &LoadPodium::ChangePereti)
        .Method("ChangePodea", &LoadPodium::ChangePodea)
        .Method("ChangeLumini", &LoadPodium::ChangeLumini)
        .Method("ChangeConfetti", &LoadPodium::ChangeConfetti)
        .Method("LoadPodiumF", &LoadPodium::LoadPodiumF);
}

}  // namespace pp
