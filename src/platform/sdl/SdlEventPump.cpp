/*
 * Drains SDL's event queue into the runtime's input queue, and lets a caller sleep until something
 * worth draining has come. Mouse and touch share one pointer: mouseDown_ and finger_ are not set
 * together, so whichever pressed first holds it until released. WaitForEvent takes nothing off the
 * queue but idle mouse motion, so the events it reports still wait for PumpEvents.
 */
#include "SdlEventPump.h"

#include <algorithm>
#include <cmath>

#include "Letterbox.h"

namespace pp::sdl {

SdlEventPump::SdlEventPump(SdlRenderer& renderer) : renderer_(renderer), wakeEvent_(SDL_RegisterEvents(1)) {}

void SdlEventPump::Wake() {
    // SDL_RegisterEvents gives this value when it has no event type left; a wait then ends only by
    // its timeout or a real event.
    if (wakeEvent_ == static_cast<Uint32>(-1)) return;
    SDL_Event e{};
    e.type = wakeEvent_;
    SDL_PushEvent(&e);
}

bool SdlEventPump::WaitForEvent(int ms) {
    // With a null event SDL reports that something is queued but leaves it there for PumpEvents.
    if (SDL_WaitEventTimeout(nullptr, ms) != 1) return false;
    // A mouse passing over the window with no button down reaches nothing: it wakes no frame. (A
    // queue longer than this look shows is left to the next frame.)
    SDL_Event first;
    if (!mouseDown_ && SDL_PeepEvents(&first, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1 &&
        first.type == SDL_MOUSEMOTION) {
        SDL_Event motion[64];
        int n = SDL_PeepEvents(motion, 64, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
        // A full buffer of 64 may have a press behind it, so only 63 motions or fewer count as
        // idle.
        if (n > 0 && n < 64 &&
            std::all_of(motion, motion + n, [](const SDL_Event& e) { return e.type == SDL_MOUSEMOTION; })) {
            // Left in the queue, these motions would end the next wait at once. The false returned
            // here can come well before ms has passed.
            SDL_FlushEvent(SDL_MOUSEMOTION);
            return false;
        }
    }
    return true;
}

// The size is asked each time, so a resize counts at once. A 540 x 960 window shows the canvas at
// half size: window point (270, 480) is canvas point (540, 960).
Vec2 SdlEventPump::ToCanvas(Vec2 window) const {
    Vec2 size = renderer_.WindowSize();
    return Letterbox::Fit(size.x, size.y).ToCanvas(window);
}

void SdlEventPump::Pointer(Runtime& runtime, InputEvent::Kind kind, Vec2 window) {
    tookInput_ = true;
    runtime.Queue({kind, ToCanvas(window)});
}

void SdlEventPump::Finger(Runtime& runtime, const SDL_TouchFingerEvent& f, Uint32 type) {
    tookInput_ = true;
    const Vec2 size = renderer_.WindowSize();
    // SDL gives touch positions as fractions of the window, 0 to 1, unlike the mouse's window
    // coordinates.
    const Vec2 window{f.x * size.x, f.y * size.y};
    const Vec2 at = ToCanvas(window);
    const bool first = finger_ && *finger_ == f.fingerId;
    const bool second = second_ && *second_ == f.fingerId;
    auto midpoint = [&] { return Vec2{(firstAt_.x + secondAt_.x) / 2, (firstAt_.y + secondAt_.y) / 2}; };
    auto distance = [&] { return std::hypot(firstAt_.x - secondAt_.x, firstAt_.y - secondAt_.y); };
    if (type == SDL_FINGERDOWN) {
        if (!finger_ && !mouseDown_) {
            finger_ = f.fingerId;
            firstAt_ = at;
            Pointer(runtime, InputEvent::Kind::PointerDown, window);
        } else if (finger_ && !second_ && !first) {
            // A third finger, or one resting while the mouse is down, is ignored.
            second_ = f.fingerId;
            secondAt_ = at;
            // The first motion is measured against the distance at which the second finger landed.
            spread_ = distance();
        }
        return;
    }
    if (type == SDL_FINGERMOTION) {
        // This also covers a second finger still resting after the first has lifted: it is no
        // longer tracked and does not take over the press.
        if (!first && !second) return;
        (first ? firstAt_ : secondAt_) = at;
        if (!second_) {
            Pointer(runtime, InputEvent::Kind::PointerMove, window);
            return;
        }
        const float now = distance();
        // Fingers this close give no steady measure; the step waits until they part.
        if (spread_ >= 1 && now >= 1) {
            InputEvent pinch{InputEvent::Kind::Pinch, midpoint()};
            // The factor is relative to the last step, not to the start: distances 200, 220, 242
            // give 1.1 and 1.1, together 1.21.
            pinch.factor = now / spread_;
            runtime.Queue(pinch);
        }
        // Kept even when no pinch was queued, so that the next step compares with where the
        // fingers are now and does not jump.
        spread_ = now;
        return;
    }
    // Up: the pinch ends with either finger; the press ends with the first.
    if (second_ && (first || second)) {
        // Queued before the first finger's PointerUp, so the pinch is over when the press ends. If
        // the second finger lifts instead, the first goes back to dragging.
        runtime.Queue({InputEvent::Kind::PinchEnd, midpoint()});
        second_.reset();
    }
    if (first) {
        finger_.reset();
        Pointer(runtime, InputEvent::Kind::PointerUp, window);
    }
}

bool SdlEventPump::PumpEvents(Runtime& runtime) {
    tookInput_ = false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: runtime.Quit(); break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_CLOSE: runtime.Quit(); break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED: runtime.Queue({InputEvent::Kind::FocusGained}); break;
                    case SDL_WINDOWEVENT_FOCUS_LOST: runtime.Queue({InputEvent::Kind::FocusLost}); break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        // The background case below shares this flag, so when both events arrive
                        // only the first queues a Pause.
                        if (!minimized_) runtime.Queue({InputEvent::Kind::Pause});
                        minimized_ = true;
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                        // A window can be maximised without having been minimised; it then needs
                        // redrawing but no Resume.
                        if (minimized_) runtime.Queue({InputEvent::Kind::Resume});
                        minimized_ = false;
                        renderer_.ShowWholeNextFrame();
                        break;
                    // The window shows the canvas again whole; the canvas itself is intact.
                    case SDL_WINDOWEVENT_EXPOSED:
                    case SDL_WINDOWEVENT_SHOWN:
                    case SDL_WINDOWEVENT_SIZE_CHANGED: renderer_.ShowWholeNextFrame(); break;
                    default: break;
                }
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                if (!minimized_) runtime.Queue({InputEvent::Kind::Pause});
                minimized_ = true;
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                if (minimized_) runtime.Queue({InputEvent::Kind::Resume});
                minimized_ = false;
                break;
            case SDL_KEYDOWN:
                // A held key repeats; only its first press counts as going back.
                if (!e.key.repeat &&
                    (e.key.keysym.scancode == SDL_SCANCODE_ESCAPE || e.key.keysym.scancode == SDL_SCANCODE_AC_BACK)) {
                    tookInput_ = true;
                    runtime.Queue({InputEvent::Kind::BackKey});
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                // A press refused here leaves mouseDown_ false, so its motion and release are
                // dropped too and no PointerUp comes without a PointerDown.
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || finger_) break;
                mouseDown_ = true;
                Pointer(runtime, InputEvent::Kind::PointerDown,
                        {static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
                Pointer(runtime, InputEvent::Kind::PointerMove,
                        {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
                mouseDown_ = false;
                Pointer(runtime, InputEvent::Kind::PointerUp,
                        {static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP:
                // One finger presses and drags; a second one with it pinches.
                Finger(runtime, e.tfinger, e.type);
                break;
            // A lost device takes all textures with it; a targets reset loses only what was drawn
            // into them, so that case just repaints.
            case SDL_RENDER_DEVICE_RESET: renderer_.DeviceLost(); break;
            case SDL_RENDER_TARGETS_RESET: renderer_.TargetsLost(); break;
            default: break;
        }
    }
    return tookInput_;
}

}  // namespace pp::sdl
