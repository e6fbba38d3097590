// A goods day played through the screens of a new game, by node names and world taps: vegetables
// and meat bought at the market, a cabbage sold at the stall, a meal cooked for the class, popcorn
// made and then given in the lesson, the classroom repaired after class. Money, action points and
// the stock are checked after each step against the prices, the stall's factor and the costs.
#include <gtest/gtest.h>

#include <cmath>

#include "app/AutoPlayer.h"
#include "support/ReadLetters.h"
#include "core/GameScean.h"
#include "core/GameSceanManager.h"
#include "app/MainHud.h"
#include "core/Player.h"
#include "engine/Graphic.h"
#include "engine/World.h"
#include "goods/CanteenPanelDisplay.h"
#include "core/ClassEventManager.h"
#include "goods/InventoryManager.h"
#include "goods/InventoryPanel.h"
#include "goods/RepairSchoolPanel.h"
#include "screens/PlaceDayFixture.h"
#include "core/DialogeManeger.h"
#include "core/DialogueBoxes.h"
#include "village/WorldOptionsBox.h"

using namespace game;

namespace {

class GoodsDayScreensTest : public testsupport::PlaceDayTest {
protected:
    void SetUp() override {
        PlaceDayTest::SetUp();
        player->Money = 2000;
    }
    int Price(const std::string& good) { return static_cast<int>(goods->GetGood(good)->Price); }
    // In an open goods list: selects the row of a good and presses its single button `times` times.
    void Press(InventoryDisplay* list, const std::string& good, int times) {
        SCOPED_TRACE(good);
        ASSERT_TRUE(list);
        ItemDislplay* row = nullptr;
        for (ItemDislplay* r : list->Rows())
            if (r->ThisInventory && r->ThisInventory->GetGoodName() == good) row = r;
        ASSERT_TRUE(row);
        ASSERT_TRUE(TapAt(row->node()));
        for (int i = 0; i < times; ++i) ASSERT_TRUE(TapAt(list->node()->FindInDescendants("SingleBtn", true)));
    }
    InventoryDisplay* ShopList() {
        eng::Node* n = Find("InventoryPanel");
        auto* p = n ? n->GetComponent<InventoryPanel>() : nullptr;
        return p ? p->inventoryDisplay : nullptr;
    }
    void CloseShop() {
        ASSERT_TRUE(TapAt(Find("InventoryPanel")->FindInDescendants("CloseBtn", true)));
        app->Step(30);
    }
};

}  // namespace

TEST_F(GoodsDayScreensTest, BuySellCookPopcornRepairAndGiveThePopcornInTheLesson) {
    // The kitchen's first visit (its guide and its gift of vegetables and meat) comes first.
    places->MovePlaceImmidiatly("厨房");
    app->Step(5);
    TapThrough();
    // The market: four cabbages at the vegetable stall, two pork at the butcher's (the corn, at
    // the far end of the stall's list, comes from the farm: three in the stock).
    goods->GainGood("玉米", 3);
    int money = player->Money, cabbage = Held("白菜"), pork = Held("猪肉"), corn = Held("玉米") - 3;
    Do("集市", "菜摊", "买菜");
    Press(ShopList(), "白菜", 4);
    CloseShop();
    EXPECT_EQ(player->Money, money - 4 * Price("白菜"));
    EXPECT_EQ(Held("白菜"), cabbage + 4);
    money = player->Money;
    Do("集市", "肉铺", "买肉");
    Press(ShopList(), "猪肉", 2);
    CloseShop();
    EXPECT_EQ(player->Money, money - 2 * Price("猪肉"));
    EXPECT_EQ(Held("猪肉"), pork + 2);

    // The stall buys one cabbage at the factor of no fame: the price × 0.65, cut to whole money.
    ASSERT_EQ(player->Fame, 0);
    money = player->Money;
    Do("集市", "收购摊", "出售蔬菜");
    Press(ShopList(), "白菜", 1);
    CloseShop();
    EXPECT_EQ(player->Money, money + static_cast<int>(std::trunc(static_cast<float>(Price("白菜")) * 0.65f)));
    EXPECT_EQ(Held("白菜"), cabbage + 3);

    // The kitchen: a meal for the class (a cook of level 3) takes four vegetables and two meat.
    player->GetPlayerProperty(PlayerPropertyType::厨)->CurrentLevel = 3;
    cabbage = Held("白菜");
    pork = Held("猪肉");
    Do("厨房", "灶台", "做饭和孩子们一起吃");
    ASSERT_TRUE(app->StepUntil([&] { return Shown("CanteenPanelDisplay"); }, 300));
    auto* kitchen = Find("CanteenPanelDisplay")->GetComponent<CanteenPanelDisplay>();
    ASSERT_TRUE(kitchen && kitchen->box);
    EXPECT_EQ(kitchen->box->CurrentCookingMode, CookingMode::和同学们一起吃);
    Press(kitchen->box->FoodInventoryDisplay, "白菜", 3);
    Press(kitchen->box->FoodInventoryDisplay, "玉米", 1);
    Press(kitchen->box->FoodInventoryDisplay, "猪肉", 2);
    EXPECT_EQ(kitchen->box->vegetableCount, 4);
    EXPECT_EQ(kitchen->box->meatCount, 2);
    ASSERT_TRUE(TapAt(Find("CanteenPanelDisplay")->FindInDescendants("CookBtn", true)));
    TapThrough();
    EXPECT_EQ(Held("白菜"), cabbage - 3);
    EXPECT_EQ(Held("玉米"), corn + 2);
    EXPECT_EQ(Held("猪肉"), pork - 2);
    ASSERT_TRUE(ClassEventManager::Instance.get());
    EXPECT_GT(ClassEventManager::Instance->知识吃饭Buff, 0);

    // Popcorn: 20 action points and three corn.
    goods->GainGood("玉米", 1);
    ASSERT_EQ(Held("玉米"), corn + 3);
    int points = player->ActionPoint;
    Do("厨房", "爆米花锅", "做零食");
    ASSERT_TRUE(app->StepUntil([&] { return AutoPlayer::Tappable(Find("MakeBtn")); }, 300));
    ASSERT_TRUE(TapAt(Find("MakeBtn")));
    TapThrough();
    EXPECT_EQ(player->ActionPoint, points - 20);
    EXPECT_EQ(Held("玉米"), corn);
    EXPECT_EQ(Held("爆米花"), 6);

    // To class: the lesson board offers the popcorn, and giving it takes six.
    places->MoveToMorningOffice();
    app->Step(10);
    TapThrough();
    ASSERT_TRUE(testsupport::ReadWaitingLetters(*app));
    ASSERT_TRUE(app->TapNode("LeavePlaceBtn"));
    bool chosen = false, offered = false;
    ASSERT_TRUE(app->StepUntil([&] {
        if (Held("爆米花") == 0 || Shown("ClassOverPanel")) return true;
        if (AutoPlayer::Tappable(Find("Give"))) {
            offered = app->TapNode("Give");
            return false;
        }
        if (!chosen && AutoPlayer::Tappable(Find("SelectCoursePanel/Box/Courses/语文课"))) {
            chosen = app->TapNode("SelectCoursePanel/Box/Courses/语文课");
            return false;
        }
        for (const char* b : {"StudentEventPanel/MiddleBtn", "SelectCoursePanel/Box/Comfirm", "BegginClassBtn"})
            if (AutoPlayer::Tappable(Find(b))) {
                app->TapNode(b);
                return false;
            }
        if (!LessonStep()) app->Tap({960, 900});
        return false;
    }, 20000));
    EXPECT_TRUE(offered) << "the board offered the popcorn";
    EXPECT_EQ(Held("爆米花"), 0);

    // After class, in free time, the classroom is repaired from the office's sign, at its price.
    ASSERT_TRUE(app->StepUntil([&] {
        if (MainHud::CurrentState() == MainHud::State::FreeTime && !UIPanelManager::Instantce->ScreenChangeRunning()) return true;
        if (AutoPlayer::Tappable(Find("AfterClass/Options/FreeActivity"))) app->TapNode("AfterClass/Options/FreeActivity");
        else if (!LessonStep()) app->Tap({960, 900});
        return false;
    }, 20000));
    TapThrough();
    money = player->Money;
    int price = RepairPrice(RepairType::教室, 1);  // the first repair: 700 × 1 − 200
    places->MovePlaceImmidiatly("办公室");
    app->Step(5);
    TapThrough();
    eng::Node* sign = places->CurrentGameScean->node()->FindInDescendants("修缮学校", true);
    ASSERT_TRUE(sign);
    ASSERT_TRUE(app->StepUntil([&] { return AutoPlayer::WorldTappable(sign); }, 300));
    eng::World::Layout();
    eng::Rect r = sign->ScreenRect();
    app->Tap(eng::Canvas::ScreenToCanvasPoint({r.x + r.w / 2, r.y + r.h / 2}));
    eng::Node* repair = nullptr;
    ASSERT_TRUE(app->StepUntil([&] {
        eng::Node* panel = Find("RepairSchoolPanel");
        eng::Node* room = panel ? panel->FindInDescendants("教室", true) : nullptr;
        repair = room ? room->FindInDescendants("RepairBtn", true) : nullptr;
        return AutoPlayer::Tappable(repair);
    }, 300));
    ASSERT_TRUE(TapAt(repair));
    TapThrough();
    EXPECT_EQ(player->Money, money - price);

}

// The pot makes popcorn as often as corn and action points allow: a second pot the same day
// opens the same panel and gives six more.
TEST_F(GoodsDayScreensTest, PopcornCanBeMadeAgainTheSameDay) {
    goods->GainGood("玉米", 6);
    for (int pot = 1; pot <= 2; ++pot) {
        SCOPED_TRACE(pot);
        player->ActionPoint = 40;
        Do("厨房", "爆米花锅", "做零食");
        ASSERT_TRUE(app->StepUntil([&] { return AutoPlayer::Tappable(Find("MakeBtn")); }, 300));
        ASSERT_TRUE(TapAt(Find("MakeBtn")));
        TapThrough();
        EXPECT_EQ(Held("爆米花"), 6 * pot);
        EXPECT_EQ(player->ActionPoint, 20);
    }
    EXPECT_EQ(Held("玉米"), 0);
}
