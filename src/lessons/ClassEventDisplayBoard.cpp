/*
 * Runs a lesson as a chain of routines, each started through Begin: the weather opening, the
 * answer to the number of periods or the exam, an optional popcorn offer, the periods with their
 * options, the homework or farewell question and finally the results. A routine types its text and
 * then either waits for a tap or shows buttons and ends, leaving the button's handler to begin the
 * next one. The choice_ field says which kind of button is accepted at the moment, and handlers
 * reset it so that a second tap does nothing. The current step is kept both here and in
 * ClassEventManager, whose texts and effects rely on it.
 */
#include "lessons/ClassEventDisplayBoard.h"

#include <algorithm>
#include <cmath>

#include "core/GameManager.h"
#include "core/Player.h"
#include "engine/App.h"
#include "engine/Input.h"
#include "engine/Renderer.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Utf8.h"
#include "goods/InventoryManager.h"
#include "core/ClassEventManager.h"
#include "lessons/ClassOverPanel.h"
#include "lessons/InClassPanel.h"
#include "students/StudentSit.h"
#include "ui/Widgets.h"
#include "core/BlackCover.h"
#include "ui/SoundManager.h"
#include "ui/TextEffects.h"
#include "ui/UIAnimation.h"
#include "core/UIPanelManager.h"

using namespace eng;

namespace game {

namespace {

ClassEventManager* Events() { return ClassEventManager::Instance.get(); }

void Sound(const char* name, float volume) {
    if (SoundManager* s = SoundManager::Instance()) s->PlaySound(name, volume);
}

struct Weather {
    const char* lesson;
    int lessonMood;
    const char* exam;
    int examMood;
};

// The mood named in each sentence must equal the number beside it, because StartMood applies the
// number alone. WeatherOpening draws a row with Index(4), so adding or removing a row means
// changing that count too.
const Weather kWeathers[] = {
    {"课堂开始了，今天天气很不错，清晨的阳光洒在教室里，令人格外舒服。同学们心情+2。\n你今天打算上几节课？", 2,
     "课堂开始了，今天天气很不错，清晨的阳光洒在教室里，令人格外舒服。同学们心情+1。", 1},
    {"课堂开始了，今天天气灰蒙蒙，一点阳光都没有。同学们心情-1。\n你今天打算上几节课？", -1,
     "课堂开始了，今天天气灰蒙蒙，一点阳光都没有。同学们心情-1。", -1},
    {"课堂开始了，今天天气似乎不太好，有点沉闷，好像随时就要下雨。搞得大家都没精打采的。同学们心情-2。\n你今天打算上几节课？", -2,
     "课堂开始了，今天天气似乎不太好，有点沉闷，好像随时就要下雨。搞得大家都没精打采的。同学们心情-1。", -1},
    {"课堂开始了，今天天气还行，不好也不坏。\n你今天打算上几节课？", 0, "课堂开始了，今天天气还行，不好也不坏。", 0},
};

// The default covers six periods and any other number, just as CountMood does; the mood figures in
// these sentences must agree with that method.
const char* CountText(int periods) {
    switch (periods) {
        case 4: return "你决定今天上四节课，课程很少，同学们并没有很大压力。";
        case 5: return "你决定今天上五节课，课程不多不少，同学们感到了一些压力。心情-2。";
        default: return "你决定今天上六节课，课程比较繁重，同学们瞬间感觉今天亚历山大。心情-5。";
    }
}

// A mood of 0 makes no call at all, so neutral weather or normal homework has no effect on the
// students.
void StartMood(int mood) {
    if (mood != 0)
        if (ClassEventManager* e = Events()) e->获得心情(mood);
}

}  // namespace

// ---------------------------------------------------------------- option buttons

void OptionDisplay::SetAction(std::function<void()> action) {
    // Clears the effect text left from the button's earlier use, even when there is no button
    // component to take the action.
    if (EffectText) EffectText->SetText("");
    if (!btn) return;
    btn->onClick.Set(std::move(action));
}

namespace {

// The button's width, its label's margins and the price badge's room beside it (the badge, its
// inset from the button's edge and a gap before it).
constexpr float kOptionWidth = 720, kLabelMargin = 30, kBadgeRoom = OptionDisplay::kBadgeWidth + 40;

// The label takes the room its button has (all of it when no price badge stands beside it); one
// too long for a line breaks before its bracketed effect ("（龚荣琳同学心情+2）") rather than
// inside it, and no line ever starts inside the student's name or a figure.
void FitLabel(eng::Text* t, const std::string& label, bool badge, const std::string& student) {
    // A badge's room takes the place of the right-hand margin instead of adding to it. Without a
    // badge the label gets 720 - 60 = 660; with one it gets 650 minus the badge's width.
    const float width = kOptionWidth - 2 * kLabelMargin - (badge ? kBadgeRoom - kLabelMargin : 0);
    t->node()->Place({0, 0.5f}, {kLabelMargin, 0}, {width, t->node()->RectSize().y}, {0, 0.5f});
    std::vector<std::string> whole{student};
    // Searches from the end, so the last bracket in the label starts the part kept together. A
    // label that begins with its bracket is left to wrap normally, as keeping it whole would mean
    // keeping the entire label whole.
    const size_t at = label.rfind("（");
    if (at != std::string::npos && at > 0) whole.insert(whole.begin(), label.substr(at));
    t->SetText(KeepWordsWhole(t, label, whole));
}

}  // namespace

// The wording is filled in from the manager's CurrentProcess, so that must be set before the
// options are. Without a manager the raw option name is shown. A cost of 0 or less hides the badge
// and stores 0.
void OptionDisplay::SetOption(const Options& option, std::function<void()> action) {
    ClassEventManager* e = Events();
    std::string label = e ? e->OptionSentenceConvert(option.OptionName, &option, &e->CurrentProcess) : option.OptionName;
    if (OptionDescript) FitLabel(OptionDescript, label, option.AtionConsum > 0, e ? e->CurrentProcess.StudentName : std::string());
    if (ActionPointConsum) ActionPointConsum->SetActive(option.AtionConsum > 0);
    ActionCost = option.AtionConsum > 0 ? option.AtionConsum : 0;
    if (ActionPointConsumText) ActionPointConsumText->SetText(option.AtionConsum > 0 ? ActionCostText(option.AtionConsum) : "");
    SetAction(std::move(action));
}

// For labels that are already final, such as the homework choices: they are not converted and
// carry no price.
void OptionDisplay::SetOption(const std::string& label, std::function<void()> action) {
    ClassEventManager* e = Events();
    if (OptionDescript) FitLabel(OptionDescript, label, false, e ? e->CurrentProcess.StudentName : std::string());
    if (ActionPointConsum) ActionPointConsum->SetActive(false);
    SetAction(std::move(action));
}

// ---------------------------------------------------------------- the board

int ClassEventDisplayBoard::CountCost(int periods) {
    // The price names do not follow the number of periods: 4 is charged as 四节课, 5 as 六节课, and 6 or
    // any other number as 八节课.
    return CourseActionConsumText::LessonCost(periods == 4 ? CourseNum::四节课 : periods == 5 ? CourseNum::六节课 : CourseNum::八节课);
}

int ClassEventDisplayBoard::CountMood(int periods) { return periods == 4 ? 0 : periods == 5 ? -2 : -5; }

void ClassEventDisplayBoard::Start() {
    // These characters cover the three headings shown later: 课堂准备, 课堂事件 and 课堂结束.
    WarmGlyphs(EventTypeText, "课堂准备事件结束");
    WarmGlyphs(EventCountText, "()/0123456789");
    UpdateProcess();
}

// Seats the class afresh before a lesson. All seats are emptied first so that nobody from an
// earlier seating remains, and the manager's list of filled seats is rebuilt in step with the
// board's own.
void ClassEventDisplayBoard::SetClassBegginInfo() {
    node()->SetActive(true);
    for (auto& seat : SitList)
        if (StudentSit* s = seat.get()) s->ClearStudent();
    NoEmptySit.clear();
    ClassEventManager* e = Events();
    if (e) {
        e->NoEmptySit.clear();
        e->SitList = SitList;
        e->classEventDisplayBoard = this;
    }
    GameManager* gm = GameManager::Instance.get();
    size_t k = 0;
    for (auto& seat : SitList) {
        StudentSit* s = seat.get();
        if (!s || !gm || k >= gm->StudentList.size()) continue;
        // The student index moves on just when a seat is filled. With three seats of which the
        // second is null, the first two students take seats one and three; students beyond the
        // last seat are left out.
        s->SitStudentImmidiatly(gm->StudentList[k++]);
        NoEmptySit.push_back(s);
        if (e) e->NoEmptySit.push_back(s);
    }
    classEventIndex = 0;
}

void ClassEventDisplayBoard::ShowProcess(const SingleProcess& step) {
    CurrentProcess = step;
    // The manager needs the same step, because option labels are worded from its copy. The
    // lesson's index is not touched, so after this step's result the lesson goes on from where it
    // stood.
    if (ClassEventManager* e = Events()) e->CurrentProcess = step;
    Begin(Period(step));
}

void ClassEventDisplayBoard::Update() {
    // The flag is only raised here; WaitClick clears it when it starts to listen and again once a
    // tap has come.
    if (Input::PointerHeld()) IsClickScreen = true;
}

void ClassEventDisplayBoard::SetClassEventDisplay() {
    if (EventTypeText) EventTypeText->SetText("课堂准备");
    if (EventCountText) EventCountText->SetText("");
    Begin(WeatherOpening(false));
}

// Kinds other than 小测验 and 复习 leave the board as it is.
void ClassEventDisplayBoard::SetClassEventDisplay(SelectCourseType kind) {
    if (kind == SelectCourseType::小测验) {
        if (EventTypeText) EventTypeText->SetText("课堂准备");
        if (EventCountText) EventCountText->SetText("");
        // An exam offers no choice of periods, so the number is fixed here for the period counter
        // and for ClassContinue.
        TodayCourseNum = 5;
        Begin(WeatherOpening(true));
    } else if (kind == SelectCourseType::复习) {
        SetClassEventDisplay();
    }
}

// The text is taken by value, since the routine outlives the caller's string while it waits
// between letters.
Routine ClassEventDisplayBoard::Type(std::string text) {
    WarmGlyphs(ClassEventDescript, text);  // every glyph now: typing draws from the atlas only
    WarmClassroom();
    if (ClassEventDescript) ClassEventDescript->BeginTyping(text);
    // One UTF-16 unit at a time: a character outside the basic plane takes two steps.
    std::string shown;
    size_t i = 0;
    // Next moves i past a whole character, so a multi-byte character is never shown half finished.
    while (i < text.size()) {
        char32_t cp = utf8::Next(text, i);
        shown += utf8::Encode(cp);
        if (ClassEventDescript) ClassEventDescript->SetText(shown);
        co_await WaitSeconds(TapLetterInterval * (cp > 0xFFFF ? 2 : 1));
    }
    if (ClassEventDescript) ClassEventDescript->SetText(text);
}

// Waits for a fresh tap, optionally with the prompt to continue. The flag is cleared before and
// after one frame, so a press noted earlier, such as the one that chose an option, does not count
// as the answer.
Routine ClassEventDisplayBoard::WaitClick(bool prompt) {
    if (prompt && ClickContinue) {
        ClickContinue->SetActive(true);
        if (auto* a = ClickContinue->GetComponent<UIAnimation>()) a->StartRoutine(a->FadeIn(0.3f));
    }
    IsClickScreen = false;
    co_await WaitFrame();
    IsClickScreen = false;
    waitingClick_ = true;
    co_await WaitUntil([this] { return IsClickScreen; });  // the loop may sleep until a tap
    waitingClick_ = false;
    IsClickScreen = false;
    if (ClickContinue) ClickContinue->SetActive(false);
}

// The node is activated before its routine starts. A group without a UIAnimation simply appears in
// place.
void ClassEventDisplayBoard::ShowGroup(Node* group) {
    if (!group) return;
    group->SetActive(true);
    if (auto* a = group->GetComponent<UIAnimation>()) a->StartRoutine(a->MoveInFixDistance(MoveInDerection::从下, 0.15f, 200));
}

Routine ClassEventDisplayBoard::WeatherOpening(bool exam) {
    // The row is static data, so the reference holds across the waits below.
    const Weather& w = kWeathers[Random::Global().Index(4)];
    std::string typed = exam ? w.exam : w.lesson;
    bool eight = false;
    if (Player* p = Player::Instance.get())
        for (const auto& f : p->buffValue.开启功能记录) eight = eight || f == "八节课";
    // The second group of period buttons needs both the 八节课 entry in the player's unlocked
    // functions and the group itself; otherwise the first group is used.
    Node* options = exam ? BegginExamOption : eight && CourseNumOptions2 ? CourseNumOptions2 : CourseNumOptions;
    WarmGroup(options);
    co_await Type(typed);
    // The mood changes once the sentence announcing it has been typed in full.
    StartMood(exam ? w.examMood : w.lessonMood);
    Sound("出现声", 0.5f);
    // Buttons are accepted from here on; the choice is set before the group slides in, so a quick
    // tap is not lost.
    choice_ = exam ? Choice::Exam : Choice::Count;
    ShowGroup(options);
}

void ClassEventDisplayBoard::ChooseCount(int periods) {
    if (choice_ != Choice::Count) return;  // the first tap decides
    choice_ = Choice::None;
    TodayCourseNum = periods;
    // A short teacher sees the message and the lesson goes on anyway.
    if (Player* p = Player::Instance.get()) p->TryConsumAction(CountCost(periods));
    // Either group may be the one on screen, so both are hidden.
    for (Node* g : {CourseNumOptions, CourseNumOptions2})
        if (g) g->SetActive(false);
    if (SoundManager* s = SoundManager::Instance()) s->PlayComfirmSound();
    Begin(CountStep(periods));
}

// Applies the mood, adds teaching progress and announces both. The progress is the amount per
// period times the periods, so 3 a period over 5 periods gives 15. Review and quiz lessons gain
// none, and their text stays without the progress figure.
Routine ClassEventDisplayBoard::CountStep(int periods) {
    StartMood(CountMood(periods));
    std::string text = CountText(periods);
    ClassEventManager* e = Events();
    if (e && e->thisClassType != CourseType::复习课 && e->thisClassType != CourseType::小测验课) {
        int amount = e->Get单次进度获取() * periods;
        if (e->CurrentCourse) e->CurrentCourse->GainTeachProcess(amount);
        text += "教学进度+" + std::to_string(amount);
    }
    co_await Type(text);
    // Follows the typing, so the progress display changes after the player has read about it.
    UpdateProcess();
    co_await WaitClick(true);
    co_await Popcorn();
}

void ClassEventDisplayBoard::ConfirmLittleExamContinue() {
    if (choice_ != Choice::Exam) return;
    choice_ = Choice::None;
    if (BegginExamOption) BegginExamOption->SetActive(false);
    Begin(ExamStart());
}

Routine ClassEventDisplayBoard::ExamStart() {
    static const std::pair<int, const char*> kPapers[] = {
        {-2, "你告诉同学们今天要做一份试卷，大家一听要测验，心里都咯噔一下。心情-2。"},
        {-4, "你告诉同学们今天要做两份试卷，大家一下子觉得压力很大。心情-4。"},
        {-6, "你告诉同学们今天要做三份试卷，教室里响起一片绝望的哀号。心情-6。"}};
    ClassEventManager* e = Events();
    int papers = e ? e->TodayReviewInfo.CourseNo : 0;
    std::string text;
    // The papers are numbered from 1 and the table from 0. Outside 1 to 3 no mood changes and an
    // empty text is typed, after which the lesson goes on with the next tap.
    if (papers >= 1 && papers <= 3) {
        StartMood(kPapers[papers - 1].first);
        text = kPapers[papers - 1].second;
    }
    co_await Type(text);
    co_await WaitClick(true);
    co_await Popcorn();
}

Routine ClassEventDisplayBoard::Popcorn() {
    InventoryManager* inv = InventoryManager::Instance.get();
    auto stock = inv ? inv->GetInventory("爆米花") : nullptr;
    // The offer needs at least 6 in stock, the number GivePop's answer will take: with 5 the
    // lesson goes straight on to its periods, with 6 the question appears.
    if (!stock || stock->Amout <= 5) {
        ClassContinue();
        co_return;
    }
    std::string typed = "你手上有好多之前制作的爆米花，孩子们很少有机会吃到这些零食，要不要分给同学们尝尝？（需要消耗6份爆米花）";
    WarmGroup(DoGivePopOption);
    co_await Type(typed);
    Sound("出现声", 0.5f);
    choice_ = Choice::Popcorn;
    ShowGroup(DoGivePopOption);
}

void ClassEventDisplayBoard::GivePop() {
    if (choice_ != Choice::Popcorn) return;
    choice_ = Choice::None;
    Begin(PopcornAnswer(true));
}

void ClassEventDisplayBoard::DontGive() {
    if (choice_ != Choice::Popcorn) return;
    choice_ = Choice::None;
    Begin(PopcornAnswer(false));
}

// Both answers end in the same wait and then the first period. When giving, the stock is taken
// after the text is typed.
Routine ClassEventDisplayBoard::PopcornAnswer(bool give) {
    if (DoGivePopOption) DoGivePopOption->SetActive(false);
    if (give) {
        std::string typed = "你把手上自己做的爆米花发给了同学们，大家感觉到了你对他们的用心。今日的课堂属性获得了提高。知识获取量+1。";
        co_await Type(typed);
        if (InventoryManager* inv = InventoryManager::Instance.get()) inv->LoseGood("爆米花", 6);
        // Assigned, not added, so the bonus is 1 whatever it was before. The reminder is refreshed
        // afterwards so that it can pick up the new value.
        if (ClassEventManager* e = Events()) e->知识临时Buff = 1;
        if (classRemainder) classRemainder->SetClassRemainder();
    } else {
        std::string typed = "你不打算把爆米花分发给同学们，还是自己留着好了……";
        co_await Type(typed);
    }
    co_await WaitClick(true);
    ClassContinue();
}

// The hub between periods: starts the next step or, when there is none, the closing. With 5
// periods chosen and 3 steps drawn, the counter runs from 1/5 to 3/5 and the fourth call closes
// the lesson. Without a manager the step count is 0, so e is not null inside the branch.
void ClassEventDisplayBoard::ClassContinue() {
    ClassEventManager* e = Events();
    const size_t steps = e ? e->TodayClassProcess.AllProcess.size() : 0;
    // A lesson shorter than the periods chosen goes on to its closing once its steps run out.
    if (classEventIndex < TodayCourseNum && static_cast<size_t>(classEventIndex) < steps) {
        if (EventTypeText) EventTypeText->SetText("课堂事件");
        if (EventCountText)
            EventCountText->SetText("（" + std::to_string(classEventIndex + 1) + "/" + std::to_string(TodayCourseNum) + "）");
        CurrentProcess = e->TodayClassProcess.AllProcess[classEventIndex];
        e->CurrentProcess = CurrentProcess;
        // Advanced before the period begins, so a step without an event moves on to the next one
        // instead of repeating itself.
        ++classEventIndex;
        Begin(Period(CurrentProcess));
        return;
    }
    Begin(Closing());
}

Routine ClassEventDisplayBoard::Period(SingleProcess step) {
    ClassEventManager* e = Events();
    if (!step.Event || !e) {
        ClassContinue();
        co_return;
    }
    std::string typed = e->ClassSentenceConvert(step.Event->ClassDescript, step);
    // The labels and prices this event will show, warmed with its first frame.
    for (const Options& o : step.Event->OptionsList)
        for (OptionDisplay* d : OptionDisplaysList) {
            WarmGlyphs(d->OptionDescript, e->OptionSentenceConvert(o.OptionName, &o, &step));
            // The text for a cost of 0 supplies the wording and the digit 0; the string adds the
            // other nine digits.
            WarmGlyphs(d->ActionPointConsumText, ActionCostText(0) + "123456789");
        }
    // And the result each option would type.
    for (const Options& o : step.Event->OptionsList) WarmGlyphs(ClassEventDescript, e->OptionSentenceConvert(o.result, &o, &step));
    co_await Type(typed);
    SetOptionList(step.Event->OptionsList);
    choice_ = Choice::Option;
    ShowOptions();
}

// Fills the buttons in forward or reversed order, with about an even chance. Of three buttons and
// two options, forward uses the first and second and reversed uses the third and second, leaving
// the remaining one hidden. Options beyond the number of buttons are not shown.
void ClassEventDisplayBoard::SetOptionList(const std::vector<Options>& options) {
    Sound("出现声", 0.5f);
    const size_t n = OptionDisplaysList.size();
    const bool reverse = Random::Global().Range(0.0f, 1.0f) > 0.5f;
    for (size_t k = 0; k < n; ++k) OptionDisplaysList[k]->node()->SetActive(false);
    for (size_t k = 0; k < n && k < options.size(); ++k) {
        OptionDisplay* d = OptionDisplaysList[reverse ? n - 1 - k : k];
        Weak<ClassEventDisplayBoard> self(this);
        const Options& option = options[k];
        // The option is captured as a copy, because the list it comes from belongs to a step that
        // may be replaced before the tap.
        d->SetOption(option, [self, option] {
            if (ClassEventDisplayBoard* b = self.get()) b->SetSelectOptionDisplay(option);
        });
        d->node()->SetActive(true);  // marks the button as filled; ShowOptions slides it in
    }
}

void ClassEventDisplayBoard::ShowOptions() {
    // Only the filled buttons: a button left from an earlier step never comes back.
    for (OptionDisplay* d : OptionDisplaysList)
        if (d->node()->activeSelf()) ShowGroup(d->node());
}

void ClassEventDisplayBoard::HideOptions() {
    for (OptionDisplay* d : OptionDisplaysList) d->node()->SetActive(false);
}

// Handles a tapped option: pay, close the choice, apply the effect, then type the result. A
// payment the player cannot make returns before choice_ changes, so the buttons stay usable.
void ClassEventDisplayBoard::SetSelectOptionDisplay(const Options& option) {
    if (choice_ != Choice::Option) return;
    Player* p = Player::Instance.get();
    if (p && !p->TryConsumAction(option.AtionConsum)) return;  // the message shows; choose again
    choice_ = Choice::None;
    if (SoundManager* s = SoundManager::Instance()) s->PlayComfirmSound();
    HideOptions();
    // Runs before OptionResult begins, so the result text is worded after the effect has been
    // applied.
    if (ClassEventManager* e = Events()) e->DoEffect(option, CurrentProcess);
    Begin(OptionResult(option, CurrentProcess));
}

// Option and step are copies, so the text does not depend on what the board's fields hold later.
Routine ClassEventDisplayBoard::OptionResult(Options option, SingleProcess step) {
    ClassEventManager* e = Events();
    std::string typed = e ? e->OptionSentenceConvert(option.result, &option, &step) : option.result;
    co_await Type(typed);
    UpdateProcess();
    co_await WaitClick(false);
    ClassContinue();
}

// Asks the last question of the lesson: homework on a normal day, a farewell on the day before 中考.
// Both use the first two option buttons and share one handler, which tells them apart by choice_.
Routine ClassEventDisplayBoard::Closing() {
    if (EventTypeText) EventTypeText->SetText("课堂结束");
    if (EventCountText) EventCountText->SetText("");
    GameManager* gm = GameManager::Instance.get();
    const bool farewell = gm && gm->Timer.GetCurrentDayTimeProcess() == TimeProcess::中考前一天;
    std::string typed = farewell ? "下课时间快到了，明天就是中考日了，你今天不打算布置作业，希望同学们晚上能够好好休息。"
                           : "下课时间快到啦，今天你打算布置多少作业？";
    for (OptionDisplay* d : OptionDisplaysList)
        WarmGlyphs(d->OptionDescript, farewell ? "祝他们考试顺利给大家唱一首歌" : "布置正常的量很多作业");
    co_await Type(typed);
    // The question needs two buttons; with fewer the class ends right after the text.
    if (OptionDisplaysList.size() < 2) {
        ClassOver();
        co_return;
    }
    Weak<ClassEventDisplayBoard> self(this);
    auto answer = [self](bool first) {
        ClassEventDisplayBoard* b = self.get();
        if (!b || (b->choice_ != Choice::Homework && b->choice_ != Choice::Farewell)) return;
        // Read before the next line resets choice_, which is what holds the answer.
        const bool farewell = b->choice_ == Choice::Farewell;
        b->choice_ = Choice::None;
        b->HideOptions();
        if (farewell) {
            b->Begin(b->ClosingAnswer(first ? "你祝福大家考试顺利，同学们明白将要离开这个度过了几年时光的教室，心里感慨万千。心情+10。"
                                            : "你清了清嗓子，给大家唱了一首小时候学的歌。唱着唱着，不少同学红了眼眶，跟着轻轻哼了起来。心情+20。",
                                      first ? 10 : 20));
            return;
        }
        ClassEventManager* e = Events();
        // Records the amount on the manager along with the spoken line; the mood of 0 or -3 is
        // applied later by ClosingAnswer.
        if (e) e->currentDayHomeWork = first ? CurrentDayHomeWork::一般多作业 : CurrentDayHomeWork::很多作业;
        // The closing line changes from day to day.
        static const char* const kNormal[] = {"你布置了正常量的作业，大家也不好说啥，只能默默记下来。",
                                              "你把今天的作业写在黑板一角，同学们一边抄一边小声念叨着题目。",
                                              "作业不多不少，同学们松了口气，收拾书包的动作都轻快了些。"};
        static const char* const kMany[] = {
            "你给同学们布置了好多作业，同学们欲哭无泪，只能乖乖记下了作业。同学们晚上做作业将收获更多知识。心情-3。",
            "黑板上的作业写了满满一排，教室里响起一片哀叹声。晚上多做些题，知识会多收获一些。心情-3。",
            "听说今晚要做这么多作业，好几个同学的脸都垮了下来。多练多得，晚上做作业将收获更多知识。心情-3。"};
        GameManager* manager = GameManager::Instance.get();
        // Day 1 uses the first line, day 2 the second, day 3 the third and day 4 the first again.
        // The lower bound of 0 keeps the index from going negative when the day is below 1.
        const int day = manager ? std::max(manager->Timer.AbsoluteDay - 1, 0) % 3 : 0;
        b->Begin(b->ClosingAnswer(first ? kNormal[day] : kMany[day], first ? 0 : -3));
    };
    // Clears the buttons of the last period, since ShowOptions slides in whichever ones are
    // active.
    HideOptions();
    OptionDisplaysList[0]->SetOption(farewell ? "祝他们考试顺利" : "布置正常的量", [answer] { answer(true); });
    OptionDisplaysList[1]->SetOption(farewell ? "给大家唱一首歌" : "布置很多作业", [answer] { answer(false); });
    OptionDisplaysList[0]->node()->SetActive(true);
    OptionDisplaysList[1]->node()->SetActive(true);
    choice_ = farewell ? Choice::Farewell : Choice::Homework;
    ShowOptions();
}

// The mood is applied before the typing here, and a mood of 0 changes nothing. The tap is awaited
// without showing the prompt.
Routine ClassEventDisplayBoard::ClosingAnswer(std::string text, int mood) {
    StartMood(mood);
    co_await Type(text);
    co_await WaitClick(false);
    ClassOver();
}

// Ends the lesson itself but not the screen: the window's button carries the player on to the
// results.
void ClassEventDisplayBoard::ClassOver() {
    Sound("上课铃", 0.5f);
    if (classWindow) classWindow->SetActive(true);
    if (classWindowBtn) {
        Weak<ClassEventDisplayBoard> self(this);
        classWindowBtn->onClick.Set([self] {
            if (ClassEventDisplayBoard* b = self.get()) b->ShowClassResult();
        });
    }
}

void ClassEventDisplayBoard::ShowClassResult() {
    if (resultsShown_) return;  // the first tap goes on; later ones do nothing
    resultsShown_ = true;
    // The lesson is used up: the next one is drawn afresh.
    if (ClassEventManager* e = Events()) e->TodayClassProcess.AllProcess.clear();
    // Three ways on, tried in order: a ShowResults callback takes over completely, without a
    // classOverPanel the UIPanelManager is asked, and otherwise the board shows its own panel
    // through ResultsStep.
    if (ShowResults) {
        if (classWindow) classWindow->SetActive(false);
        ShowResults();
        return;
    }
    if (!classOverPanel) {
        if (classWindow) classWindow->SetActive(false);
        if (UIPanelManager* ui = UIPanelManager::Instantce.get()) ui->CLassOver();
        return;
    }
    Begin(ResultsStep());
}

// Relies on ShowClassResult having checked that classOverPanel is set.
Routine ClassEventDisplayBoard::ResultsStep() {
    // Behind the cover the classroom gives way to the results.
    UIPanelManager* ui = UIPanelManager::Instantce.get();
    game::BlackCover* cover = ui ? ui->BlackCover : nullptr;
    // Awaited, so that the swap of nodes below happens once the cover has finished coming in.
    // Without a cover the swap is made at once.
    if (cover) co_await cover->ShowNomalBlackCover(0.3f);
    if (InClassItem) InClassItem->SetActive(false);
    // The panel is activated and filled before the cover fades out, so the player sees it
    // complete.
    classOverPanel->node()->SetActive(true);
    if (classWindow) classWindow->SetActive(false);
    classOverPanel->SetClassOverPanel();
    if (cover && cover->uIAnimation) co_await cover->uIAnimation->FadeOut(0.3f);
}

void ClassEventDisplayBoard::UpdateProcess() {
    if (processDisplay) processDisplay->UpdateDisplay();
}

}  // namespace game
