// The school day's screen changes: each runner closes every panel under the cover, creates the
// next screen from its template and starts it. The screens start themselves where they are still
// their least forms (a titled card whose one button hands over to the next runner).
#include <memory>

#include "core/GameManager.h"
#include "core/ClassEventManager.h"
#include "lessons/ClassOverPanel.h"
#include "students/ExamPanel.h"
#include "students/GraduatePanel.h"
#include "students/AfterClass.h"
#include "core/DialogeManeger.h"
#include "ui/UIAnimation.h"
#include "app/GamePanels.h"
#include "engine/Resources.h"

using namespace eng;

namespace game {

// Moves the school day from one screen to the next by clearing the open panels, creating the next
// screen from a template field and calling the start method of its component. A template without
// that component still appears but is not started. Simple changes pass their steps to
// LongTimeActivity as callbacks, while DoCLassOver and DoNewYear drive the cover themselves and
// must keep BeginChange and EndChange paired. ShowTestClassOverPanel adds its panel without
// clearing the others first.
void GamePanels::NewClassBeggin() {
    LongTimeActivity(nullptr, [this] { DestroyAllPanel(); },
                     [this] { Create(ClassPanelPrefabs, Root(), "InClassPanel"); });
}

void GamePanels::ReviewBeggin(SelectCourseType) {
    LongTimeActivity(nullptr, [this] { DestroyAllPanel(); },
                     [this] { Create(ClassPanelPrefabs, Root(), "InClassPanel"); });
}

void GamePanels::CLassOver() { StartRoutine(DoCLassOver()); }

Routine GamePanels::DoCLassOver() {
    BeginChange();
    if (BlackCover) co_await BlackCover->ShowNomalBlackCover(0.4f);
    DestroyAllPanel();
    if (ClassEventManager* c = ClassEventManager::Instance.get()) c->知识吃饭Buff = 0;
    Node* made = Create(AfterClassPrefabs, Root(), "AfterClass");
    // Weak, because the fade below suspends the routine and the screen may be destroyed before it
    // resumes; the options wait until the change has ended.
    Weak<AfterClass> screen(made ? made->GetComponent<AfterClass>() : nullptr);
    if (screen) screen->SetAfterClass();
    if (BlackCover && BlackCover->uIAnimation) co_await BlackCover->uIAnimation->FadeOut(0.4f);
    EndChange();
    if (screen) screen->ShowOptions();
}

void GamePanels::ExamBeggin() {
    eng::Resources::DecodeAhead(ExamPanelPictures());
    LongTimeActivity(nullptr, [this] {
        DestroyAllPanel();
        Node* n = Create(ExamPanelPrefabs, Root(), "ExamPanel");
        // The plain card from SchoolDayPanels has no ExamPanel component, so it is left as it is
        // and its own button calls ExamOver.
        if (auto* exam = n ? n->GetComponent<ExamPanel>() : nullptr) exam->ExamBeggin();
    }, nullptr);
}

void GamePanels::ExamOver() {
    LongTimeActivity(nullptr, [this] { DestroyAllPanel(); }, [this] { StartRoutine(DoExamOverAfter()); });
}

// Runs a spoken line, a guide panel and the return of the normal UI in that order. The spoken line
// is skipped when there is no dialogue manager or it is already busy.
Routine GamePanels::DoExamOverAfter() {
    // The flags live in shared cells that the callbacks may outlive. The waits' conditions are named,
    // not written inside the co_await (GCC 12 destroys a lambda made there twice); the loop may
    // sleep until a tap ends each.
    auto spoken = std::make_shared<bool>(false);
    DialogeManeger* d = DialogeManeger::Instance.get();
    if (d && !d->isWorking) {
        d->ShowDialogue(WordType::Myword, "考试结束了，同学们都回家了，假期开始了呀。", "我", [spoken] { *spoken = true; });
        // Also ends when the dialogue manager is gone, since the flag might then never be set.
        auto said = [spoken] { return *spoken || !DialogeManeger::Instance; };
        co_await WaitUntil(said);
    }
    auto guided = std::make_shared<bool>(false);
    Weak<Node> guide(ShowInductionPanel("考试结束了，假期开始了，同学们开开心心地回家去。；接下来两天你可以不用上课，随心所欲做自己想做的事情。享受假期吧！",
                                        [guided] { *guided = true; }));
    // A guide that was destroyed or never made counts as read; otherwise the wait could last
    // forever.
    auto read = [guided, guide] { return *guided || !guide; };
    co_await WaitUntil(read);
    ShowTheRestNormalUI();
}

void GamePanels::SetFinalExamSendStudent() {
    DestroyAllPanel();
    Create(GoForExamPrefas, Root(), "GoForExam");
}

void GamePanels::BegginFinalExamSendStudent() {
    // Creates the screen anew instead of looking for the one SetFinalExamSendStudent makes, so it
    // works with or without that earlier step.
    DestroyAllPanel();
    Node* n = Create(GoForExamPrefas, Root(), "GoForExam");
    if (auto* sendOff = n ? n->GetComponent<GoForExam>() : nullptr) sendOff->ShowGoForExamPanel();
}

void GamePanels::FinalExamSendStudentEnd() {
    StartRoutine(VeryDoLongTimeActivity(nullptr, [this] { SetFinalExamStudentReturn(); },
                                        [this] { BegginFinalExamStudentReturn(); }, 1.0f, BlackCoverType::文字,
                                        "紧张的几天后……", true));
}

void GamePanels::SetFinalExamStudentReturn() {
    DestroyAllPanel();
    Create(graduatePanelPrefabs, Root(), "GraduatePanel");
}

void GamePanels::BegginFinalExamStudentReturn() {
    DestroyAllPanel();
    Node* n = Create(graduatePanelPrefabs, Root(), "GraduatePanel");
    if (auto* graduation = n ? n->GetComponent<GraduatePanel>() : nullptr) graduation->GraduateBeggin();
}

void GamePanels::NewYear() { StartRoutine(DoNewYear()); }

Routine GamePanels::DoNewYear() {
    BeginChange();
    if (BlackCover) BlackCover->ShowBlackImmedialy();
    DestroyAllPanel();
    // The year is set up while the screen is black and begun only after the fade; the manager is
    // fetched again there because waits lie between.
    if (GameManager* gm = GameManager::Instance.get()) gm->NewGameYearSet();
    co_await WaitSeconds(1.0f);
    if (BlackCover && BlackCover->uIAnimation) co_await BlackCover->uIAnimation->FadeOut(1.0f);
    EndChange();
    if (GameManager* gm = GameManager::Instance.get()) gm->NewGameYearBeggin();
}

void GamePanels::ShowTestClassOverPanel(const std::vector<TestStudentValue>& results) {
    Node* n = Create(TestClassOverPanel, Root(), "TestClassOverPanel");
    if (auto* p = n ? n->GetComponent<ClassOverPanel>() : nullptr) p->SetTestClassOverPanel(results);
}

}  // namespace game
