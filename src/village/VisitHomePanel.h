#pragma once
// The home visit's screens: the planning table (whom to visit, what it costs), and the visit
// screen with its doorstep box (something happens at the door) and its talk box (the parents'
// questions, the trust they gain and the advice at the end).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "core/HomeVisitRules.h"

namespace eng {
class Button;
class Image;
class Node;
class Text;
}  // namespace eng

namespace game {

class DisplayBar;
class ShowActionConsumDisplay;
class SingleStudentDisplay;
class SingleStudentSeleteDisplay;
class StudentInfo;
class TextManager;
class UIAnimation;
class UIPanelManager;
class VisitHomePanel;

// ---- the planning table ----

class VisitHomeTablePanel : public eng::Behaviour {
public:
    std::vector<SingleStudentSeleteDisplay*> singleStudentSeleteDisplays;  // one per student
    std::vector<SingleStudentSeleteDisplay*> SelectStudents;               // the three chosen slots
    eng::Text* TotalConsum = nullptr;
    UIAnimation* Animator = nullptr;
    int Consum = 0;
    std::vector<std::shared_ptr<StudentInfo>> CurrentSelect;

    void SetVisitHomeTablePanel();
    void UpdateDisplay();
    void SelectSingleStudent(SingleStudentSeleteDisplay* entry);
    void GoToVisit();
    void CancleThis();
};

// ---- the doorstep ----

class WaitingOptions : public eng::Behaviour {
public:
    eng::Text* Content = nullptr;
    ShowActionConsumDisplay* showActionConsumDisplay = nullptr;
    eng::Button* btn = nullptr;

    void SetThisWaitingOptions(const WaitingOption& option, std::function<void()> action);
    void SetBegingOption(std::function<void()> action);
};

class WaitingBox : public eng::Behaviour {
public:
    WaitingOptions* LeftOption = nullptr;
    WaitingOptions* RightOption = nullptr;
    WaitingOptions* CenterOption = nullptr;
    TextManager* Content = nullptr;
    VisitHomePanel* visitHomePanel = nullptr;
    UIAnimation* uiAnimator = nullptr;
    std::shared_ptr<StudentInfo> thisStudent;
    WaitingEvent thisWaitingEvent;
    int TrustValue = 0;

    void SetWaitingBox(std::shared_ptr<StudentInfo> student);
    // One event of the data, drawn uniformly; the quiet welcome when the data holds none.
    WaitingEvent GetWaitingEvent() const;
    void ClickOption(const WaitingOption& option);
    void StartVisitChat();
    void DoEffect(const std::string& effect);
    // True while the box waits for the player (an option or the hand-over button is up).
    bool WaitingForChoice() const { return choosing_; }

private:
    eng::Routine DoWaitingBox(std::shared_ptr<StudentInfo> student);
    eng::Routine DoOption(WaitingOption option);
    void HideButtons();
    void OfferHandOver();
    bool choosing_ = false;
    bool busy_ = false;
};

// ---- the talk ----

class VisitBoxOption : public eng::Behaviour {
public:
    eng::Text* Content = nullptr;
    eng::Node* SelectCircle = nullptr;
    UIAnimation* animator = nullptr;
    eng::Button* btn = nullptr;
    std::shared_ptr<StudentInfo> currentStudent;
    // Set once the fade-in has ended and the tap handler is on.
    bool Ready = false;

    // Both take their arguments by reference (the shown routine keeps its own copies), so a caller
    // that waits for them holds no temporaries across the wait.
    eng::Routine SetThisOption(const VisitEventResponse& answer, const std::shared_ptr<StudentInfo>& student,
                               const std::function<void()>& action);
    eng::Routine SetThisOption(const std::string& text, const std::function<void()>& action);
    std::string OptionContentConvert(const std::string& text) const;
    void Hide();

private:
    eng::Routine Show(std::string text, std::function<void()> action);
};

class VisitBox : public eng::Behaviour {
public:
    eng::Text* ParentTitle = nullptr;  // 家长说： over the parents' words; not over the talk's close
    TextManager* ParentContent = nullptr;
    TextManager* EffectContent = nullptr;
    TextManager* ResultContent = nullptr;
    UIAnimation* uiAnimator = nullptr;
    SingleStudentDisplay* display = nullptr;
    DisplayBar* TrustBarDisplay = nullptr;
    eng::Text* TrustStat = nullptr;
    std::vector<VisitBoxOption*> visitBoxOptionList;
    eng::Node* ClickContinue = nullptr;
    VisitHomePanel* visitHomePanel = nullptr;
    eng::Text* StudentText = nullptr;
    UIAnimation* TalkingAni = nullptr;

    int TrustValue = 0;
    std::shared_ptr<StudentInfo> CurrentChattingStudentInfo;
    std::vector<VisitEvent> CurrentVisitEventList;
    int CurrentVisitNo = 0;
    bool IsReadyToClick = false;
    bool IsContinue = false;
    std::string LastResult;  // the result text of the last advice given

    void Update() override;
    void SetVisitBox(std::shared_ptr<StudentInfo> student, int trust);
    void UpdateParentTrustStat();
    std::string ConvertStr(const std::string& text) const;
    std::string DoEffect(const std::string& effect);

    eng::Routine ShowAnimation();
    eng::Routine VisitLoop();
    eng::Routine DoVisitContent();
    void ShowParentTitle(bool on);
    eng::Routine CheckResponse(VisitEventResponse answer);
    eng::Routine VisitEndEvent();
    eng::Routine ChooseVisitEndEvent(std::string advice);

private:
    void HideAnswers();
    eng::Routine WaitForPress();
    // A line for one of the talk's boxes, its lines never ending inside the student's name or a figure.
    std::string Whole(TextManager* box, const std::string& text) const;
    bool answered_ = false;
};

// ---- the visit screen ----

class VisitHomePanel : public eng::Behaviour {
public:
    eng::Text* ShowActionConsumText = nullptr;
    eng::Text* ShowFameText = nullptr;
    eng::Text* ShowFameStat = nullptr;
    eng::Image* VisitHomeBg = nullptr;
    std::string EmptyBg;      // the sprite of the empty home, seen under the travel cover
    std::string VisitingBg;   // the sprite of a home with its family in
    eng::Node* Visiting = nullptr;
    VisitBox* visitBox = nullptr;
    WaitingBox* waitingBox = nullptr;
    std::vector<std::shared_ptr<StudentInfo>> students;
    int CurrentVisitNo = 0;

    void SetHomeVisit();
    void UpdateDisplay();
    void VisitBeggin(std::vector<std::shared_ptr<StudentInfo>> list);
    void VisitBoxBeggin(int trust);
    void VisitContinue();
    void VisitStudent(std::shared_ptr<StudentInfo> student);
    void VisitEnd();

    // The home's picture of the student being visited: by the home's distance, with the family's
    // own house.
    static std::string HomeSprite(const StudentInfo& student);
    // Which of the six families' looks (0 to 5) a student's home and parents take: the student's
    // place in the class, so that no two children of a class share a house or parents; a student
    // outside the class by the portrait.
    static int FamilyLook(const StudentInfo& student);

private:
    void BeginTalk(int trust);
};

// The screens' templates and the village's hook: the two visit panels for the panel manager, the
// outdoor chooser, and the loaders of the three tables for the class-event manager.
eng::Node* VisitHomeTablePanelTemplate(eng::Node* parent);
eng::Node* VisitHomePanelTemplate(eng::Node* parent);
void InstallHomeVisits(UIPanelManager* panels);
// The panel manager's home visit, which the app's panels hand here: marks the chosen homes visited
// and travels to the first.
void DepartForHomeVisit(UIPanelManager& panels, std::vector<std::shared_ptr<StudentInfo>> students);

}  // namespace game
