// The title screen: the launch sequence by platform and consent, continue or new game by the save
// preference, the statistics file, a continue that fails, and one scene load per start.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/GameDataPanel.h"
#include "core/GameStatisticSaver.h"
#include "core/GiftPacks.h"
#include "core/SaveRoots.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "ScreensFixture.h"

using namespace game;
using testsupport::ScreensTest;

namespace {

class TitleTest : public ScreensTest {
protected:
    // The title with continue tapped, when continue is refused with its line shown (else none).
    LoadGamePanel* ContinueRefused() {
        LoadGamePanel* title = OpenTitle();
        if (!title) return nullptr;
        {
            eng::LogCapture quiet;
            if (!app->TapNode("GameContinueBtn")) return nullptr;
        }
        if (title->loadStarted() || !title->LoadErrorText->node()->activeSelf()) return nullptr;
        return title;
    }
};

TEST_F(TitleTest, FirstLaunchAsksForConsentBeforeTheButtons) {
    LoadGamePanel* title = OpenTitle(/*consent=*/false);
    ASSERT_TRUE(title);
    EXPECT_TRUE(Shown("InformationProtectPanel"));
    EXPECT_FALSE(Shown("NewGameBegginBtn"));
    ASSERT_TRUE(app->TapNode("AcceptBtn"));
    EXPECT_EQ(eng::Prefs::GetInt("接受信息保护政策", 0), 1);
    app->Step(240);
    for (const char* b : {"NewGameBegginBtn", "GameDataBtn", "ShowRecommandBtn", "GiftBtn"}) EXPECT_TRUE(Shown(b)) << b;
    EXPECT_FALSE(Shown("GameContinueBtn"));
}

// A consent asked again over a game played here (a save, or a redeemed pack, on disk: the
// preference file that held the consent was damaged or deleted) says why; a first launch does not.
TEST_F(TitleTest, AConsentAskedAgainOverAPlayedGameSaysWhy) {
    const std::string why = "设置文件损坏或丢失了，之前的同意没能保留下来，请再确认一次。";
    for (const char* kept : {"", kGameSaveFileName, kGiftPacksFileName}) {
        SCOPED_TRACE(*kept ? kept : "a first launch");
        StartApp();
        if (*kept) {
            ASSERT_TRUE(eng::AtomicWriteFile(eng::DataFolder::File(kept), "x"));
        }
        ASSERT_TRUE(OpenTitle(/*consent=*/false));
        ASSERT_TRUE(Shown("InformationProtectPanel"));
        EXPECT_EQ(Shown("ConsentAgainReason"), *kept != '\0');
        if (!*kept) continue;
        eng::Node* reason = Find("ConsentAgainReason");
        ASSERT_TRUE(reason);
        EXPECT_EQ(reason->GetComponent<eng::Text>()->text(), why);
    }
}

// Packs an earlier version kept only in prefs.txt are copied to giftpacks.txt by the title's start.
TEST_F(TitleTest, TheTitleCopiesPacksOnlyThePreferencesNameToTheirFile) {
    eng::Prefs::SetInt("接受信息保护政策", 1);
    eng::Prefs::SetInt("乡村支教", 1);
    ASSERT_FALSE(eng::PathPresent(eng::DataFolder::File(kGiftPacksFileName)));
    ASSERT_TRUE(OpenTitle());
    EXPECT_EQ(eng::ReadWholeFile(eng::DataFolder::File(kGiftPacksFileName)).value_or(""), "chalkdust-gifts 1\n乡村支教\t1\n");
}

TEST_F(TitleTest, AConsentValueTheGameNeverWritesAsksAgain) {
    eng::Prefs::SetInt("接受信息保护政策", 7);
    ASSERT_TRUE(OpenTitle(/*consent=*/false));
    EXPECT_TRUE(Shown("InformationProtectPanel"));  // not a title without buttons
    ASSERT_TRUE(app->TapNode("AcceptBtn"));
    EXPECT_EQ(eng::Prefs::GetInt("接受信息保护政策", 0), 1);
}

TEST_F(TitleTest, RejectingTheConsentQuits) {
    ASSERT_TRUE(OpenTitle(/*consent=*/false));
    ASSERT_TRUE(app->TapNode("RejectBtn"));
    EXPECT_TRUE(app->quitRequested());
    EXPECT_NE(eng::Prefs::GetInt("接受信息保护政策", 0), 1);
}

TEST_F(TitleTest, StartButtonFollowsTheSavePreferenceAndThePlatform) {
    struct Case {
        int hasSave;
        const char* platform;
        bool continueShown, newShown, extrasShown;
    };
    const Case cases[] = {
        {1, "android", true, false, true},
        {0, "android", false, true, true},
        {2, "android", false, true, true},
        {0, "desktop", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.platform) + " 有存档1=" + std::to_string(c.hasSave));
        eng::Prefs::SetInt("有存档1", c.hasSave);
        eng::Prefs::SetInt("接受信息保护政策", 1);
        AdManager::SetConfiguredPlatform(c.platform);
        RelaunchApp();
        ASSERT_TRUE(OpenTitle());
        EXPECT_EQ(Shown("GameContinueBtn"), c.continueShown);
        EXPECT_EQ(Shown("NewGameBegginBtn"), c.newShown);
        EXPECT_EQ(Shown("ShowRecommandBtn"), c.extrasShown);
        EXPECT_EQ(Shown("GiftBtn"), c.extrasShown);
        EXPECT_TRUE(Shown("GameDataBtn"));
        EXPECT_FALSE(Shown("InformationProtectPanel"));
        // The buttons shown stand in one column with no empty row between them.
        std::vector<float> tops;
        for (const char* b : {"GameContinueBtn", "NewGameBegginBtn", "GameDataBtn", "ShowRecommandBtn", "GiftBtn"})
            if (Shown(b)) tops.push_back(Find(b)->ScreenRect().y / eng::Canvas::Scale());
        std::sort(tops.begin(), tops.end());
        for (size_t i = 1; i < tops.size(); ++i) EXPECT_NEAR(tops[i] - tops[i - 1], 112, 1) << "row " << i;
    }
}

TEST_F(TitleTest, StatisticsAreCreatedOnceAndShownOnTheGameDataPanel) {
    ASSERT_FALSE(GameStatisticSaver::Exists());
    ASSERT_TRUE(OpenTitle());
    ASSERT_TRUE(GameStatisticSaver::Exists());
    auto zero = GameStatisticSaver::Load();
    ASSERT_TRUE(zero);
    EXPECT_EQ(zero->TotalDay, 0);

    GameStatisticSaver s;
    s.TotalDay = 27;
    s.TotalMoneyGain = 1234;
    s.县级中学 = 3;
    s.中考最高分 = 588;
    ASSERT_TRUE(GameStatisticSaver::Save(s));
    RelaunchApp();
    LoadGamePanel* title = OpenTitle();
    ASSERT_TRUE(title);
    ASSERT_TRUE(app->TapNode("GameDataBtn"));
    app->Step(30);
    GameDataPanel* panel = title->dataPanel;
    ASSERT_TRUE(panel && panel->node()->activeSelf());
    EXPECT_EQ(panel->totalDay->text(), "游戏进行总天数：27天");
    EXPECT_EQ(panel->totalMoney->text(), "获得资金：1234");
    EXPECT_EQ(panel->县级->text(), "县级中学：3名");
    EXPECT_EQ(panel->中考最高分->text(), "中考最高分：588");
    ASSERT_TRUE(app->TapNode("GameDataPanel/Bg/CloseBtn"));
    app->Step(40);
    EXPECT_FALSE(panel->node()->activeSelf());
}

// The preference says a game is saved, but its file is gone: continue tells so instead of starting
// a new game, and offers a new game.
TEST_F(TitleTest, AContinueWhoseSaveIsGoneIsToldAndStartsNoNewGame) {
    eng::Prefs::SetInt("有存档1", 1);
    LoadGamePanel* title = ContinueRefused();
    ASSERT_TRUE(title);
    EXPECT_EQ(title->LoadErrorText->text(), "读档错误！找不到存档");
    app->Step(60);
    EXPECT_TRUE(Shown("NewGameBegginBtn"));
}

TEST_F(TitleTest, DamagedSaveIsReportedOnTheTitleAndNewGameStillStarts) {
    eng::Prefs::SetInt("有存档1", 1);
    ASSERT_TRUE(eng::AtomicWriteFile(eng::DataFolder::File(kGameSaveFileName), "not a save"));
    LoadGamePanel* title = ContinueRefused();
    ASSERT_TRUE(title);
    EXPECT_EQ(title->LoadErrorText->text().rfind("读档错误！", 0), 0u);
    EXPECT_GT(title->LoadErrorText->text().size(), std::string("读档错误！").size());  // the reader's message follows
    EXPECT_EQ(eng::ReadWholeFile(eng::DataFolder::File(kGameSaveFileName)).value_or(""), "not a save");  // left as it was
    app->Step(60);
    ASSERT_TRUE(app->TapNode("NewGameBegginBtn"));
    ASSERT_TRUE(app->TapNode("NewGameConfirmBtn"));  // it asks first: a save is there
    EXPECT_TRUE(title->loadStarted());
    EXPECT_EQ(GameManager::CurrenGameBegginType, GameBegginType::NewGame);
    ASSERT_TRUE(app->StepUntil([] { return GameManager::Instance.get() != nullptr; }, 400));
}

TEST_F(TitleTest, ASecondTapDuringTheFadeStartsNoSecondLoad) {
    LoadGamePanel* title = OpenTitle();
    ASSERT_TRUE(title);
    ASSERT_TRUE(app->TapNode("NewGameBegginBtn"));
    title->Continue();  // a tap on the other start button while the cover comes in
    title->NewGame();
    EXPECT_EQ(GameManager::CurrenGameBegginType, GameBegginType::NewGame);  // the continue did not take over
    ASSERT_TRUE(app->StepUntil([] { return GameManager::Instance.get() != nullptr; }, 400));
    eng::Node* scene = eng::SceneManager::Active().Root();
    app->Step(300);  // a second load would build the game scene again
    EXPECT_EQ(eng::SceneManager::Active().Root(), scene);
    EXPECT_EQ(eng::SceneManager::Active().name(), "01-GameScene");
}

TEST_F(TitleTest, RestartSceneShowsNewGameWithoutTheOpening) {
    eng::Prefs::SetInt("有存档1", 0);
    RegisterGame(*app);
    eng::SceneManager::LoadSceneNow(LoadGamePanel::kRestartScene);
    app->Step(200);
    LoadGamePanel* title = LoadGamePanel::Instance.get();
    ASSERT_TRUE(title);
    EXPECT_EQ(title->ThisLoadGameType, LoadGameType::RestartPanel);
    EXPECT_FALSE(Shown("InformationProtectPanel"));
    EXPECT_FALSE(Shown("MyOpening"));
    for (const char* b : {"NewGameBegginBtn", "GameDataBtn", "ShowRecommandBtn", "GiftBtn"}) EXPECT_TRUE(Shown(b)) << b;
}

}  // namespace
