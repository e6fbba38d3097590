// The teacher's panels, the reminder, the day-end confirmation and the HUD's states in a new game.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/AutoPlayer.h"
#include "core/DayPanels.h"
#include "core/GameSceanManager.h"
#include "app/MainHud.h"
#include "core/Player.h"
#include "app/SkillPanel.h"
#include "engine/Button.h"
#include "engine/CanvasLayers.h"
#include "engine/Routine.h"
#include "ScreensFixture.h"
#include "goods/InventoryManager.h"
#include "core/DialogeManeger.h"
#include "core/UIPanelManager.h"
#include "ui/UIAnimation.h"
#include "ui/Widgets.h"
#include "core/Letter.h"

using namespace game;
using testsupport::ScreensTest;

namespace {

TEST(FameTexts, PercentageAndTitleByFame) {
    const std::pair<int, const char*> percent[] = {
        {0, "名声：0，出售物品的价格提高0%"},       {500, "名声：500，出售物品的价格提高15%"},
        {333, "名声：333，出售物品的价格提高10%"},  {894, "名声：894，出售物品的价格提高26.8%"},
        {1000, "名声：1000，出售物品的价格提高30%"}, {4000, "名声：4000，出售物品的价格提高30%"}};
    for (auto& [fame, line] : percent) EXPECT_EQ(MyPropertyPanel::FameLine(fame), line) << fame;
    // Three hundredths of a percent a point, to one decimal as the sell list shows its figures (a
    // whole figure without it), with no float noise anywhere up to the cap.
    for (int fame = 0; fame <= 1000; ++fame) {
        const int tenths = (fame * 3 + 5) / 10;
        const std::string decimal = tenths % 10 ? "." + std::to_string(tenths % 10) : "";
        EXPECT_EQ(MyPropertyPanel::FameLine(fame), "名声：" + std::to_string(fame) + "，出售物品的价格提高" + std::to_string(tenths / 10) +
                                                       decimal + "%")
            << fame;
    }
    const std::pair<int, const char*> titles[] = {{0, "（默默无名）"},   {199, "（默默无名）"}, {200, "（小有名气）"},
                                                  {599, "（小有名气）"}, {600, "（声名鹊起）"}, {999, "（声名鹊起）"},
                                                  {1000, "（赫赫有名）"}, {1499, "（赫赫有名）"}, {1500, "（家喻户晓）"}};
    for (auto& [fame, title] : titles) EXPECT_STREQ(ShowFameText::FameTitle(fame), title) << fame;
}

class PanelsTest : public ScreensTest {};

TEST_F(PanelsTest, SkillRowsShowLevelExperienceAndCap) {
    ASSERT_TRUE(NewGame());
    eng::Node* n = SkillPanel::Template(eng::CanvasLayers::Get(eng::CanvasLayer::UiRoot));
    auto rows = n->GetComponentInChildren<MyPropertyPanel>()->playerPropertyDisplayList;
    ASSERT_EQ(rows.size(), 4u);
    PlayerProperty p;
    p.playerPropertyLevelInfoList = {{1, "一级说明", "", 100}, {2, "二级说明", "", 150}, {3, "", "", 300},
                                     {4, "", "", 500},         {5, "五级说明", "", 800}};
    struct Case {
        PlayerPropertyType type;
        int level, exp;
        const char *current, *next, *descript, *expText;
    };
    const Case cases[] = {
        {PlayerPropertyType::教, 2, 40, "等级2", "等级3", "二级说明", "40/150"},
        {PlayerPropertyType::教, 5, 10, "等级5", "等级6", "五级说明", "10/800"},
        {PlayerPropertyType::厨, 5, 10, "等级5", "满级", "五级说明", ""},  // the data's line of the last level
        {PlayerPropertyType::农, 6, 0, "等级6", "满级", "技能已经满级", ""},  // a level the data has no line for
    };
    for (const Case& c : cases) {
        PlayerPropertyDisplay* row = rows[1];
        row->ShowExperienceDisplay->SetText("");
        p.propertyType = c.type;
        p.CurrentLevel = c.level;
        p.CurrentExperience = c.exp;
        row->SetPlayerPropertyDisplay(p);
        EXPECT_EQ(row->CurrentLevelText->text(), c.current);
        EXPECT_EQ(row->NextLevelText->text(), c.next);
        EXPECT_EQ(row->NextLevelDescript->text(), c.descript);
        EXPECT_EQ(row->ShowExperienceDisplay->text(), c.expText);
    }
}

// The produce tab lists a good a row and the fish, each held with its own weight, a kind a row
// with their count.
TEST_F(PanelsTest, TheProduceTabCountsTheFishByKind) {
    ASSERT_TRUE(NewGame());
    InventoryManager* goods = InventoryManager::Instance.get();
    ASSERT_TRUE(goods);
    goods->MyInventoryList.clear();
    goods->GainGood("白菜", 2);
    for (const char* fish : {"禾花鱼：0.3", "鲫鱼：1.2", "禾花鱼：0.5", "禾花鱼：0.4"}) goods->GainFish(fish);
    eng::Node* n = SkillPanel::Template(eng::CanvasLayers::Get(eng::CanvasLayer::UiRoot));
    auto* panel = n->GetComponent<SkillPanel>();
    ASSERT_TRUE(panel && panel->InventoryList);
    panel->ShowInventory();
    EXPECT_EQ(panel->InventoryList->text(), "白菜  ×2\n禾花鱼  ×3\n鲫鱼  ×1\n");
}

TEST_F(PanelsTest, ReminderCountsDaysAndStudentsAboveTheLines) {
    GameManager* gm = NewGame();
    ASSERT_TRUE(gm);
    Reminder* r = Reminder::Build(eng::CanvasLayers::Get(eng::CanvasLayer::UiRoot));
    for (auto& s : gm->StudentList) s->studentValue.知识 = 0;
    gm->StudentList[0]->studentValue.知识 = 400;   // exactly the pass line: not counted
    gm->StudentList[1]->studentValue.知识 = 401;
    gm->StudentList[2]->studentValue.知识 = 1300.5f;
    struct Case {
        int year, day;
        const char *exam, *now, *pass, *tips;
        bool thresholds;
    };
    const Case cases[] = {
        {1, 7, "今天是考试日", "第一年    第7天", "考试及格需要：400知识", "目前有2名同学达到及格线，有1名同学达到优秀线", true},
        {2, 3, "距离期末考试还有4天", "第二年    第3天", "考试及格需要：1000知识", "目前有1名同学达到及格线，有0名同学达到优秀线", true},
        {3, 5, "距离中考还有2天", "第三年    第5天", nullptr,
         "本学年是最后一年了，为了同学的中考成绩，努力提高大家的知识，赚取更多名声！", false},
    };
    for (const Case& c : cases) {
        gm->Timer.Year = c.year;
        gm->Timer.Day = c.day;
        gm->Timer.AbsoluteDay = 20;
        r->SetReminder();
        EXPECT_EQ(r->ShowExamDayText->text(), c.exam);
        EXPECT_EQ(r->ShowNowDayText->text(), c.now);
        EXPECT_EQ(r->TipsText->text(), c.tips);
        EXPECT_EQ(r->ShowExamPassKnowlege->node()->activeSelf(), c.thresholds);
        if (c.pass) {
            EXPECT_EQ(r->ShowExamPassKnowlege->text(), c.pass);
        }
    }
}

TEST_F(PanelsTest, DayEndConfirmationEndsOneDayAndClosesItself) {
    GameManager* gm = NewGame();
    ASSERT_TRUE(gm);
    DialogeManeger::Instance->TodayLettersStack.clear();  // the first morning's letter set aside
    int day = gm->Timer.AbsoluteDay;
    eng::Node* panel = UIPanelManager::Instantce->ShowDayEndPanel();
    ASSERT_TRUE(panel);
    auto* p = panel->GetComponent<DayEndPanel>();
    EXPECT_FALSE(p->buttons[0]->interactable());  // not while it slides in
    app->Step(20);
    EXPECT_TRUE(p->buttons[0]->interactable());
    eng::Weak<eng::Node> w(panel);
    ASSERT_TRUE(app->TapNode("DayEndPanel/Card/YesBtn"));
    ASSERT_EQ(gm->Timer.AbsoluteDay, day + 1);
    // The new morning's letter set aside too: only the confirmation's own guards refuse the second tap.
    DialogeManeger::Instance->TodayLettersStack.clear();
    p->Yes();  // a second tap before it closes
    EXPECT_EQ(gm->Timer.AbsoluteDay, day + 1);
    app->Step(30);
    EXPECT_FALSE(w);
}

// The close a confirmation waits 0.3 s for goes with the panel when a screen change clears it first:
// the scheduler keeps nothing of the panel gone, a panel shown in its place outlives the 0.3 s, and
// the day ends once.
TEST_F(PanelsTest, DayEndPanelRemovedBeforeItsDelayedCloseIsSafe) {
    GameManager* gm = NewGame();
    ASSERT_TRUE(gm);
    DialogeManeger::Instance->TodayLettersStack.clear();  // the first morning's letter set aside
    eng::Weak<eng::Node> panel(UIPanelManager::Instantce->ShowDayEndPanel());
    app->Step(20);
    const int day = gm->Timer.AbsoluteDay;
    auto* first = panel->GetComponent<DayEndPanel>();
    first->Yes();
    ASSERT_TRUE(first->IsInvoking("Cancel"));
    UIPanelManager::Instantce->DestroyAllPanel();  // a screen change clears it before the 0.3 s close
    app->Step(1);
    ASSERT_FALSE(panel);
    EXPECT_FALSE(eng::RoutineScheduler::HasDelayedCall(first, "Cancel")) << "the close outlived its panel";
    eng::Weak<eng::Node> next(UIPanelManager::Instantce->ShowDayEndPanel());
    app->Step(30);  // past the first panel's close
    EXPECT_TRUE(next) << "the first panel's close took the next one away";
    EXPECT_EQ(gm->Timer.AbsoluteDay, day + 1);
}

TEST_F(PanelsTest, HudStatesAlwaysOfferAWayOn) {
    GameManager* gm = NewGame();
    ASSERT_TRUE(gm);
    UIPanelManager* ui = UIPanelManager::Instantce.get();
    SettleMorning();
    EXPECT_EQ(MainHud::CurrentState(), MainHud::State::OfficeMorning);
    // The morning office's own leave button is the way to class.
    EXPECT_TRUE(Shown("LeavePlaceBtn"));
    EXPECT_EQ(Find("LeavePlaceBtn")->GetComponentInChildren<eng::Text>(true)->text(), "去教室");
    EXPECT_FALSE(Shown("EndDayBtn"));
    ui->SetNormalMorning();
    app->Step(1);
    EXPECT_EQ(MainHud::CurrentState(), MainHud::State::FreeTime);
    for (const char* b : {"EndDayBtn", "MapBtn", "InventoryBtn", "StudentInfoBtn", "SkillBtn", "SettingBtn"}) EXPECT_TRUE(Shown(b)) << b;
    gm->Timer.Day = 8;
    gm->Timer.AbsoluteDay = 8;
    app->Step(1);
    EXPECT_EQ(MainHud::CurrentState(), MainHud::State::Holiday);
    EXPECT_EQ(MainHud::Instance->PhaseText->text(), "假期");
    ASSERT_TRUE(app->TapNode("MapBtn"));
    EXPECT_TRUE(Shown("MapPanel"));
    app->Step(20);  // it slides in
    // The HUD's button opens the village map itself, set up: the teacher's place marked.
    ASSERT_TRUE(Find("InfomationText"));
    EXPECT_EQ(Find("InfomationText")->GetComponent<eng::Text>()->text(), "请选择一个目的地");
    ASSERT_TRUE(app->TapNode("MapPanel/MapOption/CloseBtn"));
    app->Step(30);
    EXPECT_FALSE(Shown("MapPanel"));
    ASSERT_TRUE(AutoPlayer::Tappable(Find("SkillBtn")));
    ASSERT_TRUE(app->TapNode("SkillBtn"));
    EXPECT_TRUE(Shown("SkillPanel"));
    app->Step(20);  // it slides in
    Player::Instance->Fame = 500;
    ASSERT_TRUE(app->TapNode("InventoryButton"));
    ASSERT_TRUE(app->TapNode("PropertyButton"));
    EXPECT_EQ(eng::CanvasLayers::Get(eng::CanvasLayer::UiRoot)->FindInDescendants("FameText")->GetComponent<eng::Text>()->text(),
              "名声：500，出售物品的价格提高15%");
}

TEST_F(PanelsTest, YearlySuppliesGoIntoTheStockAndShowTheMoneyOnlyTheFirstTime) {
    for (bool first : {true, false}) {
        SCOPED_TRACE(first);
        ASSERT_TRUE(NewGame());
        InventoryManager* inv = InventoryManager::Instance.get();
        auto count = [&](const char* good) {
            auto e = inv->GetInventory(good);
            return e ? e->Amout : 0;
        };
        int books = count("作业本"), kits = count("活动器材");
        eng::Node* panel = UIPanelManager::Instantce->ShowGainEveryearGood(first);
        ASSERT_TRUE(panel);
        app->Step(20);
        EXPECT_EQ(count("作业本"), books + 3);
        EXPECT_EQ(count("活动器材"), kits + 4);
        EXPECT_EQ(panel->GetComponent<EveryearRewardPanel>()->MoneyGame->activeSelf(), first);
    }
}

TEST_F(PanelsTest, AnUnreadLetterHoldsBackTheWalkToClassAndTheDayEnd) {
    GameManager* gm = NewGame();
    ASSERT_TRUE(gm);
    SettleMorning();
    auto letter = std::make_shared<Letter>();
    letter->Writer = "村长";
    DialogeManeger::Instance->TodayLettersStack.push_back(letter);
    ASSERT_TRUE(app->TapNode("LeavePlaceBtn"));
    app->Step(120);
    EXPECT_EQ(MainHud::CurrentState(), MainHud::State::OfficeMorning);
    EXPECT_EQ(GameSceanManager::Instance->CurrentGameScean->PlaceName, "办公室早晨");
    int day = gm->Timer.AbsoluteDay;
    EXPECT_FALSE(gm->DayEnd());
    EXPECT_EQ(gm->Timer.AbsoluteDay, day);
    // The letter read, the way to class opens.
    DialogeManeger::Instance->TodayLettersStack.clear();
    SettleMorning();
    ASSERT_TRUE(app->TapNode("LeavePlaceBtn"));
    app->StepUntil([] { return MainHud::CurrentState() == MainHud::State::School; }, 300);
    EXPECT_EQ(MainHud::CurrentState(), MainHud::State::School);
    EXPECT_EQ(GameSceanManager::Instance->CurrentGameScean->PlaceName, "教室早晨");
}

}  // namespace

namespace {
// The shop, the sell panel and the in-game gift-code panel slide their body in: the counter card
// ("inventoryDisplay") from the right, 200 units in 0.2 s; the gift panel's card from below, 200
// units in 0.3 s. The full-screen shade of each panel stays where it is, so nothing below shows
// through while the body comes in.
TEST_F(PanelsTest, TheShopTheSellPanelAndTheGiftPanelSlideTheirBodyIn) {
    ASSERT_TRUE(NewGame());
    InventoryManager& goods = *InventoryManager::Instance;
    goods.GainGood("白菜", 2);
    struct Case {
        const char* name;
        std::function<eng::Node*()> open;
        const char* body;
        eng::Vec2 offset;  // where the body starts, from its place
        int frames;
    } cases[] = {
        {"shop", [&] { return UIPanelManager::Instantce->ShowInventoryDisplay("杂货店", goods.GetStroeGood(InventoryLabelType::杂货店)); }, "inventoryDisplay",
         {200, 0}, 12},
        {"sell", [&] { return UIPanelManager::Instantce->ShowSellGoodPanel("库存", goods.MyInventoryList); }, "inventoryDisplay", {200, 0}, 12},
        {"gift code", [&] { return UIPanelManager::Instantce->ShowInGameExchangePanel(); }, "Body", {0, -200}, 18},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Node* root = c.open();
        ASSERT_TRUE(root);
        eng::Node* body = root->FindInDescendants(c.body, true);
        ASSERT_TRUE(body && body->GetComponent<UIAnimation>());
        const eng::Vec2 rootAt = root->anchoredPosition(), start = body->anchoredPosition();
        int frames = 0;
        for (eng::Vec2 last = start; frames < 60; ++frames) {
            app->Step(1);
            EXPECT_EQ(root->anchoredPosition(), rootAt) << "the shade stays";
            if (body->anchoredPosition() == last) break;
            last = body->anchoredPosition();
        }
        // The slide takes its first step as the panel opens: the first frame drawn shows the body
        // one step in from its start.
        const eng::Vec2 rest = body->anchoredPosition();
        const float firstStep = static_cast<float>(c.frames - 1) / static_cast<float>(c.frames);
        EXPECT_NEAR(start.x - rest.x, c.offset.x * firstStep, 0.5f);
        EXPECT_NEAR(start.y - rest.y, c.offset.y * firstStep, 0.5f);
        EXPECT_NEAR(frames, c.frames, 1) << "frames the slide takes";
        UIPanelManager::Instantce->DestroyAllPanel();
        app->Step(30);
    }
}

// The gift-code card's three buttons stand in one row apart from each other, the gaps between them
// alike, and the row in the middle of the card.
TEST_F(PanelsTest, TheGiftPanelsButtonsStandApartInARowCentredOnTheCard) {
    ASSERT_TRUE(NewGame());
    eng::Node* root = UIPanelManager::Instantce->ShowInGameExchangePanel();
    ASSERT_TRUE(root);
    app->Step(40);  // the card has slid in
    const eng::Rect card = root->FindInDescendants("Body", true)->ScreenRect();
    std::vector<eng::Rect> row;
    for (const char* name : {"CloseBtn", "HelpBtn", "ExchangeBtn"}) {
        eng::Node* b = root->FindInDescendants(name, true);
        ASSERT_TRUE(b) << name;
        row.push_back(b->ScreenRect());
    }
    std::sort(row.begin(), row.end(), [](const eng::Rect& a, const eng::Rect& b) { return a.x < b.x; });
    const float firstGap = row[1].x - row[0].xMax(), secondGap = row[2].x - row[1].xMax();
    EXPECT_GE(firstGap, card.w * 0.02f) << "the first two touch";
    EXPECT_GE(secondGap, card.w * 0.02f) << "the last two touch";
    EXPECT_NEAR(firstGap, secondGap, 1.0f);
    EXPECT_NEAR((row[0].x + row[2].xMax()) / 2, card.x + card.w / 2, 1.0f) << "the row is off the card's middle";
}
}  // namespace
