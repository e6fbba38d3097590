// The exam room with the class at their desks, the send-off with the class on the road, and the
// lesson's classroom behind the board and the seats are drawn, at a laptop's and a phone's size:
// each student as a figure of the student's own look, nothing a stand-in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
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

// The class at the send-off stands on the village's ground, none of them on the notice board: under
// no student's feet does the village's picture behind them show the board's wooden face or frame.
TEST_P(ScreenArtTest, TheSendOffsClassStandsClearOfTheNoticeBoard) {
    Node* sendOff = GoForExamTemplate(tk.panels->UIRoot);
    app->Step(2);
    SDL_Surface* loaded = IMG_Load((testsupport::ProgramDir() / "generated-assets/ArtsResources/Graduate/SendOff.png").c_str());
    ASSERT_TRUE(loaded);
    testsupport::FramePixels village(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0), SDL_FreeSurface);
    SDL_FreeSurface(loaded);
    ASSERT_TRUE(village);
    // The board's two browns (#7a5234 and #9a7248), which nothing else of the picture has.
    auto board = [](const uint8_t* p) {
        auto is = [p](int r, int g, int b) { return std::abs(p[0] - r) <= 2 && std::abs(p[1] - g) <= 2 && std::abs(p[2] - b) <= 2; };
        return is(0x7a, 0x52, 0x34) || is(0x9a, 0x72, 0x48);
    };
    const Rect back = sendOff->Find("Bg")->ScreenRect();
    for (int i = 1; i <= 6; ++i) {
        SCOPED_TRACE(i);
        Node* student = sendOff->Find("Bg/SendOffStudent" + std::to_string(i));
        ASSERT_TRUE(student);
        // Where the student stands: the middle half of the figure's width, its lowest tenth.
        const Rect r = student->ScreenRect();
        const Rect feet{r.x + r.w / 4, r.y + r.h * 0.9f, r.w / 2, r.h * 0.1f};
        const int x0 = static_cast<int>((feet.x - back.x) / back.w * village->w), x1 = static_cast<int>((feet.xMax() - back.x) / back.w * village->w);
        const int y0 = static_cast<int>((feet.y - back.y) / back.h * village->h), y1 = static_cast<int>((feet.yMax() - back.y) / back.h * village->h);
        int on = 0;
        for (int y = std::max(y0, 0); y < std::min(y1, village->h); ++y)
            for (int x = std::max(x0, 0); x < std::min(x1, village->w); ++x)
                if (board(static_cast<const uint8_t*>(village->pixels) + y * village->pitch + x * 4)) ++on;
        EXPECT_EQ(on, 0) << "the student stands on the notice board";
    }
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
