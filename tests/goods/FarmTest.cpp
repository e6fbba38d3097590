// The vegetable plot: stages over health and need, the night's growth, the new-year and ad gains,
// the harvest draw, seeds checked at load and the plot through the save.
#include <gtest/gtest.h>

#include "GoodsFixture.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "goods/FarmManager.h"

using namespace game;

namespace {
// The need goes into HealthNeed exactly as given, zero included, so the load test can offer the
// catalogue needs that it must turn away.
std::string SeedXml(const std::string& name, const std::string& target, int need) {
    return GoodXml(name, "消耗品",
                   "<ConsumableType>种子</ConsumableType><EffectValue>0</EffectValue><TargetVegetable>" + target +
                       "</TargetVegetable><HealthNeed>" + std::to_string(need) + "</HealthNeed><MaxHealthIncrease>0</MaxHealthIncrease>");
}
}  // namespace

class FarmTest : public GoodsTest {
protected:
    void SetUp() override {
        GoodsTest::SetUp();
        farm = Canvas()->AddChild("farm")->AddComponent<FarmManager>();
        // Both needs divide evenly into thirds: 白菜 changes stage every 30 health and is ripe at
        // 90, 南瓜 every 10 and is ripe at 30. The expected numbers in the tests below rest on these
        // two needs.
        LoadCatalogue(Category("FarmProduce", Veg("白菜") + Veg("南瓜")) +
                      Category("ConsumableType", SeedXml("白菜种子", "白菜", 90) + SeedXml("南瓜种子", "南瓜", 30)));
    }
    // Dereferences the lookup unchecked, so the name must belong to a seed in the catalogue as
    // currently loaded; for others FindGood gives null.
    const Seed& SeedOf(const std::string& name) { return *goods->FindGood<Seed>(name); }
    FarmManager* farm = nullptr;
};

// The table fits one plus the health divided by a whole third of the need: for need 90 the third
// is 30, so 59 gives 1 + 1 = 2 and 60 gives 1 + 2 = 3. Negative health stays in stage 1, and so
// does a need under 3, whose whole third is 0 and can't be a divisor.
TEST(FarmStageTest, StageFollowsHealthOverAThirdOfTheNeed) {
    struct Case {
        int health, need, stage;
    } cases[] = {{0, 90, 1},  {29, 90, 1}, {30, 90, 2}, {59, 90, 2}, {60, 90, 3},  {89, 90, 3},
                 {90, 90, 4}, {95, 90, 4}, {-4, 90, 1}, {8, 9, 3},   {9, 9, 4},    {2, 3, 3},
                 {3, 3, 4},   {0, 0, 1},   {5, 2, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(FarmVegetable::StageOf(c.health, c.need), c.stage) << c.health << "/" << c.need;
}

TEST_F(FarmTest, NightsGrowByWaterFertiliserAndBonusesUnderTheDailyCap) {
    struct Case {
        const char* seed;
        bool watered;
        int fertiliser;
        float natural, watering;
        int nights, health;
        GrowStat stage;
    } cases[] = {
        {"白菜种子", false, 0, 0, 0, 6, 30, GrowStat::发芽期},
        {"白菜种子", false, 0, 0, 0, 12, 60, GrowStat::成长期},
        {"白菜种子", false, 0, 0, 0, 18, 90, GrowStat::成熟期},
        {"白菜种子", true, 0, 0, 0, 5, 65, GrowStat::成长期},
        {"白菜种子", true, 0, 0, 0, 7, 90, GrowStat::成熟期},
        {"白菜种子", false, 3, 0, 0, 2, 16, GrowStat::种子期},     // the fertiliser works every night
        {"白菜种子", true, 0, 2.9f, 1.5f, 1, 16, GrowStat::种子期}, // bonuses count without their fractions
        {"南瓜种子", true, 0, 0, 0, 2, 20, GrowStat::成长期},       // 13 a night capped at 10
        {"南瓜种子", false, 20, 0, 0, 3, 30, GrowStat::成熟期},
    };
    for (const Case& c : cases) {
        farm->farmVegetables.clear();
        player->buffValue.作物自然生长量 = c.natural;
        player->buffValue.浇水效果 = c.watering;
        auto plant = farm->SeedVegetable(SeedOf(c.seed), 1);
        if (c.fertiliser) plant->FertilizeIt(c.fertiliser);
        for (int i = 0; i < c.nights; ++i) {
            // Watering is repeated each night because growth uses up the mark, while the
            // fertiliser above is given once.
            if (c.watered) plant->WarterIt();
            farm->DayGone();
        }
        EXPECT_EQ(plant->CurrentHealth, c.health) << c.seed << " nights " << c.nights;
        EXPECT_EQ(plant->growStat, c.stage) << c.seed << " nights " << c.nights;
        EXPECT_EQ(plant->GrowDay, c.nights);
        // A plant that has ripened is exempt, since a ripe one keeps its mark.
        EXPECT_FALSE(plant->isWatering && plant->growStat != GrowStat::成熟期);
    }
}

TEST_F(FarmTest, AMaturePlantKeepsItsWaterMarkAndGrowsNoFurther) {
    auto plant = farm->SeedVegetable(SeedOf("南瓜种子"), 2);
    plant->CurrentHealth = 30;
    // The stage is stored, not worked out on reading, so it has to be brought up to date after the
    // health is set by hand.
    plant->DetermineGrowStat();
    plant->WarterIt();
    farm->DayGone();
    farm->NewGameYear();
    EXPECT_EQ(plant->CurrentHealth, 30);
    EXPECT_TRUE(plant->isWatering);
    // The night still counts as a day for a ripe plant, but the new year does not add one.
    EXPECT_EQ(plant->GrowDay, 1);
}

// The year adds 30 whatever the natural growth bonus is: 10 becomes 40 with a bonus of 0 or 9. The
// ad adds 15 without a bonus and 18 with 4.5. Both stop at the need, so 70 ends at 90 rather than
// 100.
TEST_F(FarmTest, NewYearAndAdGainsGoBeyondTheDailyCap) {
    struct Case {
        bool ad;
        float natural;
        int before, after;
    } cases[] = {{false, 0, 70, 90}, {false, 0, 10, 40}, {false, 9, 10, 40}, {true, 4.5f, 10, 28},
                 {true, 0, 10, 25},  {true, 6, 80, 90},  {true, 0, 90, 90}};
    for (const Case& c : cases) {
        farm->farmVegetables.clear();
        player->buffValue.作物自然生长量 = c.natural;
        auto plant = farm->SeedVegetable(SeedOf("白菜种子"), 1);
        plant->CurrentHealth = c.before;
        plant->DetermineGrowStat();
        plant->WarterIt();
        c.ad ? farm->FastGrowAll() : farm->NewGameYear();
        EXPECT_EQ(plant->CurrentHealth, c.after) << (c.ad ? "ad " : "year ") << c.before;
        // The cast works because the GrowStat values follow the same 1 to 4 numbering that StageOf
        // returns.
        EXPECT_EQ(plant->growStat, static_cast<GrowStat>(FarmVegetable::StageOf(c.after, 90)));
        if (c.before < 90) { EXPECT_EQ(plant->isWatering, c.ad); }  // the year clears the mark, the ad leaves it
        EXPECT_EQ(plant->GrowDay, 0);
    }
}

TEST_F(FarmTest, HarvestDrawsOneOrTwoAndMovesTheProduceToTheStock) {
    eng::Random source(7);
    // HavestThis takes no source and draws from the global one, so a fixed seed is installed to
    // make the counts repeatable.
    eng::Random::SetGlobal(&source);
    int ones = 0, total = 0;
    const int kHarvests = 700;
    for (int i = 0; i < kHarvests; ++i) {
        farm->SeedVegetable(SeedOf("白菜种子"), 3);
        int got = farm->farmVegetables.back()->HavestThis();
        ASSERT_TRUE(got == 1 || got == 2);
        ones += got == 1;
        total += got;
        // Harvesting takes the plant off the plot, which is why each round has to sow again.
        EXPECT_TRUE(farm->farmVegetables.empty());
    }
    // The source is a local variable, so the global pointer must be cleared before it goes out of
    // scope.
    eng::Random::SetGlobal(nullptr);
    // One vegetable is expected in 4 of 7 harvests, about 400 of 700; the tolerance allows 42
    // either way.
    EXPECT_NEAR(ones / double(kHarvests), 4.0 / 7, 0.06);
    ASSERT_TRUE(goods->GetInventory("白菜"));
    EXPECT_EQ(goods->GetInventory("白菜")->Amout, total);
    EXPECT_TRUE(dialogue->RewardStack.empty());  // no reward line
}

// A need is kept when dividing it by its own whole third gives exactly 3, so that full health
// lands on stage 4. For 7 the third is 2 and 7 / 2 = 3, which is kept; for 8 it is also 2, but 8 /
// 2 = 4 would lead to a fifth stage.
TEST_F(FarmTest, SeedsWhoseNeedBreaksTheStagesAreLeftOutAtLoad) {
    struct Case {
        int need;
        bool kept;
    } cases[] = {{0, false},  {2, false},  {3, true},   {4, false},  {5, false},  {7, true},  {8, false},
                 {10, true},  {11, true},  {12, true},  {14, true},  {90, true},  {91, true}};
    for (const Case& c : cases) {
        // Every case reuses one seed name, so a seed left from the case before would hide a
        // refusal.
        goods->GoodList.clear();
        LoadCatalogue(Category("ConsumableType", SeedXml("怪种子", "怪菜", c.need)));
        EXPECT_EQ(goods->FindGood<Seed>("怪种子") != nullptr, c.kept) << c.need;
        if (c.kept) {
            EXPECT_EQ(FarmVegetable::StageOf(c.need, c.need), 4) << "full growth is ripe under need " << c.need;
        }
    }
}

TEST_F(FarmTest, ThePlotGoesThroughTheSaveAndDropsPlantsOfUnknownSeeds) {
    auto a = farm->SeedVegetable(SeedOf("白菜种子"), 4);
    a->CurrentHealth = 45;
    a->FertilizeIt(3);
    a->WarterIt();
    a->DetermineGrowStat();
    a->GrowDay = 9;
    farm->SeedVegetable(SeedOf("南瓜种子"), 7);
    std::vector<FarmVegetableSaver> saved = farm->ToSavers();
    FarmVegetableSaver stranger = saved[0];
    stranger.SeedName = "白菜";  // a good, but no seed
    stranger.PosNum = 9;
    // The stranger goes between the two real plants, so the restore has to skip it and carry on to
    // the 南瓜 behind it.
    saved.insert(saved.begin() + 1, stranger);

    farm->farmVegetables.clear();
    farm->Restore(saved);
    ASSERT_EQ(farm->farmVegetables.size(), 2u);
    const FarmVegetable& back = *farm->farmVegetables[0];
    // Compares addresses: the restored plant points at the catalogue's own seed, found again by
    // its saved name.
    EXPECT_EQ(back.seed, &SeedOf("白菜种子"));
    EXPECT_EQ(back.TargetVegetable, "白菜");
    EXPECT_EQ(back.CurrentHealth, 45);
    EXPECT_EQ(back.fertilizerEffect, 3);
    EXPECT_TRUE(back.isFetilizered);
    // The plant was watered before saving, yet the mark does not come back, unlike the fertiliser.
    EXPECT_FALSE(back.isWatering);
    EXPECT_EQ(back.growStat, GrowStat::发芽期);
    EXPECT_EQ(back.GrowDay, 9);
    EXPECT_EQ(back.PosNum, 4);
    EXPECT_EQ(farm->farmVegetables[1]->PosNum, 7);
}
