// The data check of the goods catalogue we ship: it loads without a complaint, holds every good
// the game names (in code, in any data file, in the villagers' gifts and the road finds) with
// the kind it is used as, and keeps the rules the farm and the lake rely on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <sstream>

#include "GoodsFixture.h"
#include "goods/CanteenPanelDisplay.h"
#include "goods/FarmVegetable.h"
#include "goods/GoodsPlaces.h"
#include "core/LoadXml.h"
#include "engine/Log.h"
#include "engine/Resources.h"

using namespace game;
namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::pair<std::string, std::string> SplitItem(const std::string& item) {
    size_t at = item.find("：");
    if (at == std::string::npos) return {item, ""};
    return {item.substr(0, at), item.substr(at + std::string("：").size())};
}

}  // namespace

class GoodsDataCheckTest : public GoodsTest {
protected:
    void SetUp() override {
        GoodsTest::SetUp();
        package.reset();  // the shipped package
        eng::LogCapture capture;
        goods->LoadGoods();
        for (auto& l : capture.Lines())
            if (l.level >= eng::LogLevel::Warning) complaints.push_back(l.text);
    }
    const Good* Find(const std::string& name) {
        for (const auto& g : goods->GoodList)
            if (g->GoodName == name) return g.get();
        return nullptr;
    }
    template <class T>
    const T* As(const std::string& name, GoodType type) {
        const Good* g = Find(name);
        if (!g || g->goodType != type) return nullptr;
        return dynamic_cast<const T*>(g);
    }
    bool Produce(const std::string& name, FarmProduceType kind) {
        auto p = As<FarmProduce>(name, GoodType::农产品);
        return p && p->produceType == kind;
    }
    bool Consume(const std::string& name, ConsumableType kind) {
        auto c = As<Consumable>(name, GoodType::消耗品);
        return c && c->consumableType == kind;
    }
    std::vector<std::string> complaints;
};

TEST_F(GoodsDataCheckTest, TheCatalogueLoadsWithoutAComplaintAndEachNameOnce) {
    for (const auto& c : complaints) ADD_FAILURE() << c;
    std::set<std::string> names;
    for (const auto& g : goods->GoodList) {
        EXPECT_FALSE(g->GoodName.empty());
        EXPECT_TRUE(names.insert(g->GoodName).second) << "duplicate " << g->GoodName;
        EXPECT_GE(g->Price, 0) << g->GoodName;
        EXPECT_FALSE(g->Descript.empty()) << g->GoodName;
        EXPECT_EQ(g->GoodName.find("："), std::string::npos) << g->GoodName << ": the colon separates a fish's weight";
    }
}

TEST_F(GoodsDataCheckTest, EveryGoodTheGameNamesIsThereWithItsKind) {
    using Check = std::function<bool(const std::string&)>;
    auto vegetable = [&](const std::string& n) { return Produce(n, FarmProduceType::蔬菜); };
    auto meat = [&](const std::string& n) { return Produce(n, FarmProduceType::肉类); };
    auto fish = [&](const std::string& n) { return As<Fish>(n, GoodType::农产品) != nullptr; };
    auto produce = [&](const std::string& n) { return As<FarmProduce>(n, GoodType::农产品) != nullptr; };
    auto bait = [&](const std::string& n) { return Consume(n, ConsumableType::鱼饵); };
    auto fertiliser = [&](const std::string& n) { return Consume(n, ConsumableType::肥料); };
    auto paper = [&](const std::string& n) { return Consume(n, ConsumableType::试卷); };
    auto seed = [&](const std::string& n) { return As<Seed>(n, GoodType::消耗品) != nullptr; };
    auto snack = [&](const std::string& n) { return As<UsableProduct>(n, GoodType::可使用品) != nullptr; };
    auto collectible = [&](const std::string& n) { return As<Colection>(n, GoodType::收藏品) != nullptr; };
    auto exists = [&](const std::string& n) { return Find(n) != nullptr; };
    const std::vector<std::pair<std::vector<std::string>, Check>> named = {
        // the kitchen's first visit, popcorn, the farm's first visit and its seeds
        {{"白菜", "玉米", "南瓜", "土豆", "辣椒"}, vegetable},
        {{"鸡肉", "猪肉", "牛肉", "山猪肉", "腊肉", "田鸡", "泥鳅"}, meat},
        {{"禾花鱼", "鲫鱼", "鲈鱼", "桂花鱼"}, fish},
        // the road finds and the mountain walk
        {{"蘑菇", "竹笋", "紫苏", "松茸", "野生菌", "木耳"}, produce},
        // fruit, honey and lingzhi are eaten (and sold at the market) as snacks
        {{"野草莓", "枇杷", "柿子", "枸杞", "蜂蜜", "灵芝", "野葡萄"}, snack},
        {{"蚯蚓", "高级鱼饵"}, bait},
        {{"史丹利", "金坷垃"}, fertiliser},
        {{"进阶试卷"}, paper},
        {{"白菜种子"}, seed},
        {{"爆米花"}, snack},
        {{"老旧自行车", "凤凰自行车"}, collectible},
        {{"作业本", "活动器材", "木材"}, exists},
    };
    for (const auto& [names, check] : named)
        for (const auto& n : names) EXPECT_TRUE(check(n)) << n << " is missing or of another kind";
    int papers = 0;
    for (const auto& g : goods->GoodList) papers += paper(g->GoodName);
    EXPECT_GE(papers, 2) << "a basic paper besides 进阶试卷";
}

TEST_F(GoodsDataCheckTest, EveryGoodNamedInCodeOrInAnotherDataFileExists) {
    const fs::path root = CHALKDUST_SOURCE_DIR;
    // Goods in effect strings of any data file: "物品：name，amount" and "收藏品：name".
    // (The name runs to the next delimiter; a bracket of characters would cut UTF-8 names apart,
    // since the delimiters share bytes with many characters.)
    const std::regex item("物品：(.+?)(?=，|；|：|<|\"|\\s|$)"), keepsake("收藏品：(.+?)(?=，|；|：|<|\"|\\s|$)");
    for (const auto& f : fs::directory_iterator(root / "assets/XmlSetting")) {
        std::string text = ReadAll(f.path());
        for (std::sregex_iterator it(text.begin(), text.end(), item), end; it != end; ++it)
            EXPECT_TRUE(Find((*it)[1])) << f.path().filename() << " names " << (*it)[1];
        for (std::sregex_iterator it(text.begin(), text.end(), keepsake), end; it != end; ++it)
            EXPECT_TRUE(As<Colection>((*it)[1], GoodType::收藏品)) << f.path().filename() << " names " << (*it)[1];
    }
    // Goods the code names where it gains, spends, tests or looks them up.
    const std::regex call("\\b(GainGood|GainGoodAndDisplay|LoseGood|ContainGood|ContainInventory|GainColection|GetInventory|"
                          "GetGood|GetGoodDescript|SetBaitValue)\\(\"([^\"]+)\"");
    for (const auto& f : fs::recursive_directory_iterator(root / "src")) {
        if (f.path().extension() != ".cpp" && f.path().extension() != ".h") continue;
        std::string text = ReadAll(f.path());
        for (std::sregex_iterator it(text.begin(), text.end(), call), end; it != end; ++it) {
            std::string name = (*it)[2];
            bool collectible = (*it)[1] == "GainColection";
            EXPECT_TRUE(collectible ? As<Colection>(name, GoodType::收藏品) != nullptr : Find(name) != nullptr)
                << f.path() << " names " << name;
        }
    }
    // The seeds grow goods of the catalogue.
    for (const auto& g : goods->GoodList)
        if (auto s = dynamic_cast<const Seed*>(g.get())) {
            EXPECT_TRUE(Produce(s->TargetVegetable, FarmProduceType::蔬菜)) << s->GoodName << " grows " << s->TargetVegetable;
            EXPECT_GT(s->HealthNeed, 0) << s->GoodName;
            EXPECT_EQ(s->HealthNeed % 3, 0) << s->GoodName << ": the plot grows in steps of 3";
        }
}

TEST_F(GoodsDataCheckTest, KindSpecificValuesAreUsable) {
    // Only bonuses that something in play reads: 额外收获值 is stored but the harvest never looks at it,
    // so a collectible giving it would do nothing the player could ever see.
    const std::set<std::string> bonusKeys = {"钓鱼值", "知识获取", "最大体力", "作物自然增长量",
                                             "教学进度获取", "地图移动消耗", "浇水效果", "浇水消耗"};
    for (const auto& g : goods->GoodList) {
        SCOPED_TRACE(g->GoodName);
        if (auto c = dynamic_cast<const Colection*>(g.get())) {
            auto [key, value] = SplitItem(c->ColectionEffect);
            EXPECT_TRUE(bonusKeys.count(key)) << key;
            EXPECT_TRUE(key == "钓鱼值" ? ParseXmlInt(value).has_value() : ParseXmlFloat(value).has_value()) << value;
        }
        if (auto u = dynamic_cast<const UsableProduct*>(g.get())) {
            auto [key, value] = SplitItem(u->UseEffect);
            EXPECT_EQ(key, "体力");
            EXPECT_GT(ParseXmlInt(value).value_or(0), 0);
        }
        if (auto c = dynamic_cast<const Consumable*>(g.get())) {
            bool valued = c->consumableType == ConsumableType::试卷 || c->consumableType == ConsumableType::鱼饵 ||
                          c->consumableType == ConsumableType::肥料;
            if (valued) {
                EXPECT_GT(c->EffectValue, 0);
            }
        }
        if (auto f = dynamic_cast<const Fish*>(g.get())) {
            EXPECT_LT(f->MinGetValue, f->MaxGetValue);
            EXPECT_GT(f->MinWeight, 0.0f);
            EXPECT_LT(f->MinWeight, f->MaxWeight);
        }
    }
}

TEST_F(GoodsDataCheckTest, EveryReachableFishingValueCatchesAFish) {
    // A cast's value runs from 40 + the weakest bait up to the strongest bait + the fishing bonus
    // + 110. The bonus can at most be every "钓鱼值" the data grants, added up.
    int weakest = INT32_MAX, strongest = 0;
    for (const auto& g : goods->GoodList)
        if (auto c = dynamic_cast<const Consumable*>(g.get()); c && c->consumableType == ConsumableType::鱼饵) {
            weakest = std::min(weakest, c->EffectValue);
            strongest = std::max(strongest, c->EffectValue);
        }
    ASSERT_GT(strongest, 0) << "no bait";
    int bonus = 0;
    const std::regex grant("钓鱼值[：+](\\d+)");
    for (const auto& f : fs::directory_iterator(fs::path(CHALKDUST_SOURCE_DIR) / "assets/XmlSetting")) {
        std::string text = ReadAll(f.path());
        for (std::sregex_iterator it(text.begin(), text.end(), grant), end; it != end; ++it) bonus += std::stoi((*it)[1]);
    }
    int lowest = 40 + weakest, highest = strongest + bonus + 110;
    std::vector<const Fish*> fish;
    for (const auto& g : goods->GoodList)
        if (auto f = dynamic_cast<const Fish*>(g.get()); f && f->goodType == GoodType::农产品) fish.push_back(f);
    for (int v = lowest; v <= highest; ++v) {
        bool caught = false;
        for (const Fish* f : fish) caught = caught || (f->MinGetValue < v && v < f->MaxGetValue);
        EXPECT_TRUE(caught) << "no fish bites at fishing value " << v;
        if (!caught) break;
    }
}

TEST_F(GoodsDataCheckTest, EveryShopSellsGoodsOfItsKindAndAMealCanBeBought) {
    StockTheShops(*goods);
    auto all = [&](const std::vector<std::string>& list, const std::function<bool(const std::string&)>& fits, const char* shop) {
        EXPECT_FALSE(list.empty()) << shop;
        for (const auto& n : list) EXPECT_TRUE(fits(n)) << shop << " sells " << n;
    };
    all(goods->MeatStore, [&](const std::string& n) { return Produce(n, FarmProduceType::肉类); }, "肉铺");
    all(goods->VegetableStore, [&](const std::string& n) { return Produce(n, FarmProduceType::蔬菜); }, "菜摊");
    all(goods->杂货店, [&](const std::string& n) {
        const Good* g = Find(n);
        return g && g->goodType != GoodType::农产品;
    }, "杂货店");
    all(goods->印刷厂, [&](const std::string& n) {
        return Consume(n, ConsumableType::试卷) || As<Good>(n, GoodType::物品) != nullptr;
    }, "印刷厂");
    // The printing works sells papers, the grocery seeds, fertiliser and bait; the stall has the
    // popcorn's corn; and a meal for the class (four vegetables, two meat) can be bought.
    auto sells = [&](const std::vector<std::string>& list, const std::function<bool(const std::string&)>& fits) {
        return std::any_of(list.begin(), list.end(), fits);
    };
    EXPECT_TRUE(sells(goods->印刷厂, [&](const std::string& n) { return Consume(n, ConsumableType::试卷); }));
    for (ConsumableType k : {ConsumableType::种子, ConsumableType::肥料, ConsumableType::鱼饵})
        EXPECT_TRUE(sells(goods->杂货店, [&](const std::string& n) { return Consume(n, k); })) << EnumString(k);
    EXPECT_NE(std::find(goods->VegetableStore.begin(), goods->VegetableStore.end(), "玉米"), goods->VegetableStore.end());
    EXPECT_GE(goods->VegetableStore.size(), 2u);
    EXPECT_GE(goods->MeatStore.size(), 1u);
    // Every seed the grocery sells grows a vegetable the kitchen can cook.
    for (const auto& n : goods->杂货店)
        if (auto s = As<Seed>(n, GoodType::消耗品)) { EXPECT_TRUE(Produce(s->TargetVegetable, FarmProduceType::蔬菜)) << n; }
}


// Tending the plot pays: every seed ripens sooner when watered, sooner still with any fertiliser
// on top, and an untended one takes more than a week of nights.
TEST_F(GoodsDataCheckTest, WateringAndEveryFertiliserMakeEverySeedRipenSooner) {
    std::vector<int> fertilisers;
    for (const auto& g : goods->GoodList)
        if (auto c = dynamic_cast<const Consumable*>(g.get()); c && c->consumableType == ConsumableType::肥料)
            fertilisers.push_back(c->EffectValue);
    ASSERT_FALSE(fertilisers.empty());
    auto nights = [](const Seed& seed, bool watered, int fertiliser) {
        FarmVegetable plant(seed, 1);
        if (fertiliser) plant.FertilizeIt(fertiliser);
        int n = 0;
        while (plant.growStat != GrowStat::成熟期 && n < 100) {
            plant.isWatering = watered;
            plant.FarmVegetableStatChange();
            ++n;
        }
        return n;
    };
    int seeds = 0;
    for (const auto& g : goods->GoodList) {
        auto seed = dynamic_cast<const Seed*>(g.get());
        if (!seed) continue;
        ++seeds;
        SCOPED_TRACE(seed->GoodName);
        const int untended = nights(*seed, false, 0), watered = nights(*seed, true, 0);
        EXPECT_GT(untended, 7);
        EXPECT_LT(watered, untended);
        for (int f : fertilisers) {
            SCOPED_TRACE(f);
            EXPECT_LT(nights(*seed, false, f), untended);
            EXPECT_LT(nights(*seed, true, f), watered);
            EXPECT_GE(nights(*seed, true, f), 3);
        }
    }
    EXPECT_EQ(seeds, 6);
}

// The achievements that a table of the catalogue decides can all be had: the richest fish at its
// heaviest (or nearly: the weight is drawn below it), the richest and the leanest meal the teacher can cook alone, a harvest of four kinds.
TEST_F(GoodsDataCheckTest, EveryAchievementTheCatalogueDecidesCanBeHad) {
    int richestFish = 0;
    std::vector<int> vegetables, meats;  // the nutrition of one unit, a fish at its heaviest
    for (const auto& g : goods->GoodList) {
        auto p = dynamic_cast<const FarmProduce*>(g.get());
        if (!p || p->goodType != GoodType::农产品) continue;
        int value = p->NutritiveValue;
        if (auto f = dynamic_cast<const Fish*>(p)) {
            value = static_cast<int>(0.95f * f->MaxWeight * static_cast<float>(f->NutritiveValue));
            richestFish = std::max(richestFish, value);
        }
        (p->produceType == FarmProduceType::蔬菜 ? vegetables : meats).push_back(value);
    }
    EXPECT_GE(richestFish, 120) << "营养丰富";

    const CookingLimits alone = LimitsOf(CookingMode::自己吃);
    std::sort(vegetables.begin(), vegetables.end());
    std::sort(meats.begin(), meats.end());
    auto meal = [&](bool richest) {
        int best = richest ? 0 : INT32_MAX;
        for (int v = 0; v <= alone.vegetables; ++v) {
            const int m = alone.total - v;
            if (m < 0 || m > alone.meat) continue;
            int sum = 0;
            for (int i = 0; i < v; ++i) sum += richest ? vegetables.back() : vegetables.front();
            for (int i = 0; i < m; ++i) sum += richest ? meats.back() : meats.front();
            best = richest ? std::max(best, sum) : std::min(best, sum);
        }
        return best;
    };
    EXPECT_GE(meal(true), 280) << "满汉全席";
    EXPECT_GE(meal(true), 100) << "奔向小康";
    EXPECT_LE(meal(false), 44) << "为了减肥";

    std::set<std::string> crops;
    for (const auto& g : goods->GoodList)
        if (auto s = dynamic_cast<const Seed*>(g.get())) crops.insert(s->TargetVegetable);
    EXPECT_GE(crops.size(), 4u) << "五谷丰登";
}
