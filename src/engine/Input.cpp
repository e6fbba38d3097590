/*
 * Folds SDL's mouse, touch, wheel, text and key events into one pointer and one set of key
 * presses, held in static members. HandleSdlEvent translates an event and hands it to the Inject
 * calls, which change the state and can also be called directly. BeginFrame has to run before a
 * frame's events are fed in, because it wipes what lasts a single frame; the held flag, the
 * position, the touch id and the composition carry over.
 */
#include "engine/Input.h"

#include <SDL.h>

#include "engine/World.h"

namespace eng {

// A key is the bit at its place in the enum: Escape (1) is mask 2, Paste (12) is mask 4096. The
// enum must not outgrow the bits of an unsigned.
bool Input::KeyPressed(Key k) { return (keys_ & (1u << static_cast<unsigned>(k))) != 0; }

void Input::BeginFrame() {
    down_ = false;
    up_ = false;
    // Taken before the new events come in, so that PointerDelta measures just this frame's
    // movement.
    lastPos_ = pos_;
    typed_.clear();
    keys_ = 0;
    wheel_ = 0;
}

void Input::InjectPointerDown(Vec2 screen, int touchId) {
    pos_ = screen;
    if (held_) return;  // a second finger while one is down is not a new press
    // A finger may land far from where the last one left: going from (10, 10) to a press at (300,
    // 200) must give a delta of zero, not (290, 190).
    lastPos_ = screen;
    pressPos_ = screen;
    down_ = true;
    held_ = true;
    touchId_ = touchId;
}

void Input::InjectPointerMove(Vec2 screen) { pos_ = screen; }

void Input::InjectPointerUp(Vec2 screen) {
    // A release with no press before it is dropped, such as one that comes after a Reset in
    // mid-press.
    if (!held_) return;
    pos_ = screen;
    held_ = false;
    up_ = true;
    touchId_ = -1;
}

void Input::InjectWheel(Vec2 screen, float notches) {
    pos_ = screen;
    // Several wheel events in a frame add up: 1 and 0.5 give 1.5.
    wheel_ += notches;
}

void Input::InjectText(const std::string& text) {
    typed_ += text;
    // The committed text takes the place of the composition; left standing, it would show twice.
    composition_.clear();
}
void Input::InjectComposition(const std::string& text) { composition_ = text; }
void Input::InjectKey(Key k) { keys_ |= 1u << static_cast<unsigned>(k); }

void Input::Reset() {
    down_ = held_ = up_ = false;
    pos_ = lastPos_ = pressPos_ = {};
    touchId_ = -1;
    typed_.clear();
    composition_.clear();
    keys_ = 0;
    wheel_ = 0;
}

void Input::HandleSdlEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            // SDL also sends a touch as a mouse event under this id; the finger cases below count
            // it already.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            InjectPointerDown({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            InjectPointerUp({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            InjectPointerMove({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
            break;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            float notches = e.wheel.preciseY;
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
            // A purely sideways turn has no vertical part and leaves the pointer where it was.
            if (notches != 0) InjectWheel({static_cast<float>(e.wheel.mouseX), static_cast<float>(e.wheel.mouseY)}, notches);
            break;
        }
        case SDL_FINGERDOWN: {
            // SDL gives finger positions as fractions of the window: 0.5 on a screen 1080 wide is
            // pixel 540.
            Vec2 p{e.tfinger.x * Screen::width(), e.tfinger.y * Screen::height()};
            // Checked here as well, because InjectPointerDown moves the position before it turns a
            // second press away.
            if (!held_) InjectPointerDown(p, static_cast<int>(e.tfinger.fingerId));
            break;
        }
        case SDL_FINGERMOTION:
            if (held_ && touchId_ == static_cast<int>(e.tfinger.fingerId))
                InjectPointerMove({e.tfinger.x * Screen::width(), e.tfinger.y * Screen::height()});
            break;
        case SDL_FINGERUP:
            // Lifting some other finger does not end the press.
            if (held_ && touchId_ == static_cast<int>(e.tfinger.fingerId))
                InjectPointerUp({e.tfinger.x * Screen::width(), e.tfinger.y * Screen::height()});
            break;
        case SDL_TEXTINPUT: InjectText(e.text.text); break;
        case SDL_TEXTEDITING: InjectComposition(e.edit.text); break;
        case SDL_KEYDOWN: {
            Key k = Key::Unknown;
            switch (e.key.keysym.sym) {
                case SDLK_ESCAPE: k = Key::Escape; break;
                case SDLK_AC_BACK: k = Key::Back; break;
                case SDLK_RETURN:
                case SDLK_KP_ENTER: k = Key::Return; break;
                case SDLK_BACKSPACE: k = Key::Backspace; break;
                case SDLK_DELETE: k = Key::Delete; break;
                case SDLK_LEFT: k = Key::Left; break;
                case SDLK_RIGHT: k = Key::Right; break;
                case SDLK_HOME: k = Key::Home; break;
                case SDLK_END: k = Key::End; break;
                case SDLK_SPACE: k = Key::Space; break;
                case SDLK_TAB: k = Key::Tab; break;
                case SDLK_v:
                    // Without Ctrl the key stays Unknown; the letter itself comes as
                    // SDL_TEXTINPUT.
                    if (e.key.keysym.mod & KMOD_CTRL) k = Key::Paste;
                    break;
                default: break;
            }
            // A held key repeats: for the text field's editing keys each repeat is another press (a
            // held Backspace deletes on), for every other key the press is the one that went down.
            const bool editing = k == Key::Backspace || k == Key::Delete || k == Key::Left || k == Key::Right;
            if (k != Key::Unknown && (!e.key.repeat || editing)) InjectKey(k);
            break;
        }
        default: break;
    }
}

}  // namespace eng
