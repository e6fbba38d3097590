// Draws the lesson board over the seated class at 1920 x 1080 with a class event of the shipped
// tables and its two options, and the end-of-class window, for a person to look at
// ("lessons-board-*.png" beside the test program); no text may run out of its box.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/Player.h"
#include "engine/Graphic.h"
#include "engine/Resources.h"
#include "lessons/ClassEventDisplayBoard.h"
#include "students/StudentsFixture.h"
#include "support/ProgramFolder.h"
#include "support/TextOverflow.h"

using namespace eng;
using namespace game;

namespace {

using testsupport::ProgramDir;

class LessonBoardScreenshotTest : public testsupport::StudentsTest {
protected:
    void SetUp() override {
        testsupport::UseGeneratedArt();
        StartApp(1920, 1080, true);
        StartToolkit();
        BuildManagers();
        events->LoadClassContent();
        events->LoadClassTarget();
        events->LoadCourse();
        events->CurrentCourse = events->GetCourse(1, CourseType::语文课);
        ASSERT_TRUE(events->CurrentCourse);
        events->BuildTodayClass(*ParseEnum<ClassCatogery>(events->CurrentCourse->CourseName), CourseType::语文课, ClassCatogery::通用);
        if (Player* p = Player::Instance.get()) p->ActionPoint = 100;
    }
    void TearDown() override {
        StudentsTest::TearDown();
        Resources::SetPackageRoots({});
    }
    void Shoot(const std::string& name) {
        EXPECT_EQ(testsupport::OverflowingTexts(), std::vector<std::string>{}) << name;
        std::string path = (ProgramDir() / ("lessons-board-" + name + ".png")).string();
        std::string error;
        ASSERT_TRUE(app->SaveScreenshot(path, &error)) << error;
    }
};

TEST_F(LessonBoardScreenshotTest, TheBoardWithItsOptionsAndTheBell) {
    Node* panel = InClassPanelTemplate(tk.panels->UIRoot);
    auto* board = panel->GetComponentInChildren<ClassEventDisplayBoard>();
    board->TapLetterInterval = 0;
    ASSERT_TRUE(app->StepUntil([&] { return board->node()->Find("CourseNumOptions/Course4")->activeInHierarchy(); }, 600));
    app->Step(30);
    Shoot("count");
    board->DetermineTodayCourseNum4();
    app->Step(300);
    board->Click();
    // The first period with a priced option: walk on until one shows.
    auto priced = [&] {
        for (OptionDisplay* d : board->OptionDisplaysList)
            if (d->node()->activeInHierarchy() && d->ActionPointConsum->activeSelf()) return true;
        return false;
    };
    for (int period = 0; period < 4 && !priced(); ++period) {
        ASSERT_TRUE(app->StepUntil([&] { return board->OptionDisplaysList[0]->node()->activeInHierarchy(); }, 2000));
        if (priced()) break;
        app->Step(30);
        board->OptionDisplaysList[0]->btn->Click();
        app->Step(300);
        board->Click();
    }
    app->Step(30);
    Shoot("options");
    board->ClassOver();
    app->Step(10);
    Shoot("bell");
}

}  // namespace
