// The farm screen and the fishing trip played through their buttons in a new game: sowing,
// watering and harvesting with their costs and closing experience, a refused tap with nothing
// chosen, a late growth-ad reward; casting, the catching game and a landed fish, a miss with its
// late fish-ad reward. Screenshots of each screen are written beside the test program.
#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>

#include "core/GameSaver.h"
#include "engine/Button.h"
#include "core/Player.h"
#include "goods/FarmManager.h"
#include "goods/FarmPanel.h"
#include "goods/FishingPanel.h"
#include "goods/InventoryManager.h"
#include "goods/LeastStandIns.h"
#include "screens/ScreensFixture.h"
#include "services/AdManager.h"
#include "services/ServiceSettings.h"
#include "services/TitleServices.h"

using namespace game;

namespace {
std::filesystem::path ProgramDir() { return std::filesystem::read_symlink("/proc/self/exe").parent_path(); }
}  // namespace

class FarmFishingScreensTest : public testsupport::ScreensTest {
protected:
    void SetUp() override {
        StartApp(1280, 720, true);  // the screenshots' size
        gm = NewGame();
        ASSERT_TRUE(gm);
        SettleMorning();
        player = Player::Instance.get();
        goods = InventoryManager::Instance.get();
        farm = FarmManager::Instance.get();
        ASSERT_TRUE(player && goods && farm);
        player->ActionPoint = player->MaxActionPoint();
    }
    void TearDown() override {
        LeastRewardAdPlayer = nullptr;
        ScreensTest::TearDown();
    }
    // Taps through every open line, guide and reward box.
    void TapThrough() {
        app->Step(40);  // a closing line comes after the tools have faded back in
        for (int i = 0; i < 400; ++i) {
            app->Step(3);
            DialogeManeger* d = DialogeManeger::Instance.get();
            if (Shown("InductionPanel")) app->TapNode("InductionPanel");
            else if (Shown("RewardAndEventBox")) app->TapNode("ContinueBtn");
            else if (d && d->isWorking) app->Tap({960, 900});
            else return;
        }
    }
    void Tap(const std::string& name) {
        app->StepUntil([&] {
            Node* n = Find(name);
            auto* b = n ? n->GetComponent<eng::Button>() : nullptr;
            return AutoPlayer::Tappable(n) && (!b || b->IsInteractable());
        }, 300);
        std::string error;
        ASSERT_TRUE(app->TapNode(name, &error)) << name << ": " << error;
        app->Step(2);
    }
    // Goes through the line before the centre options and takes one.
    void ChooseOption(const std::string& name) {
        for (int i = 0; i < 200 && !AutoPlayer::Tappable(Find(name)); ++i) {
            app->Tap({960, 900});
            app->Step(5);
        }
        Tap(name);
    }
    void Shoot(const std::string& name) {
        std::string error;
        ASSERT_TRUE(app->SaveScreenshot((ProgramDir() / ("goods-" + name + ".png")).string(), &error)) << error;
    }
    FarmPanel* OpenFarm() {
        UIPanelManager::Instantce->GoToFarm();
        app->StepUntil([&] { return Shown("FarmPanel") && !UIPanelManager::Instantce->ScreenChangeRunning(); }, 300);
        TapThrough();
        Node* n = Find("FarmPanel");
        return n ? n->GetComponent<FarmPanel>() : nullptr;
    }
    using Node = eng::Node;
    GameManager* gm = nullptr;
    Player* player = nullptr;
    InventoryManager* goods = nullptr;
    FarmManager* farm = nullptr;
};

TEST_F(FarmFishingScreensTest, SowWaterEndDaysAndHarvestThroughTheFarmScreen) {
    FarmPanel* panel = OpenFarm();
    ASSERT_TRUE(panel);
    ASSERT_TRUE(goods->ContainGood("白菜种子", 5));  // the first visit's seeds
    EXPECT_FALSE(gm->IsFirstTimeToFarm);
    EXPECT_FALSE(Shown("Line3")) << "the third row stays locked until the plot is repaired";

    int points = player->ActionPoint;
    Tap("SeedBtn");
    TapThrough();  // the tutorial line
    Tap("GoodCell1");
    for (int pos : {1, 2, 3}) Tap("FarmVegetableDisplay" + std::to_string(pos));
    EXPECT_EQ(farm->farmVegetables.size(), 3u);
    EXPECT_EQ(player->ActionPoint, points - 9);
    EXPECT_TRUE(goods->ContainGood("白菜种子", 2) && !goods->ContainGood("白菜种子", 3));
    int experience = player->playerProperties[1].CurrentExperience;
    Tap("CloseBtn");
    TapThrough();
    EXPECT_EQ(player->playerProperties[1].CurrentExperience, experience + 6);

    // Watering: one plot, then the panel closes.
    Tap("WaterBtn");
    TapThrough();
    Tap("FarmVegetableDisplay2");
    EXPECT_TRUE(farm->At(2)->isWatering);
    Tap("CloseBtn");
    TapThrough();

    // Fertilising, once the skill allows it: only seed-stage plants that have none yet.
    player->buffValue.开启功能记录.push_back("施肥");
    goods->GainGood("史丹利", 1);
    Tap("FertilizeBtn");
    TapThrough();
    Tap("GoodCell1");
    Tap("FarmVegetableDisplay3");
    EXPECT_TRUE(farm->At(3)->isFetilizered);
    EXPECT_EQ(farm->At(3)->fertilizerEffect, goods->FindGood<Consumable>("史丹利")->EffectValue);
    EXPECT_FALSE(goods->ContainGood("史丹利", 1));
    Tap("CloseBtn");
    TapThrough();

    // Nights until the cabbages are ripe: as many as an untended one needs at 5 a night.
    const int need = goods->FindGood<Seed>("白菜种子")->HealthNeed;
    for (int i = 0; i < (need + 4) / 5; ++i) gm->EndDaySystemActivity();
    for (auto& p : farm->farmVegetables) EXPECT_EQ(p->growStat, GrowStat::成熟期);
    UIPanelManager::Instantce->DestroyAllPanel();
    app->Step(2);
    panel = OpenFarm();
    ASSERT_TRUE(panel);
    panel->SelectWipeOutOrHavest();
    ChooseOption("Option1");
    TapThrough();
    for (int pos : {1, 2, 3}) Tap("FarmVegetableDisplay" + std::to_string(pos));
    EXPECT_TRUE(farm->farmVegetables.empty());
    ASSERT_TRUE(goods->GetInventory("白菜"));
    EXPECT_GE(goods->GetInventory("白菜")->Amout, 3);
    EXPECT_LE(goods->GetInventory("白菜")->Amout, 6);
    Tap("CloseBtn");
    TapThrough();

    // The save carries the plot.
    farm->SeedVegetable(*goods->FindGood<Seed>("白菜种子"), 5);
    ASSERT_TRUE(gm->AfterClassSave());
    auto save = GameSaver::Load(nullptr);
    ASSERT_TRUE(save);
    ASSERT_EQ(save->farmVegetableSaverList.size(), 1u);
    EXPECT_EQ(save->farmVegetableSaverList[0].SeedName, "白菜种子");
    EXPECT_EQ(save->farmVegetableSaverList[0].PosNum, 5);
}

// Cancelling the seed picker at once, while the tools are still fading out, brings them back
// for good (a fade-out left running used to hide them after they had come back).
TEST_F(FarmFishingScreensTest, ThePickerCancelledAtOnceLeavesTheToolsThere) {
    FarmPanel* panel = OpenFarm();
    ASSERT_TRUE(panel);
    auto cancelPicker = [&] {
        ASSERT_TRUE(app->StepUntil([&] { return AutoPlayer::Tappable(Find("SelectOneTypeGoodPanel/Card/CloseBtn")); }, 60));
        Find("SelectOneTypeGoodPanel/Card/CloseBtn")->GetComponent<eng::Button>()->Click();
    };
    Tap("SeedBtn");
    TapThrough();  // the tutorial line, then the picker
    cancelPicker();
    app->Step(60);
    Tap("SeedBtn");  // the tutorial once seen, the picker comes at once
    cancelPicker();  // within the tools' fade-out
    app->Step(90);
    EXPECT_TRUE(Shown("LeaveBtn"));
    EXPECT_TRUE(AutoPlayer::Tappable(Find("LeaveBtn")));
}

TEST_F(FarmFishingScreensTest, ATapWithNothingChosenIsRefusedBeforeThePointsArePaid) {
    FarmPanel* panel = OpenFarm();
    ASSERT_TRUE(panel);
    panel->BegginToSeed();
    TapThrough();
    Tap("CloseBtn");  // the picker closes with nothing chosen
    app->Step(40);
    // Cells still asked to sow (a stale tap): nothing is paid and nothing is planted.
    panel->FarmVegetableDisplayList[0]->ActiveThis(FarmOperationType::播种);
    int points = player->ActionPoint;
    panel->FarmVegetableDisplayList[0]->SelectThis();
    EXPECT_EQ(player->ActionPoint, points);
    EXPECT_TRUE(farm->farmVegetables.empty());
    EXPECT_FALSE(panel->IsOperated);
}

TEST_F(FarmFishingScreensTest, AGrowthAdRewardAfterTheFarmHasGoneStillGrowsThePlants) {
    std::function<void()> held;
    LeastRewardAdPlayer = [&](AdsType, std::function<void()> watched) { held = std::move(watched); };
    FarmPanel* panel = OpenFarm();
    ASSERT_TRUE(panel);
    auto plant = farm->SeedVegetable(*goods->FindGood<Seed>("白菜种子"), 4);
    Tap("FarmAdsBtn");
    ASSERT_TRUE(held);
    UIPanelManager::Instantce->DestroyAllPanel();
    app->Step(2);
    held();
    TapThrough();
    EXPECT_EQ(plant->CurrentHealth, std::min(15, plant->HealthNeed()));  // 15, clamped to the need
    EXPECT_FALSE(gm->isFastGrowAdsAppear);
}

TEST_F(FarmFishingScreensTest, TheFarmWithPlantsAtSeveralStages) {
    player->buffValue.开启功能记录.push_back("解锁第一排菜地");
    const char* seeds[] = {"白菜种子", "萝卜种子", "土豆种子", "辣椒种子", "玉米种子", "南瓜种子"};
    int pos = 1;
    for (const char* name : seeds) {
        const Seed* seed = goods->FindGood<Seed>(name);
        ASSERT_TRUE(seed) << name;
        for (int stage = 0; stage < 2 && pos <= 15; ++stage, ++pos) {
            auto p = farm->SeedVegetable(*seed, pos);
            p->CurrentHealth = (pos % 4) * seed->HealthNeed / 3;  // every stage
            p->DetermineGrowStat();
            p->isWatering = pos % 3 == 0;
        }
    }
    FarmPanel* panel = OpenFarm();
    ASSERT_TRUE(panel);
    panel->BegginToWatering();
    TapThrough();
    app->Step(60);
    Shoot("farm");
}

TEST_F(FarmFishingScreensTest, FishWithEachBaitAndLandAFish) {
    player->buffValue.开启功能记录.push_back("高级鱼饵");
    goods->GainGood("蚯蚓", 1);
    goods->GainGood("普通鱼饵", 1);
    goods->GainGood("高级鱼饵", 1);
    int fish = 0;
    for (const char* bait : {"蚯蚓", "普通鱼饵", "高级鱼饵"}) {
        player->ActionPoint -= 15;  // the outing, paid by the option box
        UIPanelManager::Instantce->BeggingToFishing();
        app->Step(2);
        std::vector<std::string> shown;
        for (auto& e : goods->GetOneTypeInventory(ConsumableType::鱼饵)) shown.push_back(e->GetGoodName());
        int cell = 1 + static_cast<int>(std::find(shown.begin(), shown.end(), bait) - shown.begin());
        Tap("GoodCell" + std::to_string(cell));
        EXPECT_FALSE(goods->ContainGood(bait, 1)) << bait;
        TapThrough();
        app->StepUntil([&] { return AutoPlayer::Tappable(Find("StrengthBar")); }, 300);
        if (fish == 0) Shoot("strength-bar");
        Tap("StrengthBar");
        TapThrough();
        app->StepUntil([&] { return Shown("GetFishPanel") && !UIPanelManager::Instantce->ScreenChangeRunning(); }, 600);
        TapThrough();
        Node* view = Find("GetFishPanel");
        ASSERT_TRUE(view) << bait;
        auto* catching = view->GetComponent<GetFishPanel>();
        app->StepUntil([&] { return catching->IsReady; }, 300);
        // Hold the fish still under the hook so the drop lands it.
        catching->fishSwim->minSpeed = catching->fishSwim->maxSpeed = catching->fishSwim->currentSpeed = 0;
        catching->fishSwim->pos.x = catching->fishHook->pos.x + 10;
        app->Step(2);
        if (fish == 0) Shoot("catching");
        app->TapNode("GetFishPanel");
        app->StepUntil([&] { return Shown("ContinueBtn"); }, 600);
        if (fish == 0) Shoot("caught");
        ++fish;
        EXPECT_EQ(goods->GetOneTypeInventory(FarmProduceType::鱼类).size(), static_cast<size_t>(fish)) << bait;
        Tap("ContinueBtn");
        TapThrough();
        EXPECT_FALSE(Shown("FishingPanel"));
    }
    for (auto& e : goods->GetOneTypeInventory(FarmProduceType::鱼类)) {
        EXPECT_EQ(e->inventoryType, InventoryType::鱼);
        EXPECT_NE(e->GoodName.find("："), std::string::npos);
        EXPECT_EQ(e->GoodName.size() - e->GoodName.find("：") - std::string("：").size(), 4u) << e->GoodName;  // "w.ww"
    }
    ASSERT_TRUE(gm->AfterClassSave());
    auto save = GameSaver::Load(nullptr);
    ASSERT_TRUE(save);
    int saved = 0;
    for (const auto& e : save->MyINventoryList) saved += e.inventoryType == InventoryType::鱼;
    EXPECT_EQ(saved, 3);
}

TEST_F(FarmFishingScreensTest, TheAdvancedBaitWithoutItsSkillAndClosingThePickerGiveThePointsBack) {
    goods->GainGood("高级鱼饵", 1);
    int points = player->ActionPoint;
    player->ActionPoint -= 15;
    UIPanelManager::Instantce->BeggingToFishing();
    Tap("GoodCell1");
    EXPECT_EQ(player->ActionPoint, points);
    EXPECT_TRUE(goods->ContainGood("高级鱼饵", 1));
    EXPECT_FALSE(Shown("FishingPanel"));
    TapThrough();
    player->ActionPoint -= 15;
    UIPanelManager::Instantce->BeggingToFishing();
    Tap("CloseBtn");
    EXPECT_EQ(player->ActionPoint, points);
}

TEST_F(FarmFishingScreensTest, AFishAdRewardAfterAMissReachesTheStockOnceEvenWhenTheTripHasGone) {
    std::function<void()> held;
    LeastRewardAdPlayer = [&](AdsType, std::function<void()> watched) { held = std::move(watched); };
    goods->GainGood("普通鱼饵", 1);
    UIPanelManager::Instantce->BeggingToFishing();
    Tap("GoodCell1");
    TapThrough();
    Tap("StrengthBar");
    TapThrough();
    app->StepUntil([&] { return Shown("GetFishPanel") && !UIPanelManager::Instantce->ScreenChangeRunning(); }, 600);
    TapThrough();
    auto* catching = Find("GetFishPanel")->GetComponent<GetFishPanel>();
    app->StepUntil([&] { return catching->IsReady; }, 300);
    catching->fishSwim->minSpeed = catching->fishSwim->maxSpeed = catching->fishSwim->currentSpeed = 0;
    catching->fishSwim->pos.x = catching->fishHook->pos.x + 100;  // well beside the hook: a miss
    app->TapNode("GetFishPanel");
    Tap("ShowAdsBtn");
    ASSERT_TRUE(held);
    UIPanelManager::Instantce->DestroyAllPanel();
    app->Step(2);
    held();
    EXPECT_EQ(goods->GetOneTypeInventory(FarmProduceType::鱼类).size(), 1u);
    EXPECT_FALSE(gm->IsGainFishByAdsToday);
    held();  // a second delivery of the same reward adds nothing
    EXPECT_EQ(goods->GetOneTypeInventory(FarmProduceType::鱼类).size(), 1u);
}

// The growth video through the platform's rewarded-ad layer (the local simulated video): the
// plot grows only once the video has played to its end, and the button goes.
TEST_F(FarmFishingScreensTest, TheGrowthVideoGoesThroughThePlatformsAdLayer) {
    ServiceSettings::Override({{"ad_mode", "complete"}, {"ad_seconds", "0.5"}});
    AdManager* ads = AdManager::Instance.get();
    if (!ads) ads = eng::SceneManager::Active().Root()->AddChild("AdManager")->AddComponent<AdManager>();
    ads->LoadFarmRewardAd();
    app->Step(3);
    FarmPanel* panel = OpenFarm();
    ASSERT_TRUE(panel);
    auto plant = farm->SeedVegetable(*goods->FindGood<Seed>("白菜种子"), 4);
    Tap("FarmAdsBtn");
    ASSERT_TRUE(app->StepUntil([&] { return Find("RewardVideoAd") != nullptr; }, 60));
    auto* ad = Find("RewardVideoAd")->GetComponent<SimulatedAdPanel>();
    ASSERT_TRUE(ad);
    EXPECT_EQ(plant->CurrentHealth, 0) << "nothing before the video has played";
    ASSERT_TRUE(app->StepUntil([&] { return ad->completed(); }, 300));
    ad->Close();
    app->Step(5);
    TapThrough();
    EXPECT_EQ(plant->CurrentHealth, std::min(15, plant->HealthNeed()));
    EXPECT_FALSE(Shown("FarmAdsBtn"));
    ServiceSettings::Override({});
}

// A tool pressed while the harvest-or-wipe-out choice is up does nothing: one tool at a time.
TEST_F(FarmFishingScreensTest, AToolPressedOverTheHarvestChoiceDoesNothing) {
    FarmPanel* panel = OpenFarm();
    ASSERT_TRUE(panel);
    farm->SeedVegetable(*goods->FindGood<Seed>("白菜种子"), 1);  // a dry plant the watering would light
    panel->SetFarmPanel();
    Tap("HavestBtn");
    for (int i = 0; i < 200 && !AutoPlayer::Tappable(Find("Option3")); ++i) {
        app->Tap({960, 900});  // the line before the choice
        app->Step(5);
    }
    ASSERT_TRUE(AutoPlayer::Tappable(Find("Option3")));
    int points = player->ActionPoint;
    app->TapNode("WaterBtn");
    app->Step(5);
    EXPECT_FALSE(panel->IsOperating);
    for (auto* cell : panel->FarmVegetableDisplayList) EXPECT_FALSE(cell->IsActive) << cell->node()->name();
    EXPECT_EQ(player->ActionPoint, points);
}

// The seed picker closed at once, while the tools are still fading out: the tools come back and
// stay (the fade-out no longer hides them after the fade-in).
TEST_F(FarmFishingScreensTest, ThePickerClosedAtOnceBringsTheToolsBack) {
    FarmPanel* panel = OpenFarm();
    ASSERT_TRUE(panel);
    for (int round = 0; round < 2; ++round) {  // the first press has its tutorial line first
        SCOPED_TRACE(round);
        Tap("SeedBtn");
        if (round == 0) TapThrough();
        ASSERT_TRUE(app->StepUntil([&] { return Shown("SelectOneTypeGoodPanel"); }, 300));
        Node* close = Find("SelectOneTypeGoodPanel")->FindInDescendants("CloseBtn", true);
        ASSERT_TRUE(close);
        ASSERT_TRUE(app->TapNode(close->Path()));
        app->Step(90);
        EXPECT_TRUE(AutoPlayer::Tappable(Find("LeaveBtn")));
        EXPECT_TRUE(AutoPlayer::Tappable(Find("WaterBtn")));
    }
}
