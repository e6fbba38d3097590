// The day's frame played end to end through the UI, headless, as a player would: the title, 新游戏,
// the first morning with the new class's introduction, 去教室, the morning events, the course choice,
// the lesson and after class, the map to every place of the village
// (a screenshot of each, "e2e-*.png" beside the test program), the end of the day and the next
// morning; the save on disk holds day 2 (read back by the save tool), and a new run of the game
// shows 继续 and continues on the same day with the same class, money and action points.
#include <gtest/gtest.h>

#include "support/ProgramFolder.h"
#include "support/ReadLetters.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/GameSceanManager.h"
#include "app/MainHud.h"
#include "core/MapPanel.h"
#include "core/Player.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/Text.h"
#include "ScreensFixture.h"

using namespace game;
using testsupport::ScreensTest;

namespace {

using testsupport::ProgramDir;

class EndToEndTest : public ScreensTest {
protected:
    void SetUp() override {
        testsupport::UseGeneratedArt();
        ScreensTest::SetUp();
    }
    void TearDown() override {
        ScreensTest::TearDown();
        eng::Resources::SetPackageRoots({});
    }

    // A new run of the game on the same data folder, at the title.
    void Relaunch() {
        app.reset();
        eng::AppOptions o;
        o.headless = true;
        o.width = 1280;
        o.height = 720;
        o.dataDir = dataDir;
        o.render = true;
        app = std::make_unique<eng::App>(o);
        std::string error;
        ASSERT_TRUE(app->Init(error)) << error;
        eng::Prefs::Reload();
        ASSERT_TRUE(OpenTitle());
    }
    void Shoot(const std::string& name) {
        std::string error;
        ASSERT_TRUE(app->SaveScreenshot((ProgramDir() / ("e2e-" + name + ".png")).string(), &error)) << error;
    }
    // Taps on through lines, covers and guides (the centre of the lower screen, where a tap on the
    // main screen reaches nothing) until the condition holds.
    bool TapOnUntil(const std::function<bool()>& done, int frames = 3000) {
        int n = 0;
        return app->StepUntil([&] {
            if (done()) return true;
            if (++n % 10 == 0) app->Tap({960, 900});
            return false;
        }, frames);
    }
    static bool MainScreenIs(MainHud::State s) {
        DialogeManeger* d = DialogeManeger::Instance.get();
        UIPanelManager* ui = UIPanelManager::Instantce.get();
        return MainHud::Instance && MainHud::CurrentState() == s && (!d || !d->isWorking) && ui && !ui->ScreenChangeRunning() &&
               eng::CanvasGroup::EffectiveAlpha(ui->NormalUI) >= 0.99f &&
               (AutoPlayer::Tappable(Find("LeavePlaceBtn")) || AutoPlayer::Tappable(Find("MapBtn")));  // out in the village, 地图 only
    }
    static std::string Here() {
        GameScean* p = GameSceanManager::Instance ? GameSceanManager::Instance->CurrentGameScean.get() : nullptr;
        return p ? p->PlaceName : "";
    }
    // Taps a node once it can be tapped.
    bool TapWhenReady(const std::string& name, int frames = 600) {
        if (!app->StepUntil([&] { return AutoPlayer::Tappable(Find(name)); }, frames)) return false;
        return app->TapNode(name);
    }
    void TravelByMap(const std::string& to) {
        SCOPED_TRACE(to);
        ASSERT_TRUE(TapWhenReady("MapBtn"));
        ASSERT_TRUE(app->StepUntil([&] {
            eng::Node* map = Find("MapPanel");
            return map && AutoPlayer::Tappable(map->FindInDescendants(to, true));
        }, 120));
        ASSERT_TRUE(app->TapNode("MapPanel/MapOption/MapBackground/" + to));
        ASSERT_TRUE(app->TapNode("MapPanel/MapOption/GoThere"));
        ASSERT_TRUE(TapOnUntil([&] { return Here() == to && MainScreenIs(MainHud::State::FreeTime) && !Find("MapPanel"); }, 900));
        Shoot(to);
    }
    void ThroughDoor(const std::string& door, const std::string& to) {
        SCOPED_TRACE(to);
        ASSERT_EQ(Here(), "操场");
        ASSERT_TRUE(app->TapNode("GameSceanManager/操场/" + door));
        // The first visit to the kitchen has its guide and the teacher's line.
        ASSERT_TRUE(TapOnUntil([&] { return Here() == to && MainScreenIs(MainHud::State::FreeTime) && !Find("InductionPanel"); }));
        Shoot(to);
        ASSERT_TRUE(app->TapNode("LeavePlaceBtn"));  // 去操场
        ASSERT_TRUE(app->StepUntil([&] { return Here() == "操场" && MainScreenIs(MainHud::State::FreeTime); }, 600));
    }
    std::string DumpOfSave() const {
        std::filesystem::path out = ProgramDir() / "e2e-save.json";
        std::string cmd = std::string("\"" CHALKDUST_SAVE_TOOL "\" dump \"") + (DataDir() / "gamesave.save").string() + "\" > \"" +
                          out.string() + "\" 2>&1";
        if (std::system(cmd.c_str()) != 0) return "";
        std::ifstream in(out);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::filesystem::path DataDir() const { return dataDir; }
};

TEST_F(EndToEndTest, TitleNewGameEveryPlaceTheNightTheNextMorningAndContinue) {
    StartApp(1280, 720, true);
    ASSERT_TRUE(OpenTitle());
    EXPECT_FALSE(AutoPlayer::Tappable(Find("GameContinueBtn")));  // no save yet
    Shoot("title");
    ASSERT_TRUE(TapWhenReady("NewGameBegginBtn"));

    // The first morning, in the office, after the new class's introduction (one card a student).
    int cards = 0;
    ASSERT_TRUE(TapOnUntil([&] {
        const char* next = "ShowStudentAtBegginingPanel/ShowStudentAnimator/button";
        if (AutoPlayer::Tappable(Find(next))) {
            app->Step(2);  // the card takes its press from the frame after its last part
            cards += app->TapNode(next);
            app->Step(30);
            return false;
        }
        GameManager* g = GameManager::Instance.get();
        return g && g->IsStartUpDone() && cards > 0 && !Find("ShowDayInformPanel") && !Find("ShowStudentAtBegginingPanel") &&
               MainScreenIs(MainHud::State::OfficeMorning);
    }));
    EXPECT_GE(cards, 6) << "the introduction showed every student";
    GameManager* gm = GameManager::Instance.get();
    ASSERT_TRUE(gm);
    EXPECT_EQ(gm->Timer.AbsoluteDay, 1);
    EXPECT_EQ(Here(), "办公室早晨");
    Shoot("办公室早晨");

    // To class: the class walks in, the morning events are read, a subject is chosen, the lesson
    // and after class, into free time.
    // The first morning's letter lies on the windowsill: it is opened and read before class.
    ASSERT_TRUE(VillageLink::UnreadLetters() > 0);
    ASSERT_TRUE(testsupport::ReadWaitingLetters(*app));
    Shoot("letter-read");
    ASSERT_TRUE(TapOnUntil([] { return MainScreenIs(MainHud::State::OfficeMorning); }));
    eng::Text* leave = Find("LeavePlaceBtn") ? Find("LeavePlaceBtn")->GetComponentInChildren<eng::Text>() : nullptr;
    ASSERT_TRUE(leave);
    EXPECT_EQ(leave->text(), "去教室");
    ASSERT_TRUE(app->TapNode("LeavePlaceBtn"));
    bool chosen = false, events = false;
    ASSERT_TRUE(TapOnUntil([&] {
        if (MainScreenIs(MainHud::State::FreeTime)) return true;
        if (!chosen && AutoPlayer::Tappable(Find("SelectCoursePanel/Box/Courses/语文课"))) {
            chosen = app->TapNode("SelectCoursePanel/Box/Courses/语文课");
            return false;
        }
        for (const char* b : {"StudentEventPanel/MiddleBtn", "SelectCoursePanel/Box/Comfirm", "BegginClassBtn", "AfterClass/Options/FreeActivity"})
            if (AutoPlayer::Tappable(Find(b))) {
                events = events || std::string(b) == "StudentEventPanel/MiddleBtn";
                app->TapNode(b);
                return false;
            }
        LessonStep();  // the lesson on the board, to its grade
        return false;
    }, 20000));
    EXPECT_TRUE(events) << "the morning events were shown";
    EXPECT_TRUE(chosen) << "the course was chosen";
    EXPECT_EQ(Here(), "教室");  // free time begins in the classroom
    Shoot("放学后");

    // The school's rooms off the playground, then the map to every place of the village.
    ASSERT_TRUE(app->TapNode("LeavePlaceBtn"));  // 去操场
    ASSERT_TRUE(app->StepUntil([&] { return Here() == "操场" && MainScreenIs(MainHud::State::FreeTime); }, 600));
    Shoot("操场");
    ASSERT_NO_FATAL_FAILURE(ThroughDoor("去办公室", "办公室"));
    ASSERT_NO_FATAL_FAILURE(ThroughDoor("去教室", "教室"));
    ASSERT_NO_FATAL_FAILURE(ThroughDoor("去厨房", "厨房"));
    // The lesson has spent most of the day's action points; the tour of the village is paid from a
    // full day's worth, as every trip is (4 to 25 points each).
    if (Player* p = Player::Instance.get()) p->ActionPoint = 1000;
    for (const char* place : {"山脚", "田野", "农家", "村口", "集市", "印刷厂", "湖边"}) ASSERT_NO_FATAL_FAILURE(TravelByMap(place));
    ASSERT_TRUE(TapWhenReady("MapBtn"));
    ASSERT_TRUE(app->StepUntil([] { return Find("MapPanel") != nullptr; }, 60));
    app->Step(30);
    Shoot("map");
    ASSERT_TRUE(app->TapNode("MapPanel/MapOption/CloseBtn"));
    ASSERT_TRUE(app->StepUntil([] { return !Find("MapPanel") && MainScreenIs(MainHud::State::FreeTime); }, 120));

    // The end of the day, the night and the next morning.
    ASSERT_TRUE(app->TapNode("EndDayBtn"));
    ASSERT_TRUE(app->StepUntil([] { return AutoPlayer::Tappable(Find("YesBtn")); }, 120));
    Shoot("dayend");
    ASSERT_TRUE(app->TapNode("YesBtn"));
    app->Step(90);
    Shoot("night");
    ASSERT_TRUE(TapOnUntil([&] { return gm->Timer.AbsoluteDay == 2 && MainScreenIs(MainHud::State::OfficeMorning); }));
    EXPECT_EQ(Here(), "办公室早晨");
    Shoot("next-morning");

    // The morning's save holds day 2.
    ASSERT_TRUE(std::filesystem::exists(DataDir() / "gamesave.save"));
    std::string dump = DumpOfSave();
    EXPECT_NE(dump.find("\"AbsoluteDay\": 2"), std::string::npos) << dump.substr(0, 400);
    std::vector<std::string> names;
    for (auto& s : gm->StudentList) names.push_back(s->StudentName);
    int money = Player::Instance->Money, points = Player::Instance->ActionPoint;

    // A new run: 继续 continues the same day with the same class, money and action points.
    Relaunch();
    ASSERT_TRUE(AutoPlayer::Tappable(Find("GameContinueBtn")));
    Shoot("title-continue");
    ASSERT_TRUE(app->TapNode("GameContinueBtn"));
    ASSERT_TRUE(TapOnUntil([] { return MainScreenIs(MainHud::State::OfficeMorning); }));
    gm = GameManager::Instance.get();
    ASSERT_TRUE(gm);
    EXPECT_EQ(gm->Timer.AbsoluteDay, 2);
    std::vector<std::string> again;
    for (auto& s : gm->StudentList) again.push_back(s->StudentName);
    EXPECT_EQ(again, names);
    EXPECT_EQ(Player::Instance->Money, money);
    EXPECT_EQ(Player::Instance->ActionPoint, points);
    Shoot("continued");
}

}  // namespace
