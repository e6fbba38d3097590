/*
 * Walks the teacher through the morning's students one card at a time. SetStudentEventPanel picks
 * the mode by the day, and FirstStudent and NextStudent bring a card in and hand over to
 * ShowInformation, which only tells, or to BadEventWalk, which offers choices. A choice passes
 * through React, which checks and pays, to DoReact, which changes the student; the continue button
 * then leads to ShowNextStudent until EndThisPanel hands control to the before-class screen.
 * CurrentDisplayStudentCount, busy_ and ended_ are shared by these routines, which can be
 * suspended between any two animations. The end of the file fills the small student card and
 * handles its clicks.
 */
#include "students/StudentEventPanel.h"

#include <vector>

#include "core/GameManager.h"
#include "core/Player.h"
#include "core/TimeProcess.h"
#include "engine/Button.h"
#include "engine/Random.h"
#include "core/ClassEventManager.h"
#include "core/StudentInfo.h"
#include "core/StudentMorningEventAndStudent.h"
#include "students/StudentPanels.h"
#include "ui/SoundManager.h"
#include "ui/UIAnimation.h"
#include "core/UIPanelManager.h"
#include "ui/Widgets.h"

using namespace eng;

namespace game {

namespace {

// The search resumes behind the inserted text, so a replacement that itself contains the tag is
// not replaced again. The tag must not be empty, since an empty one matches everywhere; the
// callers here pass "[同学]".
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// One draw, mapped onto a line the screen has not shown yet.
template <size_t N>
std::string Pick(const char* const (&lines)[N], ShownLines& shown) {
    // N is taken from the array itself, so the draw stays within the table when lines are added.
    // The draw is only a proposal: TakeIndex settles which line is used.
    const size_t drawn = static_cast<size_t>(Random::Global().Index(N));
    return lines[shown.TakeIndex(lines, drawn)];
}

// May be null, so the helpers below check it and the panel then runs silently.
SoundManager* Sound() { return SoundManager::Instance(); }
void Appear() {
    if (SoundManager* s = Sound()) s->PlaySound("出现声", 0.5f);
}
void ConfirmSound() {
    if (SoundManager* s = Sound()) s->PlayComfirmSound();
}
void TapSound() {
    if (SoundManager* s = Sound()) s->PlayTapSound();
}

// Without a game manager the day counts as ordinary, which makes SetStudentEventPanel choose the
// walk through bad events.
TimeProcess Today() {
    GameManager* gm = GameManager::Instance.get();
    return gm ? gm->Timer.GetCurrentDayTimeProcess() : TimeProcess::普通;
}

// The lateness line of a student who came just in time, told beside a bad homework: chosen by the
// day and the student's place in the list, without a draw.
std::string JustInTimeLine(const StudentMorningEvent& e, int entry) {
    // Must come before the modulo below, which would divide by zero on an empty list.
    if (e.Contents.empty()) return {};
    GameManager* gm = GameManager::Instance.get();
    const int day = gm ? gm->Timer.AbsoluteDay : 0;
    const int n = static_cast<int>(e.Contents.size());
    // The second modulo keeps the index in range for a negative sum too. With 3 lines, day 5 and
    // entry 2 give 7 % 3 = 1; a sum of -4 gives -1, then 2.
    return e.Contents[static_cast<size_t>(((day + entry) % n + n) % n)];
}
}  // namespace

// ---------------------------------------------------------------- tables

const StudentEventPanel::ReactionRule& StudentEventPanel::RuleOf(Reaction r) {
    // Letting go costs nothing and raises the mood by 3. It clears the criticised counter and sets
    // the got-away counter to 2, the two days named in the text; a change to a counter needs the
    // same change in the text beside it.
    static const ReactionRule kIgnored{0,
                                       {"[同学]同学发现自己没有被呵斥，心里暗暗庆幸。", "[同学]同学逃过一劫没有被批评，开心极了。",
                                        "[同学]同学觉得自己犯的错误可能没有被你发现，洋洋得意起来。"},
                                       "，接下来两天更容易犯错。",
                                       0,
                                       2,
                                       3};
    // The reverse of letting go: 3 actions, mood down by 3, two days of the criticised counter,
    // and the got-away counter cleared.
    static const ReactionRule kPunishment{3,
                                          {"[同学]同学羞愧地低下头，似乎是知道自己的错误了。", "[同学]同学承认了自己做得不好，并且答应接下来改正。",
                                           "被批评后，[同学]同学情绪很低落，不过还是答应这几天就改掉这个毛病。"},
                                          "，接下来两天会更守规矩。",
                                          2,
                                          0,
                                          -3};
    // Offered when both the lateness and the homework are bad. It costs the same 3 actions as a
    // single criticism but takes 4 from the mood and lasts three days.
    static const ReactionRule kDeep{3,
                                    {"[同学]同学被训话之后很紧张，连忙承认下次改正。", "听了你的训话之后，[同学]同学低下头沉默不语，看起来是在悔改。",
                                     "被训斥后，[同学]同学似乎感觉无地自容，暗暗下定决心改正。"},
                                    "，接下来三天会规规矩矩的。",
                                    3,
                                    0,
                                    -4};
    // Both counters are -1, so DoReact leaves them alone. With no closing text, DoReact puts the
    // mood's change at the end of the first line instead.
    static const ReactionRule kPraise{3,
                                      {"[同学]同学被表扬之后感觉很开心，学习积极性得到了调动。", "[同学]同学谦虚地接受了你的表扬，并答应下次会再接再厉。",
                                       "被表扬后，[同学]同学心花怒放，脸上洋溢着笑容。"},
                                      nullptr,
                                      -1,
                                      -1,
                                      3};
    switch (r) {
        case Reaction::Ignored: return kIgnored;
        case Reaction::Punishment: return kPunishment;
        case Reaction::DeepPunishment: return kDeep;
        case Reaction::Praise: return kPraise;
    }
    // A value outside the enum gets the rule that costs nothing.
    return kIgnored;
}

// The word must match exactly one of the three known faults. The name goes directly before the
// table's text, which begins with "同学".
std::string StudentEventPanel::HomeworkFaultSentence(const std::string& name, const std::string& word) {
    const char* sentence = word == "潦草"   ? "同学的作业写得很潦草。"
                           : word == "没写" ? "同学的作业根本没写完，空了一大片。"
                           : word == "抄袭" ? "同学的作业分明就是抄的人家同学的。"
                                            : nullptr;
    if (!sentence) return "";
    return "你把作业收上来后发现，" + name + sentence;
}

// ---------------------------------------------------------------- entries

int StudentEventPanel::EntryCount() const {
    // A missing manager counts as an empty list, so the bounds checks in the walk need no case of
    // their own for it.
    ClassEventManager* cem = ClassEventManager::Instance.get();
    return cem ? static_cast<int>(cem->StudentEventAndStudentList.size()) : 0;
}

// Null when the index is out of range or the entry has no student. The pointer leads into the
// manager's list, so ask again after a co_await instead of keeping it.
StudentMorningEventAndStudent* StudentEventPanel::Current() {
    ClassEventManager* cem = ClassEventManager::Instance.get();
    if (!cem || CurrentDisplayStudentCount < 0 || CurrentDisplayStudentCount >= EntryCount()) return nullptr;
    StudentMorningEventAndStudent& e = cem->StudentEventAndStudentList[CurrentDisplayStudentCount];
    return e.Student ? &e : nullptr;
}

// Looks from the current index onward, the current entry included, so a caller that is done with a
// student must step forward first. From index 2 with the next bad entry at 4 it moves to 4; when
// nothing is found the index and isShowTime stay as they were.
bool StudentEventPanel::SearchBadEvent() {
    ClassEventManager* cem = ClassEventManager::Instance.get();
    for (int i = CurrentDisplayStudentCount; cem && i < EntryCount(); ++i) {
        const auto& e = cem->StudentEventAndStudentList[i];
        if (e.Student && e.GetWeatherBadEventtype()) {
            CurrentDisplayStudentCount = i;
            isShowTime = true;
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------- opening and walk

void StudentEventPanel::ResetAllDisplay() {
    HideButtons();
    for (Text* t : {Content1, Content2, Content3, Content4})
        if (t) t->SetText("");
}

// Switches the nodes off, so the old choices can't be tapped while the next texts fade in.
// ShowButton brings them back one by one.
void StudentEventPanel::HideButtons() {
    for (MorningButton* b : {&LeftBtn, &RightBtn, &MiddleBtn})
        if (b->button) b->button->node()->SetActive(false);
}

void StudentEventPanel::SetStudentEventPanel() {
    TimeProcess p = Today();
    // Decides the mode for the whole panel: on these three days every entry is told without
    // choices, on others only the bad ones are shown.
    IsTheFirstDay = p == TimeProcess::第一年第一天 || p == TimeProcess::新游戏第一天 || p == TimeProcess::新学年第一天;
    node()->SetActive(true);
    // EndThisPanel fades the panel out, so a panel that is opened again needs its alpha restored.
    if (uianimation) uianimation->Cg()->SetAlpha(1);
    isShowTime = false;
    // While this is set, ShowNextStudent, React and EndThisPanel return at once, so it has to be
    // cleared before the first routine starts.
    ended_ = false;
    CurrentDisplayStudentCount = 0;
    ResetAllDisplay();
    StartRoutine(FirstStudent());
}

// The line is taken by value because the routine may be started without being awaited and must own
// its text while suspended. Text and tap sound come at the start of the fade; without a
// UIAnimation the line simply stands there at once.
Routine StudentEventPanel::FadeText(Text* t, std::string line, bool tap) {
    if (!t) co_return;
    t->SetText(line);
    if (tap) TapSound();
    if (auto* anim = t->node()->GetComponent<UIAnimation>()) co_await anim->FadeIn(0.3f);
}

// The button is taken by reference and used after the routine may have been suspended, so it must
// be one of the panel's members, not a local. Caption and action are set before the fade, so the
// button never appears with those of the last student.
Routine StudentEventPanel::ShowButton(MorningButton& b, std::string caption, std::function<void()> action) {
    if (!b.button) co_return;
    if (b.text) b.text->SetText(caption);
    b.button->onClick.Set(std::move(action));
    if (b.anim) co_await b.anim->FadeIn(0.2f);
    else b.button->node()->SetActive(true);
}

Routine StudentEventPanel::ShowInformation() {
    StudentMorningEventAndStudent* e = Current();
    if (!e) co_return;
    const std::string name = e->Student->StudentName;
    std::string late = e->LateEvent ? ReplaceAll(e->LateEvent->GetContent(&shown_), "[同学]", name) : "";
    co_await FadeText(Content1, late, false);
    // The fade gave other code time to run, so the entry is looked up again before the homework is
    // read.
    e = Current();
    if (!e) co_return;
    co_await FadeText(Content2, e->GetHomwWorkStr(&shown_), false);
    std::function<void()> next = [this] { ShowNextStudent(); };
    co_await ShowButton(MiddleBtn, "继续", next);
}

// Tells the faults of the current student, counts them in n, and offers a choice that fits the
// count. A line about arriving just in time takes up a text field but does not add to n.
Routine StudentEventPanel::BadEventWalk() {
    StudentMorningEventAndStudent* e = Current();
    if (!e) co_return;
    const std::string name = e->Student->StudentName;
    const bool lateBad = e->LateEvent && e->LateEvent->GoodTypeOrBadType == EventType::坏;
    const bool homeworkBad = e->HomeWorkEvent && e->HomeWorkEvent->GoodTypeOrBadType == EventType::坏;
    // Worked out before the first wait, so the entry pointer isn't needed once the lateness line
    // has faded in.
    const std::string fault = homeworkBad ? HomeworkFaultSentence(name, e->GetHomwWorkSymbolStr()) : "";
    // The data's line of the lateness: drawn for a late student; for one who came just in time
    // and is shown for the homework, told first without a draw.
    int n = 0;
    bool toldArrival = false;
    if (lateBad) {
        co_await FadeText(Content1, ReplaceAll(e->LateEvent->GetContent(&shown_), "[同学]", name), true);
        n = 1;
        toldArrival = true;
    } else if (homeworkBad && e->LateEvent && e->LateEvent->GoodTypeOrBadType == EventType::一般) {
        // Faded in together with the homework's line, quietly: the line is no fault of its own.
        Run(this, FadeText(Content1, ReplaceAll(JustInTimeLine(*e->LateEvent, CurrentDisplayStudentCount), "[同学]", name), false));
        toldArrival = true;
    }
    if (homeworkBad) {
        // The homework moves down to the second field only when an arrival line fills the first,
        // so no gap is left above it.
        co_await FadeText(toldArrival ? Content2 : Content1, fault, true);
        ++n;
    }
    co_await FadeText(Content3, "你打算怎么办？", true);
    std::function<void()> letGo = [this] { Ignored(); };
    // Late and with bad homework gives n = 2 and the scolding; one fault gives n = 1 and the plain
    // criticism, also when a just-in-time line was told. The caption below tests the same n and
    // must stay in step with this.
    std::function<void()> punish = n >= 2 ? std::function<void()>([this] { DeepPunishment(); }) : std::function<void()>([this] { Punishment(); });
    // Not awaited, so both choices fade in together.
    Run(this, ShowButton(RightBtn, "算了", letGo));
    co_await ShowButton(LeftBtn, n >= 2 ? "训斥" : "批评", punish);
}

Routine StudentEventPanel::FirstStudent() {
    Appear();
    // Lets the lines of the last opening be used again; within one opening shown_ carries over
    // from student to student.
    shown_.NewScreen();
    if (IsTheFirstDay) {
        // After a load whose events matched no entry the list may be empty: nothing to show.
        if (!Current()) {
            co_await EndThisPanel();
            co_return;
        }
        if (studentDisplay) studentDisplay->SetThis(Current()->Student, true);
        if (uianimation) co_await uianimation->ScaleIn(0.3f);
        co_await ShowInformation();
        co_return;
    }
    // Index 0 is still unchecked here, so the search starts there and needs no step forward. A
    // morning without bad events ends the panel before any card is shown.
    if (!SearchBadEvent()) {
        co_await EndThisPanel();
        co_return;
    }
    isShowTime = false;
    if (studentDisplay) studentDisplay->SetThis(Current()->Student, true);
    if (uianimation) co_await uianimation->ScaleIn(0.3f);
    co_await BadEventWalk();
}

void StudentEventPanel::ShowNextStudent() {
    if (ended_) return;
    ConfirmSound();
    ResetAllDisplay();
    // With 5 entries, index 4 is the last and ends the panel. An empty list ends it too, because 0
    // >= -1.
    if (CurrentDisplayStudentCount >= EntryCount() - 1) {
        StartRoutine(EndThisPanel());
        return;
    }
    // Stepping before the search keeps it from finding the same student again.
    ++CurrentDisplayStudentCount;
    isShowTime = false;
    // The result travels through isShowTime, not the return value: it stays false when nothing bad
    // is left, and NextStudent then ends the panel.
    if (!IsTheFirstDay) SearchBadEvent();
    StartRoutine(NextStudent());
}

// Changes students with two cards: the visible one slides out to the left while the spare one,
// already filled, slides in from the right.
Routine StudentEventPanel::NextStudent() {
    if ((!IsTheFirstDay && !isShowTime) || !Current()) {
        co_await EndThisPanel();
        co_return;
    }
    isShowTime = false;
    Weak<StudentEventPanel> self(this);
    if (studentDisplay)
        if (auto* a = studentDisplay->node()->GetComponent<UIAnimation>()) Run(a, a->MoveOutFixDistance(MoveInDerection::从左, 0.5f, 500));
    co_await WaitSeconds(0.2f);
    // The panel may have gone during the wait, so self is tested before any member is touched.
    if (!self || !Current()) co_return;
    if (NagtiveStudentDisplay) {
        NagtiveStudentDisplay->SetThis(Current()->Student, true);
        if (auto* a = NagtiveStudentDisplay->node()->GetComponent<UIAnimation>()) co_await a->MoveInFixDistance(MoveInDerection::从右, 0.5f, 500);
        if (!self) co_return;
        // From here studentDisplay names the card on the screen again. DoReact relies on this when
        // it shows the mood's change on the badge.
        std::swap(studentDisplay, NagtiveStudentDisplay);
    }
    if (IsTheFirstDay) co_await ShowInformation();
    else co_await BadEventWalk();
}

// ---------------------------------------------------------------- reactions

void StudentEventPanel::Ignored() { React(Reaction::Ignored); }
void StudentEventPanel::Punishment() { React(Reaction::Punishment); }
void StudentEventPanel::DeepPunishment() { React(Reaction::DeepPunishment); }
void StudentEventPanel::Praise() { React(Reaction::Praise); }

void StudentEventPanel::React(Reaction r) {
    // Refuses a choice after the end, during a running reaction, or without a valid entry, before
    // anything is paid.
    if (ended_ || busy_ > 0 || !Current()) return;
    const ReactionRule& rule = RuleOf(r);
    if (r != Reaction::Praise) ConfirmSound();
    // Paid first; a refused payment leaves the student and the choices as they were.
    if (rule.cost > 0) {
        Player* p = Player::Instance.get();
        if (!p || !p->TryConsumAction(rule.cost)) return;
    }
    // Raised before the routine starts, so a second tap can't pay again or change the student
    // twice. DoReact lowers it on both of its normal ways out.
    ++busy_;
    ResetAllDisplay();
    StartRoutine(DoReact(r));
}

Routine StudentEventPanel::DoReact(Reaction r) {
    const ReactionRule& rule = RuleOf(r);
    Weak<StudentEventPanel> self(this);
    StudentMorningEventAndStudent* e = Current();
    // A shared copy keeps the student alive over the waits below, even if the entry leaves the
    // list.
    std::shared_ptr<StudentInfo> s = e ? e->Student : nullptr;
    if (!s) {
        --busy_;
        co_return;
    }
    const bool praise = r == Reaction::Praise;
    // The change is worked out first, so the texts tell the figure the badge shows (a student's
    // quality may add one to it).
    const int applied = s->GainHappinessAndNoDisplay(rule.mood);
    // to_string writes the minus itself, so only a gain needs a sign added: 3 gives "心情+3", -4
    // gives "心情-4".
    const std::string mood = "心情" + std::string(applied > 0 ? "+" : "") + std::to_string(applied);
    std::string first = ReplaceAll(Pick(rule.lines, shown_), "[同学]", s->StudentName);
    if (praise) first += mood + "。";
    co_await FadeText(Content1, first, !praise);
    if (!self) co_return;
    if (rule.after) co_await FadeText(Content3, s->StudentName + "同学" + mood + rule.after, true);
    if (!self) co_return;
    // Zero is a real value that clears the counter; only a negative one means no change.
    // Punishment thus writes 2 here and 0 to the counter below.
    if (rule.criticisedDays >= 0) s->批评影响日期剩余Prite = rule.criticisedDays;
    if (rule.gotAwayDays >= 0) s->侥幸心理日期剩余Prite = rule.gotAwayDays;
    // The badge belongs to this student only while the card still shows the same one.
    if (studentDisplay && studentDisplay->student == s) studentDisplay->ShowHappinessApplied(applied);
    if (newBeforeClass) newBeforeClass->UpdateStudentCards();
    --busy_;
    std::function<void()> next = [this] { ShowNextStudent(); };
    co_await ShowButton(MiddleBtn, "继续", next);
}

// ---------------------------------------------------------------- end

Routine StudentEventPanel::EndThisPanel() {
    // ended_ is set before the first wait, so a second call during the fade can't offer the day's
    // entry twice.
    if (ended_) co_return;
    ended_ = true;
    HideButtons();
    Weak<StudentEventPanel> self(this);
    if (uianimation) co_await uianimation->FadeOut(0.3f);
    // The before-class screen chooses the day's entry and says the teacher's line before it.
    if (self && newBeforeClass) newBeforeClass->OfferTodayEntry();
}

// ---------------------------------------------------------------- student card

void MorningStudentDisplay::SetMorningStudentDisplay(std::shared_ptr<StudentInfo> s) {
    // A null student is stored as well, which makes ClickThis open nothing, but the widgets keep
    // what they last showed. Each widget is optional, so cards with fewer fields can share this
    // code.
    student = std::move(s);
    if (!student) return;
    const StudentInfo& st = *student;
    if (StudentPortrait) StudentPortrait->SetSprite(GameManager::GetStudentPortrait(st));
    if (StudentName) StudentName->SetText(st.StudentName);
    if (StudentSexIcon) StudentSexIcon->SetSprite(st.sex == Sex::女 ? GirlIcon : BoyIcon);
    if (StudentFavoriteDegree) StudentFavoriteDegree->SetText("好感：" + std::to_string(st.studentValue.GetRelationship()));
    if (StudentKnowlege) StudentKnowlege->SetText(st.studentValue.GetKnowlegeDisplay());
    if (HappinessBar) HappinessBar->MoveBar(st.studentValue.心情, 100, "心情");
    if (HappinessStatText) HappinessStatText->SetText(studenttext::StageName(st));
    if (HappinessEffectText) HappinessEffectText->SetText(st.GetStudentHappinessStatEffectStr());
}

// The ring and IsActive change together here and in CancleThis; setting one alone would let them
// disagree.
void MorningStudentDisplay::ActiveThis() {
    if (Circle) Circle->SetActive(true);
    IsActive = true;
}

void MorningStudentDisplay::CancleThis() {
    if (Circle) Circle->SetActive(false);
    IsActive = false;
}

void MorningStudentDisplay::ClickThis() {
    // In selection mode the click belongs wholly to ClickAction: no sound is played and no detail
    // opens, even when no action is set.
    if (IsSelectStudent) {
        if (ClickAction) ClickAction();
        return;
    }
    ConfirmSound();
    if (UIPanelManager* ui = UIPanelManager::Instantce.get())
        if (student) ui->ShowSingleStudentDetail(student.get());
}

}  // namespace game
