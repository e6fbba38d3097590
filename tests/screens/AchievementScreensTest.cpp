// The settings panel (the restart's two questions, the sound switch, the gift-code button, the
// grants), the graduate record's pages, the HUD's action-point video, and screenshots of the
// achievements panel, the toast, the settings and the record ("achievements-*.png").
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "ScreensFixture.h"
#include "core/AchivementPanels.h"
#include "core/AchivementManager.h"
#include "core/Player.h"
#include "app/SettingPanel.h"
#include "engine/Resources.h"
#include "goods/InventoryManager.h"
#include "core/ClassEventManager.h"
#include "services/AdManager.h"
#include "services/ServiceSettings.h"
#include "students/GraduateStudentPanel.h"
#include "support/ProgramFolder.h"
#include "support/TextOverflow.h"

using namespace game;

namespace {

using testsupport::ProgramDir;

// A record of graduates, six a class, with these scores.
std::vector<StudentMiddleExamResult> Graduates(const std::vector<int>& grades) {
    std::vector<StudentMiddleExamResult> out;
    // The school follows the index, not the score: i % 4 gives row 1 市级高级中学 and row 4 县级重点中学
    // again, so a test can name a row's school without regard to its grade.
    const School schools[] = {School::县级重点中学, School::市级高级中学, School::乡镇级普通中学, School::全国重点中学};
    for (size_t i = 0; i < grades.size(); ++i) {
        StudentMiddleExamResult r;
        // Names count from 1 and the surname alternates, so index 0 is 王1号 and index 17 is 李18号.
        // The paging checks find out which record a row holds from this number.
        r.studentName = std::string(i % 2 ? "李" : "王") + std::to_string(i + 1) + "号";
        r.StudentPortraitNo = (i % 2 ? "Girl" : "Boy") + std::to_string(3 + i);
        r.Knowlege = 1234.56f + static_cast<float>(i) * 100;
        r.Grade = grades[i];
        r.school = schools[i % 4];
        out.push_back(r);
    }
    return out;
}

// The tests drive the panels by node name through the running app: FreeScreen gets a new game to a
// screen that can be tapped, OpenSettings puts the settings over it, and Tap presses what a player
// could reach.
class AchievementScreensTest : public testsupport::ScreensTest {
protected:
    // The video test overrides ad_mode and ad_seconds. The settings are reloaded here, ahead of
    // the base teardown, so that its values are not carried into a later test.
    void TearDown() override {
        ServiceSettings::Reload();
        testsupport::ScreensTest::TearDown();
    }
    // A new game's office morning, its lines tapped through and its panels cleared away.
    GameManager* FreeScreen() {
        GameManager* gm = NewGame();
        SettleMorning();
        return gm;
    }
    // Returns null when the panel is not found after the 30 steps, so callers assert on the result
    // before using it.
    SettingPanel* OpenSettings() {
        UIPanelManager::Instantce->ShowSettingPanel();
        app->Step(30);
        eng::Node* n = Find("SettingPanel");
        return n ? n->GetComponent<SettingPanel>() : nullptr;
    }
    // A fatal assertion in here leaves only this helper, not the test that called it: after a
    // failed Tap the test runs on, and its later failures may be mere consequences of the first.
    void Tap(const std::string& name) {
        eng::Node* n = Find(name);
        ASSERT_TRUE(n) << name;
        // Positions must be up to date before the rectangle is read, or the hit test below would
        // probe a stale spot.
        eng::World::Layout();
        eng::Rect r = n->ScreenRect();
        // The node hit at the button's centre serves the failure message only, naming what lies on
        // top. Whether the tap is allowed is decided by Tappable.
        eng::Node* hit = eng::World::HitTestUI({r.x + r.w / 2, r.y + r.h / 2});
        ASSERT_TRUE(AutoPlayer::Tappable(n)) << name << " is covered by " << (hit ? hit->Path() : "nothing");
        std::string error;
        ASSERT_TRUE(app->TapNode(name, &error)) << name << ": " << error;
        app->Step(3);
    }
    std::string Content(SettingPanel* p) { return p->RestartContent->text(); }
};

TEST_F(AchievementScreensTest, RestartOnlyAfterBothQuestions) {
    struct Case {
        std::vector<std::string> taps;
        bool restarts;
    };
    const Case cases[] = {
        {{"RestartBtn", "RestartLeft"}, false},                   // 算了吧 on the first question
        {{"RestartBtn", "RestartRight", "RestartRight"}, false},  // two taps on one spot: 确定, then 算了吧
        {{"RestartBtn", "RestartRight", "RestartLeft"}, true},    // 确定, then 真的
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.taps.back() + (c.restarts ? " restarts" : " stays"));
        // Every case gets an app of its own, because a confirmed restart leaves the running game
        // for the title and clears the save flag that the other cases expect to be 1.
        StartApp();
        FreeScreen();
        SettingPanel* p = OpenSettings();
        ASSERT_TRUE(p);
        for (const std::string& t : c.taps) Tap(t);
        EXPECT_EQ(p->Restarting(), c.restarts);
        if (!c.restarts) {
            EXPECT_TRUE(Shown("SettingPanel/Bg/Normal"));
            EXPECT_FALSE(Shown("RestarPanel"));
            EXPECT_EQ(eng::Prefs::GetInt("有存档1"), 1);
            continue;
        }
        // The flag drops to 0 as soon as the restart is accepted, before the title is up. The
        // title itself takes longer, hence the wait for LoadGamePanel.
        EXPECT_EQ(eng::Prefs::GetInt("有存档1"), 0);
        EXPECT_TRUE(app->StepUntil([] { return LoadGamePanel::Instance.get() != nullptr; }, 900));
    }
}

TEST_F(AchievementScreensTest, SecondQuestionSwapsTheButtons) {
    FreeScreen();
    SettingPanel* p = OpenSettings();
    ASSERT_TRUE(p);
    auto caption = [](eng::Button* b) { return b->node()->GetComponentInChildren<eng::Text>(true)->text(); };
    Tap("RestartBtn");
    EXPECT_EQ(Content(p), "重开游戏会丢失目前的所有进度，确定嘛？");
    EXPECT_EQ(caption(p->RestartLeft), "算了吧");
    EXPECT_EQ(caption(p->RestartRight), "确定");
    Tap("RestartRight");
    EXPECT_EQ(Content(p), "真的确定？");
    EXPECT_EQ(caption(p->RestartLeft), "真的");
    EXPECT_EQ(caption(p->RestartRight), "算了吧");
}

// Platform and preference are both set before the panel is opened, since the switch and the gift
// button are checked as they stand on opening.
TEST_F(AchievementScreensTest, SoundSwitchFollowsThePreferenceAndGiftButtonOnlyOnAndroid) {
    struct Case {
        int pref;  // -1: never stored
        const char* platform;
        bool on;
        bool gift;
    };
    const Case cases[] = {{-1, "android", true, true}, {0, "desktop", false, false}, {1, "android", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.pref) + " " + c.platform);
        StartApp();
        AdManager::SetConfiguredPlatform(c.platform);
        // For -1 nothing is written, which leaves the key missing, the state of a player who has
        // not touched the switch.
        if (c.pref >= 0) eng::Prefs::SetInt("音效", c.pref);
        FreeScreen();
        SettingPanel* p = OpenSettings();
        ASSERT_TRUE(p);
        EXPECT_EQ(p->toggle->isOn(), c.on);
        // The default of -1 tells a missing key from a stored 0. In the first case the key was
        // absent, yet 1 is expected here: by the time the panel is open, the preference has been
        // written.
        EXPECT_EQ(eng::Prefs::GetInt("音效", -1), c.on ? 1 : 0);
        EXPECT_EQ(Shown("OpenExchangePanelBtn"), c.gift);
        Tap("SoundToggle");
        // The tap must flip the stored value as well as the switch: an opening value of 1 becomes
        // 0, and 0 becomes 1.
        EXPECT_EQ(eng::Prefs::GetInt("音效", -1), c.on ? 0 : 1);
        if (c.gift) {
            Tap("OpenExchangePanelBtn");
            EXPECT_TRUE(Shown("ExchangePanel"));
        }
    }
}

TEST_F(AchievementScreensTest, GrantButtons) {
    FreeScreen();
    Player* player = Player::Instance.get();
    InventoryManager* goods = InventoryManager::Instance.get();
    ASSERT_TRUE(player && goods);
    player->ActionPoint = 10;
    struct Case {
        const char* button;
        std::function<int()> read;
        int gain;
    };
    // All the experience a skill has had: the levels passed and what it holds now.
    auto experience = [player](PlayerPropertyType t) {
        // CurrentExperience alone would not do, as a grant can cross a level. With 40 held and 60
        // needed for level 2, a gain of 50 leaves 30 at level 2: 60 + 30 = 90, still 50 more than
        // 40. Level l has its entry at index l - 1.
        const PlayerProperty* p = player->GetPlayerProperty(t);
        int total = p->CurrentExperience;
        for (int l = 1; l < p->CurrentLevel; ++l) total += p->playerPropertyLevelInfoList[static_cast<size_t>(l - 1)].NextLevelExperience;
        return total;
    };
    auto fish = [goods] {
        int n = 0;
        // Fish are counted as list entries whose name begins with this text, not by amount, so the
        // button has to add three separate entries to pass.
        for (const auto& e : goods->MyInventoryList) n += e->GoodName.rfind("桂花鱼：0.8", 0) == 0;
        return n;
    };
    auto amount = [goods](const char* name) {
        auto e = goods->GetInventory(name);
        // Goods not yet owned have no entry and count as 0, so a first grant of 10 reads as a gain
        // of 10.
        return e ? e->Amout : 0;
    };
    const Case cases[] = {
        {"Add教学", [&] { return experience(PlayerPropertyType::教); }, 50},
        {"Add种田", [&] { return experience(PlayerPropertyType::农); }, 50},
        {"Add钓鱼", [&] { return experience(PlayerPropertyType::渔); }, 50},
        {"Add厨艺", [&] { return experience(PlayerPropertyType::厨); }, 50},
        {"Add钱", [&] { return player->Money; }, 500},
        {"Add钱", [&] { return player->MoneyGainStatistic; }, 500},
        {"Add名", [&] { return player->Fame; }, 30},
        {"Add体力", [&] { return player->ActionPoint; }, 50},
        {"Add食材", [&] { return amount("南瓜"); }, 10},
        {"Add食材", [&] { return amount("松茸"); }, 10},
        {"Add食材", fish, 3},
    };
    ASSERT_TRUE(OpenSettings());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // The reading is taken right before the tap, as buttons recur in the table: Add钱 is
        // pressed twice and Add食材 three times, and each row must see the gain of its own press
        // only.
        int before = c.read();
        Tap(c.button);
        EXPECT_EQ(c.read() - before, c.gain);
    }
}

TEST_F(AchievementScreensTest, GraduateRecordPagesNeverReadPastTheRecord) {
    FreeScreen();
    ClassEventManager* events = ClassEventManager::Instance.get();
    auto open = [&](const std::vector<int>& grades) {
        // The record is replaced before the panel is shown, so that the panel opens on the new
        // scores.
        events->studentMiddleExamResultList = Graduates(grades);
        UIPanelManager::Instantce->ShowAllGraduateStudent();
        app->Step(25);
        return Find("GraduateStudentPanel")->GetComponent<GraduateStudentPanel>();
    };
    auto text = [](eng::Text* t) { return t->text(); };
    auto rowsShown = [] {
        int n = 0;
        // The row nodes are numbered from 1, while showSingleGraduateStudentList is indexed from
        // 0.
        for (int k = 1; k <= 6; ++k) n += Shown("ShowSingleGraduateStudent" + std::to_string(k));
        return n;
    };
    auto close = [&] {
        Tap("GraduateStudentPanel/Bg/CloseBtn");
        app->Step(30);
        ASSERT_FALSE(Shown("GraduateStudentPanel"));
    };

    // None yet: only the note.
    open({});
    EXPECT_TRUE(Shown("NoStudent"));
    EXPECT_FALSE(Shown("GraduateStudentPanel/Bg/Content"));
    close();

    // One class, with the band edges.
    GraduateStudentPanel* p = open({720, 700, 699, 399, -5, 400});
    EXPECT_EQ(text(p->PageText), "1/1");
    EXPECT_FALSE(Shown("LeftButton"));
    EXPECT_FALSE(Shown("RightButton"));
    // Each score counts in one band only, by its lower edge: 720 and 700 fall in the 700 band, 699
    // in 650 and 400 in 400, while 399 and -5 fall in none. Were the bands cumulative, the 650
    // line would say 3.
    EXPECT_EQ(text(p->Statistic700), "700分以上同学：2名");
    EXPECT_EQ(text(p->Statistic650), "650分以上同学：1名");
    EXPECT_EQ(text(p->Statistic400), "400分以上同学：1名");
    EXPECT_EQ(text(p->Statistic450), "450分以上同学：0名");
    EXPECT_EQ(text(p->TopGrade), "目前最高分：720");
    // The first record's 1234.56 is shown rounded to one decimal.
    EXPECT_EQ(text(p->showSingleGraduateStudentList[0]->StudentKnowlege), "知识：1234.6");
    EXPECT_EQ(text(p->showSingleGraduateStudentList[1]->StudentSchool), "学校：市级高级中学");
    EXPECT_EQ(text(p->showSingleGraduateStudentList[3]->StudentGrade), "成绩：399");
    close();

    // Only scores below 400: counted nowhere, the top score is 0.
    p = open({399, -1, 0, 12, 300, 399});
    EXPECT_EQ(text(p->TopGrade), "目前最高分：0");
    EXPECT_EQ(text(p->Statistic400), "400分以上同学：0名");
    close();

    // Three classes.
    std::vector<int> three(18, 500);
    p = open(three);
    EXPECT_EQ(text(p->PageText), "1/3");
    EXPECT_FALSE(Shown("LeftButton"));
    EXPECT_TRUE(Shown("RightButton"));
    EXPECT_EQ(text(p->Statistic500), "500分以上同学：18名");
    Tap("RightButton");
    Tap("RightButton");
    EXPECT_EQ(text(p->Title), "第3届学生");
    EXPECT_EQ(text(p->PageText), "3/3");
    EXPECT_FALSE(Shown("RightButton"));
    EXPECT_TRUE(Shown("LeftButton"));
    // Page 3 holds indices 12 to 17, so its last row is index 17, the eighteenth graduate.
    EXPECT_EQ(text(p->showSingleGraduateStudentList[5]->StudentName), "李18号");
    Tap("LeftButton");
    EXPECT_EQ(text(p->Title), "第2届学生");
    close();

    // A record that is not whole classes: the short last class on a page of its own, its empty
    // rows hidden, nothing read past the end.
    p = open({600, 600, 600, 600, 600, 600, 610});
    // Seven records at six a page need a second page, which holds index 6 alone, the 610.
    EXPECT_EQ(text(p->PageText), "1/2");
    EXPECT_EQ(rowsShown(), 6);
    Tap("RightButton");
    EXPECT_EQ(text(p->PageText), "2/2");
    EXPECT_EQ(rowsShown(), 1);
    EXPECT_EQ(text(p->showSingleGraduateStudentList[0]->StudentGrade), "成绩：610");
    close();
    p = open({650, 640, 630});
    EXPECT_EQ(text(p->PageText), "1/1");
    EXPECT_EQ(rowsShown(), 3);
}

TEST_F(AchievementScreensTest, ActionPointVideoFromTheHud) {
    // The short video length keeps the wait for its end brief. The override comes before the
    // AdManager is added and makes its first load.
    ServiceSettings::Override({{"ad_mode", "complete"}, {"ad_seconds", "0.5"}});
    GameManager* gm = FreeScreen();
    Canvas()->AddChild("AdManager")->AddComponent<AdManager>();
    app->Step(3);  // the first load
    Player* player = Player::Instance.get();
    player->ActionPoint = 20;
    gm->isActionPointAdsAppear = false;
    UIPanelManager::Instantce->ShowTheRestNormalUI();
    app->Step(40);
    EXPECT_FALSE(Shown("ActionPointAdsBtn"));  // not offered today
    // Changing the flag is followed by another ShowTheRestNormalUI before the button is looked
    // for.
    gm->isActionPointAdsAppear = true;
    UIPanelManager::Instantce->ShowTheRestNormalUI();
    app->Step(40);
    ASSERT_TRUE(Shown("ActionPointAdsBtn"));
    Tap("ActionPointAdsBtn");
    ASSERT_TRUE(app->StepUntil([] { return Shown("RewardVideoAd"); }, 30));
    auto* ad = Find("RewardVideoAd")->GetComponent<SimulatedAdPanel>();
    // The video must have run to its end before it is closed, as this test is about the reward for
    // a completed one.
    ASSERT_TRUE(app->StepUntil([ad] { return ad->completed(); }, 120));
    Tap("AdCloseBtn");
    app->Step(5);
    // 20 points at the start and 50 from the video. The offer is used up too: the flag is cleared
    // and the button goes without the free-time screen being shown again.
    EXPECT_EQ(player->ActionPoint, 70);
    EXPECT_FALSE(gm->isActionPointAdsAppear);
    EXPECT_FALSE(Shown("ActionPointAdsBtn"));
    EXPECT_TRUE(DialogeManeger::Instance->isWorking);  // the teacher's line about the 50 points
    // Back on the free-time screen later the same day, it is not offered again.
    UIPanelManager::Instantce->ShowTheRestNormalUI();
    app->Step(40);
    EXPECT_FALSE(Shown("ActionPointAdsBtn"));
}

// On a screen where the lower line of slots runs past the card, the arrow below the list says it
// goes on; scrolled to its end, by a drag or the wheel, the arrow goes.
TEST_F(AchievementScreensTest, AnArrowShowsWhileTheSlotsGoOnBelow) {
    // A 4:3 screen and a much wider 20:9 one, each in a newly started app.
    for (auto [w, h] : {std::pair{2048, 1536}, std::pair{2400, 1080}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        StartApp(w, h, true);
        FreeScreen();
        UIPanelManager::Instantce->ShowAchivePanel();
        app->Step(30);
        eng::Node* n = Find("AchivementPanel");
        ASSERT_TRUE(n);
        auto* panel = n->GetComponent<AchivementPanel>();
        ASSERT_TRUE(panel && panel->slots);
        // 1 is the end of the list, so a value below it means that there is still something to
        // scroll to.
        EXPECT_LT(panel->slots->verticalPosition(), 1);
        EXPECT_TRUE(Shown("MoreBelow"));
        // 5000 is meant to be further than the list goes, so the scroll finishes at the end
        // whatever the screen size, and the opposite amount brings it back to the top.
        panel->slots->ScrollBy({0, 5000});
        app->Step(2);
        EXPECT_FALSE(Shown("MoreBelow"));
        panel->slots->ScrollBy({0, -5000});
        app->Step(2);
        EXPECT_TRUE(Shown("MoreBelow"));
    }
}

// ---------------------------------------------------------------- screenshots

class AchievementShotTest : public AchievementScreensTest {
protected:
    // The base SetUp is not called: this one starts the app itself, at a fixed 1280x720, after the
    // generated art has been chosen.
    void SetUp() override {
        testsupport::UseGeneratedArt();
        StartApp(1280, 720, true);
    }
    void TearDown() override {
        AchievementScreensTest::TearDown();
        // The package roots are emptied last, once the base teardown is done, so that the art
        // chosen in SetUp does not reach later tests.
        eng::Resources::SetPackageRoots({});
    }
    void Shoot(const std::string& name) {
        std::string path = (ProgramDir() / ("achievements-" + name + ".png")).string();
        std::string error;
        ASSERT_TRUE(app->SaveScreenshot(path, &error)) << error;
        // Comparing with an empty list, instead of testing for emptiness, makes a failure print
        // the overflowing texts. The check covers the same screen that was just saved.
        EXPECT_EQ(testsupport::OverflowingTexts(), std::vector<std::string>{}) << name;
    }
};

TEST_F(AchievementShotTest, PanelToastSettingsAndRecord) {
    GameManager* gm = FreeScreen();
    gm->isActionPointAdsAppear = true;
    UIPanelManager::Instantce->ShowTheRestNormalUI();
    app->Step(40);
    Shoot("hud-ad");
    AchivementManager* a = AchivementManager::Instance.get();
    for (const char* name : {"步入正轨", "五谷丰登", "营养丰富", "博爱"}) a->DoAchivement(name);
    a->DoAchivement("年年有鱼");
    app->Step(30);
    Shoot("toast");
    // The toast gets 240 steps before the achievements panel is opened for its own picture.
    app->Step(60 * 4);
    UIPanelManager::Instantce->ShowAchivePanel();
    app->Step(30);
    Shoot("panel");
    Tap("AchivementPanel/Bg/CloseBtn");
    app->Step(30);
    ASSERT_TRUE(OpenSettings());
    Shoot("settings");
    Tap("RestartBtn");
    Shoot("restart");
    // On the first question the left button is 算了吧, so the game goes on and the settings can be
    // closed in the usual way.
    Tap("RestartLeft");
    Tap("SettingPanel/Bg/CloseBtn");
    app->Step(30);
    // Twelve scores fill two whole pages; the picture shows the first, with the right arrow's page
    // still to come.
    ClassEventManager::Instance->studentMiddleExamResultList = Graduates({712, 688, 655, 603, 571, 498, 640, 420, 380, 701, 566, 459});
    UIPanelManager::Instantce->ShowAllGraduateStudent();
    app->Step(30);
    Shoot("record");
}

}  // namespace
