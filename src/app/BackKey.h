#pragma once
// The phone's back key (and Escape on the desktop). It clicks, as a tap would, the button the
// topmost panel marks as the one Back presses (PressedByBack: its close, cancel or return button,
// an option box's choice that lets it go); where the topmost panel marks none (a lesson under
// way, a line being said) it does nothing; on the title and on the HUD with nothing
// open it asks "确定要退出游戏吗？" and quits on 确定.
#include "engine/Component.h"
#include "engine/Node.h"

namespace eng {
class Button;
class Scene;
}

namespace game {

class BackKey : public eng::Behaviour {
public:
    static constexpr const char* kQuestion = "确定要退出游戏吗？";
    static constexpr const char* kQuitPanel = "QuitConfirmPanel";

    void Update() override;
    // What one press does now.
    static void Press();
    // The button Back would click now (null when it would click none).
    static eng::Button* Target();
    // Adds the key's handler to a scene.
    static void AddTo(eng::Scene& scene);

private:
    static void AskToQuit();
};

}  // namespace game
