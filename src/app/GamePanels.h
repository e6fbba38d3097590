/*
 * Declares the concrete manager behind the UIPanelManager base. Each public method overrides a
 * virtual of that base, so callers such as the top bar hold only a base pointer and never need
 * this header. The class has no fields of its own, so whatever must outlast a call lives in the
 * base, in a panel or in the other managers. Its private part is five coroutines, which outside
 * code cannot start directly.
 */
#pragma once
// The game's panels: the factory at the top of the order that knows every screen. It creates each
// panel from the template the scene installed, starts it, and runs the school day's and the
// after-class screen changes; the home visit and the outdoor games it hands to the village's code.
#include <memory>
#include <string>
#include <vector>

#include "core/UIPanelManager.h"

namespace game {

// With override on each method, a signature changed in the base alone stops the build here instead
// of quietly leaving two unrelated functions. A new screen therefore needs its virtual in
// UIPanelManager first, then its override here.
class GamePanels final : public UIPanelManager {
public:
    eng::Node* ShowDayEndPanel() override;
    eng::Node* SetClassMorningUI() override;
    eng::Node* SetAfterClassLoad() override;
    eng::Node* ShowSkillPanel() override;
    eng::Node* OpenStudentInfoPanel() override;
    // Takes a raw pointer, which does not keep the student alive, unlike the shared_ptr that
    // ChatWithStudent receives.
    eng::Node* ShowSingleStudentDetail(StudentInfo* student) override;
    eng::Node* ShowChatWithStudentSelectStudenPanel() override;
    eng::Node* ShowSelectStudentPanel(const std::string& title, std::function<void(std::shared_ptr<StudentInfo>)> feedBack) override;
    eng::Node* ShowCookingPanel(CookingMode mode) override;
    eng::Node* ShowMapPanel() override;
    eng::Node* OpenMapPanel() override;
    eng::Node* GoToFarm() override;
    eng::Node* BeggingToFishing() override;
    void DecodeFishingAhead() override;
    void LetFishingAheadGo() override;
    void LeaveFarm() override;
    eng::Node* ArrangeHomeVisit() override;
    // The list comes by value, so the caller may change its own afterwards, while the copied
    // shared_ptrs keep the students alive as long as this copy exists.
    void DoHomeVisit(std::vector<std::shared_ptr<StudentInfo>> students) override;
    eng::Node* SetOutsideActivityPanel() override;
    void DoOutsideActivity(const std::string& OutsideActivityName) override;
    eng::Node* ShowInventoryDisplay(const std::string& title, const std::vector<InventoryLabelType>& types,
                                    OperateInventoryAction action, const std::string& OptionName) override;
    // The goods are plain pointers, so the caller's Good objects must outlive whatever keeps them.
    eng::Node* ShowInventoryDisplay(const std::string& title, const std::vector<const Good*>& goods) override;
    eng::Node* ShowSellGoodPanel(const std::string& title, const std::vector<std::shared_ptr<Inventory>>& stock) override;
    eng::Node* ShowSelectOneTypeGoodPanel(const std::vector<std::shared_ptr<Inventory>>& list, SelectGoodPanelDelegate pick,
                                          const std::string& title) override;
    eng::Node* ShowSelectOneTypeGoodPanel(const std::vector<std::shared_ptr<Inventory>>& list, SelectGoodPanelDelegate pick,
                                          const std::string& title, StepAction close) override;
    eng::Node* ShowMyInventoryPanel() override;
    // The results are only borrowed for the call. Anything read in a later frame, by a panel or a
    // routine, has to be copied first.
    eng::Node* ShowReviewOverPanel(const std::vector<ClassOverInfo>& results) override;
    eng::Node* ShowAchiveSuccece(const Achivement& achivement) override;
    eng::Node* ShowStudentTextList(std::vector<std::string> texts) override;
    eng::Node* ShowTodayLetter() override;
    eng::Node* ShowRepairPanel() override;
    eng::Node* ShowNotePanel() override;
    eng::Node* ShowBegginingInduction() override;
    eng::Node* ShowBegginingInduction(const std::string& line) override;
    eng::Node* ShowInductionPanel(const std::string& Word, StepAction action) override;
    eng::Node* ShowSettingPanel() override;
    eng::Node* ShowGainEveryearGood(bool firstTime) override;
    eng::Node* ShowInGameExchangePanel() override;
    eng::Node* ShowMakePornPanel() override;
    eng::Node* ShowAllGraduateStudent() override;
    eng::Node* ShowAchivePanel() override;
    eng::Node* ShowDayInformPanel(const std::string& line, StepAction action) override;
    eng::Node* ShowDayInformPanel(const std::string& line) override;
    // The overload without arguments is the only public method here that returns a Routine: it has
    // to be run with StartRoutine or co_await, while the other two are plain calls that return a
    // node.
    eng::Routine ShowDayInformPanel() override;
    void ShowTheRestNormalUI() override;
    void NewClassBeggin() override;
    void ReviewBeggin(SelectCourseType kind) override;
    void CLassOver() override;
    void ExamBeggin() override;
    void ExamOver() override;
    void SetFinalExamSendStudent() override;
    void BegginFinalExamSendStudent() override;
    void FinalExamSendStudentEnd() override;
    void SetFinalExamStudentReturn() override;
    void BegginFinalExamStudentReturn() override;
    void NewYear() override;
    void ShowTestClassOverPanel(const std::vector<TestStudentValue>& results) override;
    bool ChatWithStudent(std::shared_ptr<StudentInfo> student) override;
    bool GiveStudentLesson(const std::vector<std::shared_ptr<StudentInfo>>& students) override;
    void FreeActivity() override;

private:
    eng::Routine DoGoToFarm();
    eng::Routine DoLeaveFarm();
    eng::Routine DoCLassOver();
    eng::Routine DoExamOverAfter();
    eng::Routine DoNewYear();
};

}  // namespace game
