// The goods catalogue: which record each good becomes, and what a bad record costs.
#include <gtest/gtest.h>

#include "GoodsFixture.h"
#include "engine/Log.h"

using namespace game;

// Builds small catalogues as XML text, loads them with LoadCatalogue and checks both
// goods->GoodList and the log captured around the load. The Type of a category together with the
// good's own sub-kind picks the record class, which FindGood<T> then confirms by answering only
// for a matching class. Later cases load one faulty or mismatched record beside an accepted one,
// then ask for names the catalogue lacks. Whether a log is created before or after the load
// decides which complaints its counts cover.
TEST_F(GoodsTest, TheCategoryAndTheSubKindDecideTheRecord) {
    eng::LogCapture log;
    LoadCatalogue(Category("FarmProduce", Veg("白菜") + Veg("鸡肉", "肉类") + FishXml("鲫鱼", 60, 120) +
                                              // fishing children of a vegetable are not read
                                              GoodXml("南瓜", "农产品", "<FarmProduceType>蔬菜</FarmProduceType><NutritiveValue>1</NutritiveValue><CookingValue>1</CookingValue><MinGetValue>x</MinGetValue>")) +
                  "<Shelf>" + Category("ConsumableType", ConsumableXml("史丹利", "肥料") + ConsumableXml("作业本", "其它", "物品") +
                                  GoodXml("白菜种子", "消耗品", "<ConsumableType>种子</ConsumableType><EffectValue>0</EffectValue><TargetVegetable>白菜</TargetVegetable><HealthNeed>9</HealthNeed><MaxHealthIncrease>3</MaxHealthIncrease>")) +
                  "</Shelf>" + Category("Seed", ConsumableXml("不读", "种子")) +
                  Category("UsableProduct", GoodXml("辣条", "可使用品", "<UseEffect>体力：5</UseEffect>")) +
                  Category("Colection", GoodXml("老旧自行车", "收藏品", "<ColectionEffect>地图移动消耗：0.3</ColectionEffect>")) +
                  Category("FarmProduce", Veg("白菜")));
    // Silence here also shows that the x in 南瓜's MinGetValue was not parsed as a number, and that
    // neither the skipped category nor the repeated 白菜 raises a complaint.
    EXPECT_EQ(log.Count(eng::LogLevel::Error) + log.Count(eng::LogLevel::Warning), 0);
    // Four from the first FarmProduce category, three from the one inside Shelf, one 辣条, one 老旧自行车
    // and the second 白菜 make 10; 不读 under Type Seed is left out.
    ASSERT_EQ(goods->GoodList.size(), 10u) << "a category of another Type adds nothing; a duplicate is still kept";
    EXPECT_EQ(goods->GetGood("白菜"), goods->GoodList[0].get()) << "the first of two equal names";
    EXPECT_TRUE(goods->FindGood<FarmProduce>("白菜") && !goods->FindGood<Fish>("白菜"));
    EXPECT_EQ(goods->FindGood<FarmProduce>("鸡肉")->produceType, FarmProduceType::肉类);
    const Fish* fish = goods->FindGood<Fish>("鲫鱼");
    ASSERT_TRUE(fish);
    EXPECT_EQ(fish->MinGetValue, 60);
    EXPECT_EQ(fish->MaxWeight, 1.2f);
    EXPECT_FALSE(goods->FindGood<Fish>("南瓜"));
    EXPECT_TRUE(goods->FindGood<Consumable>("史丹利") && !goods->FindGood<Seed>("史丹利"));
    EXPECT_EQ(goods->FindGood<Seed>("白菜种子")->TargetVegetable, "白菜");
    EXPECT_EQ(goods->FindGood<Seed>("白菜种子")->consumableType, ConsumableType::种子);
    EXPECT_EQ(goods->GetGood("作业本")->goodType, GoodType::物品);
    EXPECT_EQ(goods->FindGood<UsableProduct>("辣条")->UseEffect, "体力：5");
    EXPECT_EQ(goods->FindGood<Colection>("老旧自行车")->ColectionEffect, "地图移动消耗：0.3");
    EXPECT_EQ(goods->GetGoodDescript("辣条"), "辣条的描述");
}

TEST_F(GoodsTest, BadRecordsAreReportedAndTheRestLoads) {
    struct Case {
        const char* what;
        std::string good;
        // Text the log must contain: the offending value itself, or the name of the element that
        // is absent.
        const char* complaint;
    } cases[] = {
        {"unknown goods type", GoodXml("坏", "杂物", "<UseEffect>体力：5</UseEffect>"), "杂物"},
        {"price not a number", "<Good GoodName=\"坏\" GoodType=\"可使用品\" Price=\"十\"><Descript/><UseEffect>体力：5</UseEffect></Good>", "十"},
        {"missing use effect", GoodXml("坏", "可使用品", ""), "UseEffect"},
    };
    for (const Case& c : cases) {
        // Starts each case from an empty list, so the size of 1 below counts this case's records
        // only.
        goods->GoodList.clear();
        eng::LogCapture log;
        LoadCatalogue(Category("UsableProduct", c.good + GoodXml("饼干", "可使用品", "<UseEffect>体力：10</UseEffect>")));
        EXPECT_EQ(log.Count(eng::LogLevel::Error), 1) << c.what;
        EXPECT_TRUE(log.Contains(c.complaint)) << c.what;
        ASSERT_EQ(goods->GoodList.size(), 1u) << c.what;
        EXPECT_EQ(goods->GoodList[0]->GoodName, "饼干");
    }
}

TEST_F(GoodsTest, AKindThatDisagreesWithItsCategoryIsReported) {
    eng::LogCapture log;
    LoadCatalogue(Category("UsableProduct", GoodXml("汽水", "农产品", "<UseEffect>体力：8</UseEffect>")) +
                  Category("ConsumableType", ConsumableXml("木材", "其它", "物品")));
    // 汽水 calls itself 农产品 under UsableProduct and earns the one warning; 木材 as 物品 under
    // ConsumableType is an accepted mix. Both records are kept.
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("汽水"));
    EXPECT_EQ(goods->GoodList.size(), 2u);
    goods->GainGood("汽水", 1);
    EXPECT_TRUE(goods->GetOneTypeInventory(FarmProduceType::蔬菜).empty()) << "not a FarmProduce: left out, no crash";
}

TEST_F(GoodsTest, ANameOutsideTheCatalogueIsLoggedAndAnsweredWithNothing) {
    LoadCatalogue(Category("FarmProduce", FishXml("鲫鱼", 60, 120)));
    // Capturing starts after the load, so the two errors are one for each failed lookup.
    eng::LogCapture log;
    EXPECT_FALSE(goods->GetGood("鲫鱼：1.05"));
    EXPECT_EQ(goods->GetGoodDescript("没有"), "");
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains("找不到物品"));
    EXPECT_TRUE(goods->GetGood("鲫鱼"));
}
