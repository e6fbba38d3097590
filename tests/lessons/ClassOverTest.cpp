// The class-over panel: the grade bands at their edges and the experience they give; the hand-off
// to after class below the stage's limit, and the level-up panel at it, with the next stage or,
// when the table has none, the finished mark. Screenshots of both ("lessons-classover-*.png").
#include <gtest/gtest.h>

#include <filesystem>

#include "core/Player.h"
#include "engine/Resources.h"
#include "lessons/ClassOverPanel.h"
#include "students/StudentSit.h"
#include "students/StudentTemplates.h"
#include "students/StudentsFixture.h"
#include "support/AtRest.h"
#include "support/ProgramFolder.h"
#include "support/TextOverflow.h"

using namespace eng;
using namespace game;

namespace {

TEST(ClassOverGrades, BandsAtTheirEdgesAndTheExperienceTheyGive) {
    struct Case {
        float total;
        const char* letter;
        int experience;
    } cases[] = {{600, "A", 27}, {599.9f, "B", 24}, {450, "B", 24}, {300, "C", 21}, {299.9f, "D", 18},
                 {150, "D", 18}, {149.9f, "E", 15}, {0, "E", 15}};
    for (const Case& c : cases) {
        ClassOverAchivment g = ClassOverPanel::JudgeClassOverAchivment(c.total);
        EXPECT_STREQ(ClassOverPanel::GradeLetter(g), c.letter) << c.total;
        EXPECT_EQ(ClassOverPanel::TeachExperience(g), c.experience) << c.total;
    }
}

using testsupport::ProgramDir;

class ClassOverTest : public testsupport::StudentsTest {
protected:
    void SetUp() override {
        testsupport::UseGeneratedArt();
        StartApp(1920, 1080, true);
        StartToolkit();
        BuildManagers();
        for (int level : {1, 2, 3})
            events->CourseList.push_back(std::make_shared<Course>(CourseType::语文课, level, level == 1 ? "古诗词" : level == 2 ? "文言文" : "写作",
                                                                  "理解力：1", "知识获取量：2"));
        seats = studentui::ClassroomSeatsTemplate(tk.panels->UIRoot);
        studentui::SeatClass(seats);
        for (StudentSit* s : events->NoEmptySit) s->studentSitValue.StudentKnowlegeGain = 80;  // 480 in all: B
        panel = ClassOverPanelTemplate(tk.panels->UIRoot);
        panel->node()->SetActive(true);
    }
    void TearDown() override {
        StudentsTest::TearDown();
        Resources::SetPackageRoots({});
    }
    // Grades the lesson and clicks on once the prompt is up.
    void Grade() {
        panel->SetClassOverPanel();
        ASSERT_TRUE(app->StepUntil([&] { return panel->ClickerContinueIsReady; }, 600));
    }
    void Shoot(const std::string& name) {
        EXPECT_EQ(testsupport::OverflowingTexts(), std::vector<std::string>{}) << name;
        std::string error;
        ASSERT_TRUE(app->SaveScreenshot((ProgramDir() / ("lessons-classover-" + name + ".png")).string(), &error)) << error;
    }
    Node* seats = nullptr;
    ClassOverPanel* panel = nullptr;
};

TEST_F(ClassOverTest, BelowTheLimitTheDayGoesOnToAfterClass) {
    auto stage = events->GetCourse(2, CourseType::语文课);
    stage->TeachProcess = 149;
    events->CurrentCourse = stage;
    Player* p = Player::Instance.get();
    ASSERT_TRUE(p);
    Grade();
    EXPECT_EQ(panel->ClassOverAchivementText->text(), "评价：B");
    EXPECT_EQ(panel->TeachExpGain->text(), "教学经验+24");
    Shoot("grade");
    // Waiting for the tap, the panel asks for no frame: the loop may sleep until it comes.
    EXPECT_TRUE(testsupport::ComesToRest(*app));
    EXPECT_TRUE(panel->ClickerContinueIsReady);
    panel->Click();
    app->Step(5);
    EXPECT_FALSE(panel->courseUpgrade->node()->activeSelf());
    EXPECT_EQ(events->CurrentCourse, stage) << "no level-up";
}

TEST_F(ClassOverTest, AtTheLimitTheLevelUpShowsBothStagesAndKeepsTheOverflow) {
    auto stage = events->GetCourse(2, CourseType::语文课);
    stage->TeachProcess = 150;
    events->CurrentCourse = stage;
    events->CurrentYuwenCourse = stage;
    Grade();
    panel->Click();
    app->Step(30);
    CourseUpgrade* up = panel->courseUpgrade;
    ASSERT_TRUE(up->node()->activeSelf());
    EXPECT_EQ(up->Before->ClassStatText->text(), "阶段：文言文");
    EXPECT_TRUE(up->After->node()->activeSelf());
    EXPECT_EQ(up->After->ClassStatText->text(), "阶段：写作");
    EXPECT_FALSE(up->TeachOver->activeSelf());
    EXPECT_EQ(up->FinishRewardText->text(), "获得阶段奖励：知识获取量+2");
    EXPECT_EQ(events->RestProcess, 0);
    EXPECT_EQ(events->CurrentCourse, nullptr);
    EXPECT_EQ(events->CurrentYuwenCourse, events->GetCourse(3, CourseType::语文课));
    Shoot("levelup");
}

TEST_F(ClassOverTest, ALastStageShowsTheFinishedMarkAndNoNextStage) {
    // The table's last stage of Chinese is level 3 here: the panel reads no level 4 that is not there.
    auto stage = events->GetCourse(3, CourseType::语文课);
    stage->TeachProcess = 210;
    events->CurrentCourse = stage;
    events->CurrentYuwenCourse = stage;
    Grade();
    panel->Click();
    app->Step(30);
    CourseUpgrade* up = panel->courseUpgrade;
    ASSERT_TRUE(up->node()->activeSelf());
    EXPECT_TRUE(up->TeachOver->activeSelf());
    EXPECT_FALSE(up->After->node()->activeSelf());
    EXPECT_TRUE(events->yuwenCourseFinish);
    EXPECT_EQ(events->RestProcess, 10);
    Shoot("finished");
}

}  // namespace
