// The exam room with the class at their desks, the send-off with the class on the road, and the
// lesson's classroom behind the board and the seats are drawn, at a laptop's and a phone's size:
// each student as a figure of the student's own look, nothing a stand-in.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Resources.h"
#include "lessons/ClassEventDisplayBoard.h"
#include "students/ExamPanel.h"
#include "students/GraduatePanel.h"
#include "students/StudentsFixture.h"
#include "support/DrawnArt.h"
#include "support/ProgramFolder.h"

using namespace eng;
using namespace game;

namespace {

struct ScreenSize {
    int w, h;
};

class ScreenArtTest : public testsupport::StudentsTest, public ::testing::WithParamInterface<ScreenSize> {
protected:
    void SetUp() override {
        testsupport::UseGeneratedArt();
        StartApp(GetParam().w, GetParam().h, true);
        StartToolkit();
        BuildManagers();
    }
    void TearDown() override {
        StudentsTest::TearDown();
        Resources::SetPackageRoots({});
    }
    testsupport::FramePixels Frame(const std::string& name) {
        app->Step(2);
        return testsupport::TakeFrame(*app, name + "-" + std::to_string(GetParam().w) + "x" + std::to_string(GetParam().h));
    }
};

TEST_P(ScreenArtTest, TheExamRoomSeatsTheClassAtTheirDesks) {
    Node* exam = ExamPanelTemplate(tk.panels->UIRoot);
    testsupport::FramePixels frame = Frame("exam");
    Node* room = exam->FindInDescendants("ExamingSprite");
    EXPECT_EQ(testsupport::NotDrawn(room, frame), "");
    for (int i = 1; i <= 6; ++i) {
        Node* student = room->Find("ExamStudent" + std::to_string(i));
        EXPECT_EQ(testsupport::NotDrawn(student, frame), "");
        EXPECT_EQ(testsupport::NotDrawn(student ? student->Find("Desk") : nullptr, frame), "");
    }
    // Each stands as the student's own portrait looks: the figure of the same sex and number.
    auto* img = room->Find("ExamStudent2")->GetComponent<Image>();
    EXPECT_EQ(img->sprite(), Resources::LoadSprite(GameManager::StudentFigurePath(*gm->StudentList[1])));
    EXPECT_NE(img->sprite(), room->Find("ExamStudent1")->GetComponent<Image>()->sprite());
}

TEST_P(ScreenArtTest, TheSendOffShowsTheClassOnTheRoad) {
    Node* sendOff = GoForExamTemplate(tk.panels->UIRoot);
    testsupport::FramePixels frame = Frame("send-off");
    EXPECT_EQ(testsupport::NotDrawn(sendOff->Find("Bg"), frame), "");
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(testsupport::NotDrawn(sendOff->Find("Bg/SendOffStudent" + std::to_string(i)), frame), "");
}

TEST_P(ScreenArtTest, TheLessonHasItsClassroomBehindTheBoardAndTheSeats) {
    events->LoadClassContent();
    events->LoadClassTarget();
    events->LoadCourse();
    events->CurrentCourse = events->GetCourse(1, CourseType::语文课);
    ASSERT_TRUE(events->CurrentCourse);
    Node* panel = InClassPanelTemplate(tk.panels->UIRoot);
    app->Step(120);  // the board and the seats come in
    testsupport::FramePixels frame = Frame("lesson");
    EXPECT_EQ(testsupport::NotDrawn(panel->Find("Classroom"), frame), "");
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenArtTest, ::testing::Values(ScreenSize{1280, 720}, ScreenSize{2400, 1080}),
                         [](const auto& info) { return std::to_string(info.param.w) + "x" + std::to_string(info.param.h); });

}  // namespace
