#pragma once
// The morning-event panel of the before-class screen: on the first days it shows every
// student's two morning events; on other school days it walks through the students whose
// lateness or homework went badly and lets the teacher let it go, criticise or scold. At its end
// the teacher says a line that leads to the day's one entry of the before-class screen.
// And the small student card of the before-class and after-class screens.
#include <functional>
#include <memory>
#include <string>

#include "core/ShownLines.h"
#include "engine/Component.h"
#include "engine/EventSystem.h"
#include "engine/Graphic.h"
#include "engine/Node.h"
#include "engine/Routine.h"
#include "engine/Text.h"

namespace eng {
class Button;
}

namespace game {

class DisplayBar;
class SingleStudentResultDisplay;
class StudentInfo;
class StudentMorningEventAndStudent;
class UIAnimation;

// What the panel needs of the before-class screen that owns it: the day's entries.
class NewBeforeClassEntries {
public:
    virtual ~NewBeforeClassEntries() = default;
    virtual void ShowBegginExamBtn() = 0;
    virtual void ShowBegginClassBtn() = 0;
    virtual void ShowBegginReviewBtn() = 0;
    virtual void ShowSelectCoursePanel() = 0;
    // The exam-countdown reminder.
    virtual void ShowStudentInform() = 0;
    // Chooses the day's entry by the phase and the course state, says the teacher's line (and any
    // guide) and then offers the entry through the calls above. The panel calls it at its end.
    virtual void OfferTodayEntry() = 0;
    // The classroom's student cards show every student as the morning has left them.
    virtual void UpdateStudentCards() {}
};

// A choice button: its caption and its animation.
struct MorningButton {
    eng::Button* button = nullptr;
    eng::Text* text = nullptr;
    UIAnimation* anim = nullptr;
};

class StudentEventPanel : public eng::Behaviour {
public:
    NewBeforeClassEntries* newBeforeClass = nullptr;
    SingleStudentResultDisplay* studentDisplay = nullptr;
    SingleStudentResultDisplay* NagtiveStudentDisplay = nullptr;
    eng::Text* Content1 = nullptr;
    eng::Text* Content2 = nullptr;
    eng::Text* Content3 = nullptr;
    eng::Text* Content4 = nullptr;
    MorningButton LeftBtn, RightBtn, MiddleBtn;
    bool IsTheFirstDay = false;
    int CurrentDisplayStudentCount = 0;
    UIAnimation* uianimation = nullptr;
    bool isShowTime = false;

    void SetStudentEventPanel();
    void ShowNextStudent();
    void Ignored();
    void Punishment();
    void DeepPunishment();
    void Praise();
    void ResetAllDisplay();

    // The reaction table: cost, lines, counters, mood.
    enum class Reaction { Ignored, Punishment, DeepPunishment, Praise };
    struct ReactionRule {
        int cost;
        const char* lines[3];
        const char* after;  // follows the name and the mood's change; none for praise
        int criticisedDays;  // -1: unchanged
        int gotAwayDays;
        int mood;
    };
    static const ReactionRule& RuleOf(Reaction r);
    // The bad-homework sentence of a fault word ("" for any other word).
    static std::string HomeworkFaultSentence(const std::string& name, const std::string& word);
    // True while a step of the panel is running (a tap on a choice is ignored meanwhile).
    bool Busy() const { return busy_ > 0; }
    bool Ended() const { return ended_; }

private:
    StudentMorningEventAndStudent* Current();
    int EntryCount() const;
    bool SearchBadEvent();
    void React(Reaction r);
    void HideButtons();
    eng::Routine FirstStudent();
    eng::Routine NextStudent();
    eng::Routine ShowInformation();
    eng::Routine BadEventWalk();
    eng::Routine DoReact(Reaction r);
    eng::Routine FadeText(eng::Text* t, std::string line, bool tap);
    eng::Routine ShowButton(MorningButton& b, std::string caption, std::function<void()> action);
    eng::Routine EndThisPanel();
    int busy_ = 0;
    bool ended_ = false;
    ShownLines shown_;  // the lines this morning's panel has shown
};

class MorningStudentDisplay : public eng::Behaviour, public eng::IPointerClickHandler {
public:
    eng::Image* StudentPortrait = nullptr;
    eng::Text* StudentName = nullptr;
    eng::Image* StudentSexIcon = nullptr;
    eng::Text* StudentFavoriteDegree = nullptr;
    eng::Text* StudentKnowlege = nullptr;
    DisplayBar* HappinessBar = nullptr;
    eng::Text* HappinessStatText = nullptr;
    eng::Text* HappinessEffectText = nullptr;
    std::string BoyIcon, GirlIcon;
    bool IsActive = false;
    eng::Node* Circle = nullptr;
    bool IsSelectStudent = false;
    std::function<void()> ClickAction;
    std::shared_ptr<StudentInfo> student;

    void SetMorningStudentDisplay(std::shared_ptr<StudentInfo> s);
    void SetSelectStudentMode() { IsSelectStudent = true; }
    void CancleSelectStudentMode() { IsSelectStudent = false; }
    void ActiveThis();
    void CancleThis();
    void SetClickAction(std::function<void()> action) { ClickAction = std::move(action); }
    void ClickThis();
    void OnPointerClick(const eng::PointerEvent&) override { ClickThis(); }
};

}  // namespace game
