// Draws the goods screens with the shipped catalogue and writes them beside the test program
// ("goods-*.png") for a person to look at; every shown text must fit its box.
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/Resources.h"
#include "engine/Text.h"
#include "goods/CanteenPanelDisplay.h"
#include "goods/GoodsPlaces.h"
#include "goods/MyInventoryPanel.h"
#include "GoodsScreensFixture.h"
#include "support/ProgramFolder.h"
#include "support/TextFit.h"

using namespace eng;
using namespace game;
using namespace goodstest;

namespace {

using testsupport::ProgramDir;

// A test calls Start once with its screen size, then for each picture opens a screen and calls
// Shoot, which also clears the panels for the next one.
class GoodsScreenshotTest : public GoodsScreensTest {
protected:
    // Emptied because the base would open a 1280×720 scene that is not rendered; nothing exists
    // until the test calls Start.
    void SetUp() override {}
    void Start(int width, int height) {
        testsupport::UseGeneratedArt();
        Open(width, height, true);
        // The catalogue has to be loaded before the shops are stocked and goods are gained by
        // name.
        goods->LoadGoods();
        StockTheShops(*goods);
        player->Money = 1260;
        player->Fame = 120;
        for (auto [name, n] : std::vector<std::pair<const char*, int>>{
                 {"白菜", 4}, {"土豆", 2}, {"鸡肉", 2}, {"玉米", 5}, {"辣条", 3}, {"史丹利", 20}, {"作业本", 3}})
            goods->GainGood(name, n);
        // A fish is given as its name, a full-width colon and its weight.
        goods->GainFish("鲫鱼：1.25");
        goods->GainColection("老旧自行车");
    }
    void TearDown() override {
        GoodsScreensTest::TearDown();
        // The roots are set through a static call and would outlast this fixture, so they are
        // emptied once the scene is down.
        Resources::SetPackageRoots({});
    }
    void Shoot(const std::string& name) {
        // Gives the panel time to come in, so that texts are measured and drawn at rest.
        app->Step(30);
        // Only an expectation, so the picture is still saved when a text overflows and shows
        // where.
        EXPECT_EQ(testsupport::OverflowingTexts({SceneManager::Active().Canvas()}), std::vector<std::string>{}) << name;
        std::string path = (ProgramDir() / ("goods-" + name + ".png")).string();
        std::string error;
        ASSERT_TRUE(app->SaveScreenshot(path, &error)) << error;
        PM()->DestroyAllPanel();
        app->Step(2);
    }
};

TEST_F(GoodsScreenshotTest, EveryGoodsScreen) {
    Start(1280, 720);
    goods->ShowStore(InventoryLabelType::杂货店);
    app->Step(20);
    ASSERT_TRUE(app->TapNode("InventoryPanel/inventoryDisplay/Rows/Viewport/Content/ItemDislplay"));
    Shoot("shop");
    goods->ShowStore(InventoryLabelType::肉铺);
    Shoot("butcher");
    OpenMarketStall();
    Shoot("market");
    PM()->ShowMyInventoryPanel();
    app->Step(20);
    ASSERT_TRUE(app->TapNode("MyInventoryPanel/Card/Goods/Viewport/Content/MyInventoryGoodDisplay"));
    Shoot("mygoods");
    FoodBox* box = PM()->ShowCookingPanel(CookingMode::自己吃)->GetComponent<CanteenPanelDisplay>()->box;
    box->AddFood(goods->GetInventory("白菜"));
    box->AddFood(goods->GetInventory("鲫鱼"));
    Shoot("kitchen");
    PM()->ShowRepairPanel();
    // The level is changed between two calls, so the picture is taken after the panel has been
    // shown again with level 2 in the list.
    gm->repairInfoList[1].CurrentLevel = 2;
    PM()->ShowRepairPanel();
    Shoot("repair");
    PM()->ShowMakePornPanel();
    Shoot("popcorn");
    // No callback is given, since the cell is only selected for the picture and never confirmed.
    PM()->ShowSelectOneTypeGoodPanel(goods->GetOneTypeInventory(GoodType::物品), nullptr, "选择物品");
    app->Step(5);
    ASSERT_TRUE(app->TapNode("SelectOneTypeGoodPanel/Card/Shelf/Viewport/Content/ShowGood"));
    Shoot("picker");
    // The picker hangs under AbovePanel, so that node is emptied here as well.
    PM()->AbovePanel->DestroyChildren();
}

TEST_F(GoodsScreenshotTest, ThePhoneScreen) {
    Start(2400, 1080);
    PM()->ShowCookingPanel(CookingMode::和同学们一起吃);
    Shoot("phone-kitchen");
    goods->ShowStore(InventoryLabelType::印刷厂);
    Shoot("phone-printworks");
}

}  // namespace
