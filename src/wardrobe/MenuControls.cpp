/*
 * Moves a panel one page per arrow press while CurrentPozition counts the page. Start hooks the
 * arrows to NextMenu and PrevMenu and records where the panel stood, which ResetPosition returns
 * to. The range is kept by disabling the arrow at each end, so code that calls the two methods
 * directly must watch the page itself.
 */
#include "wardrobe/MenuControls.h"

#include "platform/GameObject.h"
#include "platform/Registry.h"
#include "platform/Runtime.h"
#include "shell/SoundManager.h"

namespace pp {

void MenuControls::Awake() { SoundManager::PlayNormalSong(); }

void MenuControls::Start() {
    NextBut->onClick.AddListener("NextMenu", [this] { NextMenu(); });
    PrevBut->onClick.AddListener("PrevMenu", [this] { PrevMenu(); });
    PrevBut->interactable = false;
    Vec2 p = Rect->Position();
    InitialPozitionX = p.x;
    InitialPozitionY = p.y;
}

float MenuControls::StepNow() const {
    // Read at every press: the screen may have turned or been resized since.
    const float h = Screen::Height();
    // With procRect 100 and a height of 1850, a vertical step is 18.5 and a horizontal one 9.
    if (Vertical) return procRect * h / 10000.0f;
    return procRect * (h * kHorizontalFactor) / 10000.0f;
}

void MenuControls::NextMenu() {
    Vec2 p = Rect->Position();
    if (Vertical)
        p.y += StepNow();
    else
        p.x -= StepNow();
    Rect->SetPosition(p);
    PrevBut->interactable = true;
    CurrentPozition += 1;
    // With MaxPosition 3, the second press from page 1 disables the arrow.
    if (CurrentPozition == MaxPosition) NextBut->interactable = false;
}

void MenuControls::PrevMenu() {
    Vec2 p = Rect->Position();
    if (Vertical)
        p.y -= StepNow();
    else
        p.x += StepNow();
    Rect->SetPosition(p);
    NextBut->interactable = true;
    CurrentPozition -= 1;
    if (CurrentPozition == 1) PrevBut->interactable = false;
}

// Needs Start to have recorded the position. It restores that coordinate rather than undoing
// steps, whose size may have changed with the screen height, and touches only the paging axis.
void MenuControls::ResetPosition() {
    CurrentPozition = 1;
    Vec2 p = Rect->Position();
    if (Vertical)
        p.y = InitialPozitionY;
    else
        p.x = InitialPozitionX;
    Rect->SetPosition(p);
    PrevBut->interactable = false;
    NextBut->interactable = true;
}

void MenuControls::Bind(TypeBuilder<MenuControls>& t) {
    t.Field("CurrentPozition", &MenuControls::CurrentPozition)
        .Field("MaxPosition", &MenuControls::MaxPosition)
        .Field("NextBut", &MenuControls::NextBut)
        .Field("PrevBut", &MenuControls::PrevBut)
        .Field("Rect", &MenuControls::Rect)
        .Field("procRect", &MenuControls::procRect)
        .Field("Vertical", &MenuControls::Vertical)
        .Method("NextMenu", &MenuControls::NextMenu)
        .Method("PrevMenu", &MenuControls::PrevMenu)
        .Method("ResetPosition", &MenuControls::ResetPosition);
}

}  // namespace pp
