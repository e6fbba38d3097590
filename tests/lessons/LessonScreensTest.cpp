// The lesson's screens beyond the board: the instant review (outcomes by the draw, the papers its
// small exams hold, the list and its regrouping), the class arrangement (picks and refusals), the
// test lesson (values by the stage's reward key), the review arrangement panel (options enabled by
// the papers), the progress display with its stars and the gains summary, and the manager's own
// stepping and seats.
#include <gtest/gtest.h>

#include "core/Player.h"
#include "core/Inventory.h"
#include "goods/InventoryManager.h"
#include "lessons/ArrangeReviewPanel.h"
#include "lessons/CardSystem.h"
#include "lessons/ClassArrangment.h"
#include "lessons/ClassAtmosphere.h"
#include "lessons/ClassEventDisplayBoard.h"
#include "lessons/InClassPanel.h"
#include "lessons/LessonScene.h"
#include "lessons/NewSelectCoursePanel.h"
#include "students/StudentSit.h"
#include "students/StudentsFixture.h"
#include "students/StudentPanels.h"
#include "core/DialogueBoxes.h"
#include "ui/Widgets.h"

using namespace game;

namespace {

// Fixture shared by the lesson-screen tests. It adds a player with 100 action points and an
// inventory to the student fixture, and its helpers read the interface text and set the paper
// stock exactly.
class LessonScreensTest : public testsupport::StudentsTest {
protected:
    void SetUp() override {
        StudentsTest::SetUp();
        // An existing player is reused, and one is added to the manager's node only when there is
        // none. Either way the points are set to 100, so each test starts from the same budget.
        player = Player::Instance.get();
        if (!player) player = events->node()->AddComponent<Player>();
        player->ActionPoint = 100;
        inv = events->node()->AddComponent<InventoryManager>();
        UseLessonScreens(*tk.panels);
        // SetPapers gains this good by its name, 练习卷. The last argument, 4, is the paper's worth,
        // from which the small-exam gains below are worked out.
        inv->GoodList.push_back(std::make_unique<Consumable>(GoodType::消耗品, "练习卷", 5, "一份练习卷。", ConsumableType::试卷, 4));
    }
    // Searches the whole dump of interface text, so a match may come from any screen in it. Use
    // wording that nothing else on display contains.
    bool Says(const std::string& text) { return app->DumpUIText().find(text) != std::string::npos; }
    // Having no inventory entry counts as zero papers, so callers need no null check after the
    // last paper has been taken.
    int Papers() {
        auto p = inv->GetInventory("练习卷");
        return p ? p->Amout : 0;
    }
    // Sets the stock rather than adding to it. The whole inventory list is cleared first, so
    // anything else held there goes too, and 0 leaves it empty.
    void SetPapers(int n) {
        inv->MyInventoryList.clear();
        if (n > 0) inv->GainGood("练习卷", n);
    }
    // Builds a fresh panel under the UI root on each call and runs 30 steps before handing it
    // over. The pointer is good only while that node lives.
    NewSelectCoursePanel* InstantReview() {
        eng::Node* n = NewSelectCoursePanelTemplate(tk.panels->UIRoot);
        app->Step(30);
        return n->GetComponent<NewSelectCoursePanel>();
    }
    Player* player = nullptr;
    InventoryManager* inv = nullptr;
};

// ---------------------------------------------------------------- the instant review

TEST_F(LessonScreensTest, InstantReviewOutcomesFollowTheDrawAtItsEdges) {
    // The draws sit on both sides of each boundary: 19 is poor, 20 and 80 are ordinary, 81 is
    // good. The base moves one point either way from the paper's worth of 4, giving 3, 4 or 5.
    struct Case {
        int r;
        NewSelectCoursePanel::Outcome outcome;
        float explanationBase, examBase;  // the paper is worth 4
        EventType tone;
    } cases[] = {{19, NewSelectCoursePanel::Outcome::Poor, 3, 3, EventType::坏},
                 {20, NewSelectCoursePanel::Outcome::Ordinary, 4, 4, EventType::一般},
                 {80, NewSelectCoursePanel::Outcome::Ordinary, 4, 4, EventType::一般},
                 {81, NewSelectCoursePanel::Outcome::Good, 5, 5, EventType::好}};
    NewSelectCoursePanel* panel = InstantReview();
    for (auto& s : gm->StudentList) s->studentValue.HappinessStat = 心情阶段::快乐;  // 1.2 × the base
    for (const Case& c : cases) {
        SCOPED_TRACE(c.r);
        EXPECT_EQ(NewSelectCoursePanel::OutcomeOf(c.r), c.outcome);
        // The panel keeps this function beyond the current pass, so it holds its own copy of the
        // number instead of a reference to the loop's case.
        panel->Draw = [r = c.r] { return r; };
        std::vector<ClassOverInfo> explained, examined;
        auto lines = panel->DoStudent讲解(explained);
        auto examLines = panel->DoStudentSmallExam(examined, "练习卷");
        ASSERT_EQ(explained.size(), 6u);
        ASSERT_EQ(lines.size(), 6u);
        ASSERT_EQ(examined.size(), 6u);
        // With the happy factor of 1.2 the expected gains are 3.6 for a base of 3, 4.8 for 4 and 6
        // for 5. Both sides go through the same rounding to one decimal.
        EXPECT_FLOAT_EQ(explained[0].ExamSkillGain, StudentSit::RoundOneDecimal(1.2f * c.explanationBase));
        EXPECT_FLOAT_EQ(examined[0].ExamSkillGain, StudentSit::RoundOneDecimal(1.2f * c.examBase));
        EXPECT_EQ(explained[0].KnowlegeGain, 0);
        EXPECT_EQ(lines[0].eventType, c.tone);
        EXPECT_EQ(examLines[5].eventType, c.tone);
        // Searching backwards from position 0 can match only at the very start, so this checks
        // that the line begins with the student's name.
        EXPECT_EQ(lines[0].Str.rfind(gm->StudentList[0]->StudentName, 0), 0u) << lines[0].Str;
        // The expected wording is built from the gain checked above, so the line shown to the
        // player has to agree with the recorded value.
        const std::string skill = "考试技巧+" + StudentSit::Shortest(explained[0].ExamSkillGain);
        EXPECT_NE(lines[0].Str.find(skill), std::string::npos) << lines[0].Str;
    }
    // A good explanation for a happy student shows 6.
    panel->Draw = [] { return 99; };
    std::vector<ClassOverInfo> list;
    EXPECT_NE(panel->DoStudent讲解(list)[0].Str.find("考试技巧+6"), std::string::npos);
}

// Follows one paper through the screen. Adding a small-exam entry takes it from stock, and
// removing the entry or destroying the screen returns it. The total must never rise above what was
// really taken, or papers could be made from nothing.
TEST_F(LessonScreensTest, InstantReviewGivesBackOnlyThePapersItTook) {
    NewSelectCoursePanel* panel = InstantReview();
    SetPapers(1);
    const TodaySelectCourse exam{SelectCourseType::小测验, "练习卷"};
    EXPECT_TRUE(panel->AddCourse(exam));
    EXPECT_EQ(Papers(), 0) << "a small-exam entry holds its paper";
    // The single paper is already held by the first entry, so the second is refused with a message
    // and the list stays at one.
    EXPECT_FALSE(panel->AddCourse(exam)) << "no paper left to hold";
    EXPECT_TRUE(Says("所需物品不足！"));
    EXPECT_EQ(panel->TodaySelectCourseList.size(), 1u);
    panel->DeletCourse(exam);
    EXPECT_EQ(Papers(), 1) << "exactly the one it took";
    // An entry the screen did not pay for gives nothing back, however often it is removed.
    panel->TodaySelectCourseList.push_back(exam);
    // The entry was pushed straight into the list, bypassing AddCourse, so no paper was taken for
    // it. Neither the removal nor the repeat on a list without it may raise the stock above 1.
    panel->DeletCourse(exam);
    panel->DeletCourse(exam);
    EXPECT_EQ(Papers(), 1);
    // The screen gives back what its entries still hold when it goes.
    EXPECT_TRUE(panel->AddCourse(exam));
    EXPECT_EQ(Papers(), 0);
    // A step runs between the destruction and the count, so the panel's teardown has had its
    // chance to return the paper. The old pointer must not be used after this, which is why a new
    // panel is built below.
    eng::Node::Destroy(panel->node());
    app->Step(1);
    EXPECT_EQ(Papers(), 1);
    panel = InstantReview();
    // An exam at once needs a paper in stock and takes none of it; without one there is no exam.
    panel->Draw = [] { return 50; };
    SetPapers(0);
    EXPECT_FALSE(panel->ChooseReviewWay(SelectCourseType::小测验, "练习卷"));
    EXPECT_EQ(Papers(), 0);
    SetPapers(1);
    EXPECT_TRUE(panel->ChooseReviewWay(SelectCourseType::小测验, "练习卷"));
    EXPECT_EQ(Papers(), 1) << "the exam at once keeps its paper";
}

TEST_F(LessonScreensTest, InstantReviewListRegroupsAndHoldsFour) {
    NewSelectCoursePanel* panel = InstantReview();
    using K = SelectCourseType;
    // The second 语文课 is added after 复习 but must end up beside the first one, so the order read
    // back differs from the order of adding.
    for (K k : {K::语文课, K::复习, K::语文课}) EXPECT_TRUE(panel->AddCourse({k, ""}));
    std::vector<K> order;
    for (auto& e : panel->TodaySelectCourseList) order.push_back(e.selectCourseType);
    EXPECT_EQ(order, (std::vector<K>{K::语文课, K::语文课, K::复习}));
    // This is the fourth entry and still fits. The fifth is refused with a message and leaves the
    // four in place.
    EXPECT_TRUE(panel->AddCourse({K::数学课, ""}));
    EXPECT_FALSE(panel->AddCourse({K::英语课, ""}));
    EXPECT_TRUE(Says("今日课程已满！"));
    EXPECT_EQ(panel->TodaySelectCourseList.size(), 4u);
    app->Step(2);
    EXPECT_TRUE(tk.panels->UIRoot->Find("NewSelectCoursePanel/Bg/TodaySelectCourseList/NewSingleSelectCourseDisplay4")->activeInHierarchy());
    // An explanation at once goes behind the cover to the review results.
    panel->Draw = [] { return 50; };
    EXPECT_TRUE(panel->ChooseReviewWay(SelectCourseType::复习, ""));
    // The cover shows a line per student and waits for a tap.
    ASSERT_TRUE(app->StepUntil([&] { return tk.panels->ClickerContinueIsReady; }, 600));
    EXPECT_TRUE(Says(gm->StudentList[0]->StudentName + "同学"));
    app->Tap({960, 540});
    ASSERT_TRUE(app->StepUntil([&] { return tk.panels->UIRoot->Find("ClassOverPanel") != nullptr; }, 600));
    auto* results = tk.panels->UIRoot->Find("ClassOverPanel")->GetComponent<ClassOverPanel>();
    ASSERT_TRUE(results);
    // The results have a ready flag of their own. The gains are looked for only once it is set,
    // when the panel has finished presenting them.
    ASSERT_TRUE(app->StepUntil([&] { return results->ClickerContinueIsReady; }, 600));
    EXPECT_TRUE(Says("考试技巧+"));
}

// ---------------------------------------------------------------- the class arrangement

TEST_F(LessonScreensTest, ClassArrangementPicks) {
    // The course, content and target data are loaded before the screen is built, because its
    // buttons show the courses and their stages.
    events->LoadCourse();
    events->LoadClassContent();
    events->LoadClassTarget();
    eng::Node* n = ClassArrangmentTemplate(tk.panels->UIRoot);
    auto* screen = n->GetComponent<ClassArrangment>();
    app->Step(120);
    ASSERT_EQ(screen->ClassBtnlist.size(), 3u);
    ClassBtn* chinese = screen->ClassBtnlist[0];
    ClassBtn* maths = screen->ClassBtnlist[1];
    EXPECT_EQ(chinese->ClassStatText->text(), "阶段：古诗词");
    EXPECT_TRUE(maths->LockedImg->activeSelf());
    // A locked subject is still a course on the list, but at level 0. The first real stage starts
    // at level 1.
    EXPECT_EQ(maths->ThisCourse->CourseLevel, 0);
    // The order of the cases matters. The null case works only while nothing has been picked yet,
    // and the unlocked course comes last so that the checks after the loop see it as the current
    // pick.
    struct Case {
        ClassBtn* pick;
        bool builds;
        const char* message;
    } cases[] = {{nullptr, false, "请先选择一个课程类别！"}, {maths, false, "课程未解锁！"}, {chinese, true, nullptr}};
    for (const Case& c : cases) {
        // Emptied on each pass, so a filled process can only come from this pass's BegginClass and
        // a refusal must leave it empty.
        events->TodayClassProcess = {};
        if (c.pick) screen->SelectThisClass(c.pick);
        EXPECT_EQ(screen->BegginClass(), c.builds);
        EXPECT_EQ(!events->TodayClassProcess.AllProcess.empty(), c.builds);
        if (c.message) { EXPECT_TRUE(Says(c.message)) << c.message; }
    }
    EXPECT_EQ(events->thisClassType, CourseType::语文课);
    EXPECT_FALSE(maths->SelectCircle->activeSelf()) << "only the last pick is marked";
    EXPECT_TRUE(chinese->SelectCircle->activeSelf());
    // A second filling keeps the same three courses and remembers them as the old ones.
    auto first = screen->classProgress->CouseList;
    screen->SetClassArrangment();
    EXPECT_EQ(screen->classProgress->CouseList, first);
    EXPECT_EQ(screen->classProgress->OldCourseList, first);
    // The hint depends on subject and stage: maths counts understanding, English memory and the
    // combined course the sum of attributes. A locked stage speaks of unlocking, the others of
    // moving on to the next stage.
    EXPECT_EQ(ClassProgress::GetNextStatStr(数学课阶段::数学课未解锁), "总理解超过700后解锁。");
    EXPECT_EQ(ClassProgress::GetNextStatStr(英语课阶段::英语语法), "总记忆超过3000后进入下一个阶段。");
    EXPECT_EQ(ClassProgress::GetNextStatStr(综合课阶段::化学), "总属性超过18000后进入下一个阶段。");
}

// ---------------------------------------------------------------- the test lesson

TEST_F(LessonScreensTest, TestLessonValuesByRewardKey) {
    // The reward text is a key and a number. Only the first two keys produce a row per student;
    // 知识获取量, and a key without a number, give none. For those two cases the type is not compared,
    // since the row loop does not run.
    struct Case {
        const char* reward;
        size_t rows;
        KnowlegeType type;
    } cases[] = {{"运算力：2", 6, KnowlegeType::运算力}, {"记忆力：1.5", 6, KnowlegeType::记忆力},
                 {"知识获取量：2", 0, KnowlegeType::理解力}, {"理解力", 0, KnowlegeType::理解力}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reward);
        // Knowledge starts at zero on each pass, so the student's total afterwards equals this
        // lesson's gain and can be compared with the recorded row.
        for (auto& s : gm->StudentList) s->studentValue.知识 = 0;
        Course course(CourseType::数学课, 2, "四则运算", c.reward, "");
        events->DoCourseReward(course);
        ASSERT_EQ(events->testStudentValues.size(), c.rows);
        for (size_t i = 0; i < c.rows; ++i) {
            const TestStudentValue& v = events->testStudentValues[i];
            EXPECT_EQ(v.student, gm->StudentList[i]);
            EXPECT_EQ(v.knowlegeType, c.type);
            EXPECT_FLOAT_EQ(v.StudentKnowlegeGain, gm->StudentList[i]->studentValue.知识);
            EXPECT_GT(v.StudentKnowlegeGain, 0);
            EXPECT_FLOAT_EQ(v.StudentHappinessGain, -2);
            EXPECT_FLOAT_EQ(v.StudentFavoriteGain, 0);
        }
    }
    // A locked stage only says so.
    events->testStudentValues.clear();
    // Level 0 marks the stage as locked. The rows were cleared just before, so an empty list here
    // shows that no reward was worked out.
    events->TestClassProcess(std::make_shared<Course>(CourseType::数学课, 0, "未解锁", "运算力：2", ""));
    app->Step(60);
    EXPECT_TRUE(Says("课程未解锁！"));
    EXPECT_TRUE(events->testStudentValues.empty());
}

TEST_F(LessonScreensTest, TestLessonRunsBehindTheCoverToItsResults) {
    const float before = gm->StudentList[0]->studentValue.知识;
    events->TestClassProcess(std::make_shared<Course>(CourseType::数学课, 1, "加减法", "运算力：2", ""));
    ASSERT_TRUE(app->StepUntil([&] { return Says("呼，今天的课堂内容讲完了"); }, 600));
    EXPECT_GT(gm->StudentList[0]->studentValue.知识, before);
    // Close the line; the results come, one row per student.
    for (int i = 0; i < 400 && !tk.panels->UIRoot->Find("TestClassOverPanel"); ++i) {
        // Repeated taps close the line whenever it is ready for one. The loop ends as soon as the
        // results exist, and after 400 passes of 5 steps at the latest.
        app->Tap({960, 900});
        app->Step(5);
    }
    eng::Node* results = tk.panels->UIRoot->Find("TestClassOverPanel");
    ASSERT_TRUE(results);
    auto* p = results->GetComponent<ClassOverPanel>();
    ASSERT_TRUE(app->StepUntil([&] { return p->ClickerContinueIsReady; }, 600));
    int rows = 0;
    // Only active rows are counted, so hidden ones in the display list do not affect the result.
    for (auto* r : p->singleStudentResultDisplaysList) rows += r->node()->activeSelf() ? 1 : 0;
    EXPECT_EQ(rows, 6);
    EXPECT_TRUE(Says("运算力+"));
    p->Click();
    app->Step(3);
    EXPECT_FALSE(tk.panels->UIRoot->Find("TestClassOverPanel")) << "the click closes the results";
}

// ---------------------------------------------------------------- the review arrangement panel

TEST_F(LessonScreensTest, ReviewArrangementEnablesByPapers) {
    eng::Node* n = ArrangeReviewPanelTemplate(tk.panels->UIRoot);
    auto* panel = n->GetComponent<ArrangeReviewPanel>();
    panel->ShowArrangeReviewPanel();
    app->Step(30);
    EXPECT_EQ(panel->examArrangement->PaperName->text(), "请选择试卷");
    // No paper chosen: the teacher says so and the box stays closed.
    panel->ArrangeXiaoceyan();
    EXPECT_FALSE(panel->box->activeSelf());
    // Option k needs k + 1 papers. With a stock of 2 the first two options can be clicked and show
    // their action cost, while the third shows the no-paper tip instead.
    struct Case {
        int stock;
        bool enabled[3];
    } cases[] = {{1, {true, false, false}}, {2, {true, true, false}}, {3, {true, true, true}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stock);
        SetPapers(c.stock);
        panel->examArrangement->ShowPaper(inv->GetInventory("练习卷"));
        // Called again after each change of stock, because this is the call that works out which
        // options are enabled.
        panel->ArrangeXiaoceyan();
        ASSERT_TRUE(panel->box->activeSelf());
        for (int k = 0; k < 3; ++k) {
            ReviewOption* o = panel->reviewOptions[static_cast<size_t>(k)];
            EXPECT_TRUE(o->node()->activeSelf());
            EXPECT_EQ(o->btn->interactable(), c.enabled[k]) << k;
            EXPECT_EQ(o->NoPaperTips->activeSelf(), !c.enabled[k]) << k;
            EXPECT_EQ(o->ActionConsumBadge->activeSelf(), c.enabled[k]) << k;
        }
        EXPECT_EQ(panel->reviewOptions[0]->ActionConsumDisplay->text(), "-22");
    }
    // The stock is still 3 from the last case, so both options can be clicked. The second click
    // replaces the first: the cost becomes 37 and the number of review courses 3, with nothing
    // added up from the earlier pick.
    panel->reviewOptions[1]->btn->Click();
    panel->reviewOptions[2]->btn->Click();
    EXPECT_EQ(panel->arrangmentBox.CurrentActionComsum, 37);
    EXPECT_EQ(panel->arrangmentBox.ReviewCourseNo, 3);
    EXPECT_TRUE(panel->reviewOptions[2]->SelectCicleImg->activeSelf());
    EXPECT_FALSE(panel->reviewOptions[1]->SelectCicleImg->activeSelf()) << "the earlier pick goes back to normal";
    // Switching to the exercise review hides the options and forgets the paper.
    panel->Arrangexitijiangjie();
    EXPECT_FALSE(panel->reviewOptions[0]->node()->activeSelf());
    EXPECT_FALSE(panel->arrangmentBox.CurrentSelectPaper);
    EXPECT_EQ(panel->CurrentReviewArrangementText->text(), "复习方式：习题讲解");
}

// ---------------------------------------------------------------- the progress display and summary

TEST_F(LessonScreensTest, ProgressDisplayStarsBarAndGain) {
    // The arguments are the star's index, the stars in the row and the level. Level 3 of 4 lights
    // indexes 0 to 2 and leaves 3 dark. Level 5 is one past a full row, so index 0 takes the
    // second look.
    EXPECT_EQ(TeachProcessDisplay::StarElement(0, 4, 0), 0);
    EXPECT_EQ(TeachProcessDisplay::StarElement(2, 4, 3), 1);
    EXPECT_EQ(TeachProcessDisplay::StarElement(3, 4, 3), 0);
    EXPECT_EQ(TeachProcessDisplay::StarElement(0, 4, 5), 2) << "a second pass over the row";
    eng::Node* panel = InClassPanelTemplate(tk.panels->UIRoot);
    auto* display = panel->GetComponentInChildren<TeachProcessDisplay>(true);
    ASSERT_TRUE(display);
    // No course: a refresh does nothing.
    events->CurrentCourse = nullptr;
    display->UpdateDisplay();
    events->CurrentCourse = std::make_shared<Course>(CourseType::语文课, 3, "字词成语", "理解力：3", "知识获取量：1");
    events->CurrentCourse->TeachProcess = 120;
    display->SetTeachProcessDisplay(*events->CurrentCourse);
    // Lit stars are recognised by their colour, element 1 of the palette. A course at level 3 must
    // light exactly three.
    int lit = 0;
    for (auto* s : display->Stars) lit += s->color() == display->StarsElement[1] ? 1 : 0;
    EXPECT_EQ(lit, 3);
    EXPECT_EQ(display->displayBar->ValueText->text(), "教学进度：120");
    EXPECT_EQ(display->CourseProcessText->text(), "阶段：字词成语");
    // Progress goes from 120 to 150 with the same course. The refresh compares it with the
    // remembered value, puts a gain text under Pos1 and then remembers 150.
    events->CurrentCourse->TeachProcess = 150;
    display->UpdateDisplay();
    EXPECT_EQ(display->LastTeachProcess, 150);
    EXPECT_TRUE(display->Pos1->Find("ShowGainText"));
    // A review shows four stars and no bar.
    display->SetTeachProcessDisplay(SelectCourseType::小测验);
    EXPECT_FALSE(display->displayBar->node()->activeSelf());
    EXPECT_EQ(display->CourseName->text(), "小测验");

    auto* summary = panel->GetComponentInChildren<ClassRemainder>(true);
    ASSERT_TRUE(summary);
    // The two buffs are shown as one sum, 1 + 2 = 3. The progress gain is compared with the
    // manager's own figure, so the summary and the lesson cannot drift apart.
    events->知识临时Buff = 1;
    events->知识吃饭Buff = 2;
    summary->SetClassRemainder();
    EXPECT_EQ(summary->Addition->text(), "（单日额外加成+3）");
    EXPECT_EQ(summary->TeachprogressGain->text(), "教学进度增量：" + std::to_string(events->Get单次进度获取()));
}

// ---------------------------------------------------------------- the manager's own stepping

TEST_F(LessonScreensTest, ManagerSeatsTheClassAndStepsToTheEnd) {
    eng::Node* panel = InClassPanelTemplate(tk.panels->UIRoot);
    auto* board = panel->GetComponentInChildren<ClassEventDisplayBoard>(true);
    board->SetClassBegginInfo();
    ASSERT_EQ(events->SitList.size(), 6u);
    // The seats are emptied first, so the occupied ones checked next can only come from
    // SitStudentImmidiatly. Seat i must then hold student i of the class list.
    events->ClearSitStudent();
    EXPECT_TRUE(events->NoEmptySit.empty());
    EXPECT_TRUE(events->SitStudentImmidiatly());
    ASSERT_EQ(events->NoEmptySit.size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(events->NoEmptySit[i], events->SitList[i].get());
        EXPECT_EQ(events->NoEmptySit[i]->studentInfo, gm->StudentList[i]);
    }
    // Past the last step the card lesson's panel rings the end of class.
    eng::Node* box = tk.panels->UIRoot->AddChild("Notices");
    // A bare notice box with only its text is enough here: the card system writes its class events
    // to whichever panel it is given.
    auto* notices = box->AddComponent<ClassEvent>();
    notices->ClassEventText = box->AddComponent<eng::Text>("", 30);
    eng::Node* cards = events->node()->AddChild("CardSystem");
    auto* system = cards->AddComponent<CardSystem>();
    system->ClassEventPanel = notices;
    // With no steps in the process, beginning the class is already past the last one, so the
    // closing notice appears at once without playing a lesson.
    events->TodayClassProcess = {};
    events->ClassBeggin();
    EXPECT_EQ(notices->ClassEventText->text(), "下课时间到");
}

}  // namespace
