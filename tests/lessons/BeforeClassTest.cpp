// The before-class screen on the classroom of the morning: the walk-in, the day's entry with its
// lines and guides, the course choice, the three buttons and their latch, the hand-over to the
// stand-in lesson and on to after class; screenshots at 1280 x 720 and 2400 x 1080.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/PlacesFixture.h"
#include "engine/Button.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Text.h"
#include "core/ClassEventManager.h"
#include "lessons/InClassPanel.h"
#include "lessons/NewBeforeClass.h"
#include "lessons/SelectCoursePanel.h"
#include "core/StudentInfo.h"
#include "support/ProgramFolder.h"
#include "support/TextOverflow.h"
#include "ui/Induction.h"
#include "students/AfterClass.h"
#include "app/SchoolDayPanels.h"
#include "ui/UIAnimation.h"

using namespace game;

namespace {

using testsupport::ProgramDir;

// Plays the NewBeforeClass screen through the UI tree, finding nodes by path and reading the text
// and visibility a player would get. SetUp prepares the places, then Fill adds a ClassEventManager
// with six courses, a class of six, the screen's template and the move to the classroom. A test
// then adjusts the events and the clock, calls Open, and lets PlayUntil advance frames and dismiss
// lines and guides until a condition holds. Tests that loop over cases destroy the old panel
// before opening the next. The screenshot fixture reuses this setup but starts its own app at a
// given size.
const std::string kProgress = "NewBeforeClass/TopItems/TeachProcessDisplay";

class BeforeClassTest : public testsupport::PlacesTest {
protected:
    void SetUp() override {
        PlacesTest::SetUp();
        Fill();
    }
    void TearDown() override {
        // The hooks are static and outlive the test. TheButtonsLatchOnTheirFirstPress stores a
        // lambda that refers to its own local vector, so a hook left in place would call into a
        // dead frame from the next test.
        NewBeforeClass::BeginLessonScreen = nullptr;
        NewBeforeClass::StartMorningEvents = nullptr;
        PlacesTest::TearDown();
    }
    // The lesson manager with two stages a subject, a class of six and the classroom of the morning.
    void Fill() {
        events = eng::SceneManager::Active().Root()->AddChild("Lessons")->AddComponent<ClassEventManager>();
        // The rows must stay in the order of the CourseType values 0, 1 and 2, because the loop
        // casts t to the type. With t = 1 and level = 2 the course becomes 数学课 with the stage
        // 数与代数.
        const char* names[3][2] = {{"古诗词", "文言文"}, {"四则运算", "数与代数"}, {"英语音标", "英语单词"}};
        for (int t = 0; t < 3; ++t)
            for (int level = 1; level <= 2; ++level)
                events->CourseList.push_back(std::make_shared<Course>(static_cast<CourseType>(t), level, names[t][level - 1],
                                                                      "理解力：2", "知识获取量：1"));
        // These share the objects held in CourseList, so the tests can compare CurrentCourse with
        // them by pointer and see progress written through either.
        events->CurrentYuwenCourse = events->GetCourse(1, CourseType::语文课);
        events->CurrentShuxueCourse = events->GetCourse(1, CourseType::数学课);
        events->CurrentYinyuCourse = events->GetCourse(1, CourseType::英语课);
        const char* students[] = {"王小明", "李春花", "张大山", "赵晓燕", "刘铁柱", "陈秀英"};
        // The six students match the six cards, MorningStudentDisplay1 to 6, that the entry test
        // reads in list order. Odd indices are girls, which gives three of either sex.
        for (int i = 0; i < 6; ++i)
            gm->StudentList.push_back(std::make_shared<StudentInfo>(StudentRank::B, i + 1, students[i], i % 2 ? Sex::女 : Sex::男,
                                                                    std::vector<std::shared_ptr<StudentQuality>>{}));
        // Day 2 is the neutral start: on day 1 of year 1 the screen adds a second page and a
        // guide, as the first row of the entry test shows.
        SetDay(1, 2);
        tk.panels->NewBeforeClassPrefabs = &NewBeforeClassTemplate;
        manager->MovePlaceImmidiatly("教室早晨");
        tk.panels->NormalUI->SetActive(false);  // as the walk to the classroom leaves it
        app->Step(1);
    }
    void SetDay(int year, int day, int absolute = 10) {
        // The absolute day is not worked out from the year and day. A call that leaves it out gets
        // 10 whatever the date, so a test that depends on it has to pass it.
        gm->Timer.Year = year;
        gm->Timer.Day = day;
        gm->Timer.AbsoluteDay = absolute;
    }
    NewBeforeClass* Open() {
        eng::Node* n = tk.panels->SetClassMorningUI();
        // Null means that no panel came up or that it lacks the component; callers assert on the
        // result before going on.
        return n ? n->GetComponent<NewBeforeClass>() : nullptr;
    }
    // Plays on, reading every line and guide to its end, until `done` holds.
    bool PlayUntil(const std::function<bool()>& done, int max = 3000) {
        // A pass tests the condition first and then dismisses one thing at most, with a finished
        // dialogue page going before a guide's prompt. The limit counts passes and not frames,
        // since a guide's tap steps an extra frame. Running out is not reported here, so callers
        // have to assert the returned value.
        for (int i = 0; i < max; ++i) {
            if (done()) return true;
            auto* box = tk.dialogue->dialougeBox;
            if (box->ClickerContinueIsReady) {
                // The page is copied before the tap, because the tap moves the dialogue on and the
                // text would be that of the next page or none.
                said.push_back(box->textManager->Content->text());
                Tap();
            } else if (eng::Node* prompt = tk.panels->UIRoot->Find("InductionPanel/Box/ClickContinue");
                       prompt && prompt->activeInHierarchy()) {
                eng::Node* panel = tk.panels->UIRoot->Find("InductionPanel");
                // A guide of several pages keeps the same panel node, so just its first page is
                // recorded. The pointer is weak, so a panel destroyed between cases does not stay
                // behind as a dangling match for a new one.
                if (!(lastGuide == panel)) {
                    lastGuide = panel;
                    guided.push_back(tk.panels->UIRoot->Find("InductionPanel/Box/ShowText")->GetComponent<eng::Text>()->text());
                }
                Tap();
                app->Step(1);
            }
            app->Step(1);
        }
        // The condition is tested once more, so that one reached on the very last step still
        // counts.
        return done();
    }
    bool Shown(const std::string& path) {
        eng::Node* n = tk.panels->UIRoot->Find(path);
        // A missing node and an active node under an inactive parent both count as not shown.
        return n && n->activeInHierarchy();
    }
    bool Offered(const std::string& button) { return Shown("NewBeforeClass/BottemItems/" + button); }
    bool TapOn(const std::string& path) {
        std::string error;
        bool ok = app->TapNode(path, &error);
        EXPECT_TRUE(ok) << error;
        return ok;
    }
    std::string TextOf(const std::string& path) {
        eng::Node* n = tk.panels->UIRoot->Find(path);
        auto* t = n ? n->GetComponent<eng::Text>() : nullptr;
        // The marker differs from the texts the tests expect, so a wrong path shows up as a
        // readable mismatch and not as a null access.
        return t ? t->text() : "<none>";
    }

    ClassEventManager* events = nullptr;
    std::vector<std::string> said, guided;  // the pages said, the first page of each guide
    eng::Weak<eng::Node> lastGuide;
};

TEST_F(BeforeClassTest, TheClassWalksInAndTheDayOffersItsOneEntry) {
    // The rows separate the ways into the day. Without a stage the course choice opens, and with
    // one the lesson button does. Day 7 of year 2 and day 4 of year 3 replace that button by the
    // exam or the review even though a stage is running, and with the three subjects finished the
    // review is offered.
    struct Case {
        const char* what;
        int year, day, absolute;
        bool stage, allDone;
        const char* offered;  // a button, or "SelectCoursePanel"
        size_t pages, guides;
        // These are the values the two first-time flags must have afterwards: set when the
        // matching guide was shown, still clear when it was not.
        bool completeGuideShown, middleGuideShown;
    } cases[] = {
        {"the first day: the choice after its line and guide", 1, 1, 1, false, false, "SelectCoursePanel", 2, 1, false, false},
        {"a stage on an ordinary day", 1, 2, 2, true, false, "BegginClassBtn", 1, 0, false, false},
        {"exam day with a stage", 2, 7, 20, true, false, "BegginExamBtn", 1, 0, false, false},
        {"near the entrance exam with a stage", 3, 4, 22, true, false, "BegginReviewBtn", 1, 1, false, true},
        {"all courses done", 3, 2, 20, false, true, "BegginReviewBtn", 1, 1, true, false},
        {"no stage on an ordinary day", 2, 3, 14, false, false, "SelectCoursePanel", 1, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tk.panels->DestroyAllPanel();
        app->Step(1);
        said.clear();
        guided.clear();
        SetDay(c.year, c.day, c.absolute);
        events->CurrentCourse = c.stage ? events->CurrentShuxueCourse : nullptr;
        events->yuwenCourseFinish = events->shuxueCourseFinish = events->yinyuCourseFinish = c.allDone;
        // Both flags are cleared for each case; one left set by an earlier row would hold back the
        // guide that a later row counts.
        events->FirstTimeCompleteCourse = events->FirstTimeToMiddleExam = false;
        NewBeforeClass* screen = Open();
        ASSERT_TRUE(screen);
        const std::string offered = c.offered;
        auto entryShown = [&] {
            // The course choice is a child of the screen itself, while the three buttons sit under
            // BottemItems, so the two need different paths.
            return offered == "SelectCoursePanel" ? Shown("NewBeforeClass/SelectCoursePanel") : Offered(offered);
        };
        // Waiting for the reminder as well as the entry gives the page and guide counts below a
        // fixed moment at which they are taken.
        ASSERT_TRUE(PlayUntil([&] { return entryShown() && Shown("NewBeforeClass/ExamREminder"); }));
        for (int k = 0; k < 6; ++k) {
            const std::string card = "NewBeforeClass/morningStudentDisplayList/MorningStudentDisplay" + std::to_string(k + 1);
            EXPECT_EQ(TextOf(card + "/StudentName"), gm->StudentList[k]->StudentName);
            // The red figure on a card, the student's favour, says what it counts.
            const std::string favour = TextOf(card + "/StudentFavoriteDegree");
            // Searching backwards from position 0 can match at the very start only, which makes
            // this a test for the prefix. The message prints the bare figure when it is missing.
            EXPECT_EQ(favour.rfind("好感：", 0), 0u) << card << " shows a bare \"" << favour << "\"";
        }
        for (const char* b : {"BegginClassBtn", "BegginReviewBtn", "BegginExamBtn"})
            if (offered != b) {
                EXPECT_FALSE(Offered(b)) << b;
            }
        EXPECT_EQ(said.size(), c.pages) << "one line of the teacher's";
        EXPECT_EQ(guided.size(), c.guides);
        EXPECT_EQ(events->FirstTimeCompleteCourse, c.completeGuideShown);
        EXPECT_EQ(events->FirstTimeToMiddleExam, c.middleGuideShown);
        EXPECT_EQ(Shown("NewBeforeClass/TopItems/TeachProcessDisplay"), c.stage);
    }
}

TEST_F(BeforeClassTest, TheCourseChoiceThenOnlyTheLessonIsOffered) {
    SetDay(1, 3, 3);
    // Half of the overflow reaches the chosen course: 40 here becomes a TeachProcess of 20 below,
    // and the overflow itself drops to 0.
    events->RestProcess = 40;
    ASSERT_TRUE(Open());
    ASSERT_TRUE(PlayUntil([&] { return Shown("NewBeforeClass/SelectCoursePanel/Box/Courses/英语课/Card"); }));
    app->Step(30);
    EXPECT_EQ(TextOf("NewBeforeClass/SelectCoursePanel/Box/Tips/Text"), "教学进度溢出：40");
    EXPECT_EQ(TextOf("NewBeforeClass/SelectCoursePanel/Box/Courses/数学课/Card/StatText"), "阶段：四则运算");
    EXPECT_EQ(TextOf("NewBeforeClass/SelectCoursePanel/Box/Courses/数学课/Card/CurrentTeachProecess"), "教学进度：0/100");
    EXPECT_EQ(TextOf("NewBeforeClass/SelectCoursePanel/Box/Courses/数学课/Card/CourseReward"), "完成奖励：知识获取量+1");
    // The capture has to exist before the tap, because the refusal is looked for among the lines
    // logged while it is alive.
    eng::LogCapture log;
    TapOn("NewBeforeClass/SelectCoursePanel/Box/Comfirm");
    bool refused = false;
    for (auto& l : log.Lines()) refused |= l.text == "global message: 请先选择一个科目！";
    EXPECT_TRUE(refused);
    EXPECT_EQ(events->CurrentCourse, nullptr);
    // Two picks in a row show that the second takes over: the circle moves from 数学课 to 语文课 and
    // just one subject is confirmed.
    TapOn("NewBeforeClass/SelectCoursePanel/Box/Courses/数学课");
    TapOn("NewBeforeClass/SelectCoursePanel/Box/Courses/语文课");
    EXPECT_TRUE(Shown("NewBeforeClass/SelectCoursePanel/Box/Courses/语文课/Circle"));
    EXPECT_FALSE(Shown("NewBeforeClass/SelectCoursePanel/Box/Courses/数学课/Circle"));
    TapOn("NewBeforeClass/SelectCoursePanel/Box/Comfirm");
    TapOn("NewBeforeClass/SelectCoursePanel/Box/Courses/英语课");  // too late: the choice is made
    TapOn("NewBeforeClass/SelectCoursePanel/Box/Comfirm");
    EXPECT_EQ(events->CurrentCourse, events->CurrentYuwenCourse);
    EXPECT_EQ(events->CurrentCourse->TeachProcess, 20);
    EXPECT_EQ(events->RestProcess, 0);
    // Clearing the pages lets the comparison below demand exactly one line between the choice and
    // the lesson button.
    said.clear();
    ASSERT_TRUE(PlayUntil([&] { return Offered("BegginClassBtn"); }));
    EXPECT_EQ(said, std::vector<std::string>{"好啦，那么准备开始上课吧。"});
    EXPECT_FALSE(Shown("NewBeforeClass/SelectCoursePanel"));
    EXPECT_FALSE(Offered("BegginReviewBtn"));
    EXPECT_EQ(TextOf(kProgress + "/displayBar/Value"), "教学进度：20");
}

// The reminder on the real screen: the days to the exam, what passing and doing well take, and how
// many of the class are above each line (strictly); in the last year the tip instead.
TEST_F(BeforeClassTest, TheReminderGivesTheExamsThresholdsAndTheClassesStanding) {
    struct Case {
        int year, day;
        // In year 1, 401, 1301, 1300 and 900 lie above 400 while 400 itself does not, giving 4;
        // above 1300 there is 1301 alone, giving 1. Year 2 does the same around 1000 and 4000 and
        // gives 3 and 1.
        float knowledge[6];
        // A null pass or good text means that the line must be hidden, as in the last year. The
        // days left count up to day 7: day 3 leaves 4 and day 5 leaves 2.
        const char *exam, *now, *pass, *good, *tips;
    } cases[] = {
        {1, 3, {0, 401, 400, 1301, 1300, 900}, "距离期末考试还有4天", "第一年    第3天", "考试及格需要：400知识", "考试优秀需要：1300知识",
         "目前有4名同学达到及格线，有1名同学达到优秀线"},
        {2, 3, {1000, 1001, 4001, 4000, 0, 0}, "距离期末考试还有4天", "第二年    第3天", "考试及格需要：1000知识",
         "考试优秀需要：4000知识", "目前有3名同学达到及格线，有1名同学达到优秀线"},
        {3, 5, {5000, 5000, 5000, 5000, 5000, 5000}, "距离中考还有2天", "第三年    第5天", nullptr, nullptr,
         "本学年是最后一年了，为了同学的中考成绩，努力提高大家的知识，赚取更多名声！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        tk.panels->DestroyAllPanel();
        app->Step(1);
        SetDay(c.year, c.day, 10 + c.day);
        events->CurrentCourse = events->CurrentYuwenCourse;
        for (size_t i = 0; i < 6; ++i) gm->StudentList[i]->studentValue.知识 = c.knowledge[i];
        ASSERT_TRUE(Open());
        ASSERT_TRUE(PlayUntil([&] { return Shown("NewBeforeClass/ExamREminder"); }));
        const std::string r = "NewBeforeClass/ExamREminder/";
        EXPECT_EQ(TextOf(r + "ShowExamDayText"), c.exam);
        EXPECT_EQ(TextOf(r + "ShowNowDayText"), c.now);
        EXPECT_EQ(Shown(r + "ShowExamPassKnowlege"), c.pass != nullptr);
        EXPECT_EQ(Shown(r + "ShowExamGoodKnowlege"), c.good != nullptr);
        if (c.pass) {
            EXPECT_EQ(TextOf(r + "ShowExamPassKnowlege"), c.pass);
            EXPECT_EQ(TextOf(r + "ShowExamGoodKnowlege"), c.good);
        }
        EXPECT_EQ(TextOf(r + "TipsText"), c.tips);
    }
}

// The progress display on the real screen: the subject's badge, the stage, its stars, the bar and
// the reward the stage gives when it is finished.
TEST_F(BeforeClassTest, TheProgressDisplayShowsTheBadgeStarsBarAndStageReward) {
    struct Case {
        CourseType type;
        int level, progress;
        const char *badge, *name, *stage, *bar;
    } cases[] = {
        {CourseType::数学课, 1, 60, "数", "数学课", "阶段：四则运算", "教学进度：60"},
        {CourseType::语文课, 2, 120, "语", "语文课", "阶段：文言文", "教学进度：120"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        tk.panels->DestroyAllPanel();
        app->Step(1);
        events->CurrentCourse = events->GetCourse(c.level, c.type);
        // The course is the shared object from the list, so the progress has to be written before
        // the screen opens and reads it.
        events->CurrentCourse->TeachProcess = c.progress;
        ASSERT_TRUE(Open());
        ASSERT_TRUE(PlayUntil([&] { return Offered("BegginClassBtn"); }));
        ASSERT_TRUE(Shown(kProgress));
        EXPECT_EQ(TextOf(kProgress + "/CourseICon/Text"), c.badge);
        EXPECT_EQ(TextOf(kProgress + "/CourseName"), c.name);
        EXPECT_EQ(TextOf(kProgress + "/CourseProcessText"), c.stage);
        EXPECT_EQ(TextOf(kProgress + "/displayBar/Value"), c.bar);
        EXPECT_EQ(TextOf(kProgress + "/ClassStatRewardText"), "阶段奖励：\n知识获取量+1");
        auto* display = tk.panels->UIRoot->Find(kProgress)->GetComponent<TeachProcessDisplay>();
        // Two colours are needed, because the loop reads index 1 for a lit star and index 0 for an
        // unlit one.
        ASSERT_TRUE(display && display->StarsElement.size() > 1);
        for (size_t k = 0; k < display->Stars.size(); ++k) {
            // Stars light from the left up to the level: at level 1 star 0 is lit, and at level 2
            // stars 0 and 1 are. Alpha is left out of the comparison.
            eng::Color want = display->StarsElement[static_cast<int>(k) < c.level ? 1 : 0], got = display->Stars[k]->color();
            EXPECT_TRUE(got.r == want.r && got.g == want.g && got.b == want.b) << "star " << k;
        }
    }
}

TEST_F(BeforeClassTest, AFinishedSubjectShowsItsLastStageAndCannotBePicked) {
    events->CurrentYinyuCourse = events->GetCourse(2, CourseType::英语课);
    events->yinyuCourseFinish = true;
    ASSERT_TRUE(Open());
    ASSERT_TRUE(PlayUntil([&] { return Shown("NewBeforeClass/SelectCoursePanel/Box/Courses/英语课/TeachFinish"); }));
    app->Step(30);
    EXPECT_EQ(TextOf("NewBeforeClass/SelectCoursePanel/Box/Courses/英语课/Card/StatText"), "阶段：英语单词");
    // The limit shown belongs to the stage: 150 for this second one, against 100 for the first
    // stage in the course choice test.
    EXPECT_EQ(TextOf("NewBeforeClass/SelectCoursePanel/Box/Courses/英语课/Card/CurrentTeachProecess"), "教学进度：0/150");
    auto* card = tk.panels->UIRoot->Find("NewBeforeClass/SelectCoursePanel/Box/Courses/英语课")->GetComponent<SingleSelectCourseDisplay>();
    int lit = 0;
    // The comparison yields 0 or 1, so the sum is the number of lit stars, which equals the
    // stage's level of 2.
    for (auto* s : card->Stars) lit += s->color().r == card->LightStar.r && s->color().g == card->LightStar.g;
    EXPECT_EQ(lit, 2);
    // The handler is called directly, so the refusal has to come from the card itself. Comfirm
    // then finds nothing chosen and the current course stays null.
    card->Tap();
    TapOn("NewBeforeClass/SelectCoursePanel/Box/Comfirm");
    EXPECT_EQ(events->CurrentCourse, nullptr);
    EXPECT_FALSE(Shown("NewBeforeClass/SelectCoursePanel/Box/Courses/数学课/TeachFinish"));
}

TEST_F(BeforeClassTest, TheButtonsLatchOnTheirFirstPress) {
    std::vector<DayEntryKind> started;
    NewBeforeClass::BeginLessonScreen = [&](DayEntryKind k) { started.push_back(k); };
    const std::pair<const char*, DayEntryKind> buttons[] = {
        {"BegginClassBtn", DayEntryKind::上课}, {"BegginReviewBtn", DayEntryKind::复习}, {"BegginExamBtn", DayEntryKind::考试}};
    for (const auto& [first, kind] : buttons) {
        SCOPED_TRACE(first);
        tk.panels->DestroyAllPanel();
        app->Step(1);
        started.clear();
        events->CurrentCourse = events->CurrentYuwenCourse;
        NewBeforeClass* screen = Open();
        // The dialogue must be idle as well, since a tap made while a line is up could go to the
        // line and not to the button.
        ASSERT_TRUE(PlayUntil([&] { return screen->EntranceDone() && Offered("BegginClassBtn") && !tk.dialogue->isWorking; }));
        // The three share one place on the bar: each press is made with only that button shown.
        auto press = [&](const std::string& name) {
            // The name is a std::string, so this compares contents and not pointers. Activating
            // one button and hiding the other two also brings back a button that an earlier press
            // may have hidden.
            for (const auto& [b, unused] : buttons) tk.panels->UIRoot->Find(std::string("NewBeforeClass/BottemItems/") + b)->SetActive(name == b);
            app->Step(1);
            TapOn("NewBeforeClass/BottemItems/" + name);
        };
        app->Step(30);
        // Sounds from opening the screen are dropped here, so the bell count covers the presses
        // alone.
        audio->entries.clear();
        press(first);
        // Together with the first press this makes four, one of them a repeat of the same button,
        // and one start is expected from the lot.
        for (const auto& [again, unused] : buttons) press(again);
        EXPECT_EQ(started, std::vector<DayEntryKind>{kind});
        int bells = 0;
        for (const auto& e : Effects()) bells += e.clip.find("上课铃") != std::string::npos;
        EXPECT_EQ(bells, kind == DayEntryKind::复习 ? 0 : 1) << "the bell rings for a lesson and an exam, once";
    }
}

TEST_F(BeforeClassTest, TheLessonStandInCarriesTheDayOnToAfterClass) {
    ui::UseLeastSchoolDayScreens(*tk.panels);  // the game's own lesson and after-class screens
    InstallAfterClassTemplates(*tk.panels);
    gm->HasTalkList = {"下课后对话", "放学后"};  // the after-class lines were said in this run
    // Set again after the two installs, so the screen under test is the one that opens whatever
    // template they put in this place.
    tk.panels->NewBeforeClassPrefabs = &NewBeforeClassTemplate;
    events->CurrentCourse = events->CurrentYuwenCourse;
    ASSERT_TRUE(Open());
    ASSERT_TRUE(PlayUntil([&] { return Offered("BegginClassBtn"); }));
    app->Step(30);
    TapOn("NewBeforeClass/BottemItems/BegginClassBtn");
    app->Step(2);
    // If the screen is still there two frames later, the button gets a second press in the middle
    // of the change. The child count below would show a second lesson started by it.
    if (tk.panels->UIRoot->Find("NewBeforeClass")) TapOn("NewBeforeClass/BottemItems/BegginClassBtn");
    // Both conditions are needed: the lesson can already be in the tree while the change of
    // screens is still running.
    ASSERT_TRUE(StepUntil([&] { return !tk.panels->ScreenChangeRunning() && Shown("InClassPanel"); }, 600));
    EXPECT_EQ(tk.panels->UIRoot->childCount(), 1u) << "one lesson, the before-class screen gone";
    // Set during the lesson to prove that the step to after class puts it back to 0.
    events->知识吃饭Buff = 2;
    app->Step(20);
    TapOn("InClassPanel/Card/NextBtn");
    ASSERT_TRUE(StepUntil([&] { return !tk.panels->ScreenChangeRunning() && Shown("AfterClass"); }, 600));
    EXPECT_FALSE(tk.panels->UIRoot->Find("InClassPanel"));
    EXPECT_EQ(events->知识吃饭Buff, 0);
    EXPECT_FALSE(tk.panels->NormalUI->activeSelf());
    app->Step(20);
    TapOn("AfterClass/Options/FreeActivity");
    ASSERT_TRUE(StepUntil([&] { return !tk.panels->ScreenChangeRunning() && tk.panels->UIRoot->childCount() == 0; }, 600));
    app->Step(40);
    EXPECT_TRUE(tk.panels->NormalUI->activeSelf()) << "free time, with the normal screen back";
}

TEST_F(BeforeClassTest, ASeventhCardStaysHiddenUntilAStudentIsShownOnIt) {
    eng::Node* n = tk.panels->SetClassMorningUI();
    ASSERT_TRUE(n);
    auto* screen = n->GetComponent<NewBeforeClass>();
    // The spare card is taken from a second instance of the template and moved under the open
    // screen, which gives a seventh card for a class of six.
    eng::Node* extra = NewBeforeClassTemplate(Canvas())->Find("morningStudentDisplayList/MorningStudentDisplay1");
    extra->SetParent(n->Find("morningStudentDisplayList"));
    screen->morningStudentDisplayList.push_back(extra);
    ASSERT_TRUE(PlayUntil([&] { return screen->EntranceDone(); }));
    EXPECT_FALSE(extra->activeSelf());
    // The six cards are taken by the class at this point, so a further student can land on the
    // spare one alone, which has to be switched on for it.
    screen->ShowStudentSit(gm->StudentList[2]);
    EXPECT_TRUE(extra->activeSelf());
    EXPECT_EQ(extra->Find("StudentName")->GetComponent<eng::Text>()->text(), "张大山");
}

// ---------------------------------------------------------------- screenshots

class BeforeClassScreenshotTest : public BeforeClassTest {
protected:
    // Left empty because the base setup would start an app before the size is known; Open does
    // that work.
    void SetUp() override {}
    // This hides the Open of the base class, which is why ShootBoth names that one in full. The
    // order matters: art roots first, then the app, the toolkit and the places, and last Fill,
    // which uses what they created.
    void Open(int width, int height) {
        testsupport::UseGeneratedArt();
        StartApp(width, height, true);
        StartToolkit();
        BuildPlaces();
        Fill();
    }
    void TearDown() override {
        BeforeClassTest::TearDown();
        // The package roots are shared by the whole program, so the generated art is taken out
        // again once the base teardown has finished.
        eng::Resources::SetPackageRoots({});
    }
    std::vector<std::string> Overflowing() { return testsupport::OverflowingTexts(Canvas()); }
    void Shoot(const std::string& name) {
        // An overflow is reported without leaving the function, so the picture that shows it is
        // still saved.
        EXPECT_EQ(Overflowing(), std::vector<std::string>{}) << name;
        std::string path = (ProgramDir() / ("lessons-" + name + ".png")).string();
        std::string error;
        ASSERT_TRUE(app->SaveScreenshot(path, &error)) << error;
    }
    void ShootBoth(const std::string& prefix) {
        SetDay(1, 3, 3);
        events->GetCourse(2, CourseType::数学课)->TeachProcess = 0;
        events->CurrentShuxueCourse = events->GetCourse(2, CourseType::数学课);
        // A leftover of 30 makes the overflow tip part of the course choice picture, and the
        // second stage of 数学课 puts its longer figures on the card.
        events->RestProcess = 30;
        ASSERT_TRUE(BeforeClassTest::Open());
        ASSERT_TRUE(PlayUntil([&] { return Shown("NewBeforeClass/SelectCoursePanel"); }));
        app->Step(40);
        TapOn("NewBeforeClass/SelectCoursePanel/Box/Courses/数学课");
        app->Step(2);
        Shoot(prefix + "course-choice");
        TapOn("NewBeforeClass/SelectCoursePanel/Box/Comfirm");
        ASSERT_TRUE(PlayUntil([&] { return Offered("BegginClassBtn"); }));
        app->Step(40);
        Shoot(prefix + "before-class");
    }
};

TEST_F(BeforeClassScreenshotTest, AtTheDesktopSize) {
    Open(1280, 720);
    ShootBoth("");
}

TEST_F(BeforeClassScreenshotTest, AtAPhonesSize) {
    Open(2400, 1080);
    // The prefix keeps the two sizes apart on disk: lessons-phone-course-choice.png lies beside
    // lessons-course-choice.png.
    ShootBoth("phone-");
}

}  // namespace
