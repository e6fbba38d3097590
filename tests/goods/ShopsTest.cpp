// The shops and the market: the market's factor, what one purchase or sale gives and costs by kind
// of good, refusals, presses on the counter's buttons, and the goods list's rows.
#include <gtest/gtest.h>

#include "core/SaveRanges.h"
#include "engine/ScrollView.h"
#include "goods/GoodsPlaces.h"
#include "goods/InventoryPanel.h"
#include "GoodsScreensFixture.h"

using namespace game;
using namespace goodstest;

namespace {

class ShopsTest : public GoodsScreensTest {
protected:
    void SetUp() override {
        GoodsScreensTest::SetUp();
        Produce("白菜", FarmProduceType::蔬菜, 8, 6, 7);
        Produce("猪肉", FarmProduceType::肉类, 20, 10, 18);
        FishRecord("鲫鱼", 30, 10);
        ConsumableRecord("史丹利", ConsumableType::肥料, 5);
        ColectionRecord("凤凰自行车", 200, "地图移动消耗：0.6");
        SnackRecord("辣条", 2);
        goods->MeatStore = {"猪肉"};
        goods->VegetableStore = {"白菜"};
        goods->杂货店 = {"史丹利", "凤凰自行车", "辣条"};
        goods->印刷厂 = {};
        player->Money = 1000;
    }
    InventoryDisplay* List(eng::Node* panel) { return panel ? panel->GetComponent<InventoryPanel>()->inventoryDisplay : nullptr; }
    ItemDislplay* Row(InventoryDisplay* list, const std::string& name) {
        for (ItemDislplay* r : list->Rows())
            if (r->ItemNameText->text() == name) return r;
        return nullptr;
    }
    eng::LogCapture log;
};

TEST_F(ShopsTest, TheMarketFactorGrowsWithFameUpToItsCap) {
    const struct {
        int fame;
        float factor;
    } cases[] = {{0, 0.65f}, {100, 0.68f}, {500, 0.80f}, {999, 0.9497f}, {1000, 0.95f}, {4000, 0.95f}};
    for (const auto& c : cases) {
        player->Fame = c.fame;
        EXPECT_NEAR(goods->GetCurrentOff(), c.factor, 1e-5f) << "fame " << c.fame;
        EXPECT_LE(goods->GetCurrentOff(), 0.95f);
    }
}

TEST_F(ShopsTest, WhatOnePurchaseGivesAndCostsByKind) {
    const struct {
        const char* good;
        int units;
        int held;
        int paid;
        const char* message;
    } cases[] = {
        {"白菜", 1, 1, 7, "获得白菜×1"},
        {"白菜", 10, 10, 70, "获得白菜×10"},
        {"史丹利", 1, 20, 100, "获得史丹利×20"},    // fertiliser comes in packs of 20
        {"史丹利", 10, 20, 100, "获得史丹利×20"},   // whatever the multiple
        {"凤凰自行车", 10, 1, 200, "获得收藏品：凤凰自行车"},  // a collectible once
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.good + std::string(" ×") + std::to_string(c.units));
        goods->MyInventoryList.clear();
        player->Money = 1000;
        player->buffValue.地图移动消耗 = 0;
        log.Clear();
        goods->BuyGood(std::make_shared<Inventory>(c.good, 1), c.units);
        EXPECT_EQ(Held(c.good), c.held);
        EXPECT_EQ(player->Money, 1000 - c.paid);
        EXPECT_TRUE(log.Contains(std::string("global message: ") + c.message));
    }
    EXPECT_FLOAT_EQ(player->buffValue.地图移动消耗, 0.6f);  // the bicycle's bonus, once
}

TEST_F(ShopsTest, ARefusedPurchaseChangesNothing) {
    goods->GainColection("凤凰自行车");
    float travel = player->buffValue.地图移动消耗;
    const struct {
        const char* good;
        int units;
        int money;
        const char* message;
    } cases[] = {
        {"白菜", 10, 69, "资金不足啦！"},
        {"史丹利", 1, 99, "资金不足啦！"},
        {"凤凰自行车", 1, 1000, "已经拥有此收藏品！"},
        {"白菜", 0, 1000, nullptr},
        {"不存在的东西", 1, 1000, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.good);
        player->Money = c.money;
        log.Clear();
        goods->BuyGood(std::make_shared<Inventory>(c.good, 1), c.units);
        EXPECT_EQ(player->Money, c.money);
        EXPECT_EQ(goods->MyInventoryList.size(), 1u);  // only the bicycle
        if (c.message) { EXPECT_TRUE(log.Contains(std::string("global message: ") + c.message)); }
    }
    EXPECT_FLOAT_EQ(player->buffValue.地图移动消耗, travel);
}

TEST_F(ShopsTest, WhatASaleTakesAndPays) {
    const struct {
        int fame;
        const char* stock;  // stored name of the entry
        bool fish;
        int held;
        int sold;
        int paid;
        int left;  // units left in the stock
    } cases[] = {
        {0, "鲫鱼：1.25", true, 1, 1, 8, 0},  // 1.25 kg × 10 × 0.65
        {100, "白菜", false, 5, 3, 14, 2},      // 3 × 7 × 0.68
        {0, "白菜", false, 2, 3, 0, 2},         // more than held: nothing
        {4000, "猪肉", false, 1, 1, 17, 0},     // 18 × 0.95
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stock);
        goods->MyInventoryList.clear();
        if (c.fish) goods->GainFish(c.stock);
        else goods->GainGood(c.stock, c.held);
        player->Fame = c.fame;
        player->Money = 0;
        goods->SellGood(goods->MyInventoryList.front(), c.sold);
        EXPECT_EQ(player->Money, c.paid);
        EXPECT_EQ(Held(c.fish ? "鲫鱼" : c.stock), c.left);
    }
    // A stock of as many units as a save holds, at a price that takes the takings just beyond an
    // int: the purse fills to its top.
    Produce("火腿", FarmProduceType::肉类, 20, 10, 22);
    goods->MyInventoryList.clear();
    goods->GainGood("火腿", kSavedAmount.hi);
    player->Money = 0;
    goods->SellGood(goods->MyInventoryList.front(), kSavedAmount.hi);
    EXPECT_EQ(player->Money, kMoneyLimit);
    EXPECT_EQ(Held("火腿"), 0);
    // An entry that has left the stock sells for nothing.
    goods->GainGood("白菜", 1);
    auto gone = goods->GetInventory("白菜");
    goods->LoseGood(gone, 1);
    player->Money = 0;
    gone->Amout = 1;
    goods->SellGood(gone, 1);
    EXPECT_EQ(player->Money, 0);
}

TEST_F(ShopsTest, EachPressOnTheCounterBuysOnceAndARefusedPressNothing) {
    eng::Node* shop = PM()->ShowInventoryDisplay("杂货店", goods->GetStroeGood(InventoryLabelType::杂货店));
    ASSERT_NE(shop, nullptr);
    app->Step(20);
    ItemDislplay* row = Row(List(shop), "辣条");
    ASSERT_NE(row, nullptr);
    row->Tap();
    player->Money = 5;
    for (int k = 0; k < 3; ++k) {
        ASSERT_TRUE(app->TapNode("InventoryPanel/inventoryDisplay/SingleBtn"));
        app->Step(1);
    }
    EXPECT_EQ(Held("辣条"), 2);  // two payments of 2, the third press refused
    EXPECT_EQ(player->Money, 1);
    ASSERT_TRUE(app->TapNode("InventoryPanel/inventoryDisplay/MutiplyBtn"));
    EXPECT_EQ(Held("辣条"), 2);
    EXPECT_EQ(player->Money, 1);
}

TEST_F(ShopsTest, EitherButtonWithNoRowChosenAsksForOneAndRunsNothing) {
    int runs = 0;
    eng::Node* panel = PM()->ShowInventoryDisplay("肉铺", {InventoryLabelType::肉铺}, [&](std::shared_ptr<Inventory>, int) { ++runs; }, "买");
    InventoryDisplay* list = List(panel);
    list->DoInventoryOperationSingleTime();
    list->DoInventoryOperatioMutiplyTimes();
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(log.Contains("global message: 先选择物品！"));
    // The labelled form: one tab per kind, its rows the shop's list.
    EXPECT_TRUE(list->LabelList[0]->node()->activeSelf());
    EXPECT_EQ(list->LabelList[0]->LabelNameText->text(), "肉铺");
    EXPECT_FALSE(list->LabelList[1]->node()->activeSelf());
    ASSERT_EQ(list->Rows().size(), 1u);
    list->Rows()[0]->Tap();
    list->DoInventoryOperatioMutiplyTimes();
    EXPECT_EQ(runs, 1);
}

TEST_F(ShopsTest, ShopRowsShowPacksPricesAndTheOwnedMark) {
    goods->GainColection("凤凰自行车");
    InventoryDisplay* list = List(PM()->ShowInventoryDisplay("杂货店", goods->GetStroeGood(InventoryLabelType::杂货店)));
    ItemDislplay* fertiliser = Row(list, "史丹利");
    ASSERT_NE(fertiliser, nullptr);
    EXPECT_EQ(fertiliser->ItemAmoutText->text(), "20");
    EXPECT_EQ(fertiliser->Cost->GetComponentInChildren<eng::Text>()->text(), "100");
    ItemDislplay* bicycle = Row(list, "凤凰自行车");
    EXPECT_EQ(bicycle->ItemAmoutText->text(), "");
    EXPECT_TRUE(bicycle->IsContainColectionCover->activeSelf());
    EXPECT_FALSE(Row(list, "辣条")->IsContainColectionCover->activeSelf());
    // The goods form's single tab carries the title and no action.
    EXPECT_EQ(list->LabelList[0]->LabelNameText->text(), "杂货店");
    EXPECT_FALSE(list->LabelList[0]->OnclickAction);
    EXPECT_EQ(list->SelectSingleOptionName->text(), "购买");
}

// The market's cut and prices are shown rounded as a person rounds the rule's own figures:
// 35 - 0.03 x fame per cent, and 7 x the factor for a cabbage; a half-way figure goes up, and a
// whole per cent shows no decimal.
TEST_F(ShopsTest, TheMarketsHalfWayFiguresRoundUp) {
    const struct {
        int fame;
        const char* cut;
        const char* price;
    } cases[] = {
        {0, "售价-35%", "4.6"},   {50, "售价-33.5%", "4.7"}, {150, "售价-30.5%", "4.9"}, {250, "售价-27.5%", "5.1"},
        {865, "售价-9.1%", "6.4"},  {875, "售价-8.8%", "6.4"}, {925, "售价-7.3%", "6.5"},  {935, "售价-7%", "6.5"},
        {985, "售价-5.5%", "6.6"},  {1500, "售价-5%", "6.7"},
    };
    goods->GainGood("白菜", 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fame);
        player->Fame = c.fame;
        OpenMarketStall();
        InventoryDisplay* list = List(Panel("InventoryPanel"));
        ASSERT_NE(list, nullptr);
        ItemDislplay* cabbage = Row(list, "白菜");
        ASSERT_NE(cabbage, nullptr);
        EXPECT_EQ(cabbage->ShowSellGoodDeclane->text(), c.cut);
        EXPECT_EQ(cabbage->Cost->GetComponentInChildren<eng::Text>()->text(), c.price);
        PM()->DestroyAllPanel();
        app->Step(2);
    }
}

TEST_F(ShopsTest, TheMarketListsPricesAfterItsCutAndDropsARowSoldOut) {
    goods->GainGood("白菜", 3);
    goods->GainFish("鲫鱼：1.25");
    goods->GainGood("辣条", 1);
    goods->GainGood("史丹利", 20);  // not for the market
    OpenMarketStall();
    InventoryDisplay* list = List(Panel("InventoryPanel"));
    ASSERT_NE(list, nullptr);
    std::vector<std::string> names;
    for (ItemDislplay* r : list->Rows()) names.push_back(r->ItemNameText->text());
    EXPECT_EQ(names, (std::vector<std::string>{"白菜", "鲫鱼", "辣条"}));
    ItemDislplay* fish = Row(list, "鲫鱼");
    EXPECT_EQ(fish->ItemAmoutText->text(), "1");
    EXPECT_EQ(fish->Cost->GetComponentInChildren<eng::Text>()->text(), "8.1");
    EXPECT_EQ(fish->ShowSellGoodDeclane->text(), "售价-35%");
    EXPECT_EQ(fish->ItemDescriptText->text(), "重1.3公斤，营养+37。");
    EXPECT_EQ(list->SelectSingleOptionName->text(), "出售");

    ItemDislplay* cabbage = Row(list, "白菜");
    cabbage->Tap();
    list->DoInventoryOperationSingleTime();
    EXPECT_EQ(cabbage->ItemAmoutText->text(), "2");  // part sold: the row stays with the new amount
    fish->Tap();
    list->DoInventoryOperationSingleTime();
    app->Step(1);
    EXPECT_EQ(Row(list, "鲫鱼"), nullptr);  // sold out: the row goes and nothing is chosen
    EXPECT_FALSE(list->CurrentSelectItem);
    EXPECT_EQ(player->Money, 1000 + 4 + 8);  // 7 × 0.65 and 1.25 × 10 × 0.65, truncated
}

// Three crucians and a perch on the stall: a kind's description is told on its first row, the
// rows below give the weight and the nutrition alone, and a sold first row hands it on.
TEST_F(ShopsTest, TheMarketTellsAFishKindsDescriptionOnce) {
    auto perch = std::make_unique<Fish>(GoodType::农产品, "鲈鱼", 40, "一条鲈鱼。[重量]，[营养]。", 20, 5, 0, 100, 0.3f, 3.0f);
    goods->GoodList.push_back(std::move(perch));
    for (auto& g : goods->GoodList)
        if (auto* f = dynamic_cast<Fish*>(g.get()); f && f->GoodName == "鲫鱼") f->Descripts = {"湖里的鲫鱼。[重量]，[营养]。"};
    for (const char* fish : {"鲫鱼：1.25", "鲈鱼：1.0", "鲫鱼：2.0", "鲫鱼：0.5"}) goods->GainFish(fish);
    OpenMarketStall();
    InventoryDisplay* list = List(Panel("InventoryPanel"));
    ASSERT_NE(list, nullptr);
    std::vector<std::string> texts;
    for (ItemDislplay* r : list->Rows()) texts.push_back(r->ItemNameText->text() + " " + r->ItemDescriptText->text());
    EXPECT_EQ(texts, (std::vector<std::string>{"鲫鱼 湖里的鲫鱼。重1.3公斤，营养+37。", "鲈鱼 一条鲈鱼。重1.0公斤，营养+20。",
                                               "鲫鱼 重2.0公斤，营养+60。", "鲫鱼 重0.5公斤，营养+15。"}));
    list->Rows().front()->Tap();
    list->DoInventoryOperationSingleTime();
    app->Step(1);
    texts.clear();
    for (ItemDislplay* r : list->Rows()) texts.push_back(r->ItemDescriptText->text());
    EXPECT_EQ(texts, (std::vector<std::string>{"一条鲈鱼。重1.0公斤，营养+20。", "湖里的鲫鱼。重2.0公斤，营养+60。", "重0.5公斤，营养+15。"}));
}

TEST_F(ShopsTest, TheShopIconsOpenTheirShopsAndTheCloseButtonTakesThePanelAway) {
    const struct {
        const char* activity;  // what the icon's option runs
        const char* title;
    } cases[] = {{"买肉", "肉铺"}, {"买菜", "菜摊"}, {"买东西", "杂货店"}, {"印刷厂买东西", "印刷厂"}, {"出售蔬菜", "库存"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.activity);
        events->DoActivity(c.activity);
        eng::Node* panel = Panel("InventoryPanel");
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(List(panel)->InventoryDisplayName->text(), c.title);
        app->Step(20);
        eng::Weak<eng::Node> w(panel);
        ASSERT_TRUE(app->TapNode("InventoryPanel/inventoryDisplay/CloseBtn"));
        app->Step(15);
        EXPECT_FALSE(w);
    }
}

// A list with more than it shows has its arrow on the side the rest lies past, until it is
// scrolled to its end, and again when scrolled back; a list that shows whole has none: the
// counter's rows going on below, the picker's cells going on to the right.
TEST_F(ShopsTest, AListThatGoesOnShowsItsArrowUntilScrolledToItsEnd) {
    std::vector<std::string> snacks;
    for (int i = 1; i <= 12; ++i) {
        snacks.push_back("饼干" + std::to_string(i));
        SnackRecord(snacks.back(), 2);
        goods->GainGood(snacks.back(), 1);
    }
    const std::vector<std::string> grocery = goods->杂货店;
    std::vector<std::string> longer = grocery;
    longer.insert(longer.end(), snacks.begin(), snacks.end());
    const struct {
        const char* what;
        bool picker;
        std::vector<std::string> goods;
        bool more;
    } cases[] = {{"the grocery's three rows", false, grocery, false},
                 {"the grocery with fifteen rows", false, longer, true},
                 {"the picker with two snacks", true, {snacks[0], snacks[1]}, false},
                 {"the picker with twelve snacks", true, snacks, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        eng::Node* panel = nullptr;
        if (c.picker) {
            InventoryList list;
            for (const std::string& g : c.goods) list.push_back(goods->GetInventory(g));
            panel = PM()->ShowSelectOneTypeGoodPanel(list, [](std::shared_ptr<Inventory>) {}, "选择零食");
        } else {
            goods->杂货店 = c.goods;
            panel = PM()->ShowInventoryDisplay("杂货店", goods->GetStroeGood(InventoryLabelType::杂货店));
        }
        ASSERT_TRUE(panel);
        app->Step(20);
        auto* list = panel->GetComponentInChildren<eng::ScrollView>();
        ASSERT_TRUE(list);
        eng::Node* arrow = panel->FindInDescendants(c.picker ? "MoreToTheRight" : "MoreBelow");
        ASSERT_TRUE(arrow) << "no arrow beside the list";
        EXPECT_EQ(arrow->activeInHierarchy(), c.more);
        if (c.more) {
            const eng::Vec2 toTheEnd = c.picker ? eng::Vec2{-5000, 0} : eng::Vec2{0, 5000};
            list->ScrollBy(toTheEnd);
            app->Step(2);
            EXPECT_FALSE(arrow->activeInHierarchy()) << "at the end of the list";
            list->ScrollBy({-toTheEnd.x, -toTheEnd.y});
            app->Step(2);
            EXPECT_TRUE(arrow->activeInHierarchy()) << "back at its start";
        }
        eng::Node::Destroy(panel);
        app->Step(2);
    }
}

}  // namespace
