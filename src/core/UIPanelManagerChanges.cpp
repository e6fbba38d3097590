// The panel manager's own part: its instance, the HUD's morning states, the covers that hide a
// change of screen with their waits, and the extra lesson's outcome for one student.
#include "core/UIPanelManager.h"

#include "core/StudentHomeVisitSetting.h"
#include "core/StudentInfo.h"
#include "engine/Format.h"
#include "engine/Text.h"
#include "ui/SoundManager.h"
#include "ui/UIAnimation.h"

using namespace eng;

namespace game {

void UIPanelManager::Awake() { RegisterInstance(Instantce, this); }
void UIPanelManager::OnDestroy() { UnregisterInstance(Instantce, this); }

// ---------------------------------------------------------------- HUD

void UIPanelManager::SetOfficeMorning() {
    if (BottemLeft) BottemLeft->SetActive(false);
}
void UIPanelManager::SetNormalMorning() {
    if (BottemLeft) BottemLeft->SetActive(true);
}

// ---------------------------------------------------------------- screen changes

Color UIPanelManager::SentenceColor(EventType type) {
    switch (type) {
        case EventType::好: return {0.8079515f, 1.0f, 0.7877358f, 1.0f};
        case EventType::坏: return {1.0f, 0.7216981f, 0.7216981f, 1.0f};
        case EventType::一般: return {0.9411f, 0.9411f, 0.9411f, 1.0f};
    }
    return Color::White();
}

namespace {
Routine NoCover() { co_return; }
}  // namespace

// The cover's own fade-out, waited for directly (no routine of our own in between).
Routine UIPanelManager::CoverOut() {
    if (BlackCover && BlackCover->uIAnimation) return BlackCover->uIAnimation->FadeOut(0.5f);
    return NoCover();
}

void UIPanelManager::LongTimeActivity(StepAction b, StepAction a, StepAction af) {
    StartRoutine(DoLongTimeActivity(std::move(b), std::move(a), std::move(af)));
}
void UIPanelManager::VeryLongTimeActivity(StepAction b, StepAction a, StepAction af) {
    StartRoutine(VeryDoLongTimeActivity(std::move(b), std::move(a), std::move(af)));
}
void UIPanelManager::VeryLongTimeActivity(StepAction b, StepAction a, StepAction af, float WaittingTime, BlackCoverType type) {
    StartRoutine(VeryDoLongTimeActivity(std::move(b), std::move(a), std::move(af), WaittingTime, type, "", false));
}
void UIPanelManager::VeryLongTimeActivity(StepAction b, StepAction a, StepAction af, float WaittingTime, BlackCoverType type,
                                          std::string ShowText) {
    StartRoutine(VeryDoLongTimeActivity(std::move(b), std::move(a), std::move(af), WaittingTime, type, std::move(ShowText), true));
}
void UIPanelManager::LongTimeActivityAndShowCondition(StepAction b, StepAction a, StepAction af, std::vector<OneSentenceEventStr> sentences,
                                                      BlackCoverType type) {
    StartRoutine(DoLongTimeActivityAndShowCondition(std::move(b), std::move(a), std::move(af), std::move(sentences), type));
}
void UIPanelManager::Travel(StepAction b, StepAction a, StepAction af) { StartRoutine(DoTravel(std::move(b), std::move(a), std::move(af))); }

Routine UIPanelManager::DoLongTimeActivity(StepAction beforeAction, StepAction action, StepAction afterAction) {
    BeginChange();
    if (beforeAction) beforeAction();
    if (BlackCover) co_await BlackCover->ShowNomalBlackCover(0.5f);
    if (action) action();
    co_await WaitSeconds(0.3f);
    co_await CoverOut();
    EndChange();
    if (afterAction) afterAction();
}

Routine UIPanelManager::VeryDoLongTimeActivity(StepAction beforeAction, StepAction action, StepAction afterAction) {
    BeginChange();
    if (beforeAction) beforeAction();
    if (BlackCover) co_await BlackCover->ShowNomalBlackCover(0.5f);
    if (action) action();
    co_await WaitSeconds(1.0f);
    co_await CoverOut();
    EndChange();
    if (afterAction) afterAction();
}

Routine UIPanelManager::VeryDoLongTimeActivity(StepAction beforeAction, StepAction action, StepAction afterAction, float WaittingTime,
                                               BlackCoverType type, std::string ShowText, bool withText) {
    BeginChange();
    if (beforeAction) beforeAction();
    if (BlackCover) {
        switch (type) {
            case BlackCoverType::普通: co_await BlackCover->ShowNomalBlackCover(0.5f); break;
            case BlackCoverType::步行: co_await BlackCover->ShowMoveToOuside(0.5f); break;
            case BlackCoverType::讲解: co_await BlackCover->Showjiangjie(0.5f); break;
            case BlackCoverType::小测验: co_await BlackCover->ShowSmallExam(0.5f); break;
            case BlackCoverType::文字:
                if (withText) co_await BlackCover->ShowOnlyTextBlackCover(0.5f, ShowText);
                break;
            default: break;  // the night-to-day family brings no cover in this change
        }
    }
    if (action) action();
    co_await WaitSeconds(WaittingTime);
    co_await CoverOut();
    EndChange();
    if (afterAction) afterAction();
}

Routine UIPanelManager::DoTravel(StepAction beforeAction, StepAction action, StepAction afterAction) {
    BeginChange();
    if (beforeAction) beforeAction();
    if (BlackCover) co_await BlackCover->ShowMoveToOuside(0.5f);
    co_await WaitSeconds(1.0f);
    if (action) action();
    co_await CoverOut();
    EndChange();
    if (afterAction) afterAction();
}

Routine UIPanelManager::DoLongTimeActivityAndShowCondition(StepAction beforeAction, StepAction action, StepAction afterAction,
                                                           std::vector<OneSentenceEventStr> sentences, BlackCoverType type) {
    BeginChange();
    if (beforeAction) beforeAction();
    SoundManager* sound = SoundManager::Instance();
    if (BlackCover) {
        switch (type) {
            case BlackCoverType::普通: co_await BlackCover->ShowNomalBlackCover(0.5f); break;
            case BlackCoverType::步行:
                if (sound) sound->PlaySound("走路声", 0.8f);
                co_await BlackCover->ShowMoveToOuside(0.5f);
                break;
            case BlackCoverType::讲解: co_await BlackCover->Showjiangjie(0.5f); break;
            case BlackCoverType::小测验: co_await BlackCover->ShowSmallExam(0.5f); break;
            case BlackCoverType::日夜交替:
                if (sound) sound->MusicBeggin("夜晚", 1.0f);
                co_await BlackCover->ShowNightToDay(0.5f, true);  // the one change that goes overnight
                break;
            case BlackCoverType::课外运动:
            case BlackCoverType::中考日:
            case BlackCoverType::做饭: co_await BlackCover->ShowNightToDay(0.5f); break;
            case BlackCoverType::文字: break;  // the lines go on the cover in whatever state it is in
        }
    }
    if (action) action();
    if (BlackCover) {
        size_t k = 0;
        for (Text* slot : BlackCover->StudentConditionText) {
            if (k >= sentences.size()) break;
            if (!slot) {
                ++k;
                continue;
            }
            slot->SetText(sentences[k].Str);
            slot->SetColor(SentenceColor(sentences[k].eventType));
            if ((sound = SoundManager::Instance())) sound->PlayTapSound();
            slot->node()->SetActive(true);
            ++k;
            co_await WaitSeconds(0.5f);
        }
        if (BlackCover->ClickContinue) BlackCover->ClickContinue->SetActive(true);
    }
    ClickerContinueIsReady = true;
    co_await WaitUntil([this] { return waitForClick; });
    ClickerContinueIsReady = false;
    waitForClick = false;
    co_await CoverOut();
    EndChange();
    if (afterAction) afterAction();
}

// ---------------------------------------------------------------- the extra lesson

// What one student of an extra lesson takes from it: the knowledge passed on by the outcome, the
// knowledge really gained (the student's learning factor applies), the mood change and the line.
ExtraLessonResult UIPanelManager::GiveOneStudentLesson(StudentInfo& s, int k) {
    ExtraLessonResult r;
    s.GetVisitSetting().AddContent("问有没有补课过");
    r.outcome = s.Get单独事件();
    int mood = -6;
    switch (r.outcome) {
        case EventType::好: r.given = 7 * k; mood = -5; break;
        case EventType::坏: r.given = 5 * k; mood = -7; break;
        case EventType::一般: r.given = 6 * k; mood = -6; break;
    }
    r.gained = s.GainKownlege(static_cast<float>(r.given));
    s.GainHappinessAndNoDisplay(mood);
    std::string figure = FormatGeneral(r.gained);
    switch (r.outcome) {
        case EventType::好: r.line = s.StudentName + "同学对补课很上心，非常认真地听讲。知识+" + figure + "。心情-5"; break;
        case EventType::坏: r.line = s.StudentName + "同学对补课感到烦躁，没怎么认真听。知识+" + figure + "。心情-7"; break;
        case EventType::一般: r.line = s.StudentName + "同学补课的时候大部分时间都在听课。知识+" + figure + "。心情-6"; break;
    }
    return r;
}

}  // namespace game
