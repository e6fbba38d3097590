// After class: the opening by the day and its one-time lines, the save with the first day's gift,
// the confirm board's refusals and its latch, the extra lessons' lines, free time, and the chat
// with its four talks, its topics and their effects.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <map>
#include <set>

#include "core/GameSaver.h"
#include "core/GameSceanManager.h"
#include "app/MainHud.h"
#include "core/Player.h"
#include "core/SaveRanges.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "support/AtRest.h"
#include "support/ProgramFolder.h"
#include "support/TextOverflow.h"
#include "engine/Text.h"
#include "engine/Utf8.h"
#include "engine/World.h"
#include "goods/InventoryManager.h"
#include "core/ClassEventManager.h"
#include "ScreensFixture.h"
#include "students/AfterClass.h"
#include "students/ChattingWithStudentPanel.h"
#include "students/StudentEventPanel.h"
#include "students/StudentPanels.h"
#include "village/OutsideActivityPanel.h"
#include "core/ShownLines.h"
#include "core/StudentInfo.h"
#include "core/DialogueBoxes.h"
#include "ui/TextEffects.h"
#include "core/StudentHomeVisitSetting.h"

using namespace game;
using testsupport::ScreensTest;

using eng::Text;
using eng::Weak;

namespace {

// A good with no inventory entry counts as zero, so tests can subtract or compare stocks without
// first checking that the good was ever owned.
int Stock(const std::string& good) {
    auto e = InventoryManager::Instance->GetInventory(good);
    return e ? e->Amout : 0;
}
// Reads the amount from a loaded save, not from the running game. A good missing from the save's
// list gives 0, just as Stock does for a missing entry, so the two results can be compared
// directly.
int SavedStock(const GameSaver& s, const std::string& good) {
    for (const auto& e : s.MyINventoryList)
        if (e.GoodName == good) return e.Amout;
    return 0;
}
// One-time lines are remembered by key in HasTalkList. A test reads the key here to see that a
// line was recorded, and passes the key to ToAfterClass to make the game believe it was already
// said.
bool Said(const std::string& key) {
    auto& l = GameManager::Instance->HasTalkList;
    return std::find(l.begin(), l.end(), key) != l.end();
}

// Base of the after-class and chat tests. ToAfterClass fills both gm and ui; a test that calls
// NewGame itself must assign gm, and ui then stays null, so such a test goes through
// UIPanelManager directly.
class AfterClassTest : public ScreensTest {
protected:
    GameManager* gm = nullptr;
    UIPanelManager* ui = nullptr;

    // A new game on the given day, its morning settled, the class just over.
    AfterClass* ToAfterClass(int year, int day, int absoluteDay, std::vector<std::string> said = {}, int grade = 0) {
        gm = NewGame();
        if (!gm) return nullptr;
        // The morning has to be over before the timer and the said lines are overwritten below, or
        // its own dialogues would run on into the state being set up.
        SettleMorning();
        // The grade must be in place before CLassOver, because the first day's opening line is
        // chosen by it. The default 0 stands for no grade known.
        if (ClassEventManager::Instance) ClassEventManager::Instance->LastLessonGrade = grade;
        ui = UIPanelManager::Instantce.get();
        // The three timer fields are set independently and nothing here checks that they agree, so
        // each test must pass a sensible set. Year 2, day 1, absolute day 10 is the first day of a
        // later school year, while 1, 1, 1 is the first day of the game.
        gm->Timer.Year = year;
        gm->Timer.Day = day;
        gm->Timer.AbsoluteDay = absoluteDay;
        // Replaces the whole list, so keys recorded during the morning are dropped too. Tests that
        // are not about the opening pass "下课后对话" here, which keeps the ordinary opening line from
        // covering the options.
        gm->HasTalkList = std::move(said);
        ui->NormalUI->SetActive(false);  // the school day hides the HUD
        ui->CLassOver();
        // Waits for the panel and also for the end of the screen change, since the panel can be
        // shown while the change is still running. A timeout is not reported here; callers assert
        // on the returned pointer.
        app->StepUntil([&] { return Shown("AfterClass") && !ui->ScreenChangeRunning(); }, 300);
        eng::Node* n = Find("AfterClass");
        return n ? n->GetComponent<AfterClass>() : nullptr;
    }
    // The page the dialogue box shows once typed ("" when none comes).
    std::string Line(int frames = 600) {
        // Steps until the box is ready for the tap that goes on, then reads the whole page.
        // Expecting no line costs the full wait, so callers that expect "" pass a smaller frame
        // count, such as 60 or 120.
        DialougeBox* box = DialogeManeger::Instance->dialougeBox;
        if (!app->StepUntil([&] { return box->ClickerContinueIsReady; }, frames)) return "";
        return box->textManager->Content->text();
    }
    // Taps through dialogues and guides until neither is on screen.
    void TapThrough() {
        // The condition does the tapping as a side effect, once for each step that finds something
        // on screen. It ends at the first step with neither a dialogue nor a guide, so it must be
        // called when the first of them is already up or none is due.
        app->StepUntil([&] {
            bool busy = DialogeManeger::Instance->isWorking || Shown("InductionPanel");
            if (busy) app->Tap({960, 900});
            return !busy;
        }, 6000);
        app->Step(30);
    }
    void WaitForScreen() {
        // Either of two states counts as ready: the options can be tapped, or the confirm board is
        // already open. Tapping before this point could miss, because a node that is shown need
        // not be tappable yet.
        app->StepUntil([&] { return AutoPlayer::Tappable(Find("AfterClass/Options/FreeActivity")) ||
                                    AutoPlayer::Tappable(Find("ComfirmStudentActiviy")); }, 300);
    }
};

// ---------------------------------------------------------------- the opening

TEST_F(AfterClassTest, OpeningLineByTheDayAndItsOneTimeKey) {
    // One opening per row. The fields said and grade are what the game knows beforehand; firstPage
    // and keyAfter are what must follow. The gift field only adds a second look at the save.
    struct Case {
        const char* what;
        int year, day, absoluteDay;
        std::vector<std::string> said;
        const char* firstPage;  // "" for no line
        bool gift;
        bool keyAfter;
        int grade = 0;  // of the lesson just over, 5 for A
    };
    // The first-day rows expect keyAfter to be false: that day's line does not use up "下课后对话", so
    // the ordinary line is still to come on day 2. The row for year 2, day 1 shows that only the
    // game's first day gets the special line and not each year's.
    const Case cases[] = {
        // The first day's line fits the grade of the first lesson.
        {"the game's first day, an A", 1, 1, 1, {}, "似乎第一堂课的效果还不错嘛。", true, false, 5},
        {"the game's first day, a B", 1, 1, 1, {}, "似乎第一堂课的效果还不错嘛。", true, false, 4},
        {"the game's first day, a C", 1, 1, 1, {}, "第一堂课总算顺顺当当地上完了。", true, false, 3},
        {"the game's first day, a D", 1, 1, 1, {}, "第一堂课的效果不太理想，往后还得多下功夫。", true, false, 2},
        {"the game's first day, no grade known", 1, 1, 1, {}, "第一堂课总算上完了。", true, false, 0},
        {"an ordinary day, first after class of this run", 1, 2, 2, {}, "距离放学还有一点时间，看看接下来的时间怎么安排。", false, true},
        {"a new school year's first day", 2, 1, 10, {}, "距离放学还有一点时间，看看接下来的时间怎么安排。", false, true},
        {"an ordinary day once the line was shown", 2, 3, 12, {"下课后对话"}, "", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts the app afresh, so stock, said lines and the save written by one row
        // cannot leak into the next.
        StartApp();
        AfterClass* screen = ToAfterClass(c.year, c.day, c.absoluteDay, c.said, c.grade);
        ASSERT_TRUE(screen);
        // Read once the screen is up, so on the first day the gift is already counted. The save
        // must then hold the same numbers; a save written before the gift would come out three
        // books and four kits short.
        int books = Stock("作业本"), kits = Stock("活动器材");
        // The save is written at once, with the gift already in the stock on the first day.
        auto saved = GameSaver::Load();
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->saverPoint, SaverPoint::AfterClass);
        EXPECT_EQ(SavedStock(*saved, "作业本"), books);
        EXPECT_EQ(SavedStock(*saved, "活动器材"), kits);
        // A page that should come gets 600 frames to be typed. For a row without a line, 120
        // frames of silence are taken as proof that none comes.
        std::string page = Line(c.firstPage[0] ? 600 : 120);
        EXPECT_EQ(page, c.firstPage);
        TapThrough();
        EXPECT_EQ(Said("下课后对话"), c.keyAfter);
        if (c.gift) {
            // Three exercise books and four kits on top of the class's first stock.
            auto again = GameSaver::Load();
            ASSERT_TRUE(again);
            EXPECT_EQ(SavedStock(*again, "作业本"), books);
        }
        // The students are on their cards, in class order.
        for (size_t i = 0; i < 6; ++i)
            EXPECT_EQ(screen->StudentList[i]->student, gm->StudentList[i]);
    }
}

TEST_F(AfterClassTest, TheFirstDayGivesThreeBooksAndFourKits) {
    gm = NewGame();
    ASSERT_TRUE(gm);
    SettleMorning();
    // Counted before the class ends, because the gift arrives with the screen. The test calls
    // CLassOver itself instead of going through ToAfterClass so that it can take this count first,
    // and the timer stays where the new game put it.
    int books = Stock("作业本"), kits = Stock("活动器材");
    UIPanelManager::Instantce->CLassOver();
    app->StepUntil([&] { return Shown("AfterClass"); }, 300);
    app->Step(30);
    EXPECT_EQ(Stock("作业本"), books + 3);
    EXPECT_EQ(Stock("活动器材"), kits + 4);
    // The guide and the reward page; the gift is not given twice.
    TapThrough();
    EXPECT_EQ(Stock("作业本"), books + 3);
    EXPECT_EQ(Stock("活动器材"), kits + 4);
}

// ---------------------------------------------------------------- the confirm board

TEST_F(AfterClassTest, ConfirmRefusesWithItsMessageAndTakesNothing) {
    // Each row sets up the picks and the means, and gives the message and what must be left
    // afterwards. A refused row must leave points and books exactly as they were.
    struct Case {
        const char* what;
        bool lessons;
        int picks;   // cards tapped
        int points;  // the teacher's action points
        int books;   // exercise books in stock
        const char* message;  // "" when the confirm runs
        int pointsAfter, booksAfter;
    };
    // A talk costs 10 points: 50 becomes 40. Extra lessons cost 5 points and one book for each
    // student, so three students need 15 points and three books. The rows sit on both sides of
    // that limit: 14 points or two books are refused, while 15 points and three books go through
    // and leave 0 and 0.
    const Case cases[] = {
        {"a talk with nobody", false, 0, 50, 5, "请先选择一名学生！", 50, 5},
        {"a talk", false, 2, 50, 5, "", 40, 5},
        {"one student for extra lessons", true, 1, 50, 5, "请先选择至少两名学生！", 50, 5},
        {"three students, 14 points", true, 3, 14, 5, "体力不够了，需要15体力。", 14, 5},
        {"three students, two books", true, 3, 15, 2, "所需物品不足！", 15, 2},
        {"three students, 15 points, three books", true, 3, 15, 3, "", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartApp();
        AfterClass* screen = ToAfterClass(1, 3, 3, {"下课后对话"});
        ASSERT_TRUE(screen);
        Player::Instance->ActionPoint = c.points;
        InventoryManager* inv = InventoryManager::Instance.get();
        // Emptied first and then filled, so the row's count is exact whatever stock a new game
        // starts with.
        inv->LoseGood("作业本", Stock("作业本"));
        inv->GainGood("作业本", c.books);
        WaitForScreen();
        ASSERT_TRUE(app->TapNode(c.lessons ? "SelectLessonsTarget" : "SelectChattingTarget"));
        app->StepUntil([&] { return AutoPlayer::Tappable(Find("ComfirmStudentActiviy")); }, 120);
        // Card names count from 1, while the lists behind them count from 0.
        for (int i = 0; i < c.picks; ++i) ASSERT_TRUE(app->TapNode("MorningStudentDisplay" + std::to_string(i + 1)));
        app->Step(2);
        // The two modes treat a second pick differently. Lessons collect students and show the
        // number as "-3" for three picks, while a talk replaces the earlier pick, so two taps
        // still leave one student.
        if (c.lessons) EXPECT_EQ(screen->Board()->CurrentSeletStudentNum->text(), "-" + std::to_string(c.picks));
        else EXPECT_EQ(screen->CurrentSelectStudent.size(), c.picks ? 1u : 0u);  // a talk keeps the last one picked
        // Opened just before the presses, so that a message found in it can only come from
        // confirming and not from the setup or the card taps.
        eng::LogCapture log;
        // Two presses: the second does nothing once the first has handed the screen over.
        screen->ComfirmStudentActiviy();
        // Without the latch this press would charge again: the talk row would end at 30 points
        // instead of 40. On a refused row the latch stays open, and the second press is simply
        // refused once more.
        screen->ComfirmStudentActiviy();
        if (c.message[0]) {
            EXPECT_TRUE(log.Contains(std::string("global message: ") + c.message));
            EXPECT_FALSE(screen->Confirmed());
            EXPECT_TRUE(Shown("SelectStudentComfirm"));  // the board stays as it was
        } else {
            EXPECT_TRUE(screen->Confirmed());
        }
        EXPECT_EQ(Player::Instance->ActionPoint, c.pointsAfter);
        EXPECT_EQ(Stock("作业本"), c.booksAfter);
    }
}

// The talk's board asks for one student, and once one is picked it names that one instead.
TEST_F(AfterClassTest, TheTalkBoardNamesTheStudentPicked) {
    AfterClass* screen = ToAfterClass(1, 3, 3, {"下课后对话"});
    ASSERT_TRUE(screen);
    WaitForScreen();
    ASSERT_TRUE(app->TapNode("SelectChattingTarget"));
    app->StepUntil([&] { return AutoPlayer::Tappable(Find("ComfirmStudentActiviy")); }, 120);
    Text* tip = screen->Board()->TipsText;
    EXPECT_EQ(tip->text(), "请选择一名学生");
    // Two cards one after the other show that the tip follows the latest pick and does not stick
    // to the first name.
    for (int card : {3, 5}) {
        ASSERT_TRUE(app->TapNode("MorningStudentDisplay" + std::to_string(card)));
        EXPECT_EQ(tip->text(), "谈话对象：" + screen->StudentList[static_cast<size_t>(card - 1)]->student->StudentName);
    }
}

TEST_F(AfterClassTest, ExtraLessonsWithNoBookAreRefusedByTheTeachersLine) {
    AfterClass* screen = ToAfterClass(1, 3, 3, {"下课后对话"});
    ASSERT_TRUE(screen);
    // With no book at all the board never opens, and the teacher speaks instead. This differs from
    // having too few books, where the board does open and the refusal comes on confirming.
    InventoryManager::Instance->LoseGood("作业本", Stock("作业本"));
    WaitForScreen();
    ASSERT_TRUE(app->TapNode("SelectLessonsTarget"));
    EXPECT_EQ(Line(), "给孩子们补课需要消耗作业本啊，可是我好像没有多余的作业本……");
    EXPECT_FALSE(Shown("SelectStudentComfirm"));
}

TEST_F(AfterClassTest, CancelPutsTheOptionsBackAndALessonCardTogglesOff) {
    AfterClass* screen = ToAfterClass(1, 3, 3, {"下课后对话"});
    ASSERT_TRUE(screen);
    InventoryManager::Instance->GainGood("作业本", 3);
    WaitForScreen();
    ASSERT_TRUE(app->TapNode("SelectLessonsTarget"));
    app->StepUntil([&] { return AutoPlayer::Tappable(Find("ComfirmStudentActiviy")); }, 120);
    // The second card is tapped twice, so it is picked and then dropped. Only card 5 remains,
    // which is index 4 in StudentList, and the counter goes back to "-1".
    for (const char* card : {"MorningStudentDisplay2", "MorningStudentDisplay5", "MorningStudentDisplay2"}) ASSERT_TRUE(app->TapNode(card));
    ASSERT_EQ(screen->CurrentSelectStudent.size(), 1u);
    EXPECT_EQ(screen->CurrentSelectStudent[0], screen->StudentList[4]);
    EXPECT_EQ(screen->Board()->CurrentSeletStudentNum->text(), "-1");
    ASSERT_TRUE(app->TapNode("CancleSeletStudent"));
    // Both conditions are needed: the options must take taps again and the board must be gone,
    // since one can come true while the other is still changing.
    EXPECT_TRUE(app->StepUntil([&] { return AutoPlayer::Tappable(Find("AfterClass/Options/FreeActivity")) && !Shown("SelectStudentComfirm"); }, 120));
    // Cancelling must also clear the card's own mark, or the card would still look picked the next
    // time the board opens.
    EXPECT_FALSE(screen->StudentList[4]->IsActive);
}

// ---------------------------------------------------------------- the runners

TEST_F(AfterClassTest, ExtraLessonLinesShowTheKnowledgeReallyGained) {
    gm = NewGame();
    ASSERT_TRUE(gm);
    int k = ClassEventManager::Instance->Get单次知识获取();
    std::set<EventType> seen;
    ShownLines shown;
    // Outcomes are drawn at random, so the loop goes round the six students until good, ordinary
    // and bad have each come up, with 40 rounds as the limit. If one is still missing then, the
    // last check fails.
    for (int round = 0; round < 40 && seen.size() < 3; ++round) {
        StudentInfo& s = *gm->StudentList[static_cast<size_t>(round % 6)];
        // A learning ability other than 1 lets the knowledge given and the knowledge gained
        // differ, so a line that printed the wrong one of the two would be noticed.
        s.studentValue.学习能力 = 1.35f;
        float before = s.studentValue.知识;
        ExtraLessonResult r = UIPanelManager::GiveOneStudentLesson(s, k, shown);
        seen.insert(r.outcome);
        // The knowledge given is a multiple of the single-lesson amount k: 7 for a good outcome, 6
        // for an ordinary one, 5 for a bad one. With k at 10 that is 70, 60 or 50.
        int factor = r.outcome == EventType::好 ? 7 : r.outcome == EventType::坏 ? 5 : 6;
        EXPECT_EQ(r.given, factor * k);
        EXPECT_FLOAT_EQ(s.studentValue.知识 - before, r.gained);
        // The full stop is part of the text searched for, so the figure has to match to its end: a
        // gain of 8 is not found in a line that says 81.
        EXPECT_NE(r.line.find("知识+" + eng::FormatGeneral(r.gained) + "。"), std::string::npos) << r.line;
        EXPECT_TRUE(r.line.starts_with(s.StudentName + "同学"));
        // The lesson also has to leave its mark in the student's home-visit settings, where the
        // question about extra lessons looks for it.
        EXPECT_TRUE(s.GetVisitSetting().GetHomeVisitBool("问有没有补课过"));
    }
    EXPECT_EQ(seen.size(), 3u);
}

// An after-class screen of the whole class (six students: the extra lessons, every outdoor game
// of the data) never tells two students alike, over seeds: a line as the student's own wording,
// the name and the figures taken out, comes once on a screen.
TEST_F(AfterClassTest, NoTwoStudentsReadAlikeOnOneAfterClassScreen) {
    gm = NewGame();
    ASSERT_TRUE(gm);
    ASSERT_EQ(gm->StudentList.size(), 6u);
    const int k = ClassEventManager::Instance->Get单次知识获取();
    struct Activity {
        std::string name;
        std::function<std::vector<OneSentenceEventStr>()> run;
    };
    // Every activity is wrapped as a call that returns one line per student, so the same check
    // runs on all of them. The first entry is the extra lessons; one entry for each outdoor game
    // in the data follows.
    std::vector<Activity> activities = {{"补课", [&] { return UIPanelManager::GiveStudentsLesson(gm->StudentList, k); }}};
    // The game is captured by value because the loop variable is a reference that changes on each
    // turn, while the wrapped call runs only after the loop.
    for (const OutsideActivity& game : ClassEventManager::Instance->OutsideActivityList)
        activities.push_back({game.ActivityName, [&, game] { return game.DoForEveryone(gm->StudentList); }});
    // Guards against an empty or nearly empty game table, with which the loops below would pass
    // without checking much.
    ASSERT_GE(activities.size(), 5u);
    // Reduces a line to its wording: names become "[同学]", and digits, points and signs are
    // dropped. A name followed by "同学知识+8.1。" turns into "[同学]同学知识。", so two lines that differ
    // only in name and figure count as alike.
    auto wording = [&](std::string line) {
        for (const auto& s : gm->StudentList) line = eng::utf8::ReplaceAll(line, s->StudentName, "[同学]");
        std::string out;
        // Works byte by byte, which is sound for UTF-8: the bytes of a Chinese character are all
        // above the ASCII range and so never equal a point or a sign. The cast is needed because
        // isdigit must not be given a negative value.
        for (char c : line)
            if (!std::isdigit(static_cast<unsigned char>(c)) && c != '.' && c != '+' && c != '-') out += c;
        return out;
    };
    for (const Activity& a : activities) {
        for (uint64_t seed = 1; seed <= 12; ++seed) {
            SCOPED_TRACE(a.name + ", seed " + std::to_string(seed));
            // Seeded before each run, so a failure can be repeated from the seed in the trace. The
            // students are not reset between runs and carry their values from one to the next.
            eng::Random::Global().Seed(seed);
            const std::vector<OneSentenceEventStr> lines = a.run();
            ASSERT_EQ(lines.size(), 6u);
            std::map<std::string, std::string> first;  // wording → the line that had it
            for (const OneSentenceEventStr& l : lines) {
                // emplace does not overwrite. When a wording comes up again, fresh is false and at
                // still points to the earlier line, so the message can show both.
                auto [at, fresh] = first.emplace(wording(l.Str), l.Str);
                EXPECT_TRUE(fresh) << "alike: " << at->second << " / " << l.Str;
            }
        }
    }
}

TEST_F(AfterClassTest, FreeTimeGoesToTheClassroomAndSaysItsLineOnce) {
    for (bool before : {false, true}) {
        SCOPED_TRACE(before ? "second time" : "first time");
        StartApp();
        std::vector<std::string> said = {"下课后对话"};
        // With this key already recorded, the second round expects the same move to the classroom
        // but no line from the teacher.
        if (before) said.push_back("放学后");
        AfterClass* screen = ToAfterClass(1, 3, 3, said);
        ASSERT_TRUE(screen);
        WaitForScreen();
        ASSERT_TRUE(app->TapNode("FreeActivity"));
        app->StepUntil([&] { return !ui->ScreenChangeRunning() && !Shown("AfterClass"); }, 300);
        EXPECT_EQ(GameSceanManager::Instance->CurrentGameScean->PlaceName, "教室");
        // The first round waits for the page to be typed; the second needs only 60 frames to show
        // that nothing is said.
        EXPECT_EQ(Line(before ? 60 : 600), before ? "" : "好啦，同学们都去自由活动了，我也可以去干些自己的事情了。");
        TapThrough();
        EXPECT_TRUE(Said("放学后"));
        EXPECT_EQ(MainHud::CurrentState(), MainHud::State::FreeTime);
    }
}

// Every choice that takes the class out of the lesson ends in the classroom of the afternoon, the
// one whose roster can be opened, whatever the class did meanwhile.
TEST_F(AfterClassTest, ExtraLessonsAndOutdoorGamesEndInTheClassroomWithItsRoster) {
    // Each run callback starts one activity from the options and returns once it is under way; the
    // shared code below then waits for the end. An ASSERT inside a callback leaves only that
    // callback, not the test.
    struct Case {
        const char* what;
        std::function<void(AfterClass&)> run;
    };
    const Case cases[] = {
        {"extra lessons",
         [&](AfterClass& screen) {
             // Two books are added because two students are picked, at one book each.
             InventoryManager::Instance->GainGood("作业本", 2);
             ASSERT_TRUE(app->TapNode("SelectLessonsTarget"));
             app->StepUntil([&] { return AutoPlayer::Tappable(Find("ComfirmStudentActiviy")); }, 120);
             for (const char* card : {"MorningStudentDisplay1", "MorningStudentDisplay2"}) ASSERT_TRUE(app->TapNode(card));
             // Called directly instead of tapped, so that the latch can be read straight
             // afterwards.
             screen.ComfirmStudentActiviy();
             ASSERT_TRUE(screen.Confirmed());
         }},
        {"outdoor games",
         [&](AfterClass&) {
             InventoryManager::Instance->GainGood("活动器材", 2);
             ASSERT_TRUE(app->TapNode("SelectOutsideActivity"));
             app->Step(30);
             eng::Node* n = Find("OutsideActivityPanel");
             auto* panel = n ? n->GetComponent<OutsideActivityPanel>() : nullptr;
             ASSERT_TRUE(panel);
             // Picks the first game in the panel. Comfirm then charges for it, and since the
             // points were set to 100 before the callback ran, anything below 100 shows that the
             // games were accepted.
             panel->singelOutsideActivityDisplays[0]->ClickThis();
             panel->Comfirm();
             EXPECT_LT(Player::Instance->ActionPoint, 100);  // the games are under way
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartApp();
        AfterClass* screen = ToAfterClass(1, 3, 3, {"下课后对话"});
        ASSERT_TRUE(screen);
        Player::Instance->ActionPoint = 100;
        WaitForScreen();
        c.run(*screen);
        // The cover with the class's lines waits for a tap, then the teacher says the day's line.
        ASSERT_TRUE(app->StepUntil([&] {
            // Two different things wait for a tap here, the dialogue box and the cover with the
            // class's lines, so either one triggers it.
            if (DialogeManeger::Instance->dialougeBox->ClickerContinueIsReady || Shown("ClickContinue")) app->Tap({960, 900});
            // All three conditions must hold at once. The free-time state alone could be reached
            // while the screen is still changing or the teacher is still speaking, and the roster
            // would then be tested too early.
            return MainHud::CurrentState() == MainHud::State::FreeTime && !ui->ScreenChangeRunning() &&
                   !DialogeManeger::Instance->isWorking;
        }, 6000));
        GameScean* place = GameSceanManager::Instance->CurrentGameScean.get();
        ASSERT_TRUE(place);
        EXPECT_EQ(place->PlaceName, "教室");
        // Looked up below the current place's own node, so a roster belonging to some other place
        // cannot satisfy the check.
        eng::Node* roster = place->node()->Find("班级名册");
        ASSERT_TRUE(roster);
        EXPECT_TRUE(AutoPlayer::WorldTappable(roster));
        EXPECT_EQ(MainHud::CurrentState(), MainHud::State::FreeTime);
    }
}

// ---------------------------------------------------------------- the chat

class ChatTest : public AfterClassTest {
protected:
    // Goes straight to the chat without the confirm board. The student index counts from 0. The
    // points are set to 50 first, so a started talk leaves 40; a null result means that the
    // screen, the talk or the panel did not come.
    ChattingWithStudentPanel* StartChat(size_t student) {
        AfterClass* screen = ToAfterClass(1, 3, 3, {"下课后对话"});
        if (!screen) return nullptr;
        Player::Instance->ActionPoint = 50;
        if (!ui->ChatWithStudent(gm->StudentList[student])) return nullptr;
        app->StepUntil([&] { return Shown("ChattingWithStudentPanel"); }, 300);
        eng::Node* n = Find("ChattingWithStudentPanel");
        return n ? n->GetComponent<ChattingWithStudentPanel>() : nullptr;
    }
    // The labels of the topic slots shown now.
    std::vector<std::string> Offered(ChattingWithStudentPanel* chat) {
        std::vector<std::string> out;
        // Slots without a topic are hidden but stay in the list, so only those active on screen
        // count as offered.
        for (ChattingOption* o : chat->ChattingOptionList)
            if (o->node()->activeInHierarchy()) out.push_back(o->OptionContent->text());
        return out;
    }
    // The entries of offers, chosen and leftShown at one index belong to the same talk. If ended
    // is still false, the chat never reached its end button, and tests assert on it before they
    // trust the rest.
    struct Played {
        std::vector<std::vector<std::string>> offers;
        std::vector<std::string> chosen, leftShown;
        std::set<std::string> typed;  // every text of the chat's two typewriters, as it stood
        int announcements = 0;
        bool ended = false;
    };
    // Plays the chat to its end button as a player would: the first topic offered each time.
    Played Play(ChattingWithStudentPanel* chat) {
        Played p;
        // The panel can be destroyed while the app steps, so it is held weakly and checked at the
        // start of each step. A plain pointer could dangle.
        Weak<ChattingWithStudentPanel> w(chat);
        app->StepUntil([&] {
            if (!w) return true;
            // Sampled on every step, so half-typed text is collected as well. This lets a test
            // check that something never appeared, even for a moment; the set drops the repeats.
            for (TextManager* t : {w->ChattingResultText, w->ChattingRewardText})
                if (t && t->Content && !t->Content->text().empty()) p.typed.insert(t->Content->text());
            // Tested before any tap, because the same button also carries the labels for starting
            // and going on. In a later branch the loop would press the end button too and leave
            // the chat before the test could look at it.
            if (w->ContinueChattingText->text() == "交谈结束" && AutoPlayer::Tappable(Find("ContinueChattingBtn"))) {
                p.ended = true;
                return true;
            }
            // The announcement of a discovered topic is closed before anything else is tried, so
            // that the chat can go on.
            if (AutoPlayer::Tappable(Find("ShowFindEffectiveTopicPanel/CloseBtn"))) {
                ++p.announcements;
                app->TapNode("ShowFindEffectiveTopicPanel/CloseBtn");
            } else if (AutoPlayer::Tappable(Find("ContinueChattingBtn"))) {
                app->TapNode("ContinueChattingBtn");
            } else if (AutoPlayer::Tappable(Find("ChattingOption1"))) {
                // The offer and the label are recorded before the tap, since the slots are filled
                // anew for the next talk.
                p.offers.push_back(Offered(w.get()));
                p.chosen.push_back(w->ChattingOptionList[0]->OptionContent->text());
                app->TapNode("ChattingOption1");
                // Gives the panel a few frames to take the choice before the remaining count is
                // read.
                app->Step(10);
                p.leftShown.push_back(w->ChattingTimeLeftText->text());
            }
            return false;
        }, 20000);
        return p;
    }
};

// Two talks on one topic: the second shows its outcome's second line, whichever outcome it has.
TEST_F(ChatTest, TheSecondTalkOfATopicShowsItsOutcomesSecondLine) {
    ChattingWithStudentPanel* chat = StartChat(0);
    ASSERT_TRUE(chat);
    ChattingEvent& topic = ClassEventManager::Instance->ChattingEventList.at(0);
    // The topic's contents are replaced by six entries, two lines for each of the three outcomes.
    // Whichever outcome each talk draws, the first must show the first line and the second the
    // second, so the test does not depend on chance.
    topic.classEventContentList.clear();
    for (const char* line : {"第一回说的话。", "第二回说的话。"})
        for (EventType type : {EventType::好, EventType::一般, EventType::坏}) {
            ChattingEventContent c;
            c.eventType = type;
            c.ChattingResult = line;
            topic.classEventContentList.push_back(c);
        }
    std::vector<std::string> shown;
    for (int talk = 0; talk < 2; ++talk) {
        ASSERT_TRUE(app->StepUntil([&] {
            if (AutoPlayer::Tappable(Find("ContinueChattingBtn"))) app->TapNode("ContinueChattingBtn");  // 开始交谈
            return AutoPlayer::Tappable(Find("ChattingOption1"));
        }, 3000)) << talk;
        // Started directly with the prepared topic, because the slots might not offer it and would
        // not offer it again after the first talk.
        chat->Chatting(&topic);
        ASSERT_TRUE(app->StepUntil([&] {
            if (AutoPlayer::Tappable(Find("ShowFindEffectiveTopicPanel/CloseBtn"))) app->TapNode("ShowFindEffectiveTopicPanel/CloseBtn");
            return AutoPlayer::Tappable(Find("ContinueChattingBtn"));
        }, 3000)) << talk;
        shown.push_back(chat->ChattingResultText->Content->text());
        ASSERT_EQ(chat->ContinueChattingText->text(), "继续交谈");
        // Waiting for the tap that goes on, the chat asks for no frame: the loop may sleep.
        EXPECT_TRUE(testsupport::ComesToRest(*app)) << talk;
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"第一回说的话。", "第二回说的话。"}));
}

// A topic talked over as often as a save holds takes one more talk: the count stays at that top
// and the save after class is sound.
TEST_F(ChatTest, ATopicTalkedOverAsOftenAsASaveHoldsTakesOneMoreTalkAndSaves) {
    ChattingWithStudentPanel* chat = StartChat(0);
    ASSERT_TRUE(chat);
    ChattingEvent& topic = ClassEventManager::Instance->ChattingEventList.at(0);
    StudentInfo& student = *gm->StudentList[0];
    // Set to the highest count the save's range allows. One more talk would go past it by one if
    // the count were not held there, and CheckRanges would then report the save.
    student.ChattingTopicCount[topic.chattingEventType] = kSavedTopicTalks.hi;
    ASSERT_TRUE(app->StepUntil([&] {
        if (AutoPlayer::Tappable(Find("ContinueChattingBtn"))) app->TapNode("ContinueChattingBtn");  // 开始交谈
        return AutoPlayer::Tappable(Find("ChattingOption1"));
    }, 3000));
    chat->Chatting(&topic);
    ASSERT_TRUE(app->StepUntil([&] {
        if (AutoPlayer::Tappable(Find("ShowFindEffectiveTopicPanel/CloseBtn"))) app->TapNode("ShowFindEffectiveTopicPanel/CloseBtn");
        return AutoPlayer::Tappable(Find("ContinueChattingBtn"));
    }, 3000));
    EXPECT_EQ(student.GetTopicTalkingTime(topic.chattingEventType), kSavedTopicTalks.hi);
    EXPECT_EQ(gm->BuildSave(SaverPoint::AfterClass).CheckRanges(), "");
}

// The chat picker asks whom to talk with and starts the talk with the student confirmed.
TEST_F(ChatTest, TheChatPickerTalksWithTheStudentPicked) {
    ASSERT_TRUE(ToAfterClass(1, 3, 3, {"下课后对话"}));
    Player::Instance->ActionPoint = 50;
    // This picker is a panel of its own, separate from the confirm board used by the after-class
    // options, but it charges the same 10 points for a talk.
    eng::Node* n = ui->ShowChatWithStudentSelectStudenPanel();
    ASSERT_NE(n, nullptr);
    auto* picker = n->GetComponent<SelectStduentPanel>();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->Title ? picker->Title->text() : "", "请选择交谈对象");
    auto entries = n->GetComponentsInChildren<SingleSelectStudent>();
    ASSERT_EQ(entries.size(), gm->StudentList.size());
    // The entries are taken to be in class order: entry 4 must lead to the student at index 4,
    // which the check on currentChattingStudent confirms.
    entries[4]->btn->onClick.Invoke();
    picker->Comfirm();
    app->StepUntil([&] { return Shown("ChattingWithStudentPanel"); }, 300);
    eng::Node* chatNode = Find("ChattingWithStudentPanel");
    auto* chat = chatNode ? chatNode->GetComponent<ChattingWithStudentPanel>() : nullptr;
    ASSERT_NE(chat, nullptr);
    // The panel can be on screen before its student has been set, so the test waits for the
    // student as well.
    app->StepUntil([&] { return chat->currentChattingStudent != nullptr; }, 300);
    EXPECT_EQ(chat->currentChattingStudent, gm->StudentList[4]);
    EXPECT_EQ(Player::Instance->ActionPoint, 40);
}

TEST_F(ChatTest, FourTalksOnTopicsNeverOfferedTwiceThenTheChatEnds) {
    ChattingWithStudentPanel* chat = StartChat(2);
    ASSERT_TRUE(chat);
    StudentInfo& s = *gm->StudentList[2];
    EXPECT_EQ(Player::Instance->ActionPoint, 40);
    EXPECT_TRUE(s.GetVisitSetting().GetHomeVisitBool("问有没有交谈过"));
    EXPECT_EQ(GameSceanManager::Instance->CurrentGameScean->PlaceName, "办公室对话");
    Played p = Play(chat);
    ASSERT_TRUE(p.ended);
    ASSERT_EQ(p.chosen.size(), 4u);
    // The label is read after the tap that picks a topic, so it still counts the talk in progress:
    // the first talk shows 4 and the last shows 1, not 0.
    EXPECT_EQ(p.leftShown, (std::vector<std::string>{"剩余交谈次数：4", "剩余交谈次数：3", "剩余交谈次数：2", "剩余交谈次数：1"}));
    std::set<std::string> used;
    // Only chosen topics are barred; one that was offered and passed over may come back. With
    // seven topics, three are used up before the fourth talk and four remain, enough to fill all
    // three slots each time.
    for (size_t t = 0; t < 4; ++t) {
        EXPECT_EQ(p.offers[t].size(), 3u);  // seven topics: every slot has one
        for (const std::string& o : p.offers[t]) EXPECT_FALSE(used.count(o)) << o << " offered again";
        used.insert(p.chosen[t]);
    }
    // The count is kept per topic on the student, so its sum must equal the number of talks held.
    int talks = 0;
    for (const auto& [topic, n] : s.ChattingTopicCount) talks += n;
    EXPECT_EQ(talks, 4);
    // 交谈结束: back to the office, the teacher's two pages, then free time.
    ASSERT_TRUE(app->TapNode("ContinueChattingBtn"));
    app->StepUntil([&] { return !Shown("ChattingWithStudentPanel") && !ui->ScreenChangeRunning(); }, 300);
    EXPECT_EQ(GameSceanManager::Instance->CurrentGameScean->PlaceName, "办公室");
    EXPECT_EQ(Line(), "谈话结束了，希望" + s.StudentName + "同学能更加信任我。");
    TapThrough();
    EXPECT_EQ(MainHud::CurrentState(), MainHud::State::FreeTime);
}

// Where the table writes "[同学]", the student's reaction is typed with the student's name.
TEST_F(ChatTest, TheReactionsAreTypedWithTheStudentsName) {
    ChattingWithStudentPanel* chat = StartChat(3);
    ASSERT_TRUE(chat);
    // Every reaction of every topic gets the same text with the placeholder, so the result does
    // not depend on which topics or outcomes come up.
    for (ChattingEvent& topic : ClassEventManager::Instance->ChattingEventList)
        for (ChattingEventContent& c : topic.classEventContentList) c.ChattingResult = "[同学]想了想，点点头。";
    const std::string name = gm->StudentList[3]->StudentName;
    Played p = Play(chat);
    ASSERT_TRUE(p.ended);
    EXPECT_TRUE(p.typed.count(name + "想了想，点点头。")) << "the reaction was not typed with the name";
    // Partly typed text is checked too, so the name must be put in before typing starts; swapping
    // it in at the end would show the placeholder for a while.
    for (const std::string& t : p.typed) EXPECT_EQ(t.find("[同学]"), std::string::npos) << t;
}

TEST_F(ChatTest, WithFewerTopicsThanSlotsTheSpareSlotsHideAndTheChatStillEnds) {
    ChattingWithStudentPanel* chat = StartChat(0);
    ASSERT_TRUE(chat);
    auto& table = ClassEventManager::Instance->ChattingEventList;
    // The table is cut after the panel is open but before any topic has been offered. The first
    // talk then has two topics to show and the second only one, and with none left the chat ends
    // after two talks instead of four.
    table.resize(2);  // a table of two topics
    Played p = Play(chat);
    ASSERT_TRUE(p.ended);
    ASSERT_EQ(p.offers.size(), 2u);
    EXPECT_EQ(p.offers[0].size(), 2u);
    EXPECT_EQ(p.offers[1].size(), 1u);
    EXPECT_NE(p.offers[0][0], p.offers[1][0]);
}

TEST_F(ChatTest, AWorkingTopicAlwaysWorksAndIsFoundOutAtMostOnce) {
    ChattingWithStudentPanel* chat = StartChat(1);
    ASSERT_TRUE(chat);
    StudentInfo& s = *gm->StudentList[1];
    // Every topic works for this student; none is found out yet.
    s.EffectiveChattingTopicTypeList.clear();
    // The value beside each topic tells whether it has been found out, so false means that it
    // works but the player does not know yet.
    for (const ChattingEvent& t : ClassEventManager::Instance->ChattingEventList) s.EffectiveChattingTopicTypeList.Add(t.chattingEventType, false);
    std::vector<std::string> verdicts;
    Weak<ChattingWithStudentPanel> w(chat);
    Played p;
    int found = 0;
    // Plays the chat in the same order as Play, but with its own loop, because the verdict label
    // and the text of each announcement have to be read along the way.
    app->StepUntil([&] {
        if (!w) return true;
        // The label stays up for many steps, so a verdict is added only while there are fewer
        // verdicts than topics chosen. After the second choice there is one verdict for two
        // topics, so exactly one more is taken.
        if (!w->TopicIsEffectiveOrNot->text().empty() && (verdicts.empty() || verdicts.size() < p.chosen.size()))
            verdicts.push_back(w->TopicIsEffectiveOrNot->text());
        if (w->ContinueChattingText->text() == "交谈结束" && AutoPlayer::Tappable(Find("ContinueChattingBtn"))) return true;
        if (AutoPlayer::Tappable(Find("ShowFindEffectiveTopicPanel/CloseBtn"))) {
            std::string text = w->ShowFindEffectTopicText->text();
            EXPECT_NE(text.find("”话题的谈话中，你发现" + s.StudentName + "同学似乎很喜欢谈这个话题。"), std::string::npos);
            ++found;
            app->TapNode("ShowFindEffectiveTopicPanel/CloseBtn");
        } else if (AutoPlayer::Tappable(Find("ContinueChattingBtn"))) {
            app->TapNode("ContinueChattingBtn");
        } else if (AutoPlayer::Tappable(Find("ChattingOption1"))) {
            p.chosen.push_back(w->ChattingOptionList[0]->OptionContent->text());
            app->TapNode("ChattingOption1");
        }
        return false;
    }, 20000);
    EXPECT_EQ(verdicts, (std::vector<std::string>(4, "话题有效")));
    // Counts the topics marked as found out and compares them with the announcements seen. An
    // announcement without a new mark, or a mark without an announcement, would make the two
    // numbers differ.
    int discovered = 0;
    for (const auto& [topic, yes] : s.EffectiveChattingTopicTypeList) discovered += yes ? 1 : 0;
    EXPECT_EQ(discovered, found);
    EXPECT_LE(found, 4);
    // The hints list every working topic, by name when found out.
    int named = 0, hidden = 0;
    for (Text* t : w->StudentEffectiveTopicText) {
        if (!t->node()->activeSelf()) continue;
        (t->text() == "（未发现）" ? hidden : named) += 1;
    }
    EXPECT_EQ(named + hidden, 2);  // two hint lines on the panel
}

TEST_F(ChatTest, EffectsApplyAndTheLineShowsWhatWasApplied) {
    gm = NewGame();
    ASSERT_TRUE(gm);
    StudentInfo& s = *gm->StudentList[0];
    // The ability is fixed so that the knowledge gain can be worked out exactly below.
    s.studentValue.学习能力 = 1.25f;
    s.studentValue.心情 = 50;
    int k = ClassEventManager::Instance->Get单次知识获取();
    struct Case {
        const char* effect;
        const char* key;
    };
    // One effect of each kind, written as the table writes it: a key, a full-width colon and a
    // figure. Mood appears twice because its line has to carry the right sign both ways.
    for (const Case& c : {Case{"知识：2", "知识"}, Case{"心情：6", "心情"}, Case{"心情：-1", "心情"}, Case{"教学经验：15", "教学经验"},
                          Case{"好感度：3", "好感度"}}) {
        SCOPED_TRACE(c.effect);
        ChattingEventContent content;
        content.ChattingEffect = c.effect;
        float knowledge = s.studentValue.知识, mood = s.studentValue.心情;
        ChatEffect e = ChattingWithStudentPanel::ApplyChattingEffect(content, s);
        EXPECT_EQ(e.key, c.key);
        std::string key = c.key;
        if (key == "知识") {
            float g = s.studentValue.知识 - knowledge;
            // The figure in the effect is multiplied by the single-lesson amount and by the
            // ability. With k at 10, "知识：2" gives 2 × 10 × 1.25 = 25, and the line and the
            // floating text must both show that 25.
            EXPECT_FLOAT_EQ(g, 2 * k * 1.25f);
            EXPECT_EQ(e.line, s.StudentName + "同学知识+" + eng::FormatGeneral(g));
            EXPECT_EQ(e.floating, "+" + eng::FormatGeneral(g));
        } else if (key == "心情") {
            // Taken from the change in mood itself, not from the effect's figure. A plus is added
            // only for a rise, since a negative number brings its own sign: 6 gives "心情+6" and -1
            // gives "心情-1".
            int a = static_cast<int>(s.studentValue.心情 - mood);
            EXPECT_EQ(e.line, s.StudentName + "同学心情" + (a > 0 ? "+" : "") + std::to_string(a));
        } else if (key == "教学经验") {
            EXPECT_EQ(e.line, "教学经验+15");
        } else {
            // This key is recognised and returned, but it shows no line and leaves knowledge and
            // mood untouched.
            EXPECT_EQ(e.line, "");
            EXPECT_EQ(s.studentValue.知识, knowledge);
            EXPECT_EQ(s.studentValue.心情, mood);
        }
    }
}

// Each topic's card says what it may bring on two lines at most, never splitting the word of
// the effect ("听听学生对你的看法，可能获得教学经验" over the card's width would leave "教" at the end
// of the first line and "学经验" on the second).
TEST_F(ChatTest, ATopicCardNeverSplitsTheWordOfItsEffect) {
    ChattingWithStudentPanel* chat = StartChat(0);
    ASSERT_TRUE(chat);
    ChattingOption* card = chat->ChattingOptionList[0];
    ASSERT_TRUE(card && card->OptionEffect);
    Text* effect = card->OptionEffect;
    // Whether a line of `starts` begins inside one of the effects' words where it stands in `text`.
    auto cut = [](const std::vector<int>& starts, const std::string& text) {
        // Decoded into code points because line starts are compared as character positions; byte
        // offsets would be three times too large for Chinese text.
        const std::vector<char32_t> cps = eng::utf8::Decode(text);
        for (const char* word : {"心情", "知识", "教学经验"}) {
            const std::vector<char32_t> w = eng::utf8::Decode(word);
            // In "听听学生对你的看法，可能获得教学经验" the word "教学经验" starts at 14, so a line starting at 15, 16
            // or 17 cuts it, while one starting at 14 leaves it whole. A word that is absent gives
            // the text's length, which no line start lies beyond.
            const long at = std::search(cps.begin(), cps.end(), w.begin(), w.end()) - cps.begin();
            for (int s : starts)
                if (s > at && s < at + static_cast<long>(w.size())) return true;
        }
        return false;
    };
    // Remembers whether the plain text, laid out at the card's width, would cut a word for at
    // least one topic. Without that, the checks in the loop would pass on cards that never needed
    // a break.
    bool someCut = false;
    for (const ChattingEvent& topic : ClassEventManager::Instance->ChattingEventList) {
        const std::string& said = topic.ChattingEffectDescript;
        SCOPED_TRACE(said);
        someCut = someCut || cut(effect->LineStartsOf(said), said);
        card->SetChattingOption(EnumString(topic.chattingEventType), [] {}, said, 0);
        // The layout has to run after the option is set, so that the line starts read next belong
        // to this topic's text and not to the previous one's.
        eng::World::Layout();
        EXPECT_FALSE(cut(effect->Mesh().lineStarts, effect->shownText())) << effect->text();
        EXPECT_LE(effect->Mesh().lineStarts.size(), 2u) << effect->text();
        std::string unbroken = effect->text();
        // The only change allowed to the text is an added line break, so with the breaks removed
        // it must equal the table's description again.
        std::erase(unbroken, '\n');
        EXPECT_EQ(unbroken, said);
    }
    EXPECT_TRUE(someCut) << "no topic's card is narrow enough to cut its word: the test shows nothing";
}

}  // namespace

// ---------------------------------------------------------------- screenshots

namespace {

using testsupport::ProgramDir;

// After class and a chat at 1280 x 720 and a phone's 2400 x 1080, over the drawn art, written
// beside the test program ("afterclass-*.png") for a person to look at; no text runs out of its box.
class AfterClassShotTest : public ChatTest, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    // The art is chosen before the app starts, and the window size comes from the test's parameter
    // pair.
    void SetUp() override {
        testsupport::UseGeneratedArt();
        StartApp(GetParam().first, GetParam().second, true);
    }
    // The package roots are cleared once the base class has finished its own teardown, so tests
    // that run later in the same program do not start with roots left over from this one.
    void TearDown() override {
        ChatTest::TearDown();
        eng::Resources::SetPackageRoots({});
    }
    void Shoot(const std::string& name) {
        // The width is part of the name, as in "afterclass-options-1280.png", so the two sizes do
        // not overwrite each other's pictures.
        std::string path = (ProgramDir() / ("afterclass-" + name + "-" + std::to_string(GetParam().first) + ".png")).string();
        std::string error;
        ASSERT_TRUE(app->SaveScreenshot(path, &error)) << error;
        // The overflow check looks at whatever is on screen at this moment, so a test must let the
        // screen settle before calling Shoot. The step name in the message tells which picture
        // failed.
        EXPECT_EQ(testsupport::OverflowingTexts(), std::vector<std::string>{}) << name;
    }
};

TEST_P(AfterClassShotTest, TheOptionsTheLessonBoardAndAChat) {
    AfterClass* screen = ToAfterClass(1, 3, 3, {"下课后对话"});
    ASSERT_TRUE(screen);
    // Books are needed for the lesson board to open at all; without any, the teacher's refusal
    // would take its place.
    InventoryManager::Instance->GainGood("作业本", 3);
    WaitForScreen();
    app->Step(30);
    Shoot("options");
    ASSERT_TRUE(app->TapNode("SelectLessonsTarget"));
    app->StepUntil([&] { return AutoPlayer::Tappable(Find("ComfirmStudentActiviy")); }, 120);
    ASSERT_TRUE(app->TapNode("MorningStudentDisplay1"));
    ASSERT_TRUE(app->TapNode("MorningStudentDisplay4"));
    app->Step(30);
    Shoot("lessons");
    ASSERT_TRUE(app->TapNode("CancleSeletStudent"));
    // The board has to be closed and the options tappable again before the talk can be chosen,
    // since both modes share the same board and cards.
    app->StepUntil([&] { return AutoPlayer::Tappable(Find("AfterClass/Options/SelectChattingTarget")); }, 120);
    ASSERT_TRUE(app->TapNode("SelectChattingTarget"));
    app->StepUntil([&] { return AutoPlayer::Tappable(Find("ComfirmStudentActiviy")); }, 120);
    ASSERT_TRUE(app->TapNode("MorningStudentDisplay3"));
    ASSERT_TRUE(app->TapNode("ComfirmStudentActiviy"));
    app->StepUntil([&] { return Shown("ChattingWithStudentPanel") && !ui->ScreenChangeRunning(); }, 300);
    Weak<ChattingWithStudentPanel> w(Find("ChattingWithStudentPanel")->GetComponent<ChattingWithStudentPanel>());
    ASSERT_TRUE(w);
    // The topics offered, then one talk's reaction and its effect.
    app->StepUntil([&] {
        if (AutoPlayer::Tappable(Find("ContinueChattingBtn"))) app->TapNode("ContinueChattingBtn");
        // Waits for the third slot, the last one, so that the picture is not taken with only some
        // of the topics ready.
        return w && AutoPlayer::Tappable(Find("ChattingOption3"));
    }, 3000);
    app->Step(30);  // the topics have slid in
    Shoot("chat-topics");
    ASSERT_TRUE(app->TapNode("ChattingOption1"));
    // Ends as well when the panel has gone, so the wait does not run to its limit for a button
    // that can no longer appear.
    app->StepUntil([&] { return !w || AutoPlayer::Tappable(Find("ContinueChattingBtn")); }, 3000);
    app->Step(20);
    Shoot("chat-talk");
}

// The extra lessons of the whole class: the cover's six lines, each in its own wording, fit.
TEST_P(AfterClassShotTest, TheWholeClassesExtraLessonLines) {
    AfterClass* screen = ToAfterClass(1, 3, 3, {"下课后对话"});
    ASSERT_TRUE(screen);
    // Six books for six students at one each; the 100 points more than cover the 30 that six
    // students cost.
    InventoryManager::Instance->GainGood("作业本", 6);
    Player::Instance->ActionPoint = 100;
    WaitForScreen();
    ASSERT_TRUE(app->TapNode("SelectLessonsTarget"));
    app->StepUntil([&] { return AutoPlayer::Tappable(Find("ComfirmStudentActiviy")); }, 120);
    for (int i = 1; i <= 6; ++i) ASSERT_TRUE(app->TapNode("MorningStudentDisplay" + std::to_string(i)));
    ASSERT_TRUE(app->TapNode("ComfirmStudentActiviy"));
    // The cover is ready for its tap only when its lines are done, so the picture holds all six of
    // them. It is not tapped here, which keeps them on screen.
    ASSERT_TRUE(app->StepUntil([&] { return ui->ClickerContinueIsReady; }, 1200));
    app->Step(10);
    Shoot("lesson-lines");
}

// Each screenshot test runs once per size. The widths must stay different, because the picture's
// file name carries only the width.
INSTANTIATE_TEST_SUITE_P(Sizes, AfterClassShotTest, ::testing::Values(std::pair{1280, 720}, std::pair{2400, 1080}));

}  // namespace
