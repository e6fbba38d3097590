#pragma once
// The blackboard of a lesson: the weather opening, the number of periods and its price, the
// popcorn offer, one class event a period typed in chalk with its priced options, the homework
// (or farewell) closing, the bell and the end-of-class window. And the option buttons it fills.
#include <functional>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Routine.h"
#include "engine/Text.h"
#include "core/ClassEventRecords.h"
#include "lessons/CourseActionConsumText.h"
#include "core/UIPanelManager.h"

namespace game {

class ClassOverPanel;
class ClassRemainder;
class StudentSit;
class TeachProcessDisplay;

// Rasterises the glyphs of `text` at the size a label of `fontSize` would have under `under`, so
// that drawing it later takes them from the atlas only.
void WarmLessonGlyphs(const eng::Node* under, int fontSize, const std::string& text);

// One option button: the label, and a badge with the price when the option costs anything.
class OptionDisplay : public eng::Behaviour {
public:
    eng::Text* OptionDescript = nullptr;
    eng::Button* btn = nullptr;
    eng::Node* ActionPointConsum = nullptr;
    eng::Text* ActionPointConsumText = nullptr;
    eng::Text* EffectText = nullptr;
    // The action points of the price its badge was last given (0 for none).
    int ActionCost = 0;
    // The price badge's width, room for "体力-15"; it stands 14 units in from the button's right.
    static constexpr float kBadgeWidth = 150;

    // The option's label filled for the period on the board; the tap runs `action` (only it).
    void SetOption(const Options& option, std::function<void()> action);
    // A plain label without a price.
    void SetOption(const std::string& label, std::function<void()> action);

private:
    void SetAction(std::function<void()> action);
};

class ClassEventDisplayBoard : public eng::Behaviour {
public:
    bool IsClickScreen = false;
    eng::Node* InClassItem = nullptr;
    eng::Node* CourseNumOptions = nullptr;
    eng::Node* CourseNumOptions2 = nullptr;
    eng::Node* BegginExamOption = nullptr;
    eng::Node* DoGivePopOption = nullptr;
    eng::Node* classWindow = nullptr;
    eng::Button* classWindowBtn = nullptr;
    ClassOverPanel* classOverPanel = nullptr;
    // The classroom seats in screen order, and those this lesson's students sit on.
    std::vector<eng::Weak<StudentSit>> SitList;
    std::vector<StudentSit*> NoEmptySit;
    TeachProcessDisplay* processDisplay = nullptr;
    ClassRemainder* classRemainder = nullptr;
    float TapLetterInterval = 0.02f;
    int TodayCourseNum = 0;
    eng::Text* EventTypeText = nullptr;
    eng::Text* EventCountText = nullptr;
    eng::Node* ClickContinue = nullptr;
    eng::Text* ClassEventDescript = nullptr;
    std::vector<OptionDisplay*> OptionDisplaysList;
    int classEventIndex = 0;
    SingleProcess CurrentProcess;
    // The results step: the class-over panel when it is set, otherwise straight to after class.
    static inline std::function<void()> ShowResults;

    void Start() override;
    void Update() override;

    // Shows the board and seats the class, student k on seat k.
    void SetClassBegginInfo();
    // One step of today's lesson on the board (the manager's own stepping shows its steps here).
    void ShowProcess(const SingleProcess& step);

    // The openings: a course lesson, a review (the same without progress) and a small exam.
    void SetClassEventDisplay();
    void SetClassEventDisplay(SelectCourseType kind);
    // The period-count buttons; each takes only the first tap of the choice.
    void DetermineTodayCourseNum4() { ChooseCount(4); }
    void DetermineTodayCourseNum6() { ChooseCount(5); }
    void DetermineTodayCourseNum8() { ChooseCount(6); }
    void ConfirmLittleExamContinue();
    void GivePop();
    void DontGive();
    void ClassContinue();
    void ClassOver();
    void ShowClassResult();
    void SetOptionList(const std::vector<Options>& options);
    void SetSelectOptionDisplay(const Options& option);
    // A tap anywhere on the board (the click-to-continue area).
    void Click() { IsClickScreen = true; }

    // The action-point price of a lesson of that many periods, and its mood change.
    static int CountCost(int periods);
    static int CountMood(int periods);
    bool ChoiceOpen() const { return choice_ != Choice::None; }
    // The board waits for a tap anywhere on it.
    bool WaitingForClick() const { return waitingClick_; }

private:
    enum class Choice { None, Count, Exam, Popcorn, Option, Homework, Farewell };
    void Begin(eng::Routine r) { StartRoutine(std::move(r)); }
    eng::Routine Type(std::string text);
    // Rasterises the text's glyphs at the board's size, so typing it draws from the atlas only.
    static void WarmGlyphs(const eng::Text* label, const std::string& text);
    void WarmClassroom();
    static void WarmTemplate(const PanelTemplate& make, eng::Node* parent, const std::string& text);
    // The captions and prices of a group of buttons shown once a text is typed.
    static void WarmGroup(eng::Node* group);
    eng::Routine WaitClick(bool prompt);
    eng::Routine WeatherOpening(bool exam);
    eng::Routine CountStep(int periods);
    eng::Routine ExamStart();
    eng::Routine Popcorn();
    eng::Routine PopcornAnswer(bool give);
    eng::Routine Period(SingleProcess step);
    eng::Routine OptionResult(Options option, SingleProcess step);
    eng::Routine Closing();
    eng::Routine ResultsStep();
    eng::Routine ClosingAnswer(std::string text, int mood);
    void ChooseCount(int periods);
    void ShowGroup(eng::Node* group);
    void ShowOptions();
    void HideOptions();
    void UpdateProcess();
    Choice choice_ = Choice::None;
    bool resultsShown_ = false;
    bool waitingClick_ = false;
};

// The in-class panel: the stage's progress, the seated class and the blackboard.
eng::Node* InClassPanelTemplate(eng::Node* parent);
// The teaching-progress display, laid out to fill its parent (1220 x 112).
TeachProcessDisplay* TeachProcessDisplayTemplate(eng::Node* parent);

}  // namespace game
