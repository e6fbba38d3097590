#pragma once
// The new-class introduction: a guide text, then each student's detail card with a counter, then
// the teacher's closing line; its end closes all panels and runs the gift-pack check of the
// morning point.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Routine.h"
#include "engine/Text.h"

namespace eng {
class Button;
}

namespace game {

class InductionBox;
class NewStudentInfoDetail;
class UIAnimation;

class ShowStudentAtBegginingPanel : public eng::Behaviour {
public:
    NewStudentInfoDetail* newStudentInfoDetail = nullptr;
    UIAnimation* ShowStudentAnimator = nullptr;
    InductionBox* inductionBox = nullptr;
    std::vector<UIAnimation*> ContentAnimator;
    eng::Text* ShowCurrentNoText = nullptr;
    eng::Button* button = nullptr;
    eng::Text* buttonCaption = nullptr;
    bool IsContinue = false;

    static constexpr const char* kNewGameGuide =
        "今天是你成为老师的第一天，你的心情兴奋而忐忑。；首先，来认识一下你接下来的学生吧。";
    static constexpr const char* kClosingLine = "感觉都是些好孩子呢。；那么准备一下就去课堂上课吧，我可等不及看到这些同学们了。";

    void ShowAllInduction();
    void ShowInduction(const std::string& text);
    void ShowStudentAtBeggining();
    void Continue();
    // "第" + i + "/6名".
    static std::string CounterText(int i);
    // True once the closing line has been asked for.
    bool Closing() const { return closing_; }

private:
    eng::Routine Introduce();
    bool closing_ = false;
};

}  // namespace game
