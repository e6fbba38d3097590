// The day end and the next morning, the two save points and continue, played on the real game
// scene: by day phase, save-load-save byte for byte, refused saves, and saves cut short.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/AchivementManager.h"
#include "app/GameEntry.h"
#include "core/GameManager.h"
#include "core/GameScean.h"
#include "core/GameSceanManager.h"
#include "core/GameSaver.h"
#include "core/GameStatisticSaver.h"
#include "core/Player.h"
#include "core/SaveRoots.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/nrbf/Bind.h"
#include "goods/InventoryManager.h"
#include "core/ClassEventManager.h"
#include "support/GameFixture.h"
#include "core/DialogeManeger.h"
#include "core/UIPanelManager.h"

using namespace game;

namespace {

// Returns a shared letter, so a test can put the same object both on the stack and in
// letterCommander. The writer's name is what tells letters apart in the checks.
std::shared_ptr<Letter> LetterFrom(const std::string& writer) {
    auto l = std::make_shared<Letter>();
    l->Writer = writer;
    l->Content = writer + "写来的信";
    return l;
}

// Runs each test on the game scene of a headless app. A test calls Start first, and again for
// every reload; gm and the singletons behind the accessors belong to the scene opened last, so
// anything taken from an earlier scene must not be used after a new Start.
class DayFlowTest : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        RegisterGame(*app);
    }
    void TearDown() override {
        // The start kind is static and outlives the app, so a test that ended on LoadGame would
        // otherwise hand that kind to the next one.
        GameManager::CurrenGameBegginType = GameBegginType::NewGame;
        HeadlessTest::TearDown();
    }
    // Opens the game scene with a start kind and steps until its start-up has ended.
    GameManager* Start(GameBegginType kind) {
        // The kind has to be set before the scene loads, because start-up runs from the load
        // onwards.
        GameManager::CurrenGameBegginType = kind;
        eng::SceneManager::LoadSceneNow("01-GameScene");
        gm = GameManager::Instance.get();
        EXPECT_TRUE(gm);
        // The wait is bounded at 600 steps, so a start-up that hangs fails the test instead of
        // blocking it. The null test in the lambda keeps a missing manager from being
        // dereferenced, since EXPECT_TRUE does not leave the function.
        EXPECT_TRUE(app->StepUntil([&] { return gm && gm->IsStartUpDone(); }, 600));
        // A new game's greeting on the windowsill is set aside: these tests lay their own letters.
        if (kind == GameBegginType::NewGame) SetLettersAside();
        return gm;
    }
    // An unread letter makes DayEnd refuse, so the stack must be empty before a test can end a
    // day.
    static void SetLettersAside() {
        if (DialogeManeger* d = DialogeManeger::Instance.get()) d->TodayLettersStack.clear();
    }
    // The night's cover: wait for its lines, click, and wait for the morning to begin.
    bool PlayNight() {
        UIPanelManager* ui = UIPanelManager::Instantce.get();
        // The tap counts only once the cover reports itself ready, so the wait comes first. A
        // cover that never gets ready returns false, which callers turn into a failed assertion.
        if (!ui || !app->StepUntil([&] { return ui->ClickerContinueIsReady; }, 1200)) return false;
        app->Tap({960, 540});
        bool morning = app->StepUntil([&] { return !gm->IsDayEnding(); }, 600);
        SetLettersAside();  // and so is a letter the morning may bring
        return morning;
    }
    // A missing file reads as an empty string, so before-and-after comparisons also work when
    // nothing has been saved yet.
    std::string SaveBytes() { return eng::ReadWholeFile(eng::DataFolder::File(kGameSaveFileName)).value_or(""); }
    void WriteSaveBytes(const std::string& bytes) {
        ASSERT_TRUE(eng::AtomicWriteFile(eng::DataFolder::File(kGameSaveFileName), bytes));
    }
    // These accessors look the instance up at each call and therefore follow a scene reload. They
    // dereference it unchecked, so Start must have succeeded.
    ClassEventManager& Events() { return *ClassEventManager::Instance; }
    DialogeManeger& Dialogue() { return *DialogeManeger::Instance; }
    Player& Teacher() { return *Player::Instance; }

    GameManager* gm = nullptr;
};

TEST_F(DayFlowTest, TheDayEndLeadsToTheMorningOfTheNewDaysPhase) {
    // Year and day name the day that ends, next the phase of the day after it. Year 2 day 7 leads
    // to day 8, 假期第一天; year 3 day 6 leads to day 7, 中考日; year 1 day 9 turns into year 2 day 1,
    // 新学年第一天.
    struct Case {
        const char* what;
        int year, day;
        TimeProcess next;
        bool drawsMorningEvents, savesMorning, classMorningEnd, actionAds, growAds;
    } cases[] = {
        {"ordinary", 1, 2, TimeProcess::普通, true, true, false, true, false},
        {"into the holidays", 2, 7, TimeProcess::假期第一天, true, true, true, true, false},
        {"into the entrance exam", 3, 6, TimeProcess::中考日, false, false, false, false, false},
        {"the last day of a year", 1, 9, TimeProcess::新学年第一天, true, true, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Start(GameBegginType::NewGame));
        gm->Timer.Year = c.year;
        gm->Timer.Day = c.day;
        // Any day number above 1 would do: it keeps the first-day-of-a-game phase from overriding
        // the one the case expects.
        gm->Timer.AbsoluteDay = 20;
        gm->IsGainGiftThisYear = true;
        // The flags start out false, so a true value afterwards can only have been set by the
        // night.
        gm->isActionPointAdsAppear = gm->isFastGrowAdsAppear = gm->IsGainFishByAdsToday = false;
        // The reference is kept across the whole night, and the checks at the end of the loop read
        // the same student's setting through it.
        auto& visit = gm->StudentList[2]->GetVisitSetting();
        visit.HadVisitThis = true;
        visit.ContainStr = {"家里养了一头牛"};
        Teacher().ActionPoint = 7;
        gm->AddGlobalTime(GlobalString::喝茶, 1);
        // Emptied so that the entries counted after DayEnd were drawn by this night and are not
        // left over from start-up.
        Events().StudentEventAndStudentList.clear();
        // Whatever the file holds now, from start-up or from the case before, is the mark for
        // telling whether a save was written.
        const std::string before = SaveBytes();

        ASSERT_TRUE(gm->DayEnd());
        // The night has passed before the cover is seen.
        EXPECT_EQ(gm->Timer.AbsoluteDay, 21);
        // DayEnd moves the calendar at once, while the cover is still up; only the morning save
        // waits for PlayNight.
        EXPECT_EQ(gm->Timer.GetCurrentDayTimeProcess(), c.next);
        EXPECT_EQ(Teacher().ActionPoint, Teacher().MaxActionPoint());
        EXPECT_TRUE(gm->CheckGlobalTime(GlobalString::喝茶, 1));
        EXPECT_TRUE(gm->IsGainFishByAdsToday);
        EXPECT_EQ(gm->isActionPointAdsAppear, c.actionAds);
        EXPECT_EQ(gm->isFastGrowAdsAppear, c.growAds);
        // One event for each of the six students, and none on the morning of the entrance exam.
        EXPECT_EQ(Events().StudentEventAndStudentList.size(), c.drawsMorningEvents ? 6u : 0u);
        EXPECT_EQ(SaveBytes(), before) << "the morning save waits for the click on the cover";

        ASSERT_TRUE(PlayNight());
        if (c.savesMorning) {
            auto saved = GameSaver::Decode(SaveBytes());
            // Decode can come back empty, so this is asserted before the result is dereferenced.
            ASSERT_TRUE(saved);
            EXPECT_EQ(saved->saverPoint, SaverPoint::Morning);
            EXPECT_EQ(saved->timeSystem.AbsoluteDay, 21);
            EXPECT_EQ(gm->IsClassMorningEnd, c.classMorningEnd);
        } else {
            EXPECT_EQ(SaveBytes(), before) << "no morning save before the entrance exam";
        }
        // A new school year forgets the term's home visits and the year's gift.
        bool newYear = c.next == TimeProcess::新学年第一天;
        EXPECT_EQ(visit.HadVisitThis, !newYear);
        EXPECT_EQ(visit.ContainStr.empty(), newYear);
        EXPECT_EQ(gm->IsGainGiftThisYear, !newYear);
    }
}

TEST_F(DayFlowTest, AnUnreadLetterOrASecondTapEndsNoDay) {
    ASSERT_TRUE(Start(GameBegginType::NewGame));
    app->Step(2);
    Dialogue().TodayLettersStack.push_back(LetterFrom("村长"));
    Teacher().ActionPoint = 7;
    // The refusal comes before anything changes: the day stays 1, the 7 action points are not
    // refilled, and no night begins.
    EXPECT_FALSE(gm->DayEnd());
    EXPECT_EQ(gm->Timer.AbsoluteDay, 1);
    EXPECT_EQ(Teacher().ActionPoint, 7);
    EXPECT_TRUE(Dialogue().isWorking) << "the teacher says the letter is waiting";
    EXPECT_FALSE(gm->IsDayEnding());

    Dialogue().TodayLettersStack.clear();
    EXPECT_TRUE(gm->DayEnd());
    // The first call has already moved the day from 1 to 2, and a night in progress refuses
    // another. Without that guard one evening could skip a day.
    EXPECT_FALSE(gm->DayEnd()) << "a second tap on the confirmation";
    EXPECT_EQ(gm->Timer.AbsoluteDay, 2);
    ASSERT_TRUE(PlayNight());
    EXPECT_TRUE(gm->DayEnd()) << "the next evening ends its own day";
    ASSERT_TRUE(PlayNight());
    EXPECT_EQ(gm->Timer.AbsoluteDay, 3);
}

// Fills the game with values unlike those of a new one, saves, reloads, saves again and compares
// the files. Both save points are run because they do not keep the same fields.
TEST_F(DayFlowTest, SaveLoadAndSaveAgainWriteTheSameBytes) {
    for (SaverPoint point : {SaverPoint::Morning, SaverPoint::AfterClass}) {
        SCOPED_TRACE(static_cast<int>(point));
        ASSERT_TRUE(Start(GameBegginType::NewGame));
        // A day with something in every part the game keeps.
        gm->Timer.Year = 2;
        gm->Timer.Day = 4;
        gm->Timer.AbsoluteDay = 13;
        // Set against the value that a missing field reads as, so the check after loading can tell
        // whether the field was stored.
        gm->IsGainGiftThisYear = false;
        gm->isFastGrowAdsAppear = false;
        gm->IsFirstTimeToFarm = false;
        gm->StudentList[1]->GetVisitSetting().ContainStr = {"爷爷会编竹篮"};
        Teacher().Money = 777;
        Teacher().Fame = 42;
        Teacher().ActionPoint = 33;
        InventoryManager::Instance->GainGood("凤凰自行车", 1);
        AchivementManager::Instance->DoAchivement("有车一族");  // as owning a bicycle does: the save keeps it
        InventoryManager::Instance->GainGood("作业本", 3);
        Events().yuwenCourseFinish = true;
        Events().RestProcess = 4;
        Events().知识Buff = 2;
        Events().currentDayHomeWork = CurrentDayHomeWork::很多作业;
        Dialogue().TodayLettersStack.push_back(LetterFrom("小芳"));
        // The stack and letterCommander now share one letter. The save has to keep that identity,
        // as two equal copies would pass a check of the texts alone.
        Dialogue().letterCommander.TodayLetter = Dialogue().TodayLettersStack.back();
        ASSERT_TRUE(point == SaverPoint::Morning ? gm->MorningSave() : gm->AfterClassSave());
        const std::string first = SaveBytes();
        EXPECT_EQ(eng::Prefs::GetInt("作业布置情况"), 1);
        EXPECT_TRUE(GameManager::Check有存档());

        // Opened before the reload, because the achievement is reported while the save is being
        // loaded.
        eng::LogCapture log;
        ASSERT_TRUE(Start(GameBegginType::LoadGame));
        // A failed load also ends start-up, with new-game values, so a finished Start alone does
        // not prove that the save was used.
        EXPECT_TRUE(GameManager::LastLoadError().empty());
        EXPECT_EQ(Teacher().Money, 777);
        EXPECT_EQ(gm->Timer.AbsoluteDay, 13);
        EXPECT_EQ(Events().currentDayHomeWork, CurrentDayHomeWork::很多作业);
        ASSERT_EQ(Dialogue().TodayLettersStack.size(), 1u);
        EXPECT_EQ(Dialogue().TodayLettersStack[0].get(), Dialogue().letterCommander.TodayLetter.get()) << "one letter, shared";
        ASSERT_EQ(Events().StudentEventAndStudentList.size(), 6u);
        // Loaded events must point at the students of the loaded list, in the same order, and not
        // at separate copies of them.
        for (size_t i = 0; i < 6; ++i) EXPECT_EQ(Events().StudentEventAndStudentList[i].Student, gm->StudentList[i]);
        EXPECT_TRUE(log.Contains("有车一族")) << "a bicycle in the stock reports its achievement at every load";
        // Only the after-class save keeps the year's gift; missing, it reads as given.
        EXPECT_EQ(gm->IsGainGiftThisYear, point == SaverPoint::Morning);
        EXPECT_FALSE(gm->isFastGrowAdsAppear);

        if (point == SaverPoint::Morning) {
            gm->IsGainGiftThisYear = false;  // as the morning save found it
            ASSERT_TRUE(gm->MorningSave());
        } else {
            ASSERT_TRUE(gm->AfterClassSave());
        }
        // A value the load dropped, defaulted or reordered would be written differently the second
        // time, even if none of the checks above looks at it.
        EXPECT_EQ(SaveBytes(), first);
    }
}

// A continued game opens its screen in the place it belongs to, never on an empty scene.
TEST_F(DayFlowTest, AContinuedGameShowsItsScreenInItsPlace) {
    // A null screen means that only the place is checked.
    struct Case {
        SaverPoint point;
        const char* place;
        const char* screen;  // a panel under the UI root, or none
    } cases[] = {
        {SaverPoint::Morning, "办公室早晨", nullptr},
        {SaverPoint::AfterClass, "教室早晨", "AfterClass"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.place);
        ASSERT_TRUE(Start(GameBegginType::NewGame));
        // Day 3 of year 1 is an ordinary day in the calendar, so no special phase affects which
        // place opens.
        gm->Timer.Year = 1;
        gm->Timer.Day = 3;
        gm->Timer.AbsoluteDay = 3;
        ASSERT_TRUE(c.point == SaverPoint::Morning ? gm->MorningSave() : gm->AfterClassSave());
        ASSERT_TRUE(Start(GameBegginType::LoadGame));
        GameSceanManager* places = GameSceanManager::Instance.get();
        ASSERT_TRUE(places && places->CurrentGameScean);
        EXPECT_EQ(places->CurrentGameScean->PlaceName, c.place);
        // A place built by start-up and left standing beside the saved one would make this 2.
        EXPECT_EQ(places->node()->childCount(), 1u) << "one place is built";
        if (c.screen) {
            UIPanelManager* ui = UIPanelManager::Instantce.get();
            // Each link may be null, so the lookup falls through to null and the assertion below
            // reports it before the node is used.
            eng::Node* screen = ui && ui->UIRoot ? ui->UIRoot->Find(c.screen) : nullptr;
            ASSERT_TRUE(screen);
            // Finding the panel is not enough, since a node can exist while it or a parent is
            // switched off.
            EXPECT_TRUE(screen->activeInHierarchy());
        }
    }
}

// The back of the vector is the top of the stack. The stack 丙, 乙, 甲 is saved from the top down as
// 甲, 乙, 丙; loading pushes them in that order, so 丙 ends on top and is read first.
TEST_F(DayFlowTest, UnreadLettersComeBackInTheOtherOrder) {
    ASSERT_TRUE(Start(GameBegginType::NewGame));
    auto a = LetterFrom("甲"), b = LetterFrom("乙"), c = LetterFrom("丙");
    Dialogue().TodayLettersStack = {c, b, a};  // a on top
    ASSERT_TRUE(gm->MorningSave());
    auto saved = GameSaver::Decode(SaveBytes());
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->TodayLetterList.size(), 3u);
    EXPECT_EQ(saved->TodayLetterList[0]->Writer, "甲");
    ASSERT_TRUE(Start(GameBegginType::LoadGame));
    ASSERT_EQ(Dialogue().TodayLettersStack.size(), 3u);
    EXPECT_EQ(Dialogue().TodayLettersStack.back()->Writer, "丙") << "the letter saved last is read first";
}

// The whole save's value graph with one change, written again.
template <class F>
std::string Altered(const std::string& bytes, F change) {
    // The bytes must be a save that decodes, because the result is used at once. Changing the
    // object graph instead of the raw bytes keeps the file well-formed, so the loader meets only
    // the intended fault.
    auto save = GameSaver::Decode(bytes);
    eng::nrbf::ObjectP root = eng::nrbf::Encoder().Root(*save);
    change(*root);
    return eng::nrbf::Write(root);
}

TEST_F(DayFlowTest, ASaveThatCannotBeUsedChangesNothingAndANewGameStillStarts) {
    ASSERT_TRUE(Start(GameBegginType::NewGame));
    // Unlike the 500 of a new game, so a load that was only partly applied would show in the
    // money.
    Teacher().Money = 9999;
    ASSERT_TRUE(gm->MorningSave());
    const std::string good = SaveBytes();
    // The broken files are all built from the good bytes in memory before the loop starts, since
    // the loop overwrites the file on disk.
    struct Case {
        const char* what;
        std::string bytes;
        const char* message;
        const char* otherMessage = nullptr;
    } cases[] = {
        // Where the cut lands (inside a string, an array or between records) depends on the texts
        // the save holds, so either report of a short file will do.
        {"truncated", good.substr(0, good.size() * 2 / 3), "runs past the end", "the file ends early"},
        {"another root", eng::nrbf::WriteRecord(GameStatisticSaver{}), "not GameSaver"},
        {"without the money", Altered(good, [](eng::nrbf::Object& o) {
             // The class description is copied before it is edited, so the one the object came
             // with stays as it was. Members and fields run in parallel, so the same index is
             // erased from both; otherwise every later field would be read under the wrong name.
             auto cls = std::make_shared<eng::nrbf::ClassInfo>(*o.cls);
             int at = cls->IndexOf("Money");
             cls->members.erase(cls->members.begin() + at);
             o.fields.erase(o.fields.begin() + at);
             o.cls = cls;
         }), "Money"},
    };
    // A failed load goes back to this scene by name, so an empty one is registered for it to land
    // on.
    eng::SceneManager::Register("02-Main", [](eng::Scene&) {});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteSaveBytes(c.bytes);
        std::string probe;
        // The probe examines the save without starting a game from it. Its reason is kept so that
        // it can be compared with the one the real load gives.
        EXPECT_FALSE(GameManager::ProbeSave(&probe));
        eng::LogCapture log;
        ASSERT_TRUE(Start(GameBegginType::LoadGame));
        // The message names the fault; the game is as start-up built it; the file is as it was.
        EXPECT_TRUE(log.Contains("读档错误！")) << "no message shown";
        const std::string& error = GameManager::LastLoadError();
        EXPECT_TRUE(error.find(c.message) != std::string::npos ||
                    (c.otherMessage && error.find(c.otherMessage) != std::string::npos))
            << error;
        EXPECT_EQ(GameManager::LastLoadError(), probe);
        // Money, day and first student are those of a new game: nothing from the rejected file has
        // reached them.
        EXPECT_EQ(Teacher().Money, 500);
        EXPECT_EQ(gm->Timer.AbsoluteDay, 1);
        EXPECT_EQ(gm->StudentList[0]->StudentName, "阿木仔");
        EXPECT_EQ(SaveBytes(), c.bytes);
        // Back to the start screen, from which a new game starts and saves.
        EXPECT_TRUE(app->StepUntil([] { return eng::SceneManager::Active().name() == "02-Main"; }, 400));
        EXPECT_EQ(SaveBytes(), c.bytes);
        ASSERT_TRUE(Start(GameBegginType::NewGame));
        // Starting the new game has replaced the broken file with a save that can be read, so the
        // probe that failed above now passes.
        EXPECT_TRUE(GameManager::ProbeSave());
    }
}

TEST_F(DayFlowTest, ASaveCutShortLeavesTheLastGoodSave) {
    ASSERT_TRUE(Start(GameBegginType::NewGame));
    // The statistics file has to exist before the morning save, which updates it but does not
    // create it.
    ASSERT_TRUE(GameStatisticSaver::CreateIfMissing());
    Teacher().MoneyGainStatistic = 120;
    ASSERT_TRUE(gm->MorningSave());
    const std::string good = SaveBytes();
    const std::string stats = *eng::ReadWholeFile(eng::DataFolder::File(GameStatisticSaver::kFileName));
    // A successful morning save counts one day, moves the 120 earned into the total and sets the
    // teacher's own counter back to 0, so the same money is not added twice.
    EXPECT_EQ(GameStatisticSaver::Load()->TotalDay, 1);
    EXPECT_EQ(GameStatisticSaver::Load()->TotalMoneyGain, 120);
    EXPECT_EQ(Teacher().MoneyGainStatistic, 0);

    Teacher().Money = 1;
    Teacher().MoneyGainStatistic = 30;
    // The two faults cover both halves of an atomic write: failing while the new contents are
    // written, and failing before they replace the old file.
    for (eng::WriteFault fault : {eng::WriteFault::OnWrite, eng::WriteFault::BeforeRename}) {
        eng::LogCapture log;
        eng::InjectWriteFaultForTest(fault);
        EXPECT_FALSE(gm->MorningSave());
        // rfind with position 0 matches only at the start, so this is a prefix test; the text
        // after it may vary with the fault.
        EXPECT_EQ(gm->SaveFailureNotice().rfind("存档失败：", 0), 0u) << "the player is told, in a notice that stays";
        EXPECT_EQ(SaveBytes(), good);
        EXPECT_TRUE(GameManager::ProbeSave());
        // The statistics are not counted for a morning that was not saved, nor lost when their
        // own write fails.
        eng::InjectWriteFaultForTest(fault);
        gm->UpdateStatistics();
        EXPECT_EQ(*eng::ReadWholeFile(eng::DataFolder::File(GameStatisticSaver::kFileName)), stats);
        // The 30 would be gone if it had been cleared before the write was known to have
        // succeeded.
        EXPECT_EQ(Teacher().MoneyGainStatistic, 30);
    }
    // The after-class save leaves the statistics alone; without their file the morning save
    // keeps the money for later.
    ASSERT_TRUE(gm->AfterClassSave());
    EXPECT_EQ(*eng::ReadWholeFile(eng::DataFolder::File(GameStatisticSaver::kFileName)), stats);
    std::filesystem::remove(eng::DataFolder::File(GameStatisticSaver::kFileName));
    // Without the statistics file the morning save still succeeds. It neither creates the file nor
    // clears the 30 waiting to be counted.
    ASSERT_TRUE(gm->MorningSave());
    EXPECT_FALSE(GameStatisticSaver::Exists());
    EXPECT_EQ(Teacher().MoneyGainStatistic, 30);
    ASSERT_TRUE(Start(GameBegginType::LoadGame));
    // The money of 1, which the failed saves never stored, arrives with the later good ones.
    EXPECT_EQ(Teacher().Money, 1);
}

TEST_F(DayFlowTest, AHeadlessRunWithoutFramesOrScriptEndsAfterStartUp) {
    GameManager::CurrenGameBegginType = GameBegginType::NewGame;
    eng::SceneManager::LoadSceneNow("01-GameScene");
    // Steps the app until start-up is over and then requests the quit, so a run given no end of
    // its own still finishes, and Run below returns exit code 0.
    EndHeadlessRunAfterStartUp(*app);
    EXPECT_TRUE(app->quitRequested());
    ASSERT_TRUE(GameManager::Instance);
    EXPECT_TRUE(GameManager::Instance->IsStartUpDone());
    EXPECT_EQ(app->Run(), 0);
}

}  // namespace
