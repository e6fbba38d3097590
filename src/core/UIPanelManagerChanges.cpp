// The panel manager's own part: its instance, the HUD's morning states, the covers that hide a
// change of screen with their waits, and the extra lesson's outcome for one student.
#include "core/UIPanelManager.h"

#include "core/ShownLines.h"
#include "core/StudentHomeVisitSetting.h"
#include "core/StudentInfo.h"
#include "engine/Format.h"
#include "engine/Random.h"
#include "engine/Text.h"
#include "ui/SoundManager.h"
#include "ui/UIAnimation.h"

using namespace eng;

namespace game {

void UIPanelManager::Awake() { RegisterInstance(Instantce, this); }
void UIPanelManager::OnDestroy() { UnregisterInstance(Instantce, this); }

// ---------------------------------------------------------------- HUD

void UIPanelManager::SetOfficeMorning() {
    // The bar is only switched off, not destroyed, so SetNormalMorning can bring the same node
    // back.
    if (BottemLeft) BottemLeft->SetActive(false);
}
void UIPanelManager::SetNormalMorning() {
    if (BottemLeft) BottemLeft->SetActive(true);
}

// ---------------------------------------------------------------- screen changes

Color UIPanelManager::SentenceColor(EventType type) {
    // Without a default, a value outside the three outcomes falls through to the white below.
    switch (type) {
        case EventType::好: return {0.8079515f, 1.0f, 0.7877358f, 1.0f};
        case EventType::坏: return {1.0f, 0.7216981f, 0.7216981f, 1.0f};
        case EventType::一般: return {0.9411f, 0.9411f, 0.9411f, 1.0f};
    }
    return Color::White();
}

namespace {
// Finishes without waiting for anything, which gives CoverOut a Routine to return when there is no
// cover to fade.
Routine NoCover() { co_return; }
}  // namespace

// The cover's own fade-out, waited for directly (no routine of our own in between).
Routine UIPanelManager::CoverOut() {
    // Both the cover and its animation must be set; either one missing means the change ends with
    // no fade.
    if (BlackCover && BlackCover->uIAnimation) return BlackCover->uIAnimation->FadeOut(0.5f);
    return NoCover();
}

// These plain forms start the routine and return, without waiting for the change to finish. Work
// that must follow the change belongs in the after-action, not on the caller's next line.
void UIPanelManager::LongTimeActivity(StepAction b, StepAction a, StepAction af) {
    StartRoutine(DoLongTimeActivity(std::move(b), std::move(a), std::move(af)));
}
void UIPanelManager::VeryLongTimeActivity(StepAction b, StepAction a, StepAction af) {
    StartRoutine(VeryDoLongTimeActivity(std::move(b), std::move(a), std::move(af)));
}
void UIPanelManager::VeryLongTimeActivity(StepAction b, StepAction a, StepAction af, float WaittingTime, BlackCoverType type) {
    // The false flag means a cover of type 文字 is not brought in by this form; the other form
    // passes its text and true.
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

// The actions are taken by value so that the routine's own frame keeps them alive across the
// waits, after the caller's copies are gone. Each of the three may be empty and is then skipped.
Routine UIPanelManager::DoLongTimeActivity(StepAction beforeAction, StepAction action, StepAction afterAction) {
    BeginChange();
    if (beforeAction) beforeAction();
    if (BlackCover) co_await BlackCover->ShowNomalBlackCover(0.5f);
    // Runs once the cover is in, so the swap of screens happens behind it. With no cover set the
    // action still runs, in plain view.
    if (action) action();
    co_await WaitSeconds(0.3f);
    co_await CoverOut();
    EndChange();
    // Called after EndChange, so whatever it opens lies outside this change.
    if (afterAction) afterAction();
}

Routine UIPanelManager::VeryDoLongTimeActivity(StepAction beforeAction, StepAction action, StepAction afterAction) {
    BeginChange();
    if (beforeAction) beforeAction();
    if (BlackCover) co_await BlackCover->ShowNomalBlackCover(0.5f);
    if (action) action();
    // The same steps as DoLongTimeActivity, but the cover is held for a full second after the
    // action instead of 0.3.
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
        // Only the types named here bring a cover. For the rest, and for 文字 without a text, the
        // action runs uncovered, yet the wait and the closing steps below still take place.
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
    // The time counts from the end of the action, so the cover's own way in comes on top of it.
    co_await WaitSeconds(WaittingTime);
    co_await CoverOut();
    EndChange();
    if (afterAction) afterAction();
}

Routine UIPanelManager::DoTravel(StepAction beforeAction, StepAction action, StepAction afterAction) {
    BeginChange();
    if (beforeAction) beforeAction();
    if (BlackCover) co_await BlackCover->ShowMoveToOuside(0.5f);
    // Here the wait comes before the action, unlike in the other changes: the walking cover is
    // held for a second first, and it starts to leave as soon as the new place has been set up.
    co_await WaitSeconds(1.0f);
    if (action) action();
    co_await CoverOut();
    EndChange();
    if (afterAction) afterAction();
}

// Shows the result lines on the cover one after another and then holds it until the player clicks,
// where the other changes end by a timer. The sentences are copied into the routine because they
// are read between waits.
Routine UIPanelManager::DoLongTimeActivityAndShowCondition(StepAction beforeAction, StepAction action, StepAction afterAction,
                                                           std::vector<OneSentenceEventStr> sentences, BlackCoverType type) {
    BeginChange();
    if (beforeAction) beforeAction();
    SoundManager* sound = SoundManager::Instance();
    if (BlackCover) {
        switch (type) {
            case BlackCoverType::普通: co_await BlackCover->ShowNomalBlackCover(0.5f); break;
            case BlackCoverType::步行:
                // The sound starts before the cover is awaited, so the steps are heard while it
                // comes in; after the await they would begin too late.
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
    // The new screen is set up before the first line appears, so it is already in place when the
    // click lets the cover go.
    if (action) action();
    if (BlackCover) {
        size_t k = 0;
        for (Text* slot : BlackCover->StudentConditionText) {
            // The shorter of the two lists decides: with six slots and four sentences the last two
            // slots are left untouched, and sentences beyond the slots are not shown.
            if (k >= sentences.size()) break;
            // An empty slot uses up its sentence, which keeps slot and sentence at the same index:
            // if the second of three slots is null, the third still gets the third sentence.
            if (!slot) {
                ++k;
                continue;
            }
            slot->SetText(sentences[k].Str);
            slot->SetColor(SentenceColor(sentences[k].eventType));
            // Fetched again for each line, since other code runs during the waits in between.
            if ((sound = SoundManager::Instance())) sound->PlayTapSound();
            // Switched on only after text and colour are set, so the slot never appears with the
            // words of an earlier change.
            slot->node()->SetActive(true);
            ++k;
            // Six lines therefore take three seconds, and the click prompt follows half a second
            // after the last one.
            co_await WaitSeconds(0.5f);
        }
        if (BlackCover->ClickContinue) BlackCover->ClickContinue->SetActive(true);
    }
    // Raised only now that the lines are out. The click itself arrives through waitForClick, which
    // is set outside this routine; the wait applies even when there is no cover.
    ClickerContinueIsReady = true;
    co_await WaitUntil([this] { return waitForClick; });
    ClickerContinueIsReady = false;
    // The click is used up here; left set, it would end the next change's wait at once.
    waitForClick = false;
    co_await CoverOut();
    EndChange();
    if (afterAction) afterAction();
}

// ---------------------------------------------------------------- the extra lesson

namespace {
// What a student did in the extra lesson, by its outcome: as many wordings as a class has
// students, so that one screen never tells two students alike.
const std::vector<std::string>& ExtraLessonDoings(EventType outcome) {
    // The three lists are built once and live until the program ends, so the references handed out
    // stay valid.
    static const std::vector<std::string> good{
        "对补课很上心，非常认真地听讲。",
        "把不会的题一道一道问了个明白，本子上记得满满当当。",
        "听得格外专心，连讲到的例题都工工整整抄了一遍。",
        "一直跟着老师的思路走，讲到哪儿就想到哪儿。",
        "坐得端端正正，老师一提问就抢着举手回答。",
        "补课时一点也没走神，还把上课没弄懂的地方问清楚了。",
    };
    static const std::vector<std::string> bad{
        "对补课感到烦躁，没怎么认真听。",
        "一直盯着窗外，心早就飞到操场上去了。",
        "补课时哈欠连天，脑袋一点一点的，差点睡着。",
        "嘟囔着别人都放学了，磨蹭了半天才肯翻开本子。",
        "一会儿削铅笔一会儿玩橡皮，没听进去多少。",
        "听着听着就走了神，叫起来回答时答非所问。",
    };
    static const std::vector<std::string> ordinary{
        "补课的时候大部分时间都在听课。",
        "跟着做了几道练习，做错的也都改了过来。",
        "讲的内容听懂了一半，剩下的说回家再想想。",
        "安安静静地听完了补课，只是很少开口问。",
        "开头听得挺认真，快结束时有点坐不住了。",
        "把老师讲的要点记在了作业本上，说回家再看一遍。",
    };
    switch (outcome) {
        case EventType::好: return good;
        case EventType::坏: return bad;
        // Shares the return below with any value outside the enum, so the caller gets a list that
        // is not empty.
        case EventType::一般: break;
    }
    return ordinary;
}
}  // namespace

// What one student of an extra lesson takes from it: the knowledge passed on by the outcome, the
// knowledge really gained (the student's learning factor applies), the mood change and the line.
ExtraLessonResult UIPanelManager::GiveOneStudentLesson(StudentInfo& s, int k, ShownLines& shown) {
    ExtraLessonResult r;
    s.GetVisitSetting().AddContent("问有没有补课过");
    r.outcome = s.Get单独事件();
    // The ordinary mood change, kept if the outcome matches no case; given then stays 0.
    int mood = -6;
    switch (r.outcome) {
        // With a step of 3 a good lesson passes on 21, an ordinary one 18 and a bad one 15, while
        // the mood falls by 5, 6 and 7.
        case EventType::好: r.given = 7 * k; mood = -5; break;
        case EventType::坏: r.given = 5 * k; mood = -7; break;
        case EventType::一般: r.given = 6 * k; mood = -6; break;
    }
    // The student may keep a different amount from the one given, so the returned value is what
    // the line reports.
    r.gained = s.GainKownlege(static_cast<float>(r.given));
    s.GainHappinessAndNoDisplay(mood);
    // The line's draw comes last, after every draw the lesson itself makes.
    const std::vector<std::string>& doings = ExtraLessonDoings(r.outcome);
    const int drawn = eng::Random::Global().Index(doings.size());
    // The draw is only a proposal: shown may swap it for a line this screen has not used yet.
    const std::string& doing = shown.Take(doings, static_cast<size_t>(drawn));
    // The mood brings its own minus sign from to_string, while the plus before the knowledge is
    // written out.
    r.line = s.StudentName + "同学" + doing + "知识+" + FormatGeneral(r.gained) + "。心情" + std::to_string(mood);
    return r;
}

std::vector<OneSentenceEventStr> UIPanelManager::GiveStudentsLesson(const std::vector<std::shared_ptr<StudentInfo>>& students, int k) {
    std::vector<OneSentenceEventStr> lines;
    // One record for the whole loop; a new one per student would let two of them get the same
    // wording.
    ShownLines shown;  // the lines of this one screen
    for (const auto& s : students) {
        // A null student adds no line, so the result can be shorter than the list passed in.
        if (!s) continue;
        ExtraLessonResult r = GiveOneStudentLesson(*s, k, shown);
        // The outcome travels with the line because the cover later picks the line's colour from
        // it.
        lines.emplace_back(r.line, r.outcome);
    }
    return lines;
}

}  // namespace game
