#pragma once
// The panel manager of the game scene: the panel stack (src/ui/PanelStack.h) with the game's
// templates, its transition covers and the full-screen screen changes on them (before-action,
// cover in, action, wait, cover out, after-action), and the game's panels as an interface every
// subsystem opens a panel through. The screen changes are in src/core/UIPanelManagerChanges.cpp;
// the panels are the app's factory (src/app/GamePanels.h, which knows every screen), which hands
// the village's own to the village's code.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "core/GoodsPanelTypes.h"
#include "core/BlackCover.h"
#include "core/OneSentenceEventStr.h"
#include "ui/PanelStack.h"

namespace game {

class ShownLines;
class StudentInfo;
class UIAnimation;
// Records of the screens these panels belong to; their own subsystems define them.
class Achivement;
class ClassOverInfo;
class Good;
class Inventory;
class Letter;
enum class SelectCourseType : int;
class TestStudentValue;

// What one student of an extra lesson took from it: the outcome, the knowledge passed on, the
// knowledge really gained and the summary line (which shows the gained amount).
struct ExtraLessonResult {
    EventType outcome = EventType::一般;
    int given = 0;
    float gained = 0;
    std::string line;
};

// The letter panel's half that takes the letter the letter icon opens.
class ILetterShower {
public:
    virtual ~ILetterShower() = default;
    virtual void ShowLetter(std::shared_ptr<Letter> letter) = 0;
};

class UIPanelManager : public PanelStack {
public:
    static inline eng::Weak<UIPanelManager> Instantce;

    // ---- templates (set by the scene; panels not built yet have the least panel) ----
    PanelTemplate StudentInfoPanelPrefabs, ClassPanelPrefabs, selectStduentPanelPrefabs, ChattingWithStudentPanelPrefabs;
    PanelTemplate CanteenPanelDisplayPrefabs, MapPanelPrefabs, InventoryDisplayPrefabs;
    PanelTemplate TestClassOverPanel, NewBeforeClassPrefabs, AfterClassPrefabs, showDayInformPanelPrefabs;
    PanelTemplate TextShowerPrefabs, letterPanelPrefabs, ExamPanelPrefabs, GoForExamPrefas, graduatePanelPrefabs;
    PanelTemplate selectOneTypeGoodPanelPrefabs, ClassOverPanelPrefabs, FarmPanelPrefabs, detailDisplayPrefabs;
    PanelTemplate SkillPanelPrefabs, fishingPanelPrefabs, notePanelPrefabs, begginingInduction, inductionPanel;
    PanelTemplate RepairPanelPrefabs, SettingPanelPrefabs, everyearRewardPanel, InGameExchangePanel;
    PanelTemplate MakePopCornPanelPrefabs, dayEndPanelPrefabs, InventoryPanelPrefabs, graduateStudentPanel;
    PanelTemplate VisitHomeTablePanelPrefabs, VisitHomePanelPrefabs, AchivementPanelPrefabs, ShowAchivementDispalyPrefabs;
    // The teacher's own goods, opened on their own from the HUD's goods button.
    PanelTemplate MyInventoryPanelPrefabs;
    // The after-class outdoor chooser.
    PanelTemplate OutsideActivityPanelPrefabs;

    // ---- the scene's covers (outside the UI root) ----
    game::BlackCover* BlackCover = nullptr;
    UIAnimation* EndDayCover = nullptr;

    void Awake() override;
    void OnDestroy() override;

    // ---- panels ----
    virtual eng::Node* ShowDayEndPanel() = 0;
    virtual eng::Node* SetClassMorningUI() = 0;
    virtual eng::Node* SetAfterClassLoad() = 0;
    virtual eng::Node* ShowSkillPanel() = 0;
    virtual eng::Node* OpenStudentInfoPanel() = 0;
    virtual eng::Node* ShowSingleStudentDetail(StudentInfo* student) = 0;
    virtual eng::Node* ShowChatWithStudentSelectStudenPanel() = 0;
    // The pick-one-student list: the callback gets the student chosen when the player confirms.
    virtual eng::Node* ShowSelectStudentPanel(const std::string& title, std::function<void(std::shared_ptr<StudentInfo>)> feedBack) = 0;
    virtual eng::Node* ShowCookingPanel(CookingMode mode) = 0;
    virtual eng::Node* ShowMapPanel() = 0;
    // The map set up for a trip from where the teacher stands (the places' and the HUD's map buttons).
    virtual eng::Node* OpenMapPanel() = 0;
    // The farm, the fishing trip and the home-visit table, reached from the places' icons.
    virtual eng::Node* GoToFarm() = 0;
    virtual eng::Node* BeggingToFishing() = 0;
    // The points a fishing trip costs: the lake's 钓鱼 asks them, and a trip given up before its
    // bait is picked gives them back.
    static constexpr int kFishingTripCost = 15;
    // The fishing trip is offered: the pictures of its bait picker and of its first frames are
    // decoded ahead while the player answers.
    virtual void DecodeFishingAhead() = 0;
    // The trip was not taken after all: those pictures are let go.
    virtual void LetFishingAheadGo() = 0;
    virtual void LeaveFarm() = 0;
    virtual eng::Node* ArrangeHomeVisit() = 0;
    // ---- the home visit and the outdoor games (their runners live with the village's screens)
    // Departs for the chosen homes: marks them visited and travels to the first.
    virtual void DoHomeVisit(std::vector<std::shared_ptr<StudentInfo>> students) = 0;
    // Opens the after-class outdoor chooser (the after-class screen's outdoor button).
    virtual eng::Node* SetOutsideActivityPanel() = 0;
    // Pays and runs the named outdoor game for the whole class.
    virtual void DoOutsideActivity(const std::string& OutsideActivityName) = 0;
    // The goods list panel: with tabs and an action of the caller's; a shop's goods (buying); the
    // teacher's stock for the market (selling). Each slides in from the right.
    virtual eng::Node* ShowInventoryDisplay(const std::string& title, const std::vector<InventoryLabelType>& types,
                                            OperateInventoryAction action, const std::string& OptionName) = 0;
    virtual eng::Node* ShowInventoryDisplay(const std::string& title, const std::vector<const Good*>& goods) = 0;
    virtual eng::Node* ShowSellGoodPanel(const std::string& title, const std::vector<std::shared_ptr<Inventory>>& stock) = 0;
    // The goods picker, above every panel; the second form runs `close` when the player closes it
    // without choosing.
    virtual eng::Node* ShowSelectOneTypeGoodPanel(const std::vector<std::shared_ptr<Inventory>>& list, SelectGoodPanelDelegate pick,
                                                  const std::string& title) = 0;
    virtual eng::Node* ShowSelectOneTypeGoodPanel(const std::vector<std::shared_ptr<Inventory>>& list, SelectGoodPanelDelegate pick,
                                                  const std::string& title, StepAction close) = 0;
    // The teacher's goods panel (the HUD's goods button), on its produce tab.
    virtual eng::Node* ShowMyInventoryPanel() = 0;
    virtual eng::Node* ShowReviewOverPanel(const std::vector<ClassOverInfo>& results) = 0;
    virtual eng::Node* ShowAchiveSuccece(const Achivement& achivement) = 0;
    virtual eng::Node* ShowStudentTextList(std::vector<std::string> texts) = 0;
    // The letter panel on the top letter of today's stack; none (the teacher says a line) when no
    // letter waits.
    virtual eng::Node* ShowTodayLetter() = 0;
    static constexpr const char* kNoLetterLine = "窗台上空空的，今天还没有来信。";
    virtual eng::Node* ShowRepairPanel() = 0;
    virtual eng::Node* ShowNotePanel() = 0;
    virtual eng::Node* ShowBegginingInduction() = 0;
    virtual eng::Node* ShowBegginingInduction(const std::string& line) = 0;
    virtual eng::Node* ShowInductionPanel(const std::string& Word, StepAction action) = 0;
    virtual eng::Node* ShowSettingPanel() = 0;
    virtual eng::Node* ShowGainEveryearGood(bool firstTime) = 0;
    virtual eng::Node* ShowInGameExchangePanel() = 0;
    virtual eng::Node* ShowMakePornPanel() = 0;
    virtual eng::Node* ShowAllGraduateStudent() = 0;
    virtual eng::Node* ShowAchivePanel() = 0;
    virtual eng::Node* ShowDayInformPanel(const std::string& line, StepAction action) = 0;
    virtual eng::Node* ShowDayInformPanel(const std::string& line) = 0;
    virtual eng::Routine ShowDayInformPanel() = 0;
    void SelectStudent() {}

    // ---- HUD states ----
    void SetOfficeMorning();
    void SetNormalMorning();
    virtual void ShowTheRestNormalUI() = 0;

    // ---- screen changes ----
    void LongTimeActivity(StepAction beforeAction, StepAction action, StepAction afterAction);
    void VeryLongTimeActivity(StepAction beforeAction, StepAction action, StepAction afterAction);
    void VeryLongTimeActivity(StepAction beforeAction, StepAction action, StepAction afterAction, float WaittingTime, BlackCoverType type);
    void VeryLongTimeActivity(StepAction beforeAction, StepAction action, StepAction afterAction, float WaittingTime, BlackCoverType type,
                              std::string ShowText);
    void LongTimeActivityAndShowCondition(StepAction beforeAction, StepAction action, StepAction afterAction,
                                          std::vector<OneSentenceEventStr> sentences, BlackCoverType type);
    void Travel(StepAction beforeAction, StepAction action, StepAction afterAction);

    eng::Routine DoLongTimeActivity(StepAction beforeAction, StepAction action, StepAction afterAction);
    eng::Routine VeryDoLongTimeActivity(StepAction beforeAction, StepAction action, StepAction afterAction);
    eng::Routine VeryDoLongTimeActivity(StepAction beforeAction, StepAction action, StepAction afterAction, float WaittingTime,
                                        BlackCoverType type, std::string ShowText, bool withText);
    eng::Routine DoLongTimeActivityAndShowCondition(StepAction beforeAction, StepAction action, StepAction afterAction,
                                                    std::vector<OneSentenceEventStr> sentences, BlackCoverType type);
    eng::Routine DoTravel(StepAction beforeAction, StepAction action, StepAction afterAction);

    // ---- the school day's screen changes (each closes every panel before the next screen) ----
    virtual void NewClassBeggin() = 0;
    virtual void ReviewBeggin(SelectCourseType kind) = 0;
    virtual void CLassOver() = 0;
    virtual void ExamBeggin() = 0;
    virtual void ExamOver() = 0;
    virtual void SetFinalExamSendStudent() = 0;
    virtual void BegginFinalExamSendStudent() = 0;
    virtual void FinalExamSendStudentEnd() = 0;
    virtual void SetFinalExamStudentReturn() = 0;
    virtual void BegginFinalExamStudentReturn() = 0;
    virtual void NewYear() = 0;
    virtual void ShowTestClassOverPanel(const std::vector<TestStudentValue>& results) = 0;
    void CloseClassMorningUI() {}
    // The after-class runners. The talk pays 10 action points; the extra lessons 5 a student and
    // one exercise book each, both tested before either is taken. False when refused.
    virtual bool ChatWithStudent(std::shared_ptr<StudentInfo> student) = 0;
    virtual bool GiveStudentLesson(const std::vector<std::shared_ptr<StudentInfo>>& students) = 0;
    virtual void FreeActivity() = 0;
    // One student's extra lesson; the line is drawn as the morning's are, one `shown` (the
    // screen's) gives way to one it has not shown while one of that outcome is left.
    static ExtraLessonResult GiveOneStudentLesson(StudentInfo& student, int knowledgeStep, ShownLines& shown);
    // The extra lesson of the students in turn, and the lines their one screen shows.
    static std::vector<OneSentenceEventStr> GiveStudentsLesson(const std::vector<std::shared_ptr<StudentInfo>>& students,
                                                               int knowledgeStep);

    // The summary line colours by outcome.
    static eng::Color SentenceColor(EventType type);

private:
    eng::Routine CoverOut();
};

}  // namespace game
