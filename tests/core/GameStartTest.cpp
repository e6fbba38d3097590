/*
 * Starts the game scene and checks what start-up leaves behind: with the shipped data, with broken
 * or missing data, in a window on the real clock, and after a restart. The tests share one path:
 * choose the start kind, register the game, load the scene, step until start-up is done, then read
 * the singletons, the log and the save. A test that replaces the data has to do so before the
 * scene loads, since the tables are read during start-up.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "app/GameEntry.h"
#include "core/GameManager.h"
#include "core/GameSaver.h"
#include "core/Player.h"
#include "app/StateDump.h"
#include "engine/JsonText.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "core/ClassEventManager.h"
#include "support/GameFixture.h"
#include "core/UIPanelManager.h"

using namespace game;

// Registers the game in Start and not in SetUp, so a test can first put its own data package in
// place. Start can be called repeatedly; each call opens a new scene, and the manager returned by
// the one before must no longer be used.
class GameStartTest : public testsupport::HeadlessTest {
protected:
    GameManager* Start(GameBegginType kind) {
        GameManager::CurrenGameBegginType = kind;
        RegisterGame(*app);
        eng::SceneManager::LoadSceneNow("01-GameScene");
        GameManager* gm = GameManager::Instance.get();
        EXPECT_TRUE(gm);
        EXPECT_TRUE(app->StepUntil([&] { return gm && gm->IsStartUpDone(); }, 600));
        return gm;
    }
    void TearDown() override {
        // The start kind is static, so it is put back for whichever test runs next.
        GameManager::CurrenGameBegginType = GameBegginType::NewGame;
        HeadlessTest::TearDown();
    }
};

TEST_F(GameStartTest, NewGameEndsStartUpWithAFreshClassAndCalendar) {
    for (GameBegginType kind : {GameBegginType::NewGame, GameBegginType::LoadGame}) {  // no save: continue is a new game
        // Opened before Start so that complaints made while the data loads are counted too.
        eng::LogCapture log;
        GameManager* gm = Start(kind);
        ASSERT_TRUE(gm);
        ASSERT_EQ(gm->StudentList.size(), 6u);
        EXPECT_EQ(gm->StudentList[0]->StudentName, "阿木仔");
        EXPECT_EQ(gm->Timer.Year, 1);
        EXPECT_EQ(gm->Timer.Day, 1);
        EXPECT_EQ(gm->Timer.AbsoluteDay, 1);
        EXPECT_EQ(gm->repairInfoList.size(), 3u);
        EXPECT_TRUE(gm->IsFirstTimeToFarm && gm->IsFirstTimeToCanteen && gm->IsGainFishByAdsToday);
        Player* p = Player::Instance.get();
        EXPECT_EQ(p->Money, 500);
        EXPECT_EQ(p->Fame, 0);
        EXPECT_EQ(p->ActionPoint, 100);
        EXPECT_EQ(p->playerProperties.size(), 4u);
        auto& morning = ClassEventManager::Instance->StudentEventAndStudentList;
        ASSERT_EQ(morning.size(), 6u);
        // The morning events are paired with the students in list order, one each.
        for (size_t i = 0; i < 6; ++i) EXPECT_EQ(morning[i].Student, gm->StudentList[i]);
        EXPECT_EQ(log.Count(eng::LogLevel::Error), 0) << "the shipped data loads without a complaint";

        std::string json = StateDump::ToJson();
        EXPECT_NE(json.find("\"阿木仔\""), std::string::npos);
        EXPECT_NE(json.find("\"第一年第一天\""), std::string::npos);
    }
    // The dump reads back as JSON with reals as the game shows them, a value gone bad included.
    GameManager* gm = GameManager::Instance.get();
    ASSERT_TRUE(gm && gm->StudentList.size() == 6u);
    // JSON has no number for NaN, so the dump has to write it as the string "NaN" to stay
    // readable.
    gm->StudentList[1]->studentValue.心情 = NAN;
    // 12.5 is exact in binary, so it survives the way from float to text to double and can be
    // compared for equality.
    gm->StudentList[2]->studentValue.知识 = 12.5f;
    gm->StudentList[3]->studentValue.知识 = 40.0f;
    std::string json = StateDump::ToJson();
    // A whole number is written without a fraction: 40.0f becomes 40. The comma in the search text
    // keeps 40.0 or 400 from matching.
    EXPECT_NE(json.find("\"知识\": 40,"), std::string::npos) << json;
    eng::Json doc = eng::ParseJson(json);
    EXPECT_EQ(doc["students"][0]["name"], "阿木仔");
    EXPECT_EQ(doc["students"][1]["values"]["心情"], "NaN");
    EXPECT_EQ(doc["students"][2]["values"]["知识"], 12.5);
    EXPECT_EQ(doc["teacher"]["Money"], 500);
}

// A data file without which no day can be played, emptied or broken in a copy of the shipped data,
// stops the start with the file named, and no save is written. The unchanged copy starts.
TEST_F(GameStartTest, DataThatNoDayCanBePlayedWithoutStopsTheStart) {
    // Holds a Chinese course but no maths course, so the message has to name 数学课. With an empty
    // CourseSetting it names 语文课 instead.
    const std::string onlyChinese = "<CourseSetting><Course Name=\"识字\"><Coursetype>语文课</Coursetype><CourseLevel>1</CourseLevel>"
                                    "<CourseSingleReward>知识：1</CourseSingleReward><CourseFinishReward>名声：1</CourseFinishReward>"
                                    "</Course></CourseSetting>";
    // Each file is given both well-formed but without usable entries and, for most, cut off or
    // mismatched, as either kind must stop the start. An empty file name marks the unchanged copy.
    struct Case {
        const char* file;
        std::string text;
        const char* missing;  // what the message names beside the file
    } cases[] = {
        {"CourseSetting", onlyChinese, "数学课"},
        {"CourseSetting", "<CourseSetting/>", "语文课"},
        {"ClassContentSetting", "<ClassContentSetting/>", "课堂内容"},
        {"ClassContentSetting", "<ClassContentSetting><Catogery Type=\"几何\">", "课堂内容"},
        {"StudentMorningEvent", "<StudentMorningEvent/>", "早晨事件"},
        {"StudentMorningEvent", "", "早晨事件"},
        {"GoodSettings", "<GoodSettings/>", "物品"},
        {"GoodSettings", "<GoodSettings><Catogery", "物品"},
        {"WorldActivitiesSetting", "<WorldActivitiesSetting/>", "村里的地点"},
        {"WorldActivitiesSetting", "<WorldActivitiesSetting></WorldActivities>", "村里的地点"},
        {"", "", ""},  // last: it leaves a save behind
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + ": " + c.text);
        // A new package for each case, so that one case's broken file does not carry over into the
        // next.
        testsupport::TempPackage package;
        package.CopyShippedData();
        if (*c.file) package.Write(c.file, c.text);
        eng::LogCapture log;
        GameManager* gm = Start(GameBegginType::NewGame);
        ASSERT_TRUE(gm);
        // Extra frames after start-up, so that a save or a scene change that comes a little later
        // would be seen.
        app->Step(30);
        if (!*c.file) {
            EXPECT_FALSE(log.Contains("the game cannot start")) << GameManager::LastLoadError();
            EXPECT_TRUE(GameSaver::CurrentPresent()) << "the first morning is saved";
            continue;
        }
        EXPECT_TRUE(log.Contains(std::string("the game cannot start: ") + c.file));
        // For the first row this reads CourseSetting（数学课）.
        EXPECT_EQ(GameManager::LastLoadError(), std::string(c.file) + "（" + c.missing + "）");
        // While the message shows, a tap on the HUD reaches nothing and no save point saves.
        ASSERT_TRUE(UIPanelManager::Instantce);
        EXPECT_TRUE(UIPanelManager::Instantce->ScreenChangeRunning()) << "taps are held";
        // If the tap got through, it could end the day and so lead to a save; the checks below
        // look for the same manager and for no save file.
        app->TapNode("EndDayBtn");
        app->Step(30);
        ASSERT_EQ(GameManager::Instance.get(), gm) << "still on the stopped game";
        EXPECT_FALSE(gm->MorningSave());
        EXPECT_FALSE(gm->AfterClassSave());
        EXPECT_FALSE(GameSaver::CurrentPresent());
    }
}

// A window runs on the real clock: the start-up's fades take seconds however cheap a frame is
// to draw, and 600 frames last that long only when each waits until it is due.
TEST_F(GameStartTest, AWindowsStartUpEndsWithinItsFramesHoweverCheapTheyAre) {
    // Replaces the fixture's headless app, so the game has to be registered again on the new one;
    // Start is not used here.
    StartApp(640, 360, true, true);
    GameManager::CurrenGameBegginType = GameBegginType::NewGame;
    RegisterGame(*app);
    eng::SceneManager::LoadSceneNow("01-GameScene");
    ASSERT_TRUE(GameManager::Instance);
    // If frames ran back to back, all 600 could pass before the fades had ended. This helper is
    // used in place of StepUntil for that reason.
    EXPECT_TRUE(StepUntilStartedUp(*app, 600));
}

TEST_F(GameStartTest, MissingOrBrokenDataLeavesEmptyTablesAndStartUpEnds) {
    testsupport::TempPackage package;  // holds only a broken quality file
    package.Write("StudentQualitySetting", "<StudentQualitySetting><StudentQuality>");
    eng::LogCapture log;
    // Start-up must end even with empty tables, as the wait in Start would otherwise run out.
    GameManager* gm = Start(GameBegginType::NewGame);
    ASSERT_TRUE(gm);
    EXPECT_TRUE(gm->QualityList.empty());
    EXPECT_TRUE(gm->studentTypeList.empty());
    // The six students are still made without any quality or type data; only the tables read from
    // files are empty.
    EXPECT_EQ(gm->StudentList.size(), 6u);
    EXPECT_TRUE(Player::Instance->playerProperties.empty());
    EXPECT_TRUE(ClassEventManager::Instance->StudentEventAndStudentList.empty());
    EXPECT_TRUE(log.Contains("StudentQualitySetting is not well-formed XML"));
    // This file is absent from the package, so it is reported as unreadable, unlike the quality
    // file, which is found but does not parse.
    EXPECT_TRUE(log.Contains("PlayerPropertySetting could not be read"));
}

TEST_F(GameStartTest, RestartMarksTheSaveAbsentAndResetsTheGiftPack) {
    GameManager* gm = Start(GameBegginType::NewGame);
    ASSERT_TRUE(gm);
    // Pairs of the value before and after: 2 goes back to 1, while 1 and 0 stay as they are.
    for (auto [before, after] : {std::pair{2, 1}, std::pair{1, 1}, std::pair{0, 0}}) {
        // Set again on each pass, so that the 0 read below comes from this call.
        eng::Prefs::SetInt("有存档1", 1);
        eng::Prefs::SetInt("乡村支教", before);
        gm->Cancel有存档();
        EXPECT_EQ(eng::Prefs::GetInt("有存档1"), 0);
        EXPECT_EQ(eng::Prefs::GetInt("乡村支教"), after) << before;
    }
}

TEST_F(GameStartTest, RestartWaitsForTheCoverThenLoadsTheStartScene) {
    GameManager* gm = Start(GameBegginType::NewGame);
    ASSERT_TRUE(gm);
    // The restart loads this scene by name, so an empty one is registered for it.
    eng::SceneManager::Register("02-Main", [](eng::Scene&) {});
    gm->RestartGame();
    // 0.5 s of cover (30 frames) and then 100 frames after loading reached 0.9.
    app->Step(125);
    // 125 frames fall short of the 130 that the cover and the wait take together, so the old scene
    // must still be active.
    EXPECT_EQ(eng::SceneManager::Active().name(), "01-GameScene");
    EXPECT_TRUE(app->StepUntil([] { return eng::SceneManager::Active().name() == "02-Main"; }, 120));
    // Instance becomes empty along with the old scene, and gm must not be used from here on.
    EXPECT_FALSE(GameManager::Instance);
}
