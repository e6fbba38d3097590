// The game controller's day end, next mornings, adverts of the day, save points and loading.
#include <algorithm>
#include <type_traits>

#include "core/AchivementManager.h"
#include "app/GameFlow.h"
#include "core/GameSaver.h"
#include "core/GameSceanManager.h"
#include "core/GameStatisticSaver.h"
#include "core/GiftPacks.h"
#include "core/Player.h"
#include "core/SaveRanges.h"
#include "core/VillageLink.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Routine.h"
#include "engine/World.h"
#include "goods/FarmManager.h"
#include "goods/InventoryManager.h"
#include "core/ClassEventManager.h"
#include "core/DialogeManeger.h"
#include "ui/SoundManager.h"
#include "core/UIPanelManager.h"
#include "core/TodayNotes.h"
#include "village/CharacterManager.h"

namespace game {

namespace {
// Shown by ApplySave when a morning save is loaded, in the place where BeginMorning shows the line
// picked by SelectDayBegginWords.
const char* kLoadedMorningLine = "好像梦到自己是手机里的人，好神奇啊……；等等……手机到底是个啥呢？真奇怪的名字。";

// Both helpers give null when there is no such manager. The callers test for that, so the day can
// also turn over without any screens.
UIPanelManager* Panels() { return UIPanelManager::Instantce.get(); }
GameSceanManager* Places() { return GameSceanManager::Instance.get(); }

void TeacherSays(const std::string& line) {
    if (DialogeManeger* d = DialogeManeger::Instance.get()) d->ShowDialogue(WordType::Myword, line, "我");
}

// ApplySave uses this to choose the screens of a loaded morning. It looks at the phase of the
// restored Timer, so Timer must be set first.
bool IsHoliday(TimeProcess phase) {
    return phase == TimeProcess::假期第一天 || phase == TimeProcess::假期最后一天 || phase == TimeProcess::假期普通日子;
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// The day end

void GameFlow::ShowDayEndPanel() {
    if (UIPanelManager* ui = Panels()) ui->ShowDayEndPanel();
}

// Ends the day: checks, the overnight changes, then the screens of the next morning. False means
// that nothing has changed; true means the night has begun, though the morning may still be
// waiting for the screen change to finish.
bool GameFlow::DayEnd() {
    if (dayEnding_) return false;  // the night is already under way: one confirmation ends one day
    // This check stands before dayEnding_ is set. A refusal therefore leaves the flag down, and
    // the player can end the day once the letters are read.
    if (VillageLink::UnreadLetters() > 0) {
        TeacherSays(VillageLink::kUnreadLetterLine);
        return false;
    }
    // Stays up until BeginMorning, or the exam day's own callback, takes it down. Every path out
    // of the night has to clear it, or no later day could be ended.
    dayEnding_ = true;
    EndDaySystemActivity();
    if (Player* p = Player::Instance.get()) p->ActionPointRecoverAll();

    // The callbacks may run after this function has returned, so they hold the controller weakly
    // and do nothing for it if it is gone.
    eng::Weak<GameFlow> self(this);
    ClassEventManager* events = ClassEventManager::Instance.get();
    // Read after EndDaySystemActivity has moved the Timer on, so this is the phase of the day that
    // is beginning and not of the one just ended.
    TimeProcess phase = Timer.GetCurrentDayTimeProcess();
    // middle sets up the new day's screen, and after starts the day on it. Each branch below must
    // fill both, because they are called without a test.
    StepAction middle, after;
    if (phase == TimeProcess::中考日) {
        // The send-off for the entrance exam: no morning events and no morning save.
        middle = [] {
            if (UIPanelManager* ui = Panels()) ui->SetFinalExamSendStudent();
        };
        // BeginMorning is not called on this path, so the flag it would have cleared is cleared
        // here.
        after = [self] {
            if (self) self->dayEnding_ = false;
            if (UIPanelManager* ui = Panels()) ui->BegginFinalExamSendStudent();
        };
    } else {
        // Must come before the one-sentence lines are collected further down, so that they are
        // taken from the new day's events.
        if (events) events->ArrangeTodayStudentMorningEvent();
        if (phase == TimeProcess::假期第一天 || phase == TimeProcess::假期最后一天) {
            middle = [] {
                if (GameSceanManager* g = Places()) g->MovePlaceImmidiatly("办公室");
            };
            // True marks the class morning as already over for this day.
            after = [self] {
                if (self) self->BeginMorning(true);
            };
        } else {
            middle = [] {
                if (UIPanelManager* ui = Panels()) ui->SetOfficeMorning();
            };
            after = [self] {
                if (self) self->BeginMorning(false);
            };
        }
    }
    // Takes middle by copy, since the local variable may be gone when the action runs. The move to
    // the morning office comes first, so the holiday branch's own move to 办公室 has the last word.
    StepAction action = [middle] {
        if (GameSceanManager* g = Places()) g->MoveToMorningOffice();
        middle();
    };
    std::vector<OneSentenceEventStr> lines;
    if (events) lines = events->GetStudentMorningOneSentenceEventStr();
    if (UIPanelManager* ui = Panels()) {
        // The callbacks are moved away only in this branch; the one without screens still has them
        // whole.
        ui->LongTimeActivityAndShowCondition(nullptr, std::move(action), std::move(after), std::move(lines),
                                             BlackCoverType::日夜交替);
    } else {  // no screens to change (a bare controller): the morning follows at once
        // Here the whole morning, its save included, runs inside this call. On an ordinary day
        // dayEnding_ is already false again when DayEnd returns true.
        action();
        after();
    }
    return true;
}

// The part of the night that needs no screens. Its order matters: the Timer moves on in the
// middle, and what follows, such as ResetAdsInfo reading Timer.Day, works with the new day.
void GameFlow::EndDaySystemActivity() {
    // True means the fish advert can still be used; AdsIsShown sets it to false for the rest of
    // the day.
    IsGainFishByAdsToday = true;
    // The temporary bonus lasts for one day at most; the lasting 知识Buff, which goes into the save,
    // is not touched.
    if (ClassEventManager* c = ClassEventManager::Instance.get()) c->知识临时Buff = 0;
    globalMemery.ClearOnedayData();
    Timer.DayGone();
    if (FarmManager* farm = FarmManager::Instance.get()) farm->DayGone();  // the plot grows overnight
    for (auto& student : StudentList)
        if (student) student->StudentDayPass();
    if (GameSceanManager* g = Places()) g->ClearPlaceRandomInfo();
    if (CharacterManager* c = CharacterManager::Instance.get()) c->DetaimineTodayCharacterStat();
    if (DialogeManeger* d = DialogeManeger::Instance.get()) d->letterCommander.ArrangeTodayLetter();
    // Has to follow Timer.DayGone, or the adverts would be offered according to yesterday's
    // number.
    ResetAdsInfo();
}

// Opens the new day: it allows the next day end, shows the morning line and saves. The gift check
// is handed to the panel as a callback, while the save follows as soon as the panel call returns
// and does not depend on it.
void GameFlow::BeginMorning(bool holiday) {
    dayEnding_ = false;
    IsClassMorningEnd = holiday;
    if (SoundManager* s = SoundManager::Instance()) s->MusicBeggin("蝉鸣1", 0.8f);
    std::string line = SelectDayBegginWords();
    eng::Weak<GameFlow> self(this);
    if (UIPanelManager* ui = Panels())
        ui->ShowDayInformPanel(line, [self] {
            if (self) self->CheckEverYearGift(SaverPoint::Morning);
        });
    // The result is not needed here: a failed write leaves its message in saveFailureNotice_, and
    // the day goes on.
    MorningSave();
}

// Clears the visited mark and the semester's texts but keeps each visitSetting object, so whatever
// else it holds survives.
void GameFlow::ClearAllVisitHomeData() {
    for (auto& student : StudentList) {
        if (!student || !student->visitSetting) continue;  // never visited: nothing to forget
        student->visitSetting->HadVisitThis = false;
        student->visitSetting->ClearThisSemesterStr();
    }
}

// ---------------------------------------------------------------------------------------------
// Adverts of the day

namespace {
// The teacher's line after an advert's reward, said in turn in one of a few wordings.
std::string AdsRewardLine(AdsType type) {
    static const char* const strength[] = {"突然感觉腰也不酸了腿也不麻了，上楼忒有劲了。", "喝了口凉茶，浑身又有了力气，再干一阵也不怕。",
                                           "伸了个懒腰，刚才的累一下子全没了。", "歇了这么一会儿，感觉精神头又回来了。"};
    static const char* const growth[] = {"一眨眼发现菜地里的菜好像长高了一些，不会吧。", "再看菜地的时候，菜叶好像一下子绿了不少。",
                                         "菜地里的苗好像又蹿高了一截，真是奇怪。"};
    // Any type other than 获得体力 gets the growth wordings, so a new kind of advert with a line needs
    // its own case here.
    const bool strong = type == AdsType::获得体力;
    const size_t n = strong ? std::size(strength) : std::size(growth);
    DialogeManeger* d = DialogeManeger::Instance.get();
    // Each kind has its own key and so its own turn. The result indexes the array directly and
    // must stay below n: 4 for strength, 3 for growth. Without a dialogue manager the first
    // wording is used.
    const size_t k = d ? d->NextVariant(strong ? "看广告得体力" : "看广告得生长值", n) : 0;
    return strong ? strength[k] : growth[k];
}
}  // namespace

// Only raises the offers and never withdraws one. A strength advert left unused on day 1 is still
// offered on day 2; one used on day 3 comes back on day 5.
void GameFlow::ResetAdsInfo() {
    int d = Timer.Day;
    if (d == 1 || d == 5) isFastGrowAdsAppear = true;
    if (d == 1 || d == 3 || d == 5 || d == 8) isActionPointAdsAppear = true;
    // The button starts each day hidden, even when the offer stands; SetActionAdsBtn brings it
    // out.
    if (eng::Node* btn = ActionPointAdsBtn.get()) btn->SetActive(false);
}

// Only ever shows the button. Hiding it is done by ResetAdsInfo, AdsIsShown and ApplySave.
void GameFlow::SetActionAdsBtn() {
    if (eng::Node* btn = ActionPointAdsBtn.get())
        if (isActionPointAdsAppear) btn->SetActive(true);
}

// Marks the advert as used and, for strength and growth, lets the teacher tell the reward. The
// points named in the text are not added in this function, so a changed amount must be changed
// where it is granted too.
void GameFlow::AdsIsShown(AdsType type) {
    switch (type) {
        case AdsType::获得体力:
            isActionPointAdsAppear = false;
            if (eng::Node* btn = ActionPointAdsBtn.get()) btn->SetActive(false);
            TeacherSays(AdsRewardLine(AdsType::获得体力) + "；（获得50点体力）");
            break;
        case AdsType::获得生长值: {
            float natural = Player::Instance ? Player::Instance->buffValue.作物自然生长量 : 0.0f;
            // Drops the fraction, rounds down to a multiple of 3 and adds 15. A natural growth of
            // 11.9 becomes 11, then 9, and gives 24; with no player it is 0 and gives 15.
            int g = 3 * (static_cast<int>(natural) / 3) + 15;
            TeacherSays(AdsRewardLine(AdsType::获得生长值) + "；（农作物的生长值增加了" + std::to_string(g) + "点）");
            isFastGrowAdsAppear = false;
            break;
        }
        case AdsType::直接获得鱼: IsGainFishByAdsToday = false; break;
    }
}

// ---------------------------------------------------------------------------------------------
// Save points

bool GameFlow::MorningSave() {
    // The day is counted in the lifetime statistics only once its save is written.
    if (!WriteSave(SaverPoint::Morning)) return false;
    UpdateStatistics();
    return true;
}

// Leaves the statistics alone, so the second save of a day does not count that day again.
bool GameFlow::AfterClassSave() { return WriteSave(SaverPoint::AfterClass); }

// The one way to disk for both save points. The steps after the write run only on success, so the
// notice, the save mark and the homework preference keep in step with the file.
bool GameFlow::WriteSave(SaverPoint point) {
    if (startStopped_) return false;  // a start stopped by its data or its save saves nothing
    GameSaver save = BuildSave(point);
    std::string error;
    if (!GameSaver::Save(save, &error)) {
        // The last good save is still in place; the HUD says so until a save succeeds, and
        // nothing is marked saved.
        eng::Log::Error("the game could not be saved: " + error);
        saveFailureNotice_ = SaveFailureText(eng::LastWriteErrno());
        return false;
    }
    saveFailureNotice_.clear();
    Set有存档();
    ClassEventManager* events = ClassEventManager::Instance.get();
    bool much = events && events->currentDayHomeWork == CurrentDayHomeWork::很多作业;
    // Homework is kept in the preferences, not in the save file, and ApplySave reads it back. Only
    // 很多作业 is stored as 1; any other state, or no event manager, is 0 and returns as 一般多作业.
    eng::Prefs::SetInt("作业布置情况", much ? 1 : 0);
    return true;
}


// Gathers the state from the controller and from each manager that exists; the fields of an absent
// one keep their defaults. ApplySave is the counterpart, so a field added here must be restored
// there as well.
GameSaver GameFlow::BuildSave(SaverPoint point) const {
    GameSaver s;
    s.saverPoint = point;
    // The entries are shared pointers, so the save refers to the live students and not to copies.
    // It should be written before they change again.
    s.CurrentTeachingStudentList = StudentList;
    s.repairInfoList = repairInfoList;
    s.timeSystem = Timer;
    s.IsFirstTimeToFarm = IsFirstTimeToFarm;
    s.IsFirstTimeToCanteen = IsFirstTimeToCanteen;
    s.GameSettings = GameSaver::MakeSettings(point, isActionPointAdsAppear, isFastGrowAdsAppear, IsGainGiftThisYear, IsVillagePackPaid);
    if (const ClassEventManager* c = ClassEventManager::Instance.get()) {
        s.CurrentYuwenCourse = c->CurrentYuwenCourse;
        s.CurrentShuxueCourse = c->CurrentShuxueCourse;
        s.CurrentYinyuCourse = c->CurrentYinyuCourse;
        s.CurrentCourse = c->CurrentCourse;
        s.FirstTimeCompleteCourse = c->FirstTimeCompleteCourse;
        s.FirstTimeToExam = c->FirstTimeToMiddleExam;
        s.知识Buff = c->知识Buff;
        s.ClassProgressAdd = c->ClassProgressAdd;
        s.examResults = c->examResults;
        s.studentMiddleExamList = c->studentMiddleExamResultList;
        s.IsShuxueCourseFinish = c->shuxueCourseFinish;
        s.IsYuwenCourseFinish = c->yuwenCourseFinish;
        s.IsYinyuCourseFinish = c->yinyuCourseFinish;
        s.RestProces = c->RestProcess;
        // An event points at its student, which a file cannot hold, so the name is stored instead
        // and ApplySave looks the student up by it. An event without a student gets an empty name.
        for (const auto& entry : c->StudentEventAndStudentList) {
            StudentMorningEventAndStudentSaver saver;
            saver.LateEvent = entry.LateEvent;
            saver.HomeWorkEvent = entry.HomeWorkEvent;
            saver.StudentName = entry.Student ? entry.Student->StudentName : std::string();
            saver.eventType = entry.eventType;
            s.studentMorningEventAndStudentSaverList.push_back(std::move(saver));
        }
    }
    if (const Player* p = Player::Instance.get()) {
        s.PlayerName = p->PlayerName;
        s.playerPropertyList = p->playerProperties;
        s.ActionPoint = p->ActionPoint;
        s.Money = p->Money;
        s.Fame = p->Fame;
        s.buffValue = p->buffValue;
    }
    if (const InventoryManager* i = InventoryManager::Instance.get()) s.MyINventoryList = i->StockForSave();
    if (const DialogeManeger* d = DialogeManeger::Instance.get()) {
        s.letterCommander = d->letterCommander;
        // From the top of the stack down.
        s.TodayLetterList.assign(d->TodayLettersStack.rbegin(), d->TodayLettersStack.rend());
    }
    if (const FarmManager* farm = FarmManager::Instance.get()) s.farmVegetableSaverList = farm->ToSavers();
    if (const CharacterManager* c = CharacterManager::Instance.get()) {
        s.TodayDelegateList = c->TodayDelegate;
        s.characterSaverList = c->SaveCharacters();
    }
    if (DialogeManeger* d = DialogeManeger::Instance.get())
        s.TodayNoteList.assign(d->TodayNoteList().begin(), d->TodayNoteList().end());
    if (const AchivementManager* a = AchivementManager::Instance.get()) s.AchivementRecordList = a->AchivementRecordList;
    return s;
}

// Adds the day, the money earned and the graduates to the lifetime file. The running amounts are
// reset only after the file is written, so nothing is counted twice or lost by a failed write.
void GameFlow::UpdateStatistics() {
    if (!GameStatisticSaver::Exists()) return;  // the start screen makes the file; none, no count
    std::string error;
    bool startedAnew = false;
    // A damaged file is set aside and counting starts anew (the player is told once).
    auto stats = GameStatisticSaver::LoadOrStartAnew(&startedAnew, &error);
    if (!error.empty()) eng::Log::Error("the lifetime statistics: " + error);
    if (startedAnew)
        if (UIPanelManager* ui = Panels()) ui->ShowGlobalMessage("游戏数据文件已损坏，已另外保存，从现在起重新统计。");
    Player* p = Player::Instance.get();
    stats->TotalDay = SaturatingAdd(stats->TotalDay, 1, 0, kCountLimit);
    // A negative amount counts as 0, so the lifetime total never falls. The sum is held within 0
    // and kCountLimit.
    stats->TotalMoneyGain = SaturatingAdd(stats->TotalMoneyGain, p ? std::max(0, p->MoneyGainStatistic) : 0, 0, kCountLimit);
    CountGraduates(*stats);
    if (!GameStatisticSaver::Save(*stats, &error)) {
        eng::Log::Error("the lifetime statistics could not be written: " + error);
        // Leaving before the resets carries the amount over: 120 that could not be written and 30
        // earned the next day are added as 150.
        return;  // the money stays counted for the next morning
    }
    if (p) p->MoneyGainStatistic = 0;
    if (ClassEventManager* c = ClassEventManager::Instance.get()) c->studentLastMiddleExamResultList.clear();
}

// ---------------------------------------------------------------------------------------------
// Loading

void GameFlow::LoadGame() {
    if (!GameSaver::CurrentPresent()) {  // continue without a save is a new game (a folder is no "none")
        if (UIPanelManager* ui = Panels(); ui && ui->NormalUI) ui->NormalUI->SetActive(true);
        StartRoutine(DoNewGame());
        return;
    }
    // The whole file is read and checked before anything of the game changes.
    std::string error;
    std::shared_ptr<GameSaver> save = GameSaver::Load(&error);
    if (!save) {
        // Never left empty after a failure, since an empty text is what a successful load leaves
        // behind.
        lastLoadError_ = error.empty() ? std::string("unreadable") : error;
        eng::Log::Error("the save could not be loaded: " + lastLoadError_);
        StopStart("读档错误！" + GameSaver::ReasonForPlayer(lastLoadError_));
        return;
    }
    lastLoadError_.clear();
    ApplySave(*save);
    // Set after ApplySave, so whoever waits for the flag finds the whole saved state in place.
    startUpDone_ = true;
}

// The start cannot go on: the player reads why, nothing on the screen takes a tap while the message
// shows (a day ended then would save a game that never started), and no save is written.
void GameFlow::StopStart(const std::string& message) {
    // Raised first, as WriteSave refuses to write from this moment on.
    startStopped_ = true;
    if (UIPanelManager* ui = Panels()) {
        ui->HoldTaps();  // the title's scene takes the block away with it
        ui->ShowGlobalMessage(message);
    }
    // A stopped start also counts as over, so that waiting on this flag ends after a failure too.
    startUpDone_ = true;
    StartRoutine(BackToTitleAfterFailedLoad());
}

// The message stays a moment; then the start screen, which offers a new game, takes over. The
// file is left as it is.
eng::Routine GameFlow::BackToTitleAfterFailedLoad() {
    // Gives the player two seconds to read the message. If no scene 02-Main is registered, the
    // routine then ends without loading anything.
    co_await eng::WaitSeconds(2.0f);
    if (eng::SceneManager::Has("02-Main")) co_await Load();
}

// Puts a checked save into the running game. The class and the Timer come first because later
// steps look things up in them, then the managers, and the screens last, when the state they show
// is in place. Absent managers are skipped.
void GameFlow::ApplySave(GameSaver& save) {
    // The class and the controller.
    StudentList = save.CurrentTeachingStudentList;
    Timer = save.timeSystem;
    repairInfoList = save.repairInfoList;
    IsFirstTimeToFarm = save.IsFirstTimeToFarm;
    IsFirstTimeToCanteen = save.IsFirstTimeToCanteen;
    // The setting names are the link to GameSaver::MakeSettings; a name changed on one side only
    // would lose the flag.
    isActionPointAdsAppear = GetGameSetting(save.GameSettings, "体力广告");
    isFastGrowAdsAppear = GetGameSetting(save.GameSettings, "种植广告");
    IsGainGiftThisYear = GetGameSetting(save.GameSettings, "今年获得物资了");
    // Searched directly so that a save without this entry clearly means not paid.
    IsVillagePackPaid = std::any_of(save.GameSettings.begin(), save.GameSettings.end(), [](const GameSettings& g) {
        return g.SettingName == GameSaver::kVillagePackPaid && g.SettingBool;
    });

    ClassEventManager* events = ClassEventManager::Instance.get();
    if (events) {
        events->CurrentYuwenCourse = save.CurrentYuwenCourse;
        events->CurrentShuxueCourse = save.CurrentShuxueCourse;
        events->CurrentYinyuCourse = save.CurrentYinyuCourse;
        events->CurrentCourse = save.CurrentCourse;
        events->FirstTimeCompleteCourse = save.FirstTimeCompleteCourse;
        events->FirstTimeToMiddleExam = save.FirstTimeToExam;
        events->知识Buff = save.知识Buff;
        events->ClassProgressAdd = save.ClassProgressAdd;
        events->shuxueCourseFinish = save.IsShuxueCourseFinish;
        events->yuwenCourseFinish = save.IsYuwenCourseFinish;
        events->yinyuCourseFinish = save.IsYinyuCourseFinish;
        events->RestProcess = save.RestProces;
        events->examResults = save.examResults;
        // The old events are dropped after this and rebuilt below, because their student pointers
        // belong to the class that was just replaced.
        events->studentMiddleExamResultList = save.studentMiddleExamList;
        // The morning events find their students again by name (the later one of two namesakes).
        events->StudentEventAndStudentList.clear();
        for (const auto& saver : save.studentMorningEventAndStudentSaverList) {
            std::shared_ptr<StudentInfo> student;
            for (const auto& s : StudentList)
                if (s->StudentName == saver.StudentName) student = s;
            if (!student) {  // a name of no student in the class: that morning has nobody to show
                eng::Log::Warning("a saved morning event names no student of the class: " + saver.StudentName);
                continue;
            }
            // Rebuilt with the student object of the restored class, so the event and the class
            // list share one student.
            events->StudentEventAndStudentList.emplace_back(saver.LateEvent, saver.HomeWorkEvent, student, saver.eventType);
        }
    }
    if (Player* p = Player::Instance.get()) {
        p->PlayerName = save.PlayerName;
        p->playerProperties = save.playerPropertyList;
        p->ActionPoint = save.ActionPoint;
        p->Money = save.Money;
        p->Fame = save.Fame;
        p->buffValue = save.buffValue;
    }
    // The achievement records come back before the stock reports a held bicycle, so a bicycle
    // whose achievement the save already holds is not celebrated again.
    if (AchivementManager* a = AchivementManager::Instance.get()) a->AchivementRecordList = save.AchivementRecordList;
    InventoryManager* stock = InventoryManager::Instance.get();
    // The stock takes its entries back as shared entries, and a held bicycle its achievement.
    if (stock) stock->LoadStock(save.MyINventoryList);
    if (DialogeManeger* d = DialogeManeger::Instance.get()) {
        d->letterCommander = save.letterCommander;
        // The line above replaced the whole commander, including its writers. Those the game knows
        // but the save lacks are added again, so this must come second.
        d->letterCommander.AddMissingWriters(d->Writers);
        d->TodayLettersStack.clear();
        for (const auto& letter : save.TodayLetterList) d->TodayLettersStack.push_back(letter);
    }
    if (FarmManager* farm = FarmManager::Instance.get()) farm->Restore(save.farmVegetableSaverList);
    if (CharacterManager* c = CharacterManager::Instance.get()) {
        c->TodayDelegate = save.TodayDelegateList;
        c->LoadCharacters(save.characterSaverList);
    }
    if (DialogeManeger* d = DialogeManeger::Instance.get())
        d->TodayNoteList().assign(save.TodayNoteList.begin(), save.TodayNoteList.end());

    UIPanelManager* ui = Panels();
    GameSceanManager* places = Places();
    eng::Weak<GameFlow> self(this);
    // Each save point brings back its own screen. Neither case saves again or updates the
    // statistics, so loading does not count a day.
    switch (save.saverPoint) {
        case SaverPoint::Morning:
            // Any holiday phase gets the plain office and normal morning; a school day gets the
            // morning office with its class morning, as after an ordinary night.
            if (IsHoliday(Timer.GetCurrentDayTimeProcess())) {
                if (places) places->MovePlaceImmidiatly("办公室");
                if (ui) ui->SetNormalMorning();
            } else {
                if (places) places->MoveToMorningOffice();
                if (ui) ui->SetOfficeMorning();
            }
            if (ui && ui->NormalUI) ui->NormalUI->SetActive(true);  // the place is in: its top bar comes with it
            if (ui)
                ui->ShowDayInformPanel(kLoadedMorningLine, [self] {
                    if (self) self->CheckEverYearGift(SaverPoint::Morning);
                });
            // Hidden as at the start of a day; the restored isActionPointAdsAppear decides whether
            // SetActionAdsBtn may show it later.
            if (eng::Node* btn = ActionPointAdsBtn.get()) btn->SetActive(false);
            break;
        // The day is already under way here, so there is no morning panel and no gift check.
        case SaverPoint::AfterClass:
            if (ui) ui->SetAfterClassLoad();
            if (eng::Node* btn = ActionPointAdsBtn.get()) btn->SetActive(false);
            break;
    }
    // Reads the preference left by the last successful WriteSave. A missing one gives 0 and so
    // 一般多作业.
    if (events)
        events->currentDayHomeWork =
            eng::Prefs::GetInt("作业布置情况", 0) != 0 ? CurrentDayHomeWork::很多作业 : CurrentDayHomeWork::一般多作业;
}

}  // namespace game
