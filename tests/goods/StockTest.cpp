// The stock: the two ways of matching a name, losses at their boundaries, held entries, the saved
// stock, collectibles and snacks.
#include <gtest/gtest.h>

#include "GoodsFixture.h"
#include "core/GameSaver.h"
#include "engine/Log.h"
#include "engine/nrbf/Bind.h"

using namespace game;

// Checks how the player's stock gains, finds, loses, saves and uses goods, against a small
// catalogue built as XML for each test. An entry has a stored name, which for a fish includes its
// weight, and a display name without it; gains go by the first, tests and losses by the second.
// Entries are shared pointers, so a panel may hold one while the stock changes, and a loss through
// such a pointer goes by identity. The last test moves goods between loose entries and lists
// without the fixture.
class StockTest : public GoodsTest {
protected:
    void SetUp() override {
        GoodsTest::SetUp();
        // The kinds matter to the tests below: 鸡肉 is farm produce beside 白菜, and 怪糖 raises mood
        // instead of action points, so it stands for a snack that cannot restore strength.
        LoadCatalogue(Category("FarmProduce", Veg("白菜") + Veg("鸡肉", "肉类") + FishXml("鲫鱼", 60, 120)) +
                      Category("ConsumableType", ConsumableXml("史丹利", "肥料") + ConsumableXml("蚯蚓", "鱼饵")) +
                      Category("UsableProduct", GoodXml("辣条", "可使用品", "<UseEffect>体力：5</UseEffect>") +
                                                    GoodXml("怪糖", "可使用品", "<UseEffect>心情：5</UseEffect>")) +
                      Category("Colection", Colections()));
    }
    // Wraps the effects of kColections in catalogue entries. An effect is written as a key, a
    // full-width colon and a number.
    static std::string Colections() {
        std::string out;
        for (const auto& [name, effect] : kColections)
            out += GoodXml(name, "收藏品", "<ColectionEffect>" + effect + "</ColectionEffect>");
        return out;
    }
    // A key need not be spelled like the field it raises: 作物自然增长量 here raises BuffValue's 作物自然生长量.
    // 奖状 has a key that raises no bonus, for the case of a collectible that is held without
    // effect.
    static inline const std::vector<std::pair<std::string, std::string>> kColections = {
        {"鱼竿", "钓鱼值：3"},          {"砚台", "知识获取：1.5"},     {"茶罐", "最大体力：5"},
        {"幸运石", "额外收获值：1"},    {"草帽", "作物自然增长量：2"}, {"诗集", "教学进度获取：1"},
        {"老旧自行车", "地图移动消耗：0.3"}, {"风车", "浇水效果：1"},  {"水壶", "浇水消耗：-1"},
        {"奖状", "名声：5"}};
    // Gives stored names, so a fish appears with its weight, as in 鲫鱼：1.25.
    static std::vector<std::string> Names(const InventoryList& list) {
        std::vector<std::string> out;
        for (const auto& e : list) out.push_back(e->GoodName);
        return out;
    }
    // at() throws on a bad index, so a wrong stock size fails the test instead of reading past the
    // end. The reference keeps nothing alive and must not be used once its entry has left the
    // stock.
    const Inventory& Entry(size_t i) const { return *goods->MyInventoryList.at(i); }
};

TEST_F(StockTest, AFishIsGainedByItsStringAndFoundTestedAndSpentByItsName) {
    goods->GainGood("白菜", 2);
    goods->GainFish("鲫鱼：1.25");
    goods->GainFish("鲫鱼：1.25");
    goods->GainGood("鲫鱼：1.25", 1);  // gains match the stored name: both fish entries grow
    ASSERT_EQ(goods->MyInventoryList.size(), 3u) << "a fish is always its own entry";
    EXPECT_EQ(Entry(1).inventoryType, InventoryType::鱼);
    EXPECT_EQ(Entry(1).Amout, 2);
    // The stock is now 白菜 2, two fish entries of 2 each, and a plain 鲫鱼 of 1. The plain name
    // equals no stored name, so it could not join either fish entry.
    goods->GainGood("鲫鱼", 1);  // a plain gain of the fish name is a new plain entry
    EXPECT_EQ(goods->MyInventoryList.size(), 4u);

    EXPECT_TRUE(goods->ContainGood("鲫鱼", 2));
    EXPECT_FALSE(goods->ContainGood("鲫鱼：1.25", 1)) << "tests match the display name";
    // Three entries share this display name, and the first in stock order is the one found.
    EXPECT_EQ(goods->GetInventory("鲫鱼"), goods->MyInventoryList[1]);
    const Inventory& fish = Entry(1);
    EXPECT_EQ(fish.GetGoodName(), "鲫鱼");
    // The weight is rounded only for display. The nutrition below uses the full 1.25, since 1.3 ×
    // 61 would give 79.
    EXPECT_EQ(fish.GetGoodAmountStr(), "1.3公斤");
    EXPECT_EQ(fish.GetGoodDescript(), "重1.3公斤，营养+76。") << "1.25 × 61 = 76.25, fraction dropped";
    // The plain entry counts as a fish too, so the kind comes from the catalogue through the
    // display name and not from the entry's own inventoryType.
    EXPECT_EQ(Names(goods->GetOneTypeInventory(FarmProduceType::鱼类)),
              (std::vector<std::string>{"鲫鱼：1.25", "鲫鱼：1.25", "鲫鱼"}));
    EXPECT_EQ(goods->GetOneTypeInventory(GoodType::农产品).size(), 4u) << "fish beside vegetables";

    // Takes both units from the first match, which removes that entry. The fish reference above
    // points into it and must not be read after this line.
    EXPECT_TRUE(goods->LoseGood("鲫鱼", 2));
    EXPECT_EQ(goods->MyInventoryList.size(), 3u) << "the first fish entry held exactly 2 and is gone";
    EXPECT_EQ(Entry(1).GoodName, "鲫鱼：1.25");
}

TEST_F(StockTest, LossesAndTestsAtTheirBoundaries) {
    goods->GainGood("白菜", 3);
    goods->GainGood("鸡肉", 1);
    goods->GainGood("白菜", 2);  // keeps its place
    ASSERT_EQ(Entry(0).GoodName, "白菜");
    EXPECT_EQ(Entry(0).Amout, 5);
    struct Case {
        int contain;
        bool expected;
    } contains[] = {{0, true}, {5, true}, {6, false}};
    for (const Case& c : contains) EXPECT_EQ(goods->ContainGood("白菜", c.contain), c.expected) << c.contain;
    // Asking for 0 units still needs an entry: 0 of the held 白菜 is true, 0 of 牛肉 is false.
    EXPECT_FALSE(goods->ContainGood("牛肉", 0));
    EXPECT_FALSE(goods->ContainInventory("牛肉"));

    EXPECT_FALSE(goods->LoseGood("白菜", 6));
    EXPECT_EQ(Entry(0).Amout, 5) << "a failed loss changes nothing";
    EXPECT_FALSE(goods->LoseGood("牛肉", 1));
    // It has the name of a held good and more than enough units, so only its absence from the list
    // can make the loss fail.
    auto outside = std::make_shared<Inventory>("白菜", 9);
    EXPECT_FALSE(goods->LoseGood(outside, 1)) << "an entry that is not in the stock";
    EXPECT_EQ(outside->Amout, 9);
    // The typed empty pointer selects the overload that takes an entry, which refuses null.
    EXPECT_FALSE(goods->LoseGood(std::shared_ptr<Inventory>(), 1));
    EXPECT_TRUE(goods->LoseGood("白菜", 5));
    ASSERT_EQ(goods->MyInventoryList.size(), 1u) << "exactly the amount held removes the entry";
    EXPECT_EQ(Entry(0).GoodName, "鸡肉");
}

TEST_F(StockTest, AHeldEntryStaysTheSameGoodThroughGainsLossesAndItsRemoval) {
    // What a goods panel does: it keeps the entries it shows while the stock changes under it.
    goods->GainGood("鸡肉", 2);
    // Gained after 鸡肉 on purpose: removing 鸡肉 later shifts this entry's place in the list, which a
    // holder keeping an index would not survive.
    goods->GainGood("白菜", 4);
    std::shared_ptr<Inventory> cabbage = goods->GetInventory("白菜");
    InventoryList shown = goods->GetOneTypeInventory(GoodType::农产品);
    ASSERT_EQ(Names(shown), (std::vector<std::string>{"鸡肉", "白菜"}));
    // Names the catalogue does not know are accepted as gains. Growing the list moves only the
    // pointers, so the entry behind cabbage stays where it is.
    for (int i = 0; i < 40; ++i) goods->GainGood("物品" + std::to_string(i), 1);  // the list grows many times
    goods->GainFish("鲫鱼：0.80");
    EXPECT_EQ(cabbage->GoodName, "白菜");
    EXPECT_EQ(cabbage->Amout, 4);

    EXPECT_TRUE(goods->LoseGood("鸡肉", 2));  // an entry before it goes: the rest move up
    EXPECT_EQ(cabbage->GoodName, "白菜");
    EXPECT_TRUE(goods->LoseGood(cabbage, 1)) << "a loss from the held entry takes 白菜";
    EXPECT_EQ(cabbage->Amout, 3);
    EXPECT_EQ(goods->GetInventory("白菜"), cabbage);
    goods->GainGood("白菜", 2);
    EXPECT_EQ(cabbage->Amout, 5) << "the stock and the holder see one entry";
    EXPECT_EQ(shown[0]->Amout, 0) << "the removed 鸡肉 entry is still there to read";
    // Losing 0 from an entry of 0 cannot fail for want of units, so the refusal shows that
    // membership is tested as well.
    EXPECT_FALSE(goods->LoseGood(shown[0], 0)) << "but it is no longer the stock's";

    EXPECT_TRUE(goods->LoseGood(cabbage, 5));
    EXPECT_FALSE(goods->ContainInventory("白菜"));
    EXPECT_EQ(cabbage->Amout, 0);
    EXPECT_FALSE(goods->LoseGood(cabbage, 0));
    goods->GainGood("白菜", 1);
    EXPECT_NE(goods->GetInventory("白菜"), cabbage) << "a new gain of a removed good is a new entry";
    EXPECT_EQ(cabbage->Amout, 0);
    // 43 entries after the fish (2 + 40 + 1), less 鸡肉 and 白菜, plus the new 白菜.
    EXPECT_EQ(goods->MyInventoryList.size(), 42u);
}

TEST_F(StockTest, ASavedStockLoadsBackAsFreshEntriesInItsOrder) {
    goods->GainGood("白菜", 3);
    goods->GainFish("鲫鱼：1.25");
    goods->GainColection("老旧自行车");
    std::shared_ptr<Inventory> heldBefore = goods->GetInventory("白菜");

    GameSaver save;
    // The save holds entries by value while the stock holds pointers, so this is the point where
    // the two part.
    save.MyINventoryList = goods->StockForSave();
    std::string bytes = eng::nrbf::WriteRecord(save);
    heldBefore->Amout = 99;  // a copy was saved: later changes do not reach the save
    EXPECT_EQ(save.MyINventoryList[0].Amout, 3);

    auto loaded = eng::nrbf::ReadRecord<GameSaver>(bytes);
    // Opened after the bicycle was gained, so the event found below can only come from LoadStock.
    eng::LogCapture log;
    goods->LoadStock(loaded->MyINventoryList);
    EXPECT_TRUE(log.Contains("achievement event: 有车一族")) << "a held bicycle counts again after a load";
    EXPECT_EQ(Names(goods->MyInventoryList), (std::vector<std::string>{"白菜", "鲫鱼：1.25", "老旧自行车"}));
    EXPECT_EQ(Entry(0).Amout, 3);
    EXPECT_EQ(Entry(1).inventoryType, InventoryType::鱼);
    EXPECT_NE(goods->GetInventory("白菜"), heldBefore) << "the loaded stock replaces the old entries";
    // Loading leaves the record it read from unchanged.
    EXPECT_EQ(eng::nrbf::WriteRecord(*loaded), bytes);
    // Only the stock field of the same save is replaced, so a difference in the bytes would come
    // from the stock.
    save.MyINventoryList = goods->StockForSave();
    EXPECT_EQ(eng::nrbf::WriteRecord(save), bytes) << "saved again, the same bytes";
}

TEST_F(StockTest, ShownGainsAddARewardLine) {
    goods->GainGoodAndDisplay("史丹利", 20);
    EXPECT_EQ(dialogue->RewardStack, (std::vector<std::string>{"获得史丹利×20"}));
    EXPECT_TRUE(goods->ContainGood("史丹利", 20));
}

TEST_F(StockTest, AnEntryTheCatalogueDoesNotKnowIsLeftOutOfTheQueriesByKind) {
    // An old save or a typo in a reward: the queries by kind pass over it.
    goods->GainGood("蚯蚓", 2);
    goods->GainGood("旧鱼饵", 1);
    // Gained as a fish, yet the query for fish below leaves it out, because its display name 金鱼 is
    // not in the catalogue.
    goods->GainFish("金鱼：0.50");
    EXPECT_EQ(Names(goods->GetOneTypeInventory(ConsumableType::鱼饵)), (std::vector<std::string>{"蚯蚓"}));
    EXPECT_TRUE(goods->GetOneTypeInventory(FarmProduceType::鱼类).empty());
    EXPECT_EQ(goods->GetOneTypeInventory(GoodType::消耗品).size(), 1u);
    EXPECT_TRUE(goods->ContainGood("旧鱼饵", 1)) << "it is still held and can be spent";
}

// Each row names the bonus field by member pointer, so one loop can check them all. The gain must
// equal the number in kColections, including the negative one of 水壶, which lowers its field.
TEST_F(StockTest, EachCollectibleRaisesItsBonusOnce) {
    struct Case {
        const char* name;
        float BuffValue::*field;
        float gain;
    } cases[] = {
        {"鱼竿", &BuffValue::钓鱼值, 3},           {"砚台", &BuffValue::教学知识获取, 1.5f},
        {"茶罐", &BuffValue::最大体力, 5},         {"幸运石", &BuffValue::额外收获值, 1},
        {"草帽", &BuffValue::作物自然生长量, 2},   {"诗集", &BuffValue::教学进度获取, 1},
        {"老旧自行车", &BuffValue::地图移动消耗, 0.3f}, {"风车", &BuffValue::浇水效果, 1},
        {"水壶", &BuffValue::浇水消耗, -1},
    };
    for (const Case& c : cases) {
        // Resets the bonuses so that the expected value is this collectible's gain alone.
        player->buffValue = BuffValue();
        goods->GainColection(c.name);
        EXPECT_FLOAT_EQ(player->buffValue.*c.field, c.gain) << c.name;
        // Captures only the second gain, the one that has to be refused.
        eng::LogCapture log;
        goods->GainColection(c.name);
        EXPECT_FLOAT_EQ(player->buffValue.*c.field, c.gain) << c.name << " is not applied twice";
        EXPECT_TRUE(log.Contains("已经拥有此收藏品！")) << c.name;
        EXPECT_EQ(goods->GetInventory(c.name)->Amout, 1) << c.name;
    }
    player->buffValue = BuffValue();
    goods->GainColection("奖状");  // a key no bonus answers to: held, nothing raised
    EXPECT_TRUE(goods->ContainInventory("奖状"));
    EXPECT_EQ(player->buffValue.钓鱼值, 0);
    // Unlike GainGood, GainColection adds nothing for a name the catalogue does not have.
    goods->GainColection("没有这个");
    EXPECT_FALSE(goods->ContainInventory("没有这个"));
}

TEST_F(StockTest, ABicycleCountsTheAchievementEvenWhenAlreadyHeld) {
    for (int i = 0; i < 2; ++i) {
        // A new capture in each round, so the event of the first gain cannot satisfy the check for
        // the second, when the bicycle is already held.
        eng::LogCapture log;
        goods->GainColection("老旧自行车");
        EXPECT_TRUE(log.Contains("achievement event: 有车一族")) << i;
    }
}

TEST_F(StockTest, AtMostTwoSnacksADay) {
    goods->GainGood("辣条", 5);
    goods->GainGood("怪糖", 1);
    player->ActionPoint = 50;
    for (int i = 0; i < 2; ++i) {
        eng::LogCapture log;
        goods->UseUsableProduct(goods->GetInventory("辣条"));
        EXPECT_TRUE(log.Contains("体力回复5"));
    }
    {
        eng::LogCapture log;
        goods->UseUsableProduct(goods->GetInventory("辣条"));
        EXPECT_TRUE(log.Contains("今天吃太多这些了，真的吃不下啦。"));
    }
    // 50 + 5 + 5 = 60, and 5 − 2 = 3 units remain: the refused snack costs nothing and gives
    // nothing.
    EXPECT_EQ(player->ActionPoint, 60) << "the third one is refused";
    EXPECT_EQ(goods->GetInventory("辣条")->Amout, 3);
    gm->globalMemery.ClearOnedayData();  // the day end
    goods->UseUsableProduct(goods->GetInventory("辣条"));
    EXPECT_EQ(player->ActionPoint, 65);

    // Puts the day's count back to zero, so the daily limit cannot be the reason 怪糖 is left
    // uneaten.
    gm->globalMemery.ClearOnedayData();
    goods->UseUsableProduct(goods->GetInventory("怪糖"));
    EXPECT_EQ(goods->GetInventory("怪糖")->Amout, 1) << "a snack that restores no action points is not eaten";
    // True means that the day's count is still below 1, so the uneaten snack was not counted.
    EXPECT_TRUE(gm->CheckGlobalTime(GlobalString::吃过零食了, 1));
    goods->GainGood("白菜", 1);
    // Produce is no snack: using it leaves the stock as it was.
    goods->UseUsableProduct(goods->GetInventory("白菜"));
    EXPECT_EQ(goods->GetInventory("白菜")->Amout, 1);

    // Two points short, a snack worth 5 would end 3 above the maximum.
    player->ActionPoint = player->MaxActionPoint() - 2;
    goods->UseUsableProduct(goods->GetInventory("辣条"));
    EXPECT_EQ(player->ActionPoint, player->MaxActionPoint()) << "capped at the maximum";
}

// At full strength a snack would give nothing: it is not eaten and not counted for the day; a
// point short, it is.
TEST_F(StockTest, ASnackAtFullStrengthStaysInTheBag) {
    goods->GainGood("辣条", 2);
    player->ActionPoint = player->MaxActionPoint();
    {
        eng::LogCapture log;
        goods->UseUsableProduct(goods->GetInventory("辣条"));
        EXPECT_TRUE(log.Contains("global message: 体力已经满了，留着以后再吃吧。"));
    }
    EXPECT_EQ(goods->GetInventory("辣条")->Amout, 2);
    EXPECT_TRUE(gm->CheckGlobalTime(GlobalString::吃过零食了, 1)) << "counted as eaten";
    // With one point missing the snack is eaten whole, and 4 of its 5 points are lost to the cap.
    player->ActionPoint = player->MaxActionPoint() - 1;
    goods->UseUsableProduct(goods->GetInventory("辣条"));
    EXPECT_EQ(goods->GetInventory("辣条")->Amout, 1);
    EXPECT_EQ(player->ActionPoint, player->MaxActionPoint());
}

TEST(InventoryTransferTest, MovesNeverMoreThanHeld) {
    Inventory from("白菜", 3), to("白菜", 1), other("鸡肉", 1);
    // Asks for 5 where 3 are held: the 3 move, giving 0 and 1 + 3 = 4.
    Inventory::TakeGoods(from, 5, to);
    EXPECT_EQ(from.Amout, 0);
    EXPECT_EQ(to.Amout, 4);
    Inventory::TakeGoods(to, 1, other);  // different names: nothing moves
    EXPECT_EQ(to.Amout, 4);
    InventoryList list{std::make_shared<Inventory>("白菜", 1), std::make_shared<Inventory>("鸡肉", 1),
                       std::make_shared<Inventory>("白菜", 2)};
    // The 3 units join the later 白菜 entry, 2 + 3 = 5, and leave 4 − 3 = 1 behind; the first 白菜
    // entry is passed over.
    Inventory::TakeGoodsToInventory(to, 3, list);
    EXPECT_EQ(list[2]->Amout, 5) << "into the last entry of that name";
    EXPECT_EQ(to.Amout, 1);
    // Has no source entry: the units are simply added, here as a new entry because the list has no
    // 史丹利.
    Inventory::GetGoodsToInventory("史丹利", 20, list);
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[3]->Amout, 20);
    // An entry moved within its own list finds itself; into a list without its name, a new entry.
    InventoryList own{std::make_shared<Inventory>("鸡肉", 4)};
    // Source and target are the same entry, so the unit taken comes straight back and the amount
    // stays 4.
    Inventory::TakeGoodsToInventory(*own[0], 1, own);
    EXPECT_EQ(own[0]->Amout, 4);
    InventoryList empty;
    Inventory::TakeGoodsToInventory(*own[0], 3, empty);
    ASSERT_EQ(empty.size(), 1u);
    EXPECT_EQ(empty[0]->GoodName, "鸡肉");
    EXPECT_EQ(empty[0]->Amout, 3);
    EXPECT_EQ(own[0]->Amout, 1);
}
