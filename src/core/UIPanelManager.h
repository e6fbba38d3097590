#pragma once
// The panel manager of the game scene: it owns the UI root, where panels are created from their
// templates when shown and destroyed when closed; the floating global message; the two ways of
// closing all panels; the HUD states; the click flags; and the full-screen screen changes
// (before-action, cover in, action, wait, cover out, after-action) on its transition cover.
// It is declared in the game's core so that every subsystem can open a panel; the panels are made
// by the factory at the top of the order (src/app/UIPanelManager.cpp, which knows every screen) and
// by the subsystems that own them, and the screen changes are in src/core/UIPanelManagerChanges.cpp.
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

namespace game {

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

// A panel that closes itself with its own animation when all panels are asked to close.
class IUIPanelOperater {
public:
    virtual ~IUIPanelOperater() = default;
    virtual void CloseAndDestroy() = 0;
};

// The letter panel's half that takes the letter the letter icon opens.
class ILetterShower {
public:
    virtual ~ILetterShower() = default;
    virtual void ShowLetter(std::shared_ptr<Letter> letter) = 0;
};

// Builds one panel (or element) under a parent and returns its node.
using PanelTemplate = std::function<eng::Node*(eng::Node* parent)>;
using StepAction = std::function<void()>;

class UIPanelManager : public eng::Behaviour {
public:
    static inline eng::Weak<UIPanelManager> Instantce;

    // ---- templates (set by the scene; panels not built yet have the least panel) ----
    PanelTemplate StudentInfoPanelPrefabs, ClassPanelPrefabs, selectStduentPanelPrefabs, ChattingWithStudentPanelPrefabs;
    PanelTemplate MessageTextPrefabs, CanteenPanelDisplayPrefabs, MapPanelPrefabs, InventoryDisplayPrefabs;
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

    // ---- UI objects of the scene (all outside the UI root) ----
    eng::Node* UIRoot = nullptr;
    eng::Node* NormalUI = nullptr;
    eng::Node* AbovePanel = nullptr;
    eng::Node* AboveCover = nullptr;
    eng::Node* BottemLeft = nullptr;
    bool ClickerContinueIsReady = false;
    bool waitForClick = false;
    game::BlackCover* BlackCover = nullptr;
    UIAnimation* EndDayCover = nullptr;
    // A clear full-screen node above the panels that swallows taps while a screen change runs.
    eng::Node* ScreenChangeBlocker = nullptr;
    bool ScreenChangeRunning() const { return changesRunning_ > 0; }
    // From now on no tap reaches the screens, until the scene goes (a start that cannot go on).
    void HoldTaps() { BeginChange(); }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // ---- panels ----
    eng::Node* ShowDayEndPanel();
    eng::Node* SetClassMorningUI();
    eng::Node* SetAfterClassLoad();
    eng::Node* ShowSkillPanel();
    eng::Node* OpenStudentInfoPanel();
    eng::Node* ShowSingleStudentDetail(StudentInfo* student);
    eng::Node* ShowChatWithStudentSelectStudenPanel();
    // The pick-one-student list: the callback gets the student chosen when the player confirms.
    eng::Node* ShowSelectStudentPanel(const std::string& title, std::function<void(std::shared_ptr<StudentInfo>)> feedBack);
    void ShowGlobalMessage(const std::string& message);
    eng::Node* ShowCookingPanel(CookingMode mode);
    eng::Node* ShowMapPanel();
    // The farm, the fishing trip and the home-visit table, reached from the places' icons.
    eng::Node* GoToFarm();
    eng::Node* BeggingToFishing();
    void LeaveFarm();
    eng::Routine DoGoToFarm();
    eng::Routine DoLeaveFarm();
    eng::Node* ArrangeHomeVisit();
    // ---- the home visit and the outdoor games (their runners live with the village's screens)
    // Departs for the chosen homes: marks them visited and travels to the first.
    void DoHomeVisit(std::vector<std::shared_ptr<StudentInfo>> students);
    // Opens the after-class outdoor chooser (the after-class screen's outdoor button).
    eng::Node* SetOutsideActivityPanel();
    // Pays and runs the named outdoor game for the whole class.
    void DoOutsideActivity(const std::string& OutsideActivityName);
    // The goods list panel: with tabs and an action of the caller's; a shop's goods (buying); the
    // teacher's stock for the market (selling). Each slides in from the right.
    eng::Node* ShowInventoryDisplay(const std::string& title, const std::vector<InventoryLabelType>& types,
                                    OperateInventoryAction action, const std::string& OptionName);
    eng::Node* ShowInventoryDisplay(const std::string& title, const std::vector<const Good*>& goods);
    eng::Node* ShowSellGoodPanel(const std::string& title, const std::vector<std::shared_ptr<Inventory>>& stock);
    // The goods picker, above every panel; the second form runs `close` when the player closes it
    // without choosing.
    eng::Node* ShowSelectOneTypeGoodPanel(const std::vector<std::shared_ptr<Inventory>>& list, SelectGoodPanelDelegate pick,
                                          const std::string& title);
    eng::Node* ShowSelectOneTypeGoodPanel(const std::vector<std::shared_ptr<Inventory>>& list, SelectGoodPanelDelegate pick,
                                          const std::string& title, StepAction close);
    // The teacher's goods panel (the HUD's goods button), on its produce tab.
    eng::Node* ShowMyInventoryPanel();
    eng::Node* ShowReviewOverPanel(const std::vector<ClassOverInfo>& results);
    eng::Node* ShowAchiveSuccece(const Achivement& achivement);
    eng::Node* ShowStudentTextList(std::vector<std::string> texts);
    // The letter panel on the top letter of today's stack; none (the teacher says a line) when no
    // letter waits.
    eng::Node* ShowTodayLetter();
    static constexpr const char* kNoLetterLine = "窗台上空空的，今天还没有来信。";
    eng::Node* ShowRepairPanel();
    eng::Node* ShowNotePanel();
    eng::Node* ShowBegginingInduction();
    eng::Node* ShowBegginingInduction(const std::string& line);
    eng::Node* ShowInductionPanel(const std::string& Word, StepAction action);
    eng::Node* ShowSettingPanel();
    eng::Node* ShowGainEveryearGood(bool firstTime);
    eng::Node* ShowInGameExchangePanel();
    eng::Node* ShowMakePornPanel();
    eng::Node* ShowAllGraduateStudent();
    eng::Node* ShowAchivePanel();
    eng::Node* ShowDayInformPanel(const std::string& line, StepAction action);
    eng::Node* ShowDayInformPanel(const std::string& line);
    eng::Routine ShowDayInformPanel();
    void SelectStudent() {}

    // ---- HUD states ----
    void SetOfficeMorning();
    void SetNormalMorning();
    void ShowTheRestNormalUI();

    // ---- closing ----
    void DestroyAllPanel();
    void ClosetAndDestroyAllPanel();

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
    void NewClassBeggin();
    void ReviewBeggin(SelectCourseType kind);
    void CLassOver();
    void ExamBeggin();
    void ExamOver();
    void SetFinalExamSendStudent();
    void BegginFinalExamSendStudent();
    void FinalExamSendStudentEnd();
    void SetFinalExamStudentReturn();
    void BegginFinalExamStudentReturn();
    void NewYear();
    void ShowTestClassOverPanel(const std::vector<TestStudentValue>& results);
    void CloseClassMorningUI() {}
    eng::Routine DoCLassOver();
    eng::Routine DoExamOverAfter();
    eng::Routine DoNewYear();
    // The after-class runners. The talk pays 10 action points; the extra lessons 5 a student and
    // one exercise book each, both tested before either is taken. False when refused.
    bool ChatWithStudent(std::shared_ptr<StudentInfo> student);
    bool GiveStudentLesson(const std::vector<std::shared_ptr<StudentInfo>>& students);
    void FreeActivity();
    static ExtraLessonResult GiveOneStudentLesson(StudentInfo& student, int knowledgeStep);

    // The summary line colours by outcome.
    static eng::Color SentenceColor(EventType type);

private:
    eng::Node* Create(const PanelTemplate& t, eng::Node* parent, const char* what);
    eng::Node* Root();
    eng::Routine CoverOut();
    void BeginChange();
    void EndChange();
    int changesRunning_ = 0;
    void ConfirmSound();
};

}  // namespace game
