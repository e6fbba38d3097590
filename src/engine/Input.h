#pragma once
// Pointer and keyboard input. Mouse and touch are one pointer (touch events and the mouse events
// SDL synthesises from them are never both counted). Positions are screen pixels, y down.
#include <string>

#include "engine/Math.h"

union SDL_Event;

namespace eng {

enum class Key { Unknown, Escape, Back, Return, Backspace, Delete, Left, Right, Home, End, Space, Tab, Paste };

class Input {
public:
    // Went down this frame / is held (or went down this frame) / went up this frame. A press and
    // release that fall in one frame (a touchpad tap, a fast finger) is down, held and up in it, so
    // whatever looks for a held pointer takes it as a tap too.
    static bool PointerDown() { return down_; }
    static bool PointerHeld() { return held_ || down_; }
    static bool PointerUp() { return up_; }
    static Vec2 PointerPosition() { return pos_; }
    // Movement of the pointer since the previous frame (pixels), and since it went down.
    static Vec2 PointerDelta() { return pos_ - lastPos_; }
    static Vec2 DragFromPress() { return pos_ - pressPos_; }
    static Vec2 PressPosition() { return pressPos_; }
    // Id of the first touch (-1 for the mouse or when nothing is down).
    static int FirstTouchId() { return touchId_; }
    static int TouchCount() { return held_ ? 1 : 0; }
    // Mouse-wheel notches turned this frame, positive away from the user (up a list), and where
    // the pointer stood when it turned.
    static float WheelTurned() { return wheel_; }

    // Text typed this frame (committed UTF-8) and the IME composition in progress.
    static const std::string& TextTyped() { return typed_; }
    static const std::string& Composition() { return composition_; }
    static bool KeyPressed(Key k);
    static bool AnyKeyPressed() { return keys_ != 0; }

    // ---- driven by the app loop and the test harness ----
    static void BeginFrame();
    static void HandleSdlEvent(const SDL_Event& e);
    static void InjectPointerDown(Vec2 screen, int touchId = -1);
    static void InjectPointerMove(Vec2 screen);
    static void InjectPointerUp(Vec2 screen);
    static void InjectWheel(Vec2 screen, float notches);
    static void InjectText(const std::string& text);
    static void InjectComposition(const std::string& text);
    static void InjectKey(Key k);
    static void Reset();

private:
    static inline bool down_ = false, held_ = false, up_ = false;
    static inline Vec2 pos_{}, lastPos_{}, pressPos_{};
    static inline int touchId_ = -1;
    static inline std::string typed_, composition_;
    static inline unsigned keys_ = 0;
    static inline float wheel_ = 0;
};

}  // namespace eng
