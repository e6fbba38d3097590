// Fish catches: the fishing value, the window draw at its edges and beyond the data, the weights,
// the fish strings and the difficulty, with the shipped catalogue covering every reachable value.
#include <gtest/gtest.h>

#include <set>

#include "GoodsFixture.h"
#include "engine/Random.h"
#include "goods/FishingManager.h"
#include "goods/FishingPanel.h"

using namespace game;

namespace {
// The weights are passed as text and go into the XML unchanged, while the nutrition is the value
// for one kilogram. The description carries both placeholders, so the string test can see them
// filled in.
std::string WindowFish(const std::string& name, int lo, int hi, const char* minW, const char* maxW, int nutrition = 60) {
    return "<Good GoodName=\"" + name + "\" GoodType=\"农产品\" Price=\"30\"><Descript>[重量]，[营养]。</Descript>"
           "<FarmProduceType>鱼类</FarmProduceType><NutritiveValue>" + std::to_string(nutrition) +
           "</NutritiveValue><CookingValue>9</CookingValue><MinGetValue>" + std::to_string(lo) + "</MinGetValue><MaxGetValue>" +
           std::to_string(hi) + "</MaxGetValue><MinWeight>" + minW + "</MinWeight><MaxWeight>" + maxW + "</MaxWeight></Good>";
}
std::string Bait(const std::string& name, int effect) {
    return GoodXml(name, "消耗品", "<ConsumableType>鱼饵</ConsumableType><EffectValue>" + std::to_string(effect) + "</EffectValue>");
}
}  // namespace

class FishingTest : public GoodsTest {
protected:
    void SetUp() override {
        GoodsTest::SetUp();
        fishing = Canvas()->AddChild("fishing")->AddComponent<FishingManager>();
        // The windows overlap between 120 and 150, which gives values where either fish may bite
        // and values where just one can. The nutrition of 61 makes a product with a fraction for
        // the string test.
        LoadCatalogue(Category("FarmProduce", WindowFish("鲈鱼", 100, 150, "0.5", "1.5") + WindowFish("鲫鱼", 120, 200, "0.3", "1.2", 61)) +
                      Category("ConsumableType", Bait("蚯蚓", 5) + Bait("高级鱼饵", 30)));
    }
    void TearDown() override {
        // Done here and not in the test body, so the global pointer is reset even when an ASSERT
        // leaves the test early.
        eng::Random::SetGlobal(nullptr);
        GoodsTest::TearDown();
    }
    FishingManager* fishing = nullptr;
};

// Chance picks the fish, but the value alone fixes its weight, by its place in the window. At 125
// 鲈鱼 is halfway from 100 to 150, so 0.5 + 0.5 × 1.0 = 1.00; 鲫鱼 is 5/80 along, so 0.3 + 0.0625 ×
// 0.9 rounds to 0.36. A value outside every window moves to the nearest one inside: 5 counts as
// 101 and 900 as 199.
TEST_F(FishingTest, TheWindowDrawIsStrictAndFallsBackToTheNearestWindow) {
    struct Case {
        int value;
        std::vector<std::string> possible;
    } cases[] = {
        {100, {"鲈鱼：0.52"}},             // below the open window: its first value inside
        {101, {"鲈鱼：0.52"}},
        {125, {"鲈鱼：1.00", "鲫鱼：0.36"}},
        {120, {"鲈鱼：0.90"}},             // 鲫鱼's edge is not inside
        {130, {"鲈鱼：1.10", "鲫鱼：0.41"}}, // overlap: either
        {149, {"鲈鱼：1.48", "鲫鱼：0.63"}},
        {150, {"鲫鱼：0.64"}},
        {5, {"鲈鱼：0.52"}},               // far below all data
        {900, {"鲫鱼：1.19"}},             // far above all data
    };
    eng::Random source(11);
    for (const Case& c : cases) {
        std::set<std::string> seen;
        for (int i = 0; i < 40; ++i) seen.insert(fishing->DrawFish(c.value, source));
        // Comparing whole sets fails both on a fish that should not bite and on one that never
        // turned up in the 40 draws.
        EXPECT_EQ(seen, std::set<std::string>(c.possible.begin(), c.possible.end())) << c.value;
    }
}

TEST_F(FishingTest, NoFishInTheCatalogueDrawsNothing) {
    goods->GoodList.clear();
    eng::Random source(1);
    EXPECT_EQ(fishing->DrawFish(120, source), "");
}

// Without a bonus the value starts at 40 plus the bait and rises by up to 70 times the strength:
// bait 5 gives 45 to 115 at full strength and 45 to 73 at 0.4, where 70 × 0.4 = 28. A bonus of
// 15.9 lifts the ends by 7 and 15 at full strength, and by 4 and 9 at 0.6, so a weak cast shrinks
// it too.
TEST_F(FishingTest, FishingValueFromBaitBonusAndStrength) {
    struct Case {
        const char* bait;
        float bonus, strength;
        int lo, hi;
    } cases[] = {{"蚯蚓", 0, 1.0f, 45, 115}, {"蚯蚓", 0, 0.4f, 45, 73}, {"高级鱼饵", 0, 1.0f, 70, 140},
                 {"蚯蚓", 15.9f, 1.0f, 52, 130}, {"蚯蚓", 15.9f, 0.6f, 49, 96}};
    for (const Case& c : cases) {
        fishing->SetBaitValue(c.bait);
        player->buffValue.钓鱼值 = c.bonus;
        eng::Random source(3);
        int lo = 1 << 30, hi = -1;
        for (int i = 0; i < 4000; ++i) {
            int v = fishing->FishingValue(c.strength, source);
            lo = std::min(lo, v), hi = std::max(hi, v);
        }
        EXPECT_EQ(lo, c.lo) << c.bait << " " << c.bonus << " " << c.strength;
        // The highest draw may fall one short of the limit, but the check below lets none go over
        // it.
        EXPECT_NEAR(hi, c.hi, 1) << c.bait << " " << c.bonus << " " << c.strength;
        EXPECT_LE(hi, c.hi);
    }
}

// Nutrition and price are for one kilogram and scale with the weight in the string. 61 × 1.25 =
// 76.25 reads as 76, while the price keeps its fraction, 30 × 1.25 = 37.5. The 1.05 case guards
// the rounding: as a float, 60 × 1.05 comes out just under 63, and plain truncation would give 62.
TEST_F(FishingTest, FishStringsReadBackNameWeightNutritionPriceAndDifficulty) {
    struct Case {
        const char* fish;
        const char* name;
        const char* weight;
        int nutrition;
        float price;
    } cases[] = {{"鲫鱼：1.25", "鲫鱼", "1.25", 76, 37.5f}, {"鲈鱼：1.25", "鲈鱼", "1.25", 75, 37.5f}, {"鲈鱼：1.05", "鲈鱼", "1.05", 63, 31.5f}};
    for (const Case& c : cases) {
        EXPECT_EQ(FishingManager::GetFishName(c.fish), c.name);
        EXPECT_EQ(FishingManager::GetFishWeight(c.fish), c.weight);
        EXPECT_EQ(FishingManager::GetFishNutrition(c.fish), c.nutrition) << c.fish;
        EXPECT_FLOAT_EQ(FishingManager::GetFishPrice(c.fish), c.price);
    }
    // The weight is shown to one decimal with halves going up; rounding halves to the even digit
    // would print 1.2.
    EXPECT_EQ(FishingManager::GetFishDescritption("鲫鱼：1.25"), "重1.3公斤，营养+76。");
    struct D {
        const char* name;
        FishDifficulty d;
    } ds[] = {{"禾花鱼", FishDifficulty::Easy}, {"鲫鱼", FishDifficulty::Nomal}, {"鲈鱼", FishDifficulty::Hard},
              {"桂花鱼", FishDifficulty::VeryHard}, {"泥鳅", FishDifficulty::VeryHard}};
    // Difficulty goes by name alone: three of these names are not in this fixture's catalogue and
    // still get an answer.
    for (const D& d : ds) EXPECT_EQ(FishingManager::DifficultyOf(d.name), d.d) << d.name;
}

TEST_F(FishingTest, TheCurrentFishReachesTheStockOncePerCast) {
    fishing->SetBaitValue("蚯蚓");
    eng::Random source(5);
    // GenerateCurrentFish takes no source, so its draws come from the global one.
    eng::Random::SetGlobal(&source);
    fishing->GenerateCurrentFish(1.0f);
    ASSERT_FALSE(fishing->CurrentFish.empty());
    EXPECT_TRUE(fishing->GetCurrentFish());
    EXPECT_FALSE(fishing->GetCurrentFish());  // a late ad reward after the success view adds nothing
    EXPECT_EQ(goods->MyInventoryList.size(), 1u);
    // A new cast makes the fish collectable again, and the second catch gets its own inventory
    // entry.
    fishing->GenerateCurrentFish(1.0f);
    EXPECT_TRUE(fishing->GetCurrentFish());
    EXPECT_EQ(goods->MyInventoryList.size(), 2u);
}

// The cases sit on the edges of the bands: 20 alone is perfect, 18 and 19 give 0.8, 14 to 17 give
// 0.6 and 13 or less gives 0.4. The strength is the factor that FishingValue takes.
TEST(FishingCastTest, StrengthBarNumbersGiveTheCastAndTheCatchTestItsEdge) {
    struct Case {
        int n;
        const char* text;
        int quality;
        float strength;
    } cases[] = {{20, "超完美！", 3, 1.0f}, {19, "还不错！", 2, 0.8f}, {18, "还不错！", 2, 0.8f}, {17, "一般般！", 1, 0.6f},
                 {14, "一般般！", 1, 0.6f}, {13, "不给力！", 0, 0.4f}, {1, "不给力！", 0, 0.4f}};
    for (const Case& c : cases) {
        CastResult r = CastResultOf(c.n);
        EXPECT_STREQ(r.text, c.text);
        EXPECT_EQ(r.quality, c.quality);
        EXPECT_FLOAT_EQ(r.strength, c.strength);
    }
    struct Catch {
        // The fish is caught when hook and fish are less than 40 apart in either direction: 10 and
        // -29.5 are 39.5 apart and count, exactly 40 does not.
        float hook, fish;
        bool caught;
    } catches[] = {{39, 0, true}, {40, 0, false}, {41, 0, false}, {-39, 0, true}, {0, 40, false}, {10, -29.5f, true}};
    for (const Catch& c : catches) EXPECT_EQ(GetFishPanel::Catches(c.hook, c.fish), c.caught) << c.hook << " " << c.fish;
    EXPECT_EQ(GetFishPanel::CountdownText(3), "3");
    EXPECT_EQ(GetFishPanel::CountdownText(0), "0");
    // A countdown that has run past its end shows 0, not a negative number.
    EXPECT_EQ(GetFishPanel::CountdownText(-4), "0");
}

// A kind's lines go round by the day, offset by the weight in hundredths: the same fish tells
// another line the next day, and two fish of a kind in the bag on one day tell different ones.
class FishLinesTest : public GoodsTest {};

// The line's index is the day plus the weight in hundredths, modulo the three lines. On day 1 a
// fish of 1.00 gives 101 % 3 = 2, the third line 丙; on day 2 it gives 0, which is 甲. A fish of
// 0.36 on day 1 gives 37 % 3 = 1, which is 乙.
TEST_F(FishLinesTest, TheCatchAndTheBagTellTheKindsLinesInTurn) {
    LoadCatalogue(Category("FarmProduce",
                           "<Good GoodName=\"鲫鱼\" GoodType=\"农产品\" Price=\"30\"><Descript>甲[重量]。</Descript>"
                           "<Descript>乙[重量]。</Descript><Descript>丙[重量]。</Descript>"
                           "<FarmProduceType>鱼类</FarmProduceType><NutritiveValue>60</NutritiveValue><CookingValue>9</CookingValue>"
                           "<MinGetValue>60</MinGetValue><MaxGetValue>120</MaxGetValue><MinWeight>0.3</MinWeight>"
                           "<MaxWeight>1.2</MaxWeight></Good>"));
    struct Case {
        int day;
        const char* fish;
        const char* line;
    } cases[] = {{1, "鲫鱼：1.00", "丙重1.0公斤。"}, {2, "鲫鱼：1.00", "甲重1.0公斤。"}, {3, "鲫鱼：1.00", "乙重1.0公斤。"},
                 {4, "鲫鱼：1.00", "丙重1.0公斤。"}, {1, "鲫鱼：1.01", "甲重1.0公斤。"}, {1, "鲫鱼：0.36", "乙重0.4公斤。"}};
    for (const Case& c : cases) {
        gm->Timer.AbsoluteDay = c.day;
        EXPECT_EQ(FishingManager::GetFishDescritption(c.fish), c.line) << c.day << " " << c.fish;
    }
    goods->GainFish("鲫鱼：1.00");
    goods->GainFish("鲫鱼：1.01");
    // The fish were gained on day 1 and are read on day 2, so the line must come from the day of
    // reading. The indices are 102 % 3 = 0 and 103 % 3 = 1; both weights print as 1.0, so only the
    // line tells the two apart.
    gm->Timer.AbsoluteDay = 2;
    std::set<std::string> bag;
    for (auto& e : goods->GetOneTypeInventory(FarmProduceType::鱼类)) bag.insert(e->GetGoodDescript());
    EXPECT_EQ(bag, (std::set<std::string>{"甲重1.0公斤。", "乙重1.0公斤。"}));
}
