// The talk with the parents (questions, trust, advice and result) and the visit screen that
// takes the teacher from one chosen home to the next.
#include "core/GameManager.h"
#include "core/Player.h"
#include "engine/Button.h"
#include "engine/Graphic.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Text.h"
#include "engine/Utf8.h"
#include "core/ClassEventManager.h"
#include "core/StudentInfo.h"
#include "students/StudentPanels.h"
#include "core/DialogeManeger.h"
#include "ui/RandomTool.h"
#include "ui/SoundManager.h"
#include "ui/TextEffects.h"
#include "ui/UIAnimation.h"
#include "core/UIPanelManager.h"
#include "ui/Widgets.h"
#include "village/VisitShared.h"
#include "village/VisitHomePanel.h"

namespace game {

using namespace visitui;

namespace {
// Runs a home visit as a chain of coroutines: VisitHomePanel walks through the list of students
// and VisitBox holds the talk with one family. A talk goes from VisitLoop to DoVisitContent to
// CheckResponse and back until the questions run out, then through VisitEndEvent and
// ChooseVisitEndEvent, which hands control back with VisitContinue. Once the buttons of a question
// are up its routine ends, and the tapped button starts the next one. TrustValue gathers over the
// questions and sets the grade at the end. CurrentVisitNo is the index of the home in the panel,
// but the number of questions begun in the box.
const char* kGuidePref = "家访过了";  // 1 (or none) until the visit guide has been shown
}  // namespace

// ---------------------------------------------------------------- the answer buttons

Routine VisitBoxOption::SetThisOption(const VisitEventResponse& answer, const std::shared_ptr<StudentInfo>& student,
                                      const std::function<void()>& action) {
    // Must be set before the conversion below, which reads currentStudent to fill in the answer's
    // text. The plain text overload leaves the student as it was and converts nothing.
    currentStudent = student;
    return Show(OptionContentConvert(answer.OptionContent), action);
}

Routine VisitBoxOption::SetThisOption(const std::string& text, const std::function<void()>& action) { return Show(text, action); }

// Text and action are taken by value because the routine is suspended during the fade and must own
// what it uses afterwards.
Routine VisitBoxOption::Show(std::string text, std::function<void()> action) {
    node()->SetActive(true);
    Ready = false;
    if (Content) Content->SetText(text);
    if (SelectCircle) SelectCircle->SetActive(false);
    // The handler of the previous question goes before the fade and the new one is set after it,
    // so a button that is still fading in cannot be answered with either.
    if (btn) btn->onClick.RemoveAll();
    if (animator) co_await animator->FadeIn(0.3f);
    if (btn) btn->onClick.Set(std::move(action));
    Ready = true;
}

void VisitBoxOption::Hide() {
    Ready = false;
    if (btn) btn->onClick.RemoveAll();
    node()->SetActive(false);
}

std::string VisitBoxOption::OptionContentConvert(const std::string& text) const {
    // Without a student there is nothing to fill in and the text is shown as written. Without the
    // managers the conversion works on empty quality and exam lists.
    if (!currentStudent) return text;
    static const std::vector<std::shared_ptr<StudentQuality>> none;
    static const std::vector<ExamResult> noExams;
    GameManager* gm = GameManager::Instance.get();
    ClassEventManager* m = ClassEventManager::Instance.get();
    return ConvertVisitOption(text, *currentStudent, gm ? gm->QualityList : none, m ? m->examResults : noExams,
                              eng::Random::Global());
}

// ---------------------------------------------------------------- the talk

void VisitBox::Update() {
    // A press is latched in IsContinue only while WaitForPress has the box listening, so taps made
    // while text is being typed do not skip the next wait.
    if (IsReadyToClick && eng::Input::PointerDown()) IsContinue = true;
}

std::string VisitBox::Whole(TextManager* box, const std::string& text) const {
    // The student's name is the one word passed on to be kept in one piece. Callers convert the
    // text with ConvertStr first, so that the name already stands in it where the data had a
    // placeholder.
    std::vector<std::string> names;
    if (CurrentChattingStudentInfo) names.push_back(CurrentChattingStudentInfo->StudentName);
    return KeepWordsWhole(box ? box->Content : nullptr, text, names);
}

void VisitBox::HideAnswers() {
    for (VisitBoxOption* o : visitBoxOptionList)
        if (o) o->Hide();
}

std::string VisitBox::ConvertStr(const std::string& text) const {
    // Puts the student's name in place of every [同学] in the data's text. With no student the
    // placeholder stays in the text.
    return CurrentChattingStudentInfo ? eng::utf8::ReplaceAll(text, "[同学]", CurrentChattingStudentInfo->StudentName) : text;
}

void VisitBox::SetVisitBox(std::shared_ptr<StudentInfo> student, int trust) {
    node()->SetActive(true);
    if (ClickContinue) ClickContinue->SetActive(false);
    IsReadyToClick = IsContinue = false;
    // Set before anything below that shows the student: UpdateParentTrustStat takes the name from
    // here, and later ConvertStr, DoEffect and the answer buttons do too.
    CurrentChattingStudentInfo = student;
    if (display && student) display->SetStudentDisplayInHomeVisit(student);
    if (TalkingAni) TalkingAni->node()->SetActive(false);
    TrustValue = trust;
    UpdateParentTrustStat();
    // The child sits by, told in turn in one of a few wordings (the line knows a boy from a girl).
    if (StudentText && student) {
        DialogeManeger* d = DialogeManeger::Instance.get();
        const size_t variant = d ? d->NextVariant("家访开场", kVisitOpeningVariants) : 0;
        StudentText->SetText(VisitOpeningLine(*student, variant));
    }
    for (TextManager* t : {ParentContent, EffectContent, ResultContent})
        if (t) t->ClearAllText();
    if (ResultContent) ResultContent->node()->SetActive(false);
    ClassEventManager* m = ClassEventManager::Instance.get();
    // The questions are drawn once for each talk. With no manager the list is empty, and VisitLoop
    // then goes straight to the closing advice.
    CurrentVisitEventList = m ? m->GetVisitEvent() : std::vector<VisitEvent>{};
    CurrentVisitNo = 0;
    HideAnswers();
    // Comes last, because the routine reads the question list, the counter and the trust prepared
    // above.
    StartRoutine(ShowAnimation());
}

void VisitBox::UpdateParentTrustStat() {
    const std::string name = CurrentChattingStudentInfo ? CurrentChattingStudentInfo->StudentName : std::string();
    if (TrustStat) TrustStat->SetText(name + ParentTrustLine(TrustValue));
    // The bar is measured against a full mark of 100, the same number that the trust line is
    // worded from.
    if (TrustBarDisplay) TrustBarDisplay->MoveBar(static_cast<float>(TrustValue), 100, "信任值");
}

std::string VisitBox::DoEffect(const std::string& effect) {
    int mood = 0;
    // The tests run in this order: the word 无 means no effect, then the text must parse, which
    // fills in mood, and then there must be a student to take it. If one fails nothing changes and
    // the empty result tells CheckResponse that there is no mood line to show.
    if (effect == "无" || !ParseVisitEffect(effect, mood) || !CurrentChattingStudentInfo) return {};
    CurrentChattingStudentInfo->GainHappinessAndNoDisplay(mood);
    return MoodChangeLine(CurrentChattingStudentInfo->StudentName, mood);
}

Routine VisitBox::ShowAnimation() {
    if (uiAnimator) co_await uiAnimator->MoveInFixDistance(MoveInDerection::从下, 0.3f, 150);
    co_await VisitLoop();
}

Routine VisitBox::VisitLoop() {
    if (ParentContent) ParentContent->ClearAllText();
    if (EffectContent) EffectContent->ClearAllText();
    if (ClickContinue) ClickContinue->SetActive(false);
    if (TalkingAni) co_await TalkingAni->FadeInAndOut(0.3f, 1.0f);
    // CurrentVisitNo counts questions begun, so the one being asked is at CurrentVisitNo - 1. With
    // two questions the calls see 0 and 1 and ask entries 0 and 1; the third call sees 2, which is
    // not below 2, and closes the talk.
    if (CurrentVisitNo < static_cast<int>(CurrentVisitEventList.size())) {
        ++CurrentVisitNo;
        co_await DoVisitContent();
    } else {
        co_await VisitEndEvent();
    }
}

void VisitBox::ShowParentTitle(bool on) {
    if (ParentTitle) ParentTitle->node()->SetActive(on);
}

Routine VisitBox::DoVisitContent() {
    // The close of a talk hides this title, so it has to be put back for the first question at the
    // next home.
    ShowParentTitle(true);
    // A copy, since it is used again after the waits below.
    const VisitEvent question = CurrentVisitEventList[static_cast<size_t>(CurrentVisitNo - 1)];
    const std::string asked = ConvertStr(question.VisitEventContent);
    if (ParentContent) co_await ParentContent->DoText(Whole(ParentContent, asked), kTypeInterval);
    co_await WaitSeconds(0.3f);
    answered_ = false;
    const int n = static_cast<int>(question.ResponseList.size());
    // The entries of order are used as indices into ResponseList, so the answers do not keep the
    // order of the data. If order is 2, 0, 1, the first button shows ResponseList[2].
    std::vector<int> order = RandomTool::RandomOutFromList(n, n);
    Weak<VisitBox> self(this);
    // Stops at whichever runs out first, answers or buttons. With five answers and four buttons
    // the last entry of order is not shown; with two answers the other buttons stay hidden from
    // the last HideAnswers.
    for (size_t i = 0; i < order.size() && i < visitBoxOptionList.size(); ++i) {
        VisitBoxOption* button = visitBoxOptionList[i];
        if (!button) continue;
        const VisitEventResponse answer = question.ResponseList[static_cast<size_t>(order[i])];
        // The handler holds its own copy of the answer and a weak reference to the box, as it runs
        // after this routine has moved on and must do nothing if the box is gone. The answered_
        // flag lets one tap through for each question, so two quick taps cannot start two
        // CheckResponse routines.
        const std::function<void()> pick = [self, answer] {
            if (self && !self->answered_) {
                self->answered_ = true;
                self->StartRoutine(self->CheckResponse(answer));
            }
        };
        // Buttons come in one after another, each waiting for the fade of the one before. The
        // early ones can therefore be tapped while the later ones are still to come.
        co_await button->SetThisOption(answer, CurrentChattingStudentInfo, pick);
        if (answered_) co_return;  // chosen while the others were still coming in
    }
}

Routine VisitBox::WaitForPress() {
    // Listening starts with a cleared flag, so only a press made from now on ends the wait.
    // Listening is switched off again before the caller goes on.
    IsReadyToClick = true;
    IsContinue = false;
    co_await WaitUntil([this] { return IsContinue; });
    IsReadyToClick = false;
}

Routine VisitBox::CheckResponse(VisitEventResponse answer) {
    ConfirmSound();
    HideAnswers();
    // A reference is enough here because it is last used in the judgement below, before the first
    // wait.
    const VisitEvent& question = CurrentVisitEventList[static_cast<size_t>(CurrentVisitNo - 1)];
    const StudentHomeVisitSetting* record = CurrentChattingStudentInfo ? CurrentChattingStudentInfo->visitSetting.get() : nullptr;
    VisitJudgement j = JudgeVisitResponse(question.VisitEventType, answer, record);
    // The mood effect of an answer is applied whether the answer was right or wrong. Trust depends
    // on the judgement and only goes up: a wrong answer leaves it as it was.
    std::string effect = DoEffect(answer.Effect);
    if (j.right && j.trust > 0) {
        TrustValue += j.trust;
        // With a trust gain of 5 and no mood line the text is 家长信任值+5. After a mood line the same
        // words are joined on with a comma.
        effect += (effect.empty() ? "家长信任值+" : "，家长信任值+") + std::to_string(j.trust);
    }
    const std::string reply = ConvertStr(j.right ? answer.ResponseRight : answer.ResponseFalse);
    effect = ConvertStr(effect);
    if (ParentContent) co_await ParentContent->DoText(Whole(ParentContent, reply), kTypeInterval);
    co_await WaitSeconds(0.3f);
    if (EffectContent) co_await EffectContent->DoText(Whole(EffectContent, effect), kTypeInterval);
    // TrustValue has already changed, but the bar and the line follow only now, after the effect
    // text has been typed. The student's row is refreshed next because DoEffect may have changed
    // the mood without showing it.
    UpdateParentTrustStat();
    if (display && CurrentChattingStudentInfo) display->SetStudentDisplayInHomeVisit(CurrentChattingStudentInfo);
    if (ClickContinue)
        if (auto* a = ClickContinue->GetComponent<UIAnimation>()) co_await a->FadeIn(0.3f);
    // Reached after the hint has faded in, so the player sees the invitation before a press
    // counts.
    co_await WaitForPress();
    co_await VisitLoop();
}

Routine VisitBox::VisitEndEvent() {
    const std::string name = CurrentChattingStudentInfo ? CurrentChattingStudentInfo->StudentName : std::string();
    DialogeManeger* d = DialogeManeger::Instance.get();
    const size_t variant = d ? d->NextVariant("家访结尾", kVisitClosingVariants) : 0;
    const std::string closing = VisitClosingLine(name, variant);
    ShowParentTitle(false);  // the close of the talk is told, not said by the parents
    if (ParentContent) co_await ParentContent->DoText(Whole(ParentContent, closing), kTypeInterval);
    co_await WaitSeconds(0.3f);
    answered_ = false;
    Weak<VisitBox> self(this);
    // Only the first three buttons are used, one for each of kVisitAdvice[0] to kVisitAdvice[2],
    // in fixed order. A fourth stays hidden.
    for (size_t i = 0; i < 3 && i < visitBoxOptionList.size(); ++i) {
        if (!visitBoxOptionList[i]) continue;
        const std::string advice = kVisitAdvice[i];
        // Same guard as for the questions: the first tap wins and a destroyed box is left alone.
        // The advice is captured as text, because its wording is what ApplyVisitAdvice is given.
        const std::function<void()> pick = [self, advice] {
            if (self && !self->answered_) {
                self->answered_ = true;
                self->StartRoutine(self->ChooseVisitEndEvent(advice));
            }
        };
        co_await visitBoxOptionList[i]->SetThisOption(advice, pick);
        if (answered_) co_return;
    }
}

Routine VisitBox::ChooseVisitEndEvent(std::string advice) {
    ConfirmSound();
    HideAnswers();
    // The result box lies on the same spot as the effect box, so it is shown only now, when the
    // effect text is cleared and no more effects will follow.
    if (ResultContent) ResultContent->node()->SetActive(true);
    if (ParentContent) ParentContent->ClearAllText();
    if (EffectContent) EffectContent->ClearAllText();
    if (ClickContinue) ClickContinue->SetActive(false);
    if (TalkingAni) co_await TalkingAni->FadeInAndOut(0.3f, 1.0f);
    // Taken from the trust left after the last question. The grade picks the parents' words and
    // also goes into the outcome of the advice.
    const int grade = VisitGrade(TrustValue);
    Player* p = Player::Instance.get();
    std::string result, words;
    if (CurrentChattingStudentInfo) {
        words = VisitGradeWords(CurrentChattingStudentInfo->StudentName, grade);
        // The advice is applied before any text is typed, so the outcome is settled by the time
        // the player reads it. Fame counts as 0 when there is no player.
        result = ApplyVisitAdvice(*CurrentChattingStudentInfo, advice, grade, p ? p->Fame : 0, eng::Random::Global());
    }
    LastResult = result;
    if (ParentContent) co_await ParentContent->DoText(Whole(ParentContent, words), kTypeInterval);
    co_await WaitSeconds(0.3f);
    if (ResultContent) co_await ResultContent->DoText(Whole(ResultContent, result), kTypeInterval);
    if (ClickContinue)
        if (auto* a = ClickContinue->GetComponent<UIAnimation>()) co_await a->FadeIn(0.3f);
    co_await WaitForPress();
    // The panel is told before the fade, so the move to the next home does not wait for this box
    // to disappear.
    if (visitHomePanel) visitHomePanel->VisitContinue();
    if (uiAnimator) co_await uiAnimator->FadeOut(0.3f);
}

// ---------------------------------------------------------------- the visit screen

int VisitHomePanel::FamilyLook(const StudentInfo& s) {
    // The class is searched by object identity, not by name, so the very object held in
    // StudentList must be passed. Places 0 to 5 give looks 0 to 5 and place 6 starts again at 0.
    if (GameManager* gm = GameManager::Instance.get())
        for (size_t i = 0; i < gm->StudentList.size(); ++i)
            if (gm->StudentList[i].get() == &s) return static_cast<int>(i % 6);
    // The second remainder keeps a negative portrait number in range: -1 gives -1, then 5, while 8
    // gives 2.
    return ((s.PortraitNo % 6) + 6) % 6;
}

std::string VisitHomePanel::HomeSprite(const StudentInfo& s) {
    // A student with no visit record yet counts as living nearby. A distance value of 2 with
    // family look 4 gives ArtsResources/HomeVisit/Home2-4.
    HomeDistance d = s.visitSetting ? s.visitSetting->homeDistance : HomeDistance::就在附近;
    return "ArtsResources/HomeVisit/Home" + std::to_string(static_cast<int>(d)) + "-" + std::to_string(FamilyLook(s));
}

void VisitHomePanel::SetHomeVisit() {
    // The home of the student about to be visited, empty at the door; the plain one otherwise.
    std::string bg = EmptyBg;
    if (CurrentVisitNo >= 0 && CurrentVisitNo < static_cast<int>(students.size()) && students[static_cast<size_t>(CurrentVisitNo)])
        bg = HomeSprite(*students[static_cast<size_t>(CurrentVisitNo)]);
    if (VisitHomeBg && !bg.empty()) VisitHomeBg->SetSprite(bg);
    // Back to the state at the door: the room and both boxes are hidden, whatever the last home
    // left open. The caller must have set students and CurrentVisitNo before this, as they pick
    // the house.
    if (Visiting) Visiting->SetActive(false);
    if (visitBox) visitBox->node()->SetActive(false);
    if (waitingBox) waitingBox->node()->SetActive(false);
    UpdateDisplay();
}

void VisitHomePanel::UpdateDisplay() {
    Player* p = Player::Instance.get();
    const int fame = p ? p->Fame : 0;
    if (ShowActionConsumText) ShowActionConsumText->SetText("体力：" + std::to_string(p ? p->ActionPoint : 0));
    if (ShowFameText) ShowFameText->SetText("名声：" + std::to_string(fame));
    if (ShowFameStat) ShowFameStat->SetText(FameStageText(fame));
}

void VisitHomePanel::VisitBeggin(std::vector<std::shared_ptr<StudentInfo>> list) {
    // List and index come before SetHomeVisit, which chooses the first house from them. An empty
    // list leaves the plain home on screen with no doorstep box.
    students = std::move(list);
    CurrentVisitNo = 0;
    SetHomeVisit();
    if (!students.empty() && waitingBox) waitingBox->SetWaitingBox(students[0]);
}

void VisitHomePanel::VisitBoxBeggin(int trust) {
    // The room takes the same family look as the house outside, so the two match. VisitingBg is a
    // prefix: look 3 adds a 3 to its end.
    if (Visiting) {
        // The family indoors: the room and the parents differ from home to home.
        if (auto* img = Visiting->GetComponent<eng::Image>(); img && !VisitingBg.empty())
            if (CurrentVisitNo < static_cast<int>(students.size()) && students[static_cast<size_t>(CurrentVisitNo)])
                img->SetSprite(VisitingBg + std::to_string(FamilyLook(*students[static_cast<size_t>(CurrentVisitNo)])));
        if (auto* a = Visiting->GetComponent<UIAnimation>()) StartRoutine(a->FadeIn(0.5f));
        else Visiting->SetActive(true);
    }
    // The guide is marked as shown before it opens, so it comes up on one visit only. The talk
    // then waits for the guide's callback, which carries the trust along; without a panel manager
    // the talk begins directly.
    if (eng::Prefs::GetInt(kGuidePref, 1) == 1) {
        eng::Prefs::SetInt(kGuidePref, 2);
        if (UIPanelManager* ui = UIPanelManager::Instantce.get()) {
            Weak<VisitHomePanel> self(this);
            ui->ShowInductionPanel(
                "家访玩法需要根据你平时对学生的了解，回答家长的一系列问题。；回答正确，可以提高家长的信任度。然后家访才会取得好的效果！；那么，开始愉快的交谈吧！",
                [self, trust] {
                    if (self) self->BeginTalk(trust);
                });
            return;
        }
    }
    BeginTalk(trust);
}

void VisitHomePanel::BeginTalk(int trust) {
    if (visitBox && CurrentVisitNo < static_cast<int>(students.size()))
        visitBox->SetVisitBox(students[static_cast<size_t>(CurrentVisitNo)], trust);
}

void VisitHomePanel::VisitContinue() {
    // Advanced first, so from here on the index means the next home, and SetHomeVisit will read it
    // under the travel cover. With three students the values 1 and 2 lead to another home and 3
    // ends the visit.
    ++CurrentVisitNo;
    DialogeManeger* d = DialogeManeger::Instance.get();
    Weak<VisitHomePanel> self(this);
    if (CurrentVisitNo < static_cast<int>(students.size())) {
        static const std::vector<std::string> lines{"和这家的家长就谈到这里吧，该去下一位同学家了。",
                                                    "好，谈得差不多了，该出发去另一名同学家了。",
                                                    "嗯，好像没什么其它的事情要谈了，去下一个同学家里吧，有一段路呢。"};
        std::shared_ptr<StudentInfo> next = students[static_cast<size_t>(CurrentVisitNo)];
        auto go = [self, next] {
            if (self) self->VisitStudent(next);
        };
        // The journey starts from the dialogue's callback, or at once when there is no dialogue
        // manager.
        if (d) d->ShowDialogue(WordType::Myword, eng::Random::Global().Pick(lines), "我", go);
        else go();
        return;
    }
    auto end = [self] {
        if (self) self->VisitEnd();
    };
    if (d) d->ShowDialogue(WordType::Myword, "这就是今天家访的最后一个学生了，口都干了，该打道回府啦。", "我", end);
    else end();
}

void VisitHomePanel::VisitStudent(std::shared_ptr<StudentInfo> student) {
    UIPanelManager* ui = UIPanelManager::Instantce.get();
    if (!ui) return;
    Weak<VisitHomePanel> self(this);
    // The first callback swaps the scene to the new house, and the second opens the doorstep box
    // there. Both hold the panel weakly, since it may be destroyed during the journey.
    ui->Travel(nullptr,
               [self] {
                   if (self) self->SetHomeVisit();
               },
               [self, student] {
                   if (self && self->waitingBox) self->waitingBox->SetWaitingBox(student);
               });
}

void VisitHomePanel::VisitEnd() {
    UIPanelManager* ui = UIPanelManager::Instantce.get();
    Weak<VisitHomePanel> self(this);
    // The panel removes itself as part of the journey home, or immediately when there is no panel
    // manager to travel with.
    auto leave = [self] {
        if (self) Node::Destroy(self->node());
    };
    if (ui) ui->Travel(nullptr, leave, nullptr);
    else leave();
}

}  // namespace game
