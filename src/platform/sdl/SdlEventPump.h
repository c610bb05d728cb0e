#pragma once

#include <optional>

#include <SDL.h>

#include "SdlRenderer.h"
#include "platform/Runtime.h"

namespace pp::sdl {

// Turns the window's events into the runtime's input: the mouse or one finger as the pointer,
// mapped through the letterbox onto the canvas; Escape and Android's back key as the back key;
// focus, minimising and the app going to the background; a closed window as a quit. What the
// events tell of the window's pixels goes to the renderer.
class SdlEventPump {
public:
    explicit SdlEventPump(SdlRenderer& renderer);

    // Moves every waiting event into the runtime's input queue; tells whether a press, a drag or a
    // key was among them.
    bool PumpEvents(Runtime& runtime);
    // Waits at most `ms` milliseconds for an event; tells whether one is waiting.
    bool WaitForEvent(int ms);
    // Ends a WaitForEvent under way, or the next one, at once (callable from any thread): an
    // event of the game's own, which PumpEvents passes over.
    void Wake();

private:
    void Pointer(Runtime& runtime, InputEvent::Kind kind, Vec2 window);
    Vec2 ToCanvas(Vec2 window) const;
    void Finger(Runtime& runtime, const SDL_TouchFingerEvent& f, Uint32 type);

    SdlRenderer& renderer_;
    Uint32 wakeEvent_;
    bool minimized_ = false;
    bool mouseDown_ = false;
    bool tookInput_ = false;  // in this pump
    std::optional<SDL_FingerID> finger_;
    // A second finger down with the first makes a pinch: both fingers' canvas points and their
    // distance at the last step. The first finger's press stays under way, without moving.
    std::optional<SDL_FingerID> second_;
    Vec2 firstAt_{}, secondAt_{};
    float spread_ = 0;
};

}  // namespace pp::sdl
