/*
 * Runs the before-class screen from its entrance to the start of the lesson. ShowNewBeforeClass
 * starts Entrance, which seats the students card by card and then hands over to StartMorningEvents
 * or, without that hook, to OfferTodayEntry. OfferDayEntry picks the day's entry, plays its lines
 * through RunSteps and has the host show the matching button or the course panel. The buttons'
 * handlers all end in StartLesson. Dialogue and panel callbacks can come back late, so they check
 * that the screen still exists before touching it.
 */
#include "lessons/NewBeforeClass.h"

#include "core/DayPanels.h"
#include "core/GameManager.h"
#include "engine/Graphic.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "lessons/ClassEventDisplayBoard.h"
#include "core/ClassEventManager.h"
#include "lessons/InClassPanel.h"
#include "lessons/SelectCoursePanel.h"
#include "students/StudentEventPanel.h"
#include "core/DialogeManeger.h"
#include "ui/SoundManager.h"
#include "ui/UIAnimation.h"
#include "core/UIPanelManager.h"

namespace game {

namespace {

void Sound(const char* name, float volume) {
    if (SoundManager* s = SoundManager::Instance()) s->PlaySound(name, volume);
}
void ConfirmSound() {
    if (SoundManager* s = SoundManager::Instance()) s->PlayComfirmSound();
}
// Without a dialogue manager the continuation runs at once, so the flow does not stall on a line
// nobody can show.
void Say(const std::string& line, std::function<void()> then) {
    if (DialogeManeger* d = DialogeManeger::Instance.get()) d->ShowDialogue(WordType::Myword, line, "我", std::move(then));
    else if (then) then();
}

}  // namespace

// ---------------------------------------------------------------- the screen

void NewBeforeClass::ShowNewBeforeClass() {
    node()->SetActive(true);
    if (BegginClassBtn) BegginClassBtn->node()->SetActive(false);
    if (BegginExamBtn) BegginExamBtn->node()->SetActive(false);
    FillProgress();
    FillReminder();
    StartRoutine(Entrance());
}

// The stage bar is hidden while no stage is current. CourseChosen calls this again, which brings
// the bar back once a stage has been picked.
void NewBeforeClass::FillProgress() {
    if (!teachProcessDisplay) return;
    ClassEventManager* m = ClassEventManager::Instance.get();
    Course* course = m ? m->CurrentCourse.get() : nullptr;
    teachProcessDisplay->node()->SetActive(course != nullptr);
    if (course)
        if (auto* p = teachProcessDisplay->node()->GetComponent<TeachProcessDisplay>()) p->SetTeachProcessDisplay(*course);
}

void NewBeforeClass::FillReminder() {
    if (ExamREminder)
        if (auto* r = ExamREminder->node()->GetComponent<Reminder>()) r->SetReminder();
}

// A card's active flag is the record of whether it is taken, so callers must activate the returned
// card before asking for another. Null means every card is in use.
eng::Node* NewBeforeClass::NextHiddenCard() {
    for (eng::Node* card : morningStudentDisplayList)
        if (card && !card->activeSelf()) return card;
    return nullptr;
}

eng::Routine NewBeforeClass::Entrance() {
    // The bottom slide is not awaited and runs together with the top one. Only the longer top
    // slide, 0.4 s against 0.3 s, holds up the cards.
    if (BottemItems) BottemItems->StartRoutine(BottemItems->MoveInFixDistance(MoveInDerection::从下, 0.3f, 150));
    if (TopItems) co_await TopItems->StartRoutine(TopItems->MoveInFixDistance(MoveInDerection::从上, 0.4f, 150));
    co_await eng::WaitSeconds(0.2f);
    GameManager* gm = GameManager::Instance.get();
    size_t next = 0;
    while (gm && next < gm->StudentList.size()) {
        eng::Node* card = NextHiddenCard();
        // With more students than cards the entrance stops here and the remaining students get no
        // card.
        if (!card) break;
        card->SetActive(true);
        if (auto* c = card->GetComponent<MorningStudentDisplay>()) c->SetMorningStudentDisplay(gm->StudentList[next]);
        ++next;
        if (auto* anim = card->GetComponent<UIAnimation>()) anim->StartRoutine(anim->MoveInFixDistance(MoveInDerection::从下, 0.3f, 200));
        Sound("出现声", 0.5f);
        co_await eng::WaitSeconds(0.2f);
        // The manager is fetched again after the wait, and the loop checks the list size each
        // round, since either may have changed while the routine slept.
        gm = GameManager::Instance.get();
    }
    // Set before the hand-over, so whatever runs next already finds the entrance finished.
    entranceDone_ = true;
    if (StartMorningEvents) StartMorningEvents(node(), *this);
    else OfferTodayEntry();
}

void NewBeforeClass::ShowStudentSit(const std::shared_ptr<StudentInfo>& student) {
    eng::Node* card = NextHiddenCard();
    if (!card) return;
    card->SetActive(true);
    if (auto* c = card->GetComponent<MorningStudentDisplay>()) c->SetMorningStudentDisplay(student);
    if (auto* anim = card->GetComponent<UIAnimation>()) anim->StartRoutine(anim->MoveInFixDistance(MoveInDerection::从右, 0.3f, 400));
}

// Fills the hidden cards in one go, without slides or waits, until cards or students run out.
void NewBeforeClass::ShowAllStudentSitImmediatly() {
    GameManager* gm = GameManager::Instance.get();
    if (!gm) return;
    size_t next = 0;
    for (eng::Node* card : morningStudentDisplayList) {
        if (!card || card->activeSelf()) continue;
        if (next >= gm->StudentList.size()) break;
        card->SetActive(true);
        if (auto* c = card->GetComponent<MorningStudentDisplay>()) c->SetMorningStudentDisplay(gm->StudentList[next++]);
    }
}

void NewBeforeClass::ShowStudentInform() {
    // Refilled before it slides in, so the reminder shows the present state and not that of the
    // screen's opening.
    FillReminder();
    if (!ExamREminder) return;
    ExamREminder->node()->SetActive(true);
    ExamREminder->StartRoutine(ExamREminder->MoveInFixDistance(MoveInDerection::从右, 0.3f, 150));
}

namespace {
// A missing button is skipped quietly, so the calls after it still run.
void FadeInButton(UIAnimation* b) {
    if (!b) return;
    b->node()->SetActive(true);
    b->StartRoutine(b->FadeIn(0.4f));
}
}  // namespace

void NewBeforeClass::ShowBegginClassBtn() { FadeInButton(BegginClassBtn); }
void NewBeforeClass::ShowBegginReviewBtn() { FadeInButton(BegginReviewBtn); }
void NewBeforeClass::ShowBegginExamBtn() { FadeInButton(BegginExamBtn); }

void NewBeforeClass::ShowSelectCoursePanel() {
    ConfirmSound();
    if (!selectCoursePanel) return;
    eng::Node* n = selectCoursePanel->node();
    n->SetActive(true);
    if (auto* anim = n->GetComponent<UIAnimation>()) anim->StartRoutine(anim->MoveInFixDistance(MoveInDerection::从下, 0.3f, 150));
    selectCoursePanel->SetSelectCoursePanel();
}

void NewBeforeClass::FirstDaySelectCourseDone() { StartRoutine(CourseChosen()); }

// The fade is awaited before the course panel is switched off, otherwise it would vanish at once.
// The stage bar is then filled with the current course before it slides in, and the begin button
// waits for the spoken line.
eng::Routine NewBeforeClass::CourseChosen() {
    if (selectCoursePanel)
        if (auto* anim = selectCoursePanel->node()->GetComponent<UIAnimation>()) {
            co_await anim->StartRoutine(anim->FadeOut(0.3f));
            selectCoursePanel->node()->SetActive(false);
        }
    if (teachProcessDisplay) {
        FillProgress();
        teachProcessDisplay->StartRoutine(teachProcessDisplay->MoveInFixDistance(MoveInDerection::从上, 0.3f, 150));
    }
    // The line may be finished after the screen is gone; the weak handle then drops the button
    // step.
    eng::Weak<NewBeforeClass> self(this);
    Say("好啦，那么准备开始上课吧。", [self] {
        if (self) self->ShowBegginClassBtn();
    });
}

// Sets each shown card again from the student it already holds, so changes made since the entrance
// appear. Hidden cards and cards without a student are left alone.
void NewBeforeClass::UpdateStudentCards() {
    for (eng::Node* card : morningStudentDisplayList)
        if (auto* c = card && card->activeSelf() ? card->GetComponent<MorningStudentDisplay>() : nullptr; c && c->student)
            c->SetMorningStudentDisplay(c->student);
}

void NewBeforeClass::OfferTodayEntry() {
    UpdateStudentCards();
    eng::Weak<NewBeforeClass> self(this);
    // OfferDayEntry keeps only a plain pointer to its host, so this check is what tells it the
    // screen still exists.
    OfferDayEntry(*this, [self] { return static_cast<bool>(self); });
}

namespace {

// Says or shows the steps one after another, then runs `then`.
void RunSteps(std::vector<DayEntryStep> steps, size_t index, std::function<bool()> alive, std::function<void()> then) {
    // Checked before each step and also before `then`, which may use the host. An empty `alive`
    // counts as alive.
    if (alive && !alive()) return;
    if (index >= steps.size()) {
        if (then) then();
        return;
    }
    const DayEntryStep& step = steps[index];
    // A step without lines is passed over, which also keeps front() and the random index below off
    // an empty list.
    if (step.lines.empty()) return RunSteps(std::move(steps), index + 1, std::move(alive), std::move(then));
    // An induction step shows its first line; any other step says one of its lines at random. Text
    // and flag are copied out now because `step` refers into the vector that is moved into `next`
    // below.
    std::string text = step.induction ? step.lines.front() : step.lines[eng::Random::Global().Index(step.lines.size())];
    bool induction = step.induction;
    // Each continuation owns the remaining run. With two steps, index 0 leads to 1, then 2 equals
    // the size and `then` runs.
    auto next = [steps = std::move(steps), index, alive = std::move(alive), then = std::move(then)]() mutable {
        RunSteps(std::move(steps), index + 1, std::move(alive), std::move(then));
    };
    UIPanelManager* ui = UIPanelManager::Instantce.get();
    // `next` is passed as a copy, so it can still be called below when the panel could not be
    // shown.
    if (induction && ui && ui->ShowInductionPanel(text, next)) return;
    if (induction) {
        next();
        return;
    }
    Say(text, std::move(next));
}

}  // namespace

void OfferDayEntry(NewBeforeClassEntries& host, std::function<bool()> alive) {
    GameManager* gm = GameManager::Instance.get();
    ClassEventManager* m = ClassEventManager::Instance.get();
    DayEntryState state;
    if (gm) state.phase = gm->Timer.GetCurrentDayTimeProcess();
    if (m) {
        state.stageCurrent = m->CurrentCourse != nullptr;
        state.coursesComplete = m->CheckCourseIsComplete();
        state.FirstTimeCompleteCourse = m->FirstTimeCompleteCourse;
        state.FirstTimeToMiddleExam = m->FirstTimeToMiddleExam;
    }
    DayEntry entry = ChooseDayEntry(state);
    // These flags are only ever raised here, and before the steps play, so they hold even if the
    // screen closes halfway through the lines.
    if (m && entry.setFirstTimeCompleteCourse) m->FirstTimeCompleteCourse = true;
    if (m && entry.setFirstTimeToMiddleExam) m->FirstTimeToMiddleExam = true;
    NewBeforeClassEntries* h = &host;
    DayEntryKind kind = entry.entry;
    RunSteps(std::move(entry.steps), 0, alive, [h, kind] {
        switch (kind) {
            case DayEntryKind::考试: h->ShowBegginExamBtn(); break;
            case DayEntryKind::上课: h->ShowBegginClassBtn(); break;
            case DayEntryKind::复习: h->ShowBegginReviewBtn(); break;
            // Choosing a course opens the panel instead of a button; the class button follows at
            // the end of CourseChosen.
            case DayEntryKind::选课: h->ShowSelectCoursePanel(); break;
        }
        h->ShowStudentInform();
    });
}

// Starts at most one lesson per screen: the flag is set before anything else happens, so a second
// tap returns false without a sound or a second draw.
bool NewBeforeClass::StartLesson(DayEntryKind kind) {
    if (lessonStarted_) return false;
    lessonStarted_ = true;
    ConfirmSound();
    // No bell for a review, which first opens a panel where it is arranged.
    if (kind != DayEntryKind::复习) Sound("上课铃", 0.5f);
    if (BeginLessonScreen) BeginLessonScreen(kind);
    else BeginLessonStandIn(kind);
    return true;
}

void NewBeforeClass::ClassBeggin() { StartLesson(DayEntryKind::上课); }
void NewBeforeClass::BegginReview() { StartLesson(DayEntryKind::复习); }
void NewBeforeClass::ExamBeggin() { StartLesson(DayEntryKind::考试); }

}  // namespace game
