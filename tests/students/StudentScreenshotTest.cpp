// Draws the introduction card, the morning panel and the seated classroom at 1280 x 720 and at a
// phone's 2400 x 1080 and writes them beside the test program ("students-*.png") for a person to
// look at; no text may run out of its box, and each frame shows its texts drawn where the UI dump
// lays them out.
#include <filesystem>

#include <gtest/gtest.h>

#include "StudentsFixture.h"
#include "engine/Resources.h"
#include "lessons/NewBeforeClass.h"
#include "students/StudentEventPanel.h"
#include "students/StudentPanels.h"
#include "students/StudentSit.h"
#include "students/StudentTemplates.h"
#include "support/ProgramFolder.h"
#include "support/ShownFrame.h"
#include "support/TextOverflow.h"

using namespace eng;
using namespace game;

namespace {

using testsupport::ProgramDir;

class StudentScreenshotTest : public testsupport::StudentsTest, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    void SetUp() override {
        testsupport::UseGeneratedArt();
        StartApp(GetParam().first, GetParam().second, true);
        StartToolkit();
        BuildManagers();
        // A classroom-coloured backdrop below the panels.
        Node* wall = tk.panels->UIRoot->AddChild("Wall");
        wall->Place({0.5f, 0.5f}, {0, 0}, {6000, 3000});
        wall->AddComponent<Image>(Color{0.55f, 0.63f, 0.52f, 1});
    }
    void TearDown() override {
        StudentsTest::TearDown();
        Resources::SetPackageRoots({});
    }
    std::vector<std::string> Overflowing() { return testsupport::OverflowingTexts(SceneManager::Active().Canvas()); }
    void Shoot(const std::string& name) {
        EXPECT_EQ(Overflowing(), std::vector<std::string>{}) << name;
        std::string path = (ProgramDir() / ("students-" + name + "-" + std::to_string(GetParam().first) + ".png")).string();
        std::string error;
        ASSERT_TRUE(app->SaveScreenshot(path, &error)) << error;
        EXPECT_EQ(testsupport::ShownFrameFaults(*app), std::vector<std::string>{}) << name;
    }
};

TEST_P(StudentScreenshotTest, TheIntroductionCard) {
    gm->StudentList[0]->studentValue.知识 = 8.5f;
    tk.panels->ShowBegginingInduction("来看看你的新同学吧！");
    app->Step(200);
    Tap();
    ASSERT_TRUE(app->StepUntil([&] { return Active("UIRoot/ShowStudentAtBegginingPanel/ShowStudentAnimator/button"); }, 600));
    app->Step(400);
    Shoot("introduction");
}

TEST_P(StudentScreenshotTest, TheMorningPanel) {
    OneWentWrong(0, true, "[同学]的作业；抄袭");
    // The class walks into the before-class screen, then the panel opens on the one who went wrong.
    NewBeforeClassTemplate(tk.panels->UIRoot)->GetComponent<NewBeforeClass>()->ShowNewBeforeClass();
    ASSERT_TRUE(app->StepUntil([&] { return Active("UIRoot/NewBeforeClass/StudentEventPanel/LeftBtn"); }, 900));
    app->Step(60);
    Shoot("morning");
}

TEST_P(StudentScreenshotTest, TheSeatedClassroom) {
    Node* seats = studentui::ClassroomSeatsTemplate(tk.panels->UIRoot);
    studentui::SeatClass(seats);
    app->Step(100);
    events->NoEmptySit[1]->GainKownlege(4);
    events->NoEmptySit[4]->HappinessGain(-3);
    app->Step(20);
    Shoot("classroom");
}

TEST_P(StudentScreenshotTest, TheClassListAndThePicker) {
    gm->StudentList[3]->studentValue.知识 = 123.4f;
    Node* list = tk.panels->OpenStudentInfoPanel();
    app->Step(40);
    list->GetComponentsInChildren<SingleStudentDisplay>()[3]->CheckStudentBtn->onClick.Invoke();
    app->Step(2);
    Shoot("classlist");
    Node::Destroy(list);
    tk.panels->ShowSelectStudentPanel("请选择交谈对象", nullptr);
    app->Step(40);
    Shoot("picker");
}

INSTANTIATE_TEST_SUITE_P(Sizes, StudentScreenshotTest, ::testing::Values(std::make_pair(1280, 720), std::make_pair(2400, 1080)),
                         [](const auto& info) { return std::to_string(info.param.first) + "x" + std::to_string(info.param.second); });

}  // namespace
