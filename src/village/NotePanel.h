#pragma once
// The village notice board: today's notices one page at a time, with next and previous.
#include "engine/Component.h"
#include "engine/Object.h"

namespace eng {
class Button;
class Node;
class Text;
}  // namespace eng

namespace game {

class UIAnimation;

// What the paper says on a day nobody has put up a request.
inline constexpr const char* kNoNotes = "今天没有新的委托。";

class NotePanel : public eng::Behaviour {
public:
    eng::Text* Content = nullptr;
    eng::Text* Sender = nullptr;
    int CurrentNodeCount = 0;
    eng::Button* NextOneBtn = nullptr;
    eng::Button* LastOnBtn = nullptr;
    eng::Button* CloseBtn = nullptr;
    UIAnimation* Animator = nullptr;
    eng::Text* DelegateCountText = nullptr;

    // Opens the board on the first notice; with no notice today the board stays empty.
    void ShowTodayNode();
    void NextNote();
    void LastNote();
    void CloseThis();

private:
    void ShowNote();
    void Refresh();
};

// The board's template (the panel manager's notice-board prefab); opens on today's first notice.
eng::Node* NotePanelTemplate(eng::Node* parent);

}  // namespace game
