// Draws the lesson's other screens at 1920 x 1080 with the shipped tables, for a person to look at
// ("lessons-screen-*.png" beside the test program): the review arrangement with a small exam being
// arranged, the instant review with today's entries, the class arrangement, and the review and
// test results. No text may run out of its box.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "core/Player.h"
#include "engine/Resources.h"
#include "core/Inventory.h"
#include "goods/InventoryManager.h"
#include "lessons/ArrangeReviewPanel.h"
#include "lessons/ClassArrangment.h"
#include "lessons/LessonScene.h"
#include "lessons/NewSelectCoursePanel.h"
#include "students/StudentsFixture.h"
#include "support/ProgramFolder.h"
#include "support/PanelLayout.h"
#include "support/TextOverflow.h"

using namespace eng;
using namespace game;

namespace {

using testsupport::ProgramDir;

// Builds the managers and shipped tables in a full-size app; each test opens one screen, brings it
// to a telling state and calls Shoot. The screenshots are for the eye, while overflowing text
// fails the test.
class LessonScreensScreenshotTest : public testsupport::StudentsTest {
protected:
    void SetUp() override {
        testsupport::UseGeneratedArt();
        StartApp(1920, 1080, true);
        StartToolkit();
        BuildManagers();
        UseLessonScreens(*tk.panels);
        events->LoadCourse();
        events->LoadClassContent();
        events->LoadClassTarget();
        // Adds a player only if there is none yet, so the one in use is not replaced.
        if (!Player::Instance) events->node()->AddComponent<Player>();
        Player::Instance->ActionPoint = 100;
        inv = events->node()->AddComponent<InventoryManager>();
        // The tests refer to this paper by its name, so the spelling has to match in the GainGood
        // call, the inventory lookup and the exam entry.
        inv->GoodList.push_back(std::make_unique<Consumable>(GoodType::消耗品, "基础试卷", 10, "最常见的练习试卷，题目不难。",
                                                             ConsumableType::试卷, 3));
        inv->GainGood("基础试卷", 2);
    }
    void TearDown() override {
        StudentsTest::TearDown();
        Resources::SetPackageRoots({});
    }
    // The overflow check is an EXPECT, so the picture is still written when text runs out of its
    // box and can be looked at. The ASSERT below leaves this helper, not the calling test.
    void Shoot(const std::string& name) {
        EXPECT_EQ(testsupport::OverflowingTexts(), std::vector<std::string>{}) << name;
        std::string path = (ProgramDir() / ("lessons-screen-" + name + ".png")).string();
        std::string error;
        ASSERT_TRUE(app->SaveScreenshot(path, &error)) << error;
    }
    InventoryManager* inv = nullptr;
};

TEST_F(LessonScreensScreenshotTest, ReviewArrangementWithASmallExam) {
    auto* panel = ArrangeReviewPanelTemplate(tk.panels->UIRoot)->GetComponent<ArrangeReviewPanel>();
    panel->ShowArrangeReviewPanel();
    app->Step(30);
    Shoot("review-arrangement-start");
    // The exam panel needs a paper from the inventory, which SetUp stocked. It is shown before the
    // small exam is arranged, so the exam has a paper to use.
    panel->examArrangement->ShowPaper(inv->GetInventory("基础试卷"));
    panel->ArrangeXiaoceyan();
    panel->reviewOptions[1]->btn->Click();
    app->Step(10);
    Shoot("review-arrangement");
}

TEST_F(LessonScreensScreenshotTest, InstantReviewWithEntriesAndItsResults) {
    auto* panel = NewSelectCoursePanelTemplate(tk.panels->UIRoot)->GetComponent<NewSelectCoursePanel>();
    app->Step(30);
    panel->AddCourse({SelectCourseType::语文课, ""});
    panel->AddCourse({SelectCourseType::复习, ""});
    panel->AddCourse({SelectCourseType::小测验, "基础试卷"});
    app->Step(5);
    Shoot("instant-review");
    int draws = 0;
    // Replaces the random draw with a fixed series, 0, 37, 74, 11, 48 and so on, so the results do
    // not change from run to run. The lambda refers to the local counter, so it must not be called
    // after this test ends.
    panel->Draw = [&] { return (draws++ * 37) % 100; };
    ASSERT_TRUE(panel->ChooseReviewWay(SelectCourseType::复习, ""));
    // The tap below is sent only once the cover reports that it is ready to continue; an earlier
    // one could be lost.
    ASSERT_TRUE(app->StepUntil([&] { return tk.panels->ClickerContinueIsReady; }, 600));
    app->Step(30);
    Shoot("instant-review-cover");
    // The middle of the 1920 x 1080 screen.
    app->Tap({960, 540});
    // The results panel may not exist yet when the waiting starts, so it is looked up by name on
    // every step and a missing node counts as not ready.
    ASSERT_TRUE(app->StepUntil([&] {
        Node* n = tk.panels->UIRoot->Find("ClassOverPanel");
        auto* p = n ? n->GetComponent<ClassOverPanel>() : nullptr;
        return p && p->ClickerContinueIsReady;
    }, 900));
    Shoot("instant-review-results");
}

TEST_F(LessonScreensScreenshotTest, ClassArrangement) {
    auto* screen = ClassArrangmentTemplate(tk.panels->UIRoot)->GetComponent<ClassArrangment>();
    app->Step(90);
    // Chooses one class and then another, so the mark has to move. A mark left behind on button 1
    // would fail the check below.
    screen->SelectThisClass(screen->ClassBtnlist[1]);
    screen->SelectThisClass(screen->ClassBtnlist[0]);
    app->Step(5);
    Shoot("class-arrangement");
    // The class chosen last is the one the lesson begins with, and its button alone is drawn marked.
    EXPECT_EQ(screen->CurrentSelectBtn, screen->ClassBtnlist[0]);
    const std::vector<testsupport::DrawnGraphic> drawn = testsupport::DrawnGraphics(nullptr);
    for (size_t k = 0; k < screen->ClassBtnlist.size(); ++k) {
        Node* mark = screen->ClassBtnlist[k]->SelectCircle;
        ASSERT_TRUE(mark) << k;
        // A button counts as marked if something drawn lies under its SelectCircle node. This
        // tests what reaches the screen, not just which button the panel remembers.
        bool marked = std::ranges::any_of(drawn, [&](const testsupport::DrawnGraphic& d) { return testsupport::layout::Under(d.node, mark); });
        EXPECT_EQ(marked, k == 0) << "button " << k;
    }
}

TEST_F(LessonScreensScreenshotTest, TestLessonResults) {
    // The reward is worked out first, and the panel is then given testStudentValues as they stand
    // afterwards. The level 1 stage comes from the tables loaded in SetUp.
    events->DoCourseReward(*events->GetCourse(1, CourseType::语文课));
    tk.panels->ShowTestClassOverPanel(events->testStudentValues);
    Node* n = tk.panels->UIRoot->Find("TestClassOverPanel");
    ASSERT_TRUE(n);
    auto* p = n->GetComponent<ClassOverPanel>();
    // Waits until the panel is ready to continue, so the picture shows the finished results and
    // not a half-built screen.
    ASSERT_TRUE(app->StepUntil([&] { return p->ClickerContinueIsReady; }, 900));
    Shoot("test-results");
}

}  // namespace
