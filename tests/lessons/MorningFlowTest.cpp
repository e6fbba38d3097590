// A new game played from the title to the first free time, as a player would: the six new
// students one by one, the office, the classroom where the class walks in, the morning events, the
// course choice, the lesson, after class and free time. Each screen of the morning is written as a
// screenshot at 1280 x 720 and at a phone's 2400 x 1080 ("flow-*.png" beside the test program).
#include <gtest/gtest.h>

#include "support/ProgramFolder.h"
#include "support/ReadLetters.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "app/AutoPlayer.h"
#include "core/GameScean.h"
#include "core/GameSceanManager.h"
#include "app/MainHud.h"
#include "engine/Resources.h"
#include "engine/Text.h"
#include "core/ClassEventManager.h"
#include "screens/ScreensFixture.h"
#include "core/StudentInfo.h"
#include "students/StudentPanels.h"
#include "support/TextOverflow.h"

using namespace game;
using eng::Node;

namespace {

using testsupport::ProgramDir;

class MorningFlowTest : public testsupport::ScreensTest, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    void SetUp() override {
        testsupport::UseGeneratedArt();
        StartApp(GetParam().first, GetParam().second);  // screenshots draw all the same
    }
    void TearDown() override {
        ScreensTest::TearDown();
        eng::Resources::SetPackageRoots({});
    }
    static bool Ready(const std::string& name) { return AutoPlayer::Tappable(Find(name)); }
    bool Tap(const std::string& name) {
        Node* n = Find(name);
        if (!n) return false;
        eng::Rect r = n->ScreenRect();
        app->Tap(eng::Canvas::ScreenToCanvasPoint({r.x + r.w / 2, r.y + r.h / 2}));
        return true;
    }
    static std::string TextOf(const std::string& name) {
        Node* n = Find(name);
        auto* t = n ? n->GetComponent<eng::Text>() : nullptr;
        return t ? t->text() : "<none>";
    }
    // Plays on, reading every line and guide page to its end, until `done` holds.
    bool PlayUntil(const std::function<bool()>& done, int frames = 3000) {
        return app->StepUntil([&] {
            if (done()) return true;
            DialogeManeger* d = DialogeManeger::Instance.get();
            if (d && d->isWorking && d->dialougeBox && d->dialougeBox->ClickerContinueIsReady) {
                app->TapNode("DialougeBox");
            } else if (Node* prompt = Find("ClickContinue"); prompt && eng::CanvasGroup::EffectiveAlpha(prompt) >= 0.99f) {
                eng::Rect r = prompt->ScreenRect();  // a guide page goes on with a tap anywhere
                app->Tap(eng::Canvas::ScreenToCanvasPoint({r.x + r.w / 2, r.y + r.h / 2}));
            }
            return false;
        }, frames);
    }
    bool TapWhenReady(const std::string& name) {
        if (!PlayUntil([&] { return Ready(name); })) return false;
        return Tap(name);
    }
    // What is open on the panels' layer, for a failure's message.
    static std::string OnScreen() {
        std::string out;
        UIPanelManager* ui = UIPanelManager::Instantce.get();
        if (ui && ui->UIRoot)
            for (size_t i = 0; i < ui->UIRoot->childCount(); ++i)
                if (ui->UIRoot->child(i)->activeSelf()) out += " " + ui->UIRoot->child(i)->name();
        DialogeManeger* d = DialogeManeger::Instance.get();
        if (d && d->isWorking) out += " (a dialogue)";
        return out;
    }
    void Shoot(const std::string& name) {
        EXPECT_EQ(testsupport::OverflowingTexts(), std::vector<std::string>{}) << name;
        std::string path = (ProgramDir() / ("flow-" + name + "-" + std::to_string(GetParam().first) + ".png")).string();
        std::string error;
        ASSERT_TRUE(app->SaveScreenshot(path, &error)) << error;
        EXPECT_GT(std::filesystem::file_size(path), 2000u);
    }
};

TEST_P(MorningFlowTest, ANewGameFromTheTitleToTheFirstFreeTime) {
    ASSERT_TRUE(OpenTitle());
    ASSERT_TRUE(app->TapNode("NewGameBegginBtn"));

    // The new class, one card a student, each with its portrait and qualities.
    const std::string card = "ShowStudentAtBegginingPanel/ShowStudentAnimator/";
    for (int i = 1; i <= 6; ++i) {
        SCOPED_TRACE(i);
        // The parts fade in one after another, the qualities last.
        ASSERT_TRUE(PlayUntil([&] {
            Node* last = Find(card + "NewStudentInfoDetail/StudentQualityPanel");
            return Ready(card + "button") && last && eng::CanvasGroup::EffectiveAlpha(last) >= 0.99f &&
                   TextOf(card + "ShowCurrentNo/ShowCurrentNoText") == "第" + std::to_string(i) + "/6名";
        })) << OnScreen();
        app->Step(2);  // the card waits for its press from the frame after its last part
        GameManager* gm = GameManager::Instance.get();
        ASSERT_TRUE(gm && gm->StudentList.size() == 6);
        const std::string detail = card + "NewStudentInfoDetail/";
        EXPECT_EQ(TextOf(detail + "StudentNameText"), gm->StudentList[i - 1]->StudentName);
        Node* portrait = Find(detail + "StudentPortraitImgFrame");
        ASSERT_TRUE(portrait);
        bool drawn = false;
        for (eng::Image* img : portrait->GetComponentsInChildren<eng::Image>(true)) drawn |= img->sprite() != nullptr;
        EXPECT_TRUE(drawn) << "the portrait is drawn";
        Node* qualities = Find(detail + "StudentQualityPanel");
        ASSERT_TRUE(qualities);
        size_t chips = 0;
        for (SingleQuality* q : qualities->GetComponentsInChildren<SingleQuality>()) chips += q->node()->activeInHierarchy();
        EXPECT_EQ(chips, gm->StudentList[i - 1]->studentQualitise.size());
        EXPECT_EQ(TextOf(card + "button/Text"), i < 6 ? "下一位" : "关闭");
        if (i == 1) {
            Shoot("introduction");
            // 去教室 is ignored while the introduction runs: the classroom would go with its panels.
            GameSceanManager* places = GameSceanManager::Instance.get();
            ASSERT_TRUE(places);
            places->MoveToMorningClass();
            app->Step(120);
            ASSERT_TRUE(places->CurrentGameScean);
            EXPECT_EQ(places->CurrentGameScean->PlaceName, "办公室早晨") << "still in the office";
        }
        ASSERT_TRUE(Tap(card + "button"));
    }

    // The office, then the classroom by the place's own leave button: the class walks in and the
    // morning events begin.
    ASSERT_TRUE(PlayUntil([&] { return Ready("LeavePlaceBtn"); })) << OnScreen();
    EXPECT_EQ(TextOf("LeavePlaceBtn/Text"), "去教室");
    // The first morning's letter is read first: the office is not left while it waits.
    ASSERT_TRUE(testsupport::ReadWaitingLetters(*app)) << OnScreen();
    ASSERT_TRUE(PlayUntil([&] { return Ready("LeavePlaceBtn"); })) << OnScreen();
    ASSERT_TRUE(TapWhenReady("LeavePlaceBtn")) << OnScreen();
    ASSERT_TRUE(PlayUntil([&] { return Ready("StudentEventPanel/MiddleBtn"); })) << OnScreen();
    GameSceanManager* places = GameSceanManager::Instance.get();
    ASSERT_TRUE(places && places->CurrentGameScean);
    EXPECT_EQ(places->CurrentGameScean->PlaceName, "教室早晨") << "the classroom behind the screen";
    for (int k = 1; k <= 6; ++k) EXPECT_TRUE(Find("morningStudentDisplayList/MorningStudentDisplay" + std::to_string(k))) << k;
    Shoot("morning");
    // The first day shows every student's two events; each is read and passed on.
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(TapWhenReady("StudentEventPanel/MiddleBtn")) << i << OnScreen();
        app->Step(2);
    }

    // The teacher's first-day line and guide, then the course choice.
    ASSERT_TRUE(PlayUntil([&] { return Ready("SelectCoursePanel/Box/Courses/语文课"); })) << OnScreen();
    ASSERT_TRUE(Tap("SelectCoursePanel/Box/Courses/语文课"));
    app->Step(2);
    Shoot("course-choice");
    ASSERT_TRUE(Tap("SelectCoursePanel/Box/Comfirm"));
    ClassEventManager* events = ClassEventManager::Instance.get();
    ASSERT_TRUE(events && events->CurrentCourse);
    EXPECT_EQ(events->CurrentCourse->courseType, CourseType::语文课);

    // The lesson, after class, and free time with the normal screen back.
    // The class in its seats, the stage chosen and the lesson offered.
    ASSERT_TRUE(PlayUntil([&] { return Ready("BegginClassBtn") && Ready("ExamREminder"); })) << OnScreen();
    app->Step(30);
    Shoot("seated");
    ASSERT_TRUE(TapWhenReady("BegginClassBtn")) << OnScreen();
    // The lesson on the board, to its grade, then after class.
    ASSERT_TRUE(PlayUntil([&] { LessonStep(); return Ready("AfterClass/Options/FreeActivity"); }, 20000)) << OnScreen();
    ASSERT_TRUE(Tap("AfterClass/Options/FreeActivity"));
    ASSERT_TRUE(PlayUntil([&] { return MainHud::CurrentState() == MainHud::State::FreeTime && Ready("EndDayBtn"); })) << OnScreen();
}

// The autoplay player through the first morning: it answers the introduction, the morning events
// and the course choice, and goes on to the lesson; the seed chooses the subject. (Only the
// morning is looked at here: the rest of the day is the day's own test.)
class MorningAutoplayTest : public testsupport::ScreensTest {};

TEST_F(MorningAutoplayTest, TheSeededPlayerAnswersTheFirstMorning) {
    std::set<std::string> courses;
    for (uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
        SCOPED_TRACE(seed);
        StartApp();
        RegisterGame(*app);
        eng::SceneManager::LoadSceneNow(LoadGamePanel::kLaunchScene);
        AutoPlayer::Result r = AutoPlayer(*app, seed).Play(1);
        auto at = [&](const std::string& line) {
            return std::find(r.trace.begin(), r.trace.end(), line) - r.trace.begin();
        };
        const long end = static_cast<long>(r.trace.size());
        // In this order: the new class, the classroom with its events, the choice, the lesson.
        long last = -1;
        for (const char* line : {"panel ShowStudentAtBegginingPanel", "tap button", "panel NewBeforeClass",
                                 "panel StudentEventPanel", "tap MiddleBtn", "panel SelectCoursePanel", "tap Comfirm",
                                 "tap BegginClassBtn", "panel ClassEventDisplayBoard"}) {
            long k = at(line);
            EXPECT_LT(k, end) << line;
            EXPECT_GT(k, last) << line;
            last = k;
        }
        for (const char* c : {"语文课", "数学课", "英语课"})
            if (at(std::string("tap ") + c) < end) courses.insert(c);
    }
    EXPECT_GE(courses.size(), 2u) << "the seeds choose different subjects";
}

INSTANTIATE_TEST_SUITE_P(Sizes, MorningFlowTest, ::testing::Values(std::make_pair(1280, 720), std::make_pair(2400, 1080)),
                         [](const auto& info) { return std::to_string(info.param.first) + "x" + std::to_string(info.param.second); });

}  // namespace
