// The exam's result pages, one student after another, and the summary of the class.
#include "students/ExamPanel.h"

#include <algorithm>

#include "core/AchivementManager.h"
#include "core/EnumTable.h"
#include "core/GameManager.h"
#include "core/Player.h"
#include "engine/Button.h"
#include "engine/Graphic.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "core/ClassEventManager.h"
#include "students/ExamScreenKit.h"
#include "core/StudentInfo.h"
#include "students/StudentPanels.h"
#include "students/StudentTemplates.h"
#include "ui/UIAnimation.h"
#include "core/UITemplates.h"

using namespace eng;

namespace game {

namespace {

using namespace ui::palette;

using examkit::Confirm;
using examkit::Sound;
using examkit::Tap;

// This points at the manager's own list, not a copy, so anything taken from it should be fetched
// again after a wait.
std::vector<ExamResult>* Results() {
    ClassEventManager* c = ClassEventManager::Instance.get();
    return c ? &c->examResults : nullptr;
}

// The result at an index, or none when the list is gone, too short, or the result has no student.
const ExamResult* ResultAt(int i) {
    std::vector<ExamResult>* r = Results();
    if (!r || i < 0 || static_cast<size_t>(i) >= r->size()) return nullptr;
    const ExamResult& e = (*r)[static_cast<size_t>(i)];
    return e.student ? &e : nullptr;
}

int ResultCount() {
    std::vector<ExamResult>* r = Results();
    return r ? static_cast<int>(r->size()) : 0;
}

UIAnimation* Anim(Node* n) { return n ? n->GetComponent<UIAnimation>() : nullptr; }

}  // namespace

void StudentExamResultPanel::SetStudentEventPanel() {
    // busy_ stays set from here until DoShowPage has finished, which also makes ShowNextStudent
    // ignore presses while the page builds up.
    if (busy_) return;
    // No results (a class that wrote nothing): straight to the summary, which has nothing to pay.
    if (!ResultAt(0)) {
        if (examPanel) examPanel->ShowShowExamOverPanel();
        return;
    }
    busy_ = true;
    node()->SetActive(true);
    if (uianimation) uianimation->ResetAlpha();
    CurrentDisplayStudentCount = 0;
    shown_.NewScreen();
    if (studentDisplay) {
        studentDisplay->node()->SetActive(true);
        studentDisplay->SetThis(ResultAt(0)->student, true);
    }
    // The second display waits hidden until DoNextPage slides it in for the next student.
    if (NagtiveStudentDisplay) NagtiveStudentDisplay->node()->SetActive(false);
    ResetAllDisplay();
    Sound("出现声", 0.5f);
    StartRoutine(DoFirstPage());
}

Routine StudentExamResultPanel::DoFirstPage() {
    Weak<StudentExamResultPanel> self(this);
    if (uianimation) co_await uianimation->ScaleIn(0.3f);
    if (!self) co_return;
    co_await DoShowPage();
}

void StudentExamResultPanel::SetContent(const ExamResult& r, int appliedMood) {
    const std::string n = r.student ? r.student->StudentName : std::string();
    const std::string rank = EnumString(r.examRank);
    const auto& reactions = ExamPanel::Reactions(r.examRank);
    if (Content1) Content1->SetText(n + "同学这次考试成绩" + rank + "。");
    // One draw, mapped onto a reaction this exam's pages have not shown yet.
    const size_t drawn = static_cast<size_t>(Random::Global().Range(0, 3));
    const char* reaction = reactions[shown_.TakeIndex(reactions, drawn)];
    // The reactions are written with "他", so they pass through ForSex with the student's sex
    // before they are shown.
    if (Content2) Content2->SetText(n + "同学" + (r.student ? ForSex(reaction, r.student->sex) : std::string(reaction)));
    // Zero gets a plus here: 0 reads "+0", 3 reads "+3", and a negative change brings its own
    // minus.
    if (Content3) Content3->SetText(n + "同学心情" + (appliedMood >= 0 ? "+" : "") + std::to_string(appliedMood) + "。");
}

Routine StudentExamResultPanel::DoShowPage() {
    Weak<StudentExamResultPanel> self(this);
    // The result points into the manager's list and is used only before the first wait. What is
    // needed later, the applied change, is a local value.
    const ExamResult* r = ResultAt(CurrentDisplayStudentCount);
    if (!r) {
        // The lock is released here too, or a page without a result would leave the panel deaf to
        // every later press.
        busy_ = false;
        co_return;
    }
    // The change is decided now, so the line names what the student really gets; the row shows it
    // when the line has been read.
    std::shared_ptr<StudentInfo> student = r->student;
    const int applied = student->GainHappinessAndNoDisplay(ExamPanel::MoodChange(r->examRank));
    SetContent(*r, applied);
    if (StampText) StampText->SetText("成绩：" + EnumString(r->examRank));
    Sound("盖章", 0.5f);
    if (ShowStudentGrade) co_await ShowStudentGrade->ScaleToNormal(1.8f, 0.2f, 0.3f);
    if (!self) co_return;
    Text* const lines[] = {Content1, Content2, Content3};
    for (Text* line : lines) {
        if (!line) continue;
        Tap();
        // Each line is awaited, so the three appear one after another; a line without an animation
        // is simply switched on.
        if (UIAnimation* a = Anim(line->node())) co_await a->FadeIn(0.2f);
        else line->node()->SetActive(true);
        if (!self) co_return;
    }
    if (studentDisplay) studentDisplay->ShowHappinessApplied(applied);
    // The button comes last, and busy_ is cleared only after its fade, so a press during the fade
    // has no effect.
    if (MiddleBtn) {
        if (UIAnimation* a = Anim(MiddleBtn)) co_await a->FadeIn(0.2f);
        else MiddleBtn->SetActive(true);
        if (!self) co_return;
    }
    busy_ = false;
}

void StudentExamResultPanel::ResetAllDisplay() {
    if (MiddleBtn) MiddleBtn->SetActive(false);
    for (Text* line : {Content1, Content2, Content3})
        if (line) {
            line->SetText("");
            line->node()->SetActive(false);
        }
    if (ShowStudentGrade) ShowStudentGrade->node()->SetActive(false);
}

void StudentExamResultPanel::ShowNextStudent() {
    if (busy_) return;
    // On the way to the summary this is not cleared again, so repeated presses cannot start the
    // closing twice.
    busy_ = true;
    ResetAllDisplay();
    // With six results, index 5 fails the first test and the summary follows. A next result
    // without a student ends the pages as well.
    if (CurrentDisplayStudentCount < ResultCount() - 1 && ResultAt(CurrentDisplayStudentCount + 1)) {
        ++CurrentDisplayStudentCount;
        StartRoutine(DoNextPage());
        return;
    }
    Weak<StudentExamResultPanel> self(this);
    // The handle is passed as a parameter, not captured: a coroutine copies its parameters into
    // its frame, while captures live in the lambda object, which is gone once ShowNextStudent
    // returns.
    auto end = [](Weak<StudentExamResultPanel> s) -> Routine {
        if (s && s->uianimation) co_await s->uianimation->ScaleOut(0.3f);
        if (!s) co_return;
        s->node()->SetActive(false);
        if (s->examPanel) s->examPanel->ShowShowExamOverPanel();
    };
    StartRoutine(end(self));
}

Routine StudentExamResultPanel::DoNextPage() {
    Weak<StudentExamResultPanel> self(this);
    Confirm();
    // Both displays are held in locals, because the two members trade places at the end of the
    // routine.
    SingleStudentResultDisplay* out = studentDisplay;
    SingleStudentResultDisplay* in = NagtiveStudentDisplay;
    // The old page slides out on its own routine and the new one starts 0.2 seconds later, so the
    // two movements overlap.
    if (out)
        if (UIAnimation* a = Anim(out->node())) Run(a, a->MoveOutFixDistance(MoveInDerection::从左, 0.5f, 500));
    co_await WaitSeconds(0.2f);
    if (!self) co_return;
    if (in) {
        if (const ExamResult* r = ResultAt(CurrentDisplayStudentCount)) in->SetThis(r->student, true);
        in->node()->SetActive(true);
        if (UIAnimation* a = Anim(in->node())) co_await a->MoveInFixDistance(MoveInDerection::从右, 0.5f, 500);
        if (!self) co_return;
    }
    if (out) out->node()->SetActive(false);
    // After the swap studentDisplay is again the visible one. DoShowPage shows the mood change on
    // it, and the next turn slides in the other.
    if (in) std::swap(studentDisplay, NagtiveStudentDisplay);
    co_await DoShowPage();
}

// ---------------------------------------------------------------- the summary

void ShowExamStudent::SetStudent(const ExamResult& r) {
    if (StudentName) StudentName->SetText(r.student ? r.student->StudentName : std::string());
    if (StudentPortrait && r.student) StudentPortrait->SetSprite(GameManager::GetStudentPortrait(*r.student));
    if (MoneyGain) MoneyGain->SetText("资金+" + std::to_string(r.Reward));
    if (StudentGrade) StudentGrade->SetText(EnumString(r.examRank));
    if (FameGain) FameGain->SetText("名声+" + std::to_string(r.FameReward));
    // Filling a row also pays it, so a second call for the same student would pay twice.
    // DoShowThis makes one call per row, and shown_ lets that routine start only once.
    if (Player* p = Player::Instance.get()) {
        p->GainFame(r.FameReward);
        p->GainMoneyAndSound(r.Reward);
    }
}

void ShowExamOverPanel::Update() {
    // A press made while the panel is not ready is dropped, not remembered for later.
    if (ClickerContinueIsReady && Input::PointerDown()) waitForClick = true;
}

void ShowExamOverPanel::ShowThis() {
    if (shown_) return;
    shown_ = true;
    StartRoutine(DoShowThis());
}

Routine ShowExamOverPanel::DoShowThis() {
    Weak<ShowExamOverPanel> self(this);
    node()->SetActive(true);
    Sound("出现声", 0.5f);
    if (Bg) co_await Bg->FadeIn(0.3f);
    if (!self) co_return;
    // Rows are used without a null test here and below, so the list must hold only real rows.
    for (auto* row : showExamStudents) row->node()->SetActive(false);
    if (RewardText) RewardText->SetActive(false);
    co_await WaitSeconds(0.5f);
    if (!self) co_return;
    if (Title) Title->SetActive(true);
    co_await WaitSeconds(0.3f);
    if (!self) co_return;
    Sound("盖章", 0.5f);
    int money = 0, fame = 0;
    // Starting from the count keeps an empty class from earning the achievement, since the loop
    // would never turn the value false.
    bool allAbovePass = ResultCount() > 0;
    // Only students who get a row are paid, added to the totals and checked for the achievement.
    const size_t rows = std::min(showExamStudents.size(), static_cast<size_t>(ResultCount()));
    for (size_t i = 0; i < rows; ++i) {
        const ExamResult* r = ResultAt(static_cast<int>(i));
        if (!r) continue;
        money += r->Reward;
        fame += r->FameReward;
        // Despite the variable's name a bare pass is not enough: one 及格 in the class already loses
        // the achievement.
        allAbovePass = allAbovePass && r->examRank >= ExamRank::中等;
        showExamStudents[i]->node()->SetActive(true);
        showExamStudents[i]->SetStudent(*r);
        Sound("同学收获知识", 0.5f);
        co_await WaitSeconds(0.4f);
        if (!self) co_return;
    }
    if (allAbovePass)
        if (AchivementManager* a = AchivementManager::Instance.get()) a->DoAchivement("步入正轨");
    // The totals are only shown here; SetStudent has already paid the money and fame row by row.
    if (ShowMoneyGain) ShowMoneyGain->SetText("资金+" + std::to_string(money));
    if (ShowFameGain) ShowFameGain->SetText("名声+" + std::to_string(fame));
    if (RewardText) RewardText->SetActive(true);
    Sound("同学收获知识", 0.5f);
    if (ClickContinue) co_await ClickContinue->FadeIn(0.1f);
    if (!self) co_return;
    co_await examkit::WaitForClick(self);
    if (!self) co_return;
    // continued_ is tested and set with no wait in between, so the exam is handed back to the
    // panel manager once.
    if (continued_) co_return;
    continued_ = true;
    Confirm();
    if (ClickContinue) co_await ClickContinue->FadeOut(0.1f);
    if (UIPanelManager* ui = UIPanelManager::Instantce.get()) ui->ExamOver();
}

}  // namespace game
