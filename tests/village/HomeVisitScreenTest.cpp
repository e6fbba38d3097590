// The home visit and the outdoor games on their screens: the planning table's costs and limits,
// the entry checks by fame and day, the doorstep's options and trust, a whole outing of three
// homes to their results, the outdoor chooser's refusals, and pictures of each screen.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include <SDL_image.h>
#include <gtest/gtest.h>

#include "core/HomeVisitRules.h"
#include "core/TalkingIcon.h"
#include "engine/Button.h"
#include "engine/Graphic.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "students/StudentPanels.h"
#include "support/ProgramFolder.h"
#include "support/ShownFrame.h"
#include "support/TextFit.h"
#include "core/BlackCover.h"
#include "ui/Widgets.h"
#include "village/OutsideActivityPanel.h"
#include "village/VillageFixture.h"
#include "village/VisitHomePanel.h"

namespace villagetest {
namespace {

using game::HomeDistance;
using game::StudentInfo;

using testsupport::ProgramDir;

// Fixture with a class of six students at known distances, on a holiday, with fame and action
// points enough to go visiting. The tests pick students by their index in that class, so the order
// of names and distances is part of what they check.
class HomeVisitScreenTest : public VillageTest {
protected:
    void SetUp() override { Open(1280, 720, false); }
    // Runs the base class's Open first, because everything after it works on the managers that
    // gives. By index, students 0 and 5 live 路途遥远, 1 and 4 山路坎坷, 2 and 3 就在附近; the expected prices
    // in the tests follow from this order. The screenshot tests call it themselves with their own
    // size and rendering on.
    void Open(int width, int height, bool render) {
        VillageTest::Open(width, height, render);
        game::InstallHomeVisits(tk.panels);
        events->LoadWaitingEvent();
        events->LoadVisitEvent();
        events->LoadOutsideActivitySetting();
        const char* names[] = {"王小军", "李小花", "张大牛", "陈小雨", "刘石头", "赵春燕"};
        const HomeDistance far[] = {HomeDistance::路途遥远, HomeDistance::山路坎坷, HomeDistance::就在附近,
                                    HomeDistance::就在附近, HomeDistance::山路坎坷, HomeDistance::路途遥远};
        for (int i = 0; i < 6; ++i) {
            auto s = std::make_shared<StudentInfo>(names[i], i % 2 ? game::Sex::女 : game::Sex::男,
                                                   std::vector<std::shared_ptr<game::StudentQuality>>{});
            s->PortraitNo = i + 1;
            s->GetVisitSetting().homeDistance = far[i];
            gm->StudentList.push_back(s);
        }
        gm->Timer.Year = 1;
        gm->Timer.Day = 8;  // a holiday
        gm->Timer.AbsoluteDay = 17;
        player->Fame = 300;
        player->ActionPoint = 200;
        eng::Prefs::SetInt("家访过了", 2);  // the guide was seen
    }
    // The loaders are set through the class and not on this test's own manager, so they are
    // cleared here before the base class takes the scene down. The count must cover each table
    // that has a loader.
    void TearDown() override {
        for (int t = 0; t < 4; ++t)
            game::ClassEventManager::SetHostedLoader(static_cast<game::ClassEventManager::HostedTable>(t), nullptr);
        VillageTest::TearDown();
    }
    // Gives the first T whose node and ancestors are all active. Null therefore means that none is
    // showing, even if a hidden one still exists, which is what the tests rely on when they expect
    // a panel to be closed.
    template <class T>
    T* Find() {
        for (auto* c : eng::SceneManager::Active().Canvas()->GetComponentsInChildren<T>(true))
            if (c->node()->activeInHierarchy()) return c;
        return nullptr;
    }
    // Hands an icon made on the spot straight to the game manager, so the entry checks run without
    // a map or a real tap. Each call adds another icon node to the root.
    void TapIcon() {
        auto* icon = eng::SceneManager::Active().Root()->AddChild("家访安排")->AddComponent<game::TalkingIcon>();
        icon->talkingIconType = game::TalkingIconType::ArrangeHomeVisit;
        icon->Name = "家访安排";
        gm->DoTalkingIconActivity(*icon);
    }
    // Asks the panel manager directly and so passes by the checks that TapIcon goes through. The
    // thirty frames give the table time to appear; the result is null if it did not, so callers
    // assert it first.
    game::VisitHomeTablePanel* OpenTable() {
        tk.panels->ArrangeHomeVisit();
        app->Step(30);
        return Find<game::VisitHomeTablePanel>();
    }
    // The index is the place in the table's own list, which the tests take to be the order of
    // StudentList; it must be below the number of entries.
    game::SingleStudentSeleteDisplay* Entry(game::VisitHomeTablePanel* t, int i) { return t->singleStudentSeleteDisplays[i]; }
};

// Each refused case breaks one condition. Day 3 has a fame of 3000, so its refusal can only come
// from the working day; day 8 opens at fame 300 and is refused at 200; the last case differs from
// the first only by the visit already counted today.
TEST_F(HomeVisitScreenTest, EntryChecksByTheDayFameAndPhase) {
    struct Case {
        int year, day, fame;
        bool visitedToday;
        bool opens;
        const char* line;
    } cases[] = {
        {1, 8, 300, false, true, ""},
        {1, 9, 300, false, true, ""},
        {1, 7, 300, false, true, ""},  // a term-exam day
        {1, 3, 3000, false, false, "现在是工作日啊，还是等假期再安排家访吧。"},
        {1, 8, 200, false, false, "感觉现在名声那么低，去家访怪不好意思的，等父老乡亲对我更熟一些再去吧。"},
        {1, 8, 300, true, false, "今天已经家访过了，去干点其他事情吧。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.day) + " fame " + std::to_string(c.fame));
        // The cases share one scene. A table left open by the case before would make a refusal
        // look like an opening, and a visit still counted would refuse the cases after it, so both
        // are cleared first.
        tk.panels->DestroyAllPanel();
        gm->globalMemery = {};
        if (c.visitedToday) gm->AddGlobalTime(game::GlobalString::家访过了, 1);
        gm->Timer.Year = c.year;
        gm->Timer.Day = c.day;
        player->Fame = c.fame;
        TapIcon();
        std::vector<std::string> pages = Pages();
        app->Step(2);
        EXPECT_EQ(Find<game::VisitHomeTablePanel>() != nullptr, c.opens);
        if (!c.opens) {
            ASSERT_FALSE(pages.empty());
            EXPECT_EQ(pages[0], c.line);
        }
    }
}

// The sum runs 20 + 25 + 15 = 60. The fourth home would make it 75, but it is turned away with its
// circle unlit, and taking student 1 out again leaves 60 - 25 = 35.
TEST_F(HomeVisitScreenTest, ThePlanCostsByDistanceAndTakesThreeAtMost) {
    auto* t = OpenTable();
    ASSERT_TRUE(t);
    t->SelectSingleStudent(Entry(t, 0));  // 路途遥远 20
    t->SelectSingleStudent(Entry(t, 1));  // 山路坎坷 25
    t->SelectSingleStudent(Entry(t, 2));  // 就在附近 15
    EXPECT_EQ(t->Consum, 60);
    EXPECT_EQ(t->TotalConsum->text(), "总体力消耗：60");
    t->SelectSingleStudent(Entry(t, 3));
    EXPECT_EQ(t->CurrentSelect.size(), 3u);
    EXPECT_FALSE(Entry(t, 3)->SelectCicle->activeSelf());
    t->SelectSingleStudent(Entry(t, 1));  // tapped again: out
    EXPECT_EQ(t->Consum, 35);
    EXPECT_EQ(t->CurrentSelect.size(), 2u);
    // Too few action points: refused, nothing paid, the day's visit still open.
    player->ActionPoint = 30;
    // The plan costs 35 and the teacher has 30, so leaving must fail before anything is paid. The
    // mark for today's visit must stay unset too, since the entry check refuses the table once it
    // is counted.
    t->GoToVisit();
    EXPECT_EQ(player->ActionPoint, 30);
    EXPECT_FALSE(Counted(game::GlobalString::家访过了));
    // Cancelling spends nothing either.
    t->CancleThis();
    app->Step(2);
    EXPECT_EQ(Find<game::VisitHomeTablePanel>(), nullptr);
    EXPECT_EQ(player->ActionPoint, 30);
    // A home visited earlier this year takes no tap.
    gm->StudentList[4]->visitSetting->HadVisitThis = true;
    t = OpenTable();
    ASSERT_TRUE(t);
    EXPECT_TRUE(Entry(t, 4)->HadVisit->activeSelf());
    // Goes through the entry's own click handler and not SelectSingleStudent as above, because it
    // is the tap that has to be ignored.
    Entry(t, 4)->OnPointerClick({});
    EXPECT_TRUE(t->CurrentSelect.empty());
}

TEST_F(HomeVisitScreenTest, TheShippedTablesLoadWithoutAComplaint) {
    // The capture has to exist before the tables are read, or their messages would be missed. Each
    // line at warning level or above then becomes a failure of its own that carries the logged
    // text.
    eng::LogCapture log;
    std::vector<game::WaitingEvent> doors;
    std::vector<game::VisitEvent> questions;
    std::vector<game::OutsideActivity> games;
    game::ReadWaitingEvents("WaitingEventSetting", doors);
    game::ReadVisitEvents("VisitEventSetting", questions);
    game::ReadOutsideActivities("OutsideActivitySetting", games);
    for (const auto& l : log.Lines())
        if (l.level >= eng::LogLevel::Warning) ADD_FAILURE() << l.text;
    EXPECT_GE(doors.size(), 6u);
    EXPECT_GE(questions.size(), 2u);
    ASSERT_EQ(games.size(), 4u);
    // Several questions may share a type, so the set only tells which types occur; each of the
    // four listed below needs at least one question.
    std::set<std::string> kinds;
    for (const auto& q : questions) kinds.insert(q.VisitEventType);
    for (const char* fact : {"问作业偷懒情况", "问是否迟到过", "问有没有补课过", "问有没有交谈过"}) EXPECT_TRUE(kinds.count(fact)) << fact;
}

// Plays an outing to its end: the doorstep by `door`, the answers by the seed, the advice by turn.
struct Outing {
    // Doorsteps counts the doors left by the centre option, one for each home, and presses counts
    // the times the talk was told to go on.
    int doorsteps = 0, answers = 0, advice = 0, presses = 0;
    std::vector<int> startTrust;
};

TEST_F(HomeVisitScreenTest, ThreeHomesFromTheDoorToTheirResults) {
    auto* t = OpenTable();
    ASSERT_TRUE(t);
    for (int i : {0, 2, 3}) t->SelectSingleStudent(Entry(t, i));
    // Taken for the whole class and not just the chosen three, so that before[i] lines up with
    // StudentList[i] in the checks at the end.
    std::vector<float> before;
    for (auto& s : gm->StudentList) before.push_back(s->studentValue.学习能力 + s->studentValue.自学能力 + s->studentValue.心态);
    t->GoToVisit();
    // Students 0, 2 and 3 cost 20, 15 and 15, so 200 points become 150, paid once on leaving.
    EXPECT_EQ(player->ActionPoint, 200 - 20 - 15 - 15);
    EXPECT_TRUE(Counted(game::GlobalString::家访过了));
    Outing o;
    // The visit panel is not up at once after GoToVisit. Without this flag its absence in the
    // first frames would be taken for the end of the outing.
    bool wasOpen = false;
    int frames = 0;
    // Plays whatever the screen offers, one turn at a time, until the panel has been seen, is
    // gone, and no screen change is running. The limit keeps a stuck outing from hanging the test;
    // the assertion after the loop tells the two endings apart.
    for (; frames < 40000; ++frames) {
        auto* panel = Find<game::VisitHomePanel>();
        wasOpen = wasOpen || panel;
        if (wasOpen && !panel && !tk.panels->ScreenChangeRunning()) break;
        auto* b = tk.dialogue->dialougeBox;
        // Dialogue comes first. The turn starts over after a tap, so the panels are looked up
        // afresh and no pointer from before the tap is used.
        if (b->ClickerContinueIsReady) {
            Tap();
            continue;
        }
        if (auto* door = Find<game::WaitingBox>(); door && door->WaitingForChoice()) {
            // A door with an event shows its left option first, and pressing it leads to the
            // outcome, where only the centre option goes on to the talk. Counting at the centre
            // option thus gives one per home. A left option that could not be paid would stay up
            // and be pressed until the frame limit, so the points left after the journey matter
            // here.
            if (door->LeftOption->node()->activeSelf()) door->LeftOption->btn->Click();
            else {
                o.startTrust.push_back(door->TrustValue);
                ++o.doorsteps;
                door->CenterOption->btn->Click();
            }
        }
        if (auto* talk = Find<game::VisitBox>()) {
            if (talk->IsReadyToClick) {
                talk->IsContinue = true;
                ++o.presses;
            }
            // Presses the first ready option in the list and leaves the loop at once, as the click
            // may change what the others show. It counts as an answer while the visit number is
            // within the event list and no result is showing, and as advice otherwise.
            for (auto* a : talk->visitBoxOptionList)
                if (a->Ready && a->node()->activeSelf()) {
                    (talk->CurrentVisitNo <= static_cast<int>(talk->CurrentVisitEventList.size()) && !talk->ResultContent->node()->activeSelf()
                         ? o.answers
                         : o.advice)++;
                    a->btn->Click();
                    break;
                }
        }
        app->Step(1);
    }
    ASSERT_LT(frames, 40000) << "the outing did not end";
    EXPECT_EQ(o.doorsteps, 3);
    EXPECT_GE(o.presses, 3);
    // A visit may raise any of the three values, so their sum is compared and must have grown.
    // Student 1 was not chosen and must stay unvisited.
    for (int i : {0, 2, 3}) {
        EXPECT_TRUE(gm->StudentList[i]->visitSetting->HadVisitThis) << i;
        const auto& s = gm->StudentList[i]->studentValue;
        EXPECT_GT(s.学习能力 + s.自学能力 + s.心态, before[i]) << "student " << i << " gained nothing";
    }
    EXPECT_FALSE(gm->StudentList[1]->visitSetting->HadVisitThis);
}

// The parents' words stand under 家长说：; the talk's close is told, and stands under no heading.
TEST_F(HomeVisitScreenTest, OnlyTheParentsWordsStandUnderTheirHeading) {
    auto* t = OpenTable();
    ASSERT_TRUE(t);
    t->SelectSingleStudent(Entry(t, 2));
    t->GoToVisit();
    int questions = 0, advice = 0;
    bool wasOpen = false;
    int frames = 0;
    for (; frames < 40000; ++frames) {
        auto* panel = Find<game::VisitHomePanel>();
        wasOpen = wasOpen || panel;
        if (wasOpen && !panel && !tk.panels->ScreenChangeRunning()) break;
        if (tk.dialogue->dialougeBox->ClickerContinueIsReady) {
            Tap();
            continue;
        }
        if (auto* door = Find<game::WaitingBox>(); door && door->WaitingForChoice())
            (door->LeftOption->node()->activeSelf() ? door->LeftOption : door->CenterOption)->btn->Click();
        if (auto* talk = Find<game::VisitBox>()) {
            if (talk->IsReadyToClick) talk->IsContinue = true;
            // Looked up inside the talk box on each turn, so the check reads the heading as it
            // stands beside the options now showing.
            eng::Node* heading = talk->node()->Find("ParentSide/ParentTitle");
            ASSERT_TRUE(heading);
            for (auto* a : talk->visitBoxOptionList)
                if (a->Ready && a->node()->activeSelf()) {
                    // The close is told from a question by its first option, whose text is the
                    // first advice line. This works because the loop stops at the first ready
                    // option. The heading is checked before the click, while that option's page is
                    // still up.
                    const bool closing = a->Content && a->Content->text() == game::kVisitAdvice[0];
                    ++(closing ? advice : questions);
                    EXPECT_EQ(heading->activeInHierarchy(), !closing) << (closing ? "the close" : "a question");
                    a->btn->Click();
                    break;
                }
        }
        app->Step(1);
    }
    ASSERT_LT(frames, 40000) << "the outing did not end";
    // How many questions come is left open, but a single home must reach its close exactly once.
    EXPECT_GT(questions, 0);
    EXPECT_EQ(advice, 1);
}

// The shipped doorstep events are swapped for one known event, so the draw has a single outcome.
// Its left option costs 10 and gives trust 30; its right option is free and gives two 白菜. In both
// texts [同学] has to become the student's name.
TEST_F(HomeVisitScreenTest, DoorstepOptionsPayAndSetTheTrust) {
    events->waitingEventList.clear();
    game::WaitingEvent bad;
    bad.Content = "[同学]家门口出了点事。";
    bad.eventType = game::EventType::坏;
    bad.waitingOptions = {{"帮忙", 10, "[同学]的家长很感激。", "信任值：30"}, {"走开", 0, "你走开了。", "物品：白菜，2"}};
    events->waitingEventList.push_back(bad);
    // Starts the visit without the planning table, so no journey is paid and only the doorstep can
    // change the points.
    tk.panels->DoHomeVisit({gm->StudentList[0]});
    game::WaitingBox* door = nullptr;
    ASSERT_TRUE(StepUntil([&] { return (door = Find<game::WaitingBox>()) && door->WaitingForChoice(); }, 2000));
    EXPECT_EQ(door->Content->Content->text(), "王小军家门口出了点事。");
    EXPECT_TRUE(door->LeftOption->showActionConsumDisplay->node()->activeSelf());
    EXPECT_FALSE(door->RightOption->showActionConsumDisplay->node()->activeSelf());
    // Its price reads with its unit, as the lesson board's and the map's prices do.
    EXPECT_EQ(door->LeftOption->showActionConsumDisplay->node()->GetComponentInChildren<eng::Text>(true)->text(), game::ActionCostText(10));
    EXPECT_EQ(testsupport::OverflowingTexts({door->LeftOption->showActionConsumDisplay->node()}), std::vector<std::string>{});
    // Short of points: refused, both options stay.
    player->ActionPoint = 5;
    door->LeftOption->btn->Click();
    app->Step(2);
    EXPECT_TRUE(door->LeftOption->node()->activeSelf());
    EXPECT_EQ(door->TrustValue, 0);
    player->ActionPoint = 50;
    door->LeftOption->btn->Click();
    ASSERT_TRUE(StepUntil([&] { return door->WaitingForChoice(); }, 2000));
    EXPECT_EQ(player->ActionPoint, 40);
    EXPECT_EQ(door->TrustValue, 30);
    EXPECT_EQ(door->Content->Content->text(), "王小军的家长很感激。");
    EXPECT_EQ(door->CenterOption->Content->text(), "开始谈话吧！");
    // The same event through the other, free option: goods without a reward line.
    door->SetWaitingBox(gm->StudentList[0]);
    ASSERT_TRUE(StepUntil([&] { return door->WaitingForChoice() && door->RightOption->node()->activeSelf(); }, 2000));
    door->RightOption->btn->Click();
    ASSERT_TRUE(StepUntil([&] { return door->WaitingForChoice(); }, 2000));
    // The 30 from the first round must not carry over, and this option gives no trust of its own.
    // The points stay at 40 because it costs nothing.
    EXPECT_EQ(door->TrustValue, 0);
    EXPECT_EQ(Held("白菜"), 2);
    EXPECT_EQ(player->ActionPoint, 40);
    // An empty list draws nothing: the quiet welcome, straight to the talk.
    events->waitingEventList.clear();
    // With no event to draw the box must still offer the centre option, and its welcome must have
    // no unfilled [ ] placeholder left in it.
    door->SetWaitingBox(gm->StudentList[1]);
    ASSERT_TRUE(StepUntil([&] { return door->WaitingForChoice(); }, 2000));
    EXPECT_EQ(door->Content->Content->text().find('['), std::string::npos);
    EXPECT_TRUE(door->CenterOption->node()->activeSelf());
}

// Each child of a class comes from a house of its own and has parents of their own, even where
// every home lies as far: six different yards and six different rooms, each a picture of its own.
TEST_F(HomeVisitScreenTest, EveryChildOfTheClassHasAHouseAndParentsOfTheirOwn) {
    for (HomeDistance d : {HomeDistance::路途遥远, HomeDistance::山路坎坷, HomeDistance::就在附近}) {
        SCOPED_TRACE(static_cast<int>(d));
        // Homes and rooms collect the pictures' names, drawn the bytes of their files. Six homes
        // and six rooms must give 12 different contents, so the same picture saved under two names
        // would leave 11 and fail.
        std::set<std::string> homes, rooms, drawn;
        for (auto& s : gm->StudentList) {
            // The whole class is put at one distance in each round, so the distance cannot be what
            // makes the houses differ.
            s->GetVisitSetting().homeDistance = d;
            const std::string home = game::VisitHomePanel::HomeSprite(*s);
            const std::string room = "ArtsResources/HomeVisit/Visiting" + std::to_string(game::VisitHomePanel::FamilyLook(*s));
            homes.insert(home);
            rooms.insert(room);
            for (const std::string& picture : {home, room}) {
                std::ifstream in(ProgramDir() / "generated-assets" / (picture + ".png"), std::ios::binary);
                EXPECT_TRUE(in) << picture << " is not drawn";
                drawn.insert(std::string(std::istreambuf_iterator<char>(in), {}));
            }
        }
        EXPECT_EQ(homes.size(), 6u) << "two children share a house";
        EXPECT_EQ(rooms.size(), 6u) << "two children share their parents";
        EXPECT_EQ(drawn.size(), 12u) << "two homes or rooms are the same picture";
    }
}

TEST_F(HomeVisitScreenTest, TheOutdoorChooserRefusesBeforeTheMusicAndTakesNothing) {
    tk.panels->SetOutsideActivityPanel();
    app->Step(30);
    auto* panel = Find<game::OutsideActivityPanel>();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->ShowInventory->text(), "库存里没有活动器材！");
    panel->Comfirm();
    EXPECT_TRUE(panel->node()->activeSelf());  // nothing chosen yet
    // One kit is given where two are needed, while the 200 points easily cover the 25. The refusal
    // can therefore only come from the kits.
    panel->singelOutsideActivityDisplays[2]->ClickThis();  // 拔河: 25 points, 2 kits
    goods->GainGood("活动器材", 1);
    // Marks the end of the audio log, so that only sounds made by this attempt are searched for
    // music.
    size_t musicBefore = audio->entries.size();
    panel->Comfirm();
    app->Step(5);
    EXPECT_EQ(player->ActionPoint, 200);
    EXPECT_EQ(Held("活动器材"), 1);
    for (size_t i = musicBefore; i < audio->entries.size(); ++i) EXPECT_NE(audio->entries[i].op, "music.play");
    EXPECT_TRUE(panel->node()->activeSelf());
    // With exactly the kits it takes: paid, the stock entry gone, one line a student on the cover,
    // each child in a role of their own while the game has roles enough (six here, for every outcome).
    const std::vector<std::string> roles = {"[同学]扮老鹰；心情：1", "[同学]当老母鸡；心情：1", "[同学]躲到最后；心情：1",
                                            "[同学]第一个被抓；心情：1", "[同学]喊口令；心情：1", "[同学]护着小鸡；心情：1"};
    // The same six roles go into all three outcome lists, so the check below holds whichever
    // outcome is drawn.
    for (game::OutsideActivity& a : events->OutsideActivityList)
        if (a.ActivityName == "拔河") a.GoodResults = a.BadResults = a.NormalResults = roles;
    // The second kit makes exactly two. Confirming takes both and 25 points, so 200 becomes 175
    // and none are held.
    goods->GainGood("活动器材", 1);
    panel->Comfirm();
    EXPECT_EQ(player->ActionPoint, 175);
    EXPECT_EQ(Held("活动器材"), 0);
    // There are six students, so the line at index 5 is the last one needed before the texts are
    // read.
    ASSERT_TRUE(StepUntil([&] { return tk.cover->StudentConditionText[5]->node()->activeSelf(); }, 2000));
    std::set<std::string> given;
    for (int i = 0; i < 6; ++i) {
        // A line has to begin with the student's name, which is then cut off. Left in, the six
        // names alone would make six different lines and hide a role given twice.
        const std::string line = tk.cover->StudentConditionText[i]->text(), name = gm->StudentList[i]->StudentName;
        ASSERT_EQ(line.rfind(name, 0), 0u) << line;
        given.insert(line.substr(name.size()));
    }
    EXPECT_EQ(given.size(), 6u) << "two children were given one role";
}

// ---- pictures of the screens, beside the test program ("visits-*.png"), for a person to look at

class HomeVisitScreenshotTest : public HomeVisitScreenTest {
protected:
    // Left empty because each test opens the scene through Play, at its own size and with
    // rendering on.
    void SetUp() override {}
    // The package roots are emptied after the scene is gone, so that the art used for these
    // pictures does not stay in place for later tests.
    void TearDown() override {
        HomeVisitScreenTest::TearDown();
        eng::Resources::SetPackageRoots({});
    }
    // Steps ten frames before looking, then checks for text that does not fit, saves the picture
    // and checks the shown frame. A failed save ends only this function; the test that called it
    // goes on.
    void Shot(const std::string& name) {
        app->Step(10);
        EXPECT_EQ(testsupport::OverflowingTexts({eng::SceneManager::Active().Canvas()}), std::vector<std::string>{}) << name;
        std::string error;
        ASSERT_TRUE(app->SaveScreenshot((ProgramDir() / ("visits-" + prefix_ + name + ".png")).string(), &error)) << error;
        EXPECT_EQ(testsupport::ShownFrameFaults(*app), std::vector<std::string>{}) << name;
    }
    // The talk is held in the family's room: its picture covers the whole screen (no yard, no roof
    // shows round it), and the family's faces in it (the picture's skin-coloured pixels) stand
    // above the talk box.
    void FamilyIndoorsAboveTheTalk(game::VisitBox* talk) {
        auto* visit = Find<game::VisitHomePanel>();
        eng::Node* room = visit ? visit->Visiting : nullptr;
        ASSERT_TRUE(room && room->activeInHierarchy());
        auto* img = room->GetComponent<eng::Image>();
        ASSERT_TRUE(img && img->sprite());
        // The room must reach all four edges of the screen, with one pixel allowed for rounding.
        const eng::Rect r = room->ScreenRect(), screen{0, 0, static_cast<float>(eng::Screen::width()), static_cast<float>(eng::Screen::height())};
        EXPECT_TRUE(r.x <= screen.x + 1 && r.y <= screen.y + 1 && r.xMax() >= screen.xMax() - 1 && r.yMax() >= screen.yMax() - 1)
            << "the family's room covers " << r.x << "," << r.y << " " << r.w << "x" << r.h << " of the screen";
        SDL_Surface* loaded = IMG_Load((ProgramDir() / "generated-assets" / (img->sprite()->path + ".png")).c_str());
        ASSERT_TRUE(loaded) << img->sprite()->path;
        // Converted so that each pixel is four bytes whatever the file's own format; skinAt reads
        // them as red, green, blue and alpha, which is their order in memory on a little-endian
        // machine.
        SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
        SDL_FreeSurface(loaded);
        float lowestFace = -1;
        int skin = 0;
        // Takes a pixel as skin by its red and by the steps from red to green and green to blue.
        // For example 240, 200, 165 has steps of 40 and 35 and counts, while white has steps of 0
        // and does not.
        auto skinAt = [&](int x, int y) {
            const auto* p = static_cast<const uint8_t*>(picture->pixels) + y * picture->pitch + x * 4;
            const int red = p[0], green = p[1], blue = p[2];
            return red >= 225 && red - green >= 28 && red - green <= 56 && green - blue >= 22 && green - blue <= 52;
        };
        // a face is an area of skin, not the blend at the edge of a thing
        for (int y = 0; y + 3 < picture->h; y += 2)
            for (int x = 0; x + 3 < picture->w; x += 2) {
                // The points three pixels to the right and below must be skin as well; the loop
                // bounds keep both inside the picture.
                if (!skinAt(x, y) || !skinAt(x + 3, y) || !skinAt(x, y + 3)) continue;
                ++skin;
                // Turns a row of the picture into a height on the screen. With a picture 1080 high
                // and a room 720 high from the top edge, row 134 gives 135 / 1080 * 720 = 90. The
                // largest value is the lowest face.
                lowestFace = std::max(lowestFace, r.y + (y + 1.0f) / picture->h * r.h);
            }
        SDL_FreeSurface(picture);
        // Without this count a picture with no skin in it would leave lowestFace at -1 and pass
        // the comparison below.
        EXPECT_GT(skin, 100) << "no faces in the room";
        EXPECT_LT(lowestFace, talk->node()->ScreenRect().y) << "the family's faces reach under the talk box";
    }
    // The table, a doorstep, a question, the outdoor chooser and its cover, at one screen size.
    void Play(int width, int height, const std::string& prefix, bool outdoors = true) {
        // The prefix must be set before the first Shot, which puts it in the file name, and the
        // art is chosen before Open builds the scene.
        prefix_ = prefix;
        testsupport::UseGeneratedArt();
        Open(width, height, true);
        auto* t = OpenTable();
        ASSERT_TRUE(t);
        t->SelectSingleStudent(Entry(t, 0));
        t->SelectSingleStudent(Entry(t, 3));
        Shot("table");
        // Only events of type 坏 are kept, because the steps below press the doorstep's right
        // option.
        std::erase_if(events->waitingEventList, [](const game::WaitingEvent& e) { return e.eventType != game::EventType::坏; });
        t->GoToVisit();
        game::WaitingBox* door = nullptr;
        ASSERT_TRUE(StepUntil([&] { return (door = Find<game::WaitingBox>()) && door->WaitingForChoice(); }, 3000));
        Shot("doorstep");
        door->RightOption->btn->Click();
        ASSERT_TRUE(StepUntil([&] { return door->WaitingForChoice(); }, 2000));
        door->CenterOption->btn->Click();
        game::VisitBox* talk = nullptr;
        // Waits for the second option and not just for the talk box, so that the picture shows the
        // answers ready to press.
        ASSERT_TRUE(StepUntil([&] { return (talk = Find<game::VisitBox>()) && talk->visitBoxOptionList[1]->Ready; }, 3000));
        Shot("question");
        FamilyIndoorsAboveTheTalk(talk);
        if (!outdoors) return;
        // Each answer shows its own text, its placeholders filled.
        std::set<std::string> answers;
        // Slots not in use are skipped. A [ left in a text means an unfilled placeholder, and the
        // set makes sure that at least two answers really differ.
        for (game::VisitBoxOption* a : talk->visitBoxOptionList) {
            if (!a->node()->activeSelf()) continue;
            const std::string text = a->Content->text();
            EXPECT_FALSE(text.empty() || text.find('[') != std::string::npos) << "answer \"" << text << "\"";
            EXPECT_TRUE(std::ranges::any_of(testsupport::ShownTexts({a->node()}), [&](const auto& t) { return t.text == text; }))
                << "not drawn: " << text;
            answers.insert(text);
        }
        EXPECT_GE(answers.size(), 2u);
        // The visit is broken off here, so its panels have to go before the outdoor chooser opens.
        tk.panels->DestroyAllPanel();
        app->Step(2);
        goods->GainGood("活动器材", 3);
        tk.panels->SetOutsideActivityPanel();
        app->Step(30);
        auto* panel = Find<game::OutsideActivityPanel>();
        ASSERT_TRUE(panel);
        panel->singelOutsideActivityDisplays[0]->ClickThis();
        Shot("outdoor");
        panel->Comfirm();
        ASSERT_TRUE(StepUntil([&] { return tk.cover->StudentConditionText[5]->node()->activeSelf(); }, 3000));
        Shot("cover");
    }
    std::string prefix_;
};

// The three sizes are 16:9, 20:9 and 4:3, so the layouts are tried on a common, a very wide and a
// nearly square screen. Each has its own prefix, or the pictures would overwrite one another.
TEST_F(HomeVisitScreenshotTest, TheTableTheDoorAQuestionAndTheOutdoorCover) { Play(1280, 720, ""); }
TEST_F(HomeVisitScreenshotTest, TheSameOnAPhonesWideScreen) { Play(2400, 1080, "phone-"); }
TEST_F(HomeVisitScreenshotTest, TheVisitOnATablet) { Play(2048, 1536, "tablet-", false); }

}  // namespace
}  // namespace villagetest
