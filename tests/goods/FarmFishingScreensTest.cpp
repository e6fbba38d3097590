// The farm screen and the fishing trip played through their buttons in a new game: sowing,
// watering and harvesting with their costs and closing experience, a refused tap with nothing
// chosen, a late growth-ad reward; casting, the catching game and a landed fish, a miss with its
// late fish-ad reward. Screenshots of each screen are written beside the test program.
#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>

#include "core/GameSaver.h"
#include "engine/Button.h"
#include "engine/CanvasLayers.h"
#include "engine/Resources.h"
#include "core/Player.h"
#include "goods/FarmManager.h"
#include "goods/FarmPanel.h"
#include "goods/FishingPanel.h"
#include "goods/InventoryManager.h"
#include "goods/LeastStandIns.h"
#include "goods/SelectOneTypeGoodPanel.h"
#include "ui/Widgets.h"
#include "screens/ScreensFixture.h"
#include "services/AdManager.h"
#include "services/ServiceSettings.h"
#include "services/TitleServices.h"
#include "support/DrawnArt.h"
#include "support/ProgramFolder.h"

using namespace game;

namespace {
using testsupport::ProgramDir;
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
        AdManager::FishGrant = AdManager::FishShown = AdManager::FarmGrowthGrant = nullptr;
        ServiceSettings::Reload();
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
    // The goods picker's k-th cell (from 1), then 确定: a press on a cell only chooses it.
    void PickGood(size_t k) {
        ASSERT_TRUE(app->StepUntil([&] { return Picker() && Picker()->Content && Picker()->Content->items.size() >= k; }, 300));
        Node* cell = Picker()->Content->items[k - 1];
        ASSERT_TRUE(app->StepUntil([&] { return AutoPlayer::Tappable(cell); }, 300));
        ASSERT_TRUE(app->TapNode(cell->Path()));
        ASSERT_TRUE(Picker()) << "a press on a cell does not pick";
        ASSERT_TRUE(app->TapNode("SelectOneTypeGoodPanel/Card/ComfirmBtn"));
        app->Step(2);
    }
    SelectOneTypeGoodPanel* Picker() {
        Node* n = Find("SelectOneTypeGoodPanel");
        return n ? n->GetComponent<SelectOneTypeGoodPanel>() : nullptr;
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
    PickGood(1);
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
    PickGood(1);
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

// The plot's beds lie on the tilled earth of the farm's picture, stretched behind them: under every
// bed and its highlight the picture shows earth, not the sky, the wall or the school behind it.
TEST_F(FarmFishingScreensTest, ThePlotsBedsLieOnTheEarthOfThePicture) {
    player->buffValue.开启功能记录.push_back("解锁第一排菜地");
    player->buffValue.开启功能记录.push_back("解锁第二排菜地");
    FarmPanel* panel = OpenFarm();
    ASSERT_TRUE(panel);
    SDL_Surface* loaded = IMG_Load((ProgramDir() / "generated-assets/ArtsResources/Farm/FarmBg.png").c_str());
    ASSERT_TRUE(loaded);
    testsupport::FramePixels picture(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0), SDL_FreeSurface);
    SDL_FreeSurface(loaded);
    const eng::Rect back = panel->node()->ScreenRect();
    auto earth = [&](float sx, float sy) {
        int x = std::clamp(static_cast<int>((sx - back.x) / back.w * picture->w), 0, picture->w - 1);
        int y = std::clamp(static_cast<int>((sy - back.y) / back.h * picture->h), 0, picture->h - 1);
        const auto* p = static_cast<const uint8_t*>(picture->pixels) + y * picture->pitch + x * 4;
        return p[0] > p[1] && p[1] > p[2] && p[0] < 190 && p[0] - p[2] > 30;  // brown, darker than the wall
    };
    ASSERT_EQ(panel->FarmVegetableDisplayList.size(), 20u);
    for (FarmVegetableDisplay* cell : panel->FarmVegetableDisplayList) {
        for (Node* n : {cell->node(), cell->node()->Find("SelectCircle")}) {
            const eng::Rect r = n->ScreenRect();
            for (float x : {r.x + 2, r.x + r.w / 2, r.xMax() - 2})
                for (float y : {r.y + 2, r.yMax() - 2}) EXPECT_TRUE(earth(x, y)) << n->Path() << " at " << x << "," << y;
        }
    }
}

// The plot's seeds and fertiliser and the lake's bait are chosen in the goods picker: a cell with
// its picture for every entry of the stock, below the title; a press shows the entry's stock and
// description, and only 确定 hands it on.
TEST_F(FarmFishingScreensTest, TheFarmAndTheLakeChooseInTheGoodsPicker) {
    player->buffValue.开启功能记录.push_back("施肥");
    for (const char* g : {"萝卜种子", "土豆种子", "辣椒种子", "玉米种子", "南瓜种子", "史丹利", "金坷垃", "普通鱼饵", "高级鱼饵", "蚯蚓"})
        goods->GainGood(g, 2);
    FarmPanel* panel = OpenFarm();
    ASSERT_TRUE(panel);
    struct Case {
        const char* title;
        ConsumableType kind;
        std::function<void()> open;
    } cases[] = {
        {"选择种子", ConsumableType::种子, [&] { Tap("SeedBtn"); TapThrough(); }},
        {"选择种子", ConsumableType::种子, [&] { panel->operatePanel->ChangeSeed(); }},  // the change of seed in hand
        {"选择肥料", ConsumableType::肥料, [&] { Tap("FertilizeBtn"); TapThrough(); }},
        {"选择鱼饵", ConsumableType::鱼饵, [&] { UIPanelManager::Instantce->BeggingToFishing(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        c.open();
        ASSERT_TRUE(app->StepUntil([&] { return Picker() && Picker()->PanelTitle->text() == c.title; }, 300));
        app->Step(30);
        SelectOneTypeGoodPanel* picker = Picker();
        InventoryList stock = goods->GetOneTypeInventory(c.kind);
        ASSERT_EQ(picker->Content->items.size(), stock.size());
        eng::Rect title = picker->PanelTitle->node()->ScreenRect();
        for (size_t k = 0; k < stock.size(); ++k) {
            auto* cell = picker->Content->items[k]->GetComponent<ShowGood>();
            ASSERT_TRUE(cell && cell->thisInventory == stock[k]);
            EXPECT_EQ(cell->GoodName->text(), stock[k]->GoodName);
            EXPECT_TRUE(cell->GoodImg->activeInHierarchy()) << stock[k]->GoodName << ": the entry's picture";
            EXPECT_GE(cell->node()->ScreenRect().y, title.y + title.h) << "no cell over the title";
        }
        // The last entry, scrolled into sight as a player's drag would, is chosen and described.
        auto* last = picker->Content->items.back()->GetComponent<ShowGood>();
        picker->SelectGood(last);
        EXPECT_EQ(picker->SelectGoodName->text(), last->thisInventory->GoodName + "（库存：" + std::to_string(last->thisInventory->Amout) + "）");
        EXPECT_EQ(picker->SelectGoodDescritp->text(), goods->GetGoodDescript(last->thisInventory->GoodName));
        EXPECT_TRUE(Picker()) << "only 确定 hands the entry on";
        app->Step(2);
        if (c.kind == ConsumableType::种子) Shoot("seed-picker");
        picker->CloseThis();
        app->Step(60);
        TapThrough();
        if (panel->IsOperating) panel->CloseCurrentOperation();
        app->Step(60);
        TapThrough();
    }
    EXPECT_GT(goods->GetOneTypeInventory(ConsumableType::种子).size(), 5u);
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
        PickGood(static_cast<size_t>(cell));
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
    PickGood(1);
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
    PickGood(1);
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

// 继续 stands in the middle of the result card whenever it is alone on it: under a landed fish,
// under rubbish once the day's video is used up, and under rubbish once the video offered beside it
// has begun to play.
TEST_F(FarmFishingScreensTest, TheLoneContinueStandsInTheMiddleOfTheCard) {
    std::function<void()> held;
    LeastRewardAdPlayer = [&](AdsType, std::function<void()> watched) { held = std::move(watched); };
    struct Case {
        const char* what;
        bool fish, videoOffered;
    };
    const Case cases[] = {{"a fish", true, false}, {"rubbish, no video left today", false, false}, {"rubbish, the video begun", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FishingManager::Instance->SetBaitValue("普通鱼饵");
        FishingManager::Instance->GenerateCurrentFish(1);
        gm->IsGainFishByAdsToday = c.videoOffered;
        Node* tripNode = UIPanelManager::Instantce->fishingPanelPrefabs(eng::CanvasLayers::Get(eng::CanvasLayer::UiRoot));
        ASSERT_TRUE(tripNode);
        auto* trip = tripNode->GetComponent<FishingPanel>();
        trip->GetFishSuccess = c.fish;
        trip->ShowGetFishPanel();
        ASSERT_TRUE(app->StepUntil([&] { return AutoPlayer::Tappable(Find("ContinueBtn")); }, 300));
        if (c.videoOffered) {
            Tap("ShowAdsBtn");
            ASSERT_TRUE(held) << "the video did not begin";
            ASSERT_FALSE(Shown("ShowAdsBtn"));
        }
        const eng::Rect card = Find("ShowFishPanel/Card")->ScreenRect(), cont = Find("ContinueBtn")->ScreenRect();
        EXPECT_NEAR(cont.x + cont.w / 2, card.x + card.w / 2, 1.0f) << "继续 stands off the card's middle";
        eng::Node::Destroy(tripNode);
        app->Step(2);
        held = nullptr;
    }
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

// The fish video through the platform's ad layer as the first one of a session: the manager has
// loaded it at its start, so the first press plays it, and the button stays until a video plays.
TEST_F(FarmFishingScreensTest, TheFirstFishVideoOfASessionPlaysAndTheButtonWaitsForIt) {
    struct Case { const char* mode; bool plays; };
    const Case cases[] = {{"never-loads", false}, {"complete", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        ServiceSettings::Override({{"ad_mode", c.mode}, {"ad_seconds", "0.5"}});
        if (AdManager* old = AdManager::Instance.get()) eng::Node::Destroy(old->node());
        app->Step(1);
        eng::SceneManager::Active().Root()->AddChild("AdManager")->AddComponent<AdManager>();
        app->Step(3);  // its start-up loads
        // A miss on the result panel.
        FishingManager::Instance->SetBaitValue("普通鱼饵");
        FishingManager::Instance->GenerateCurrentFish(1);
        Node* tripNode = UIPanelManager::Instantce->fishingPanelPrefabs(eng::CanvasLayers::Get(eng::CanvasLayer::UiRoot));
        ASSERT_TRUE(tripNode);
        tripNode->GetComponent<FishingPanel>()->ShowGetFishPanel();
        Tap("ShowAdsBtn");
        app->Step(3);
        ASSERT_EQ(Shown("RewardVideoAd"), c.plays);
        EXPECT_EQ(Shown("ShowAdsBtn"), !c.plays);
        if (!c.plays) {
            eng::Node::Destroy(tripNode);
            app->Step(2);
            EXPECT_TRUE(gm->IsGainFishByAdsToday);
            continue;
        }
        auto* ad = Find("RewardVideoAd")->GetComponent<SimulatedAdPanel>();
        ASSERT_TRUE(app->StepUntil([&] { return ad->completed(); }, 300));
        ad->Close();
        app->Step(5);
        EXPECT_EQ(goods->GetOneTypeInventory(FarmProduceType::鱼类).size(), 1u);
        EXPECT_FALSE(gm->IsGainFishByAdsToday);
    }
}

// The top bar stands aside over the farm: the points its tools are paid from show on the farm's own
// plate, kept up to date as a plot is sown, clear of the plots and the tools.
TEST_F(FarmFishingScreensTest, TheFarmShowsThePointsItsToolsArePaidFrom) {
    FarmPanel* panel = OpenFarm();
    ASSERT_TRUE(panel);
    auto left = [&] {
        Node* n = panel->node()->FindInDescendants("ActionPointsLeft", true);
        return n && n->activeInHierarchy() ? n->GetComponent<eng::Text>()->text() : std::string("(not shown)");
    };
    const int points = player->ActionPoint;
    EXPECT_EQ(left(), "体力：" + std::to_string(points));
    Tap("SeedBtn");
    TapThrough();  // the tutorial line
    PickGood(1);
    Tap("FarmVegetableDisplay1");
    ASSERT_EQ(player->ActionPoint, points - 3);
    EXPECT_EQ(left(), "体力：" + std::to_string(points - 3));
    const eng::Rect plate = Find("ActionPointsPlate")->ScreenRect();
    for (const char* other : {"Plot", "FarmToolBtns", "FarmOperatePanel"}) {
        Node* n = Find(other);
        ASSERT_TRUE(n) << other;
        const eng::Rect both = eng::Rect::Intersect(plate, n->ScreenRect());
        EXPECT_EQ(both.w * both.h, 0) << other;
    }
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

namespace {

// The casting view at a phone's and a tablet's size, with the game's drawn pictures.
class FishingBankTest : public FarmFishingScreensTest {
protected:
    void SetUp() override {}
    void TearDown() override {
        FarmFishingScreensTest::TearDown();
        eng::Resources::SetPackageRoots({});
    }
    static testsupport::FramePixels Picture(const std::string& path) {
        SDL_Surface* loaded = IMG_Load((ProgramDir() / "generated-assets" / (path + ".png")).c_str());
        if (!loaded) return nullptr;
        testsupport::FramePixels p(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0), SDL_FreeSurface);
        SDL_FreeSurface(loaded);
        return p;
    }
    static const uint8_t* At(const testsupport::FramePixels& p, int x, int y) {
        return static_cast<const uint8_t*>(p->pixels) + y * p->pitch + x * 4;
    }
    // The lowest opaque pixel of a picture within columns [x0, x1), in the picture's pixels.
    static eng::Vec2 LowestIn(const testsupport::FramePixels& p, int x0, int x1) {
        for (int y = p->h - 1; y >= 0; --y)
            for (int x = x0; x < x1; ++x)
                if (At(p, x, y)[3] > 128) return {static_cast<float>(x), static_cast<float>(y)};
        return {-1, -1};
    }

    // Whether a shown text begins with `start` (a line being typed shows its beginning first).
    static bool Showing(const std::string& start) {
        for (eng::Node* r : eng::World::Roots())
            for (eng::Text* t : r->GetComponentsInChildren<eng::Text>())
                if (t->node()->activeInHierarchy() && !t->text().empty() && t->text().rfind(start.substr(0, 12), 0) == 0) return true;
        return false;
    }
};

// The teacher's line ends in the lake, not on the grass, and the teacher stays in view: standing
// with the rod out before the cast, just after the cast, while the fish bites, beside the catching
// view and while the fish is reeled in, the float at the foot of the line (the lowest pixel under
// the rod's tip) lies over the water of the lake's picture and the teacher's feet on the bank's
// grass, at a phone's and a tablet's size. The catching view's countdown stands on a plate of its
// own, not on the sky.
TEST_F(FishingBankTest, TheLineEndsInTheWaterAndTheTeacherStandsOnTheBank) {
    const testsupport::FramePixels lake = Picture("ArtsResources/Fishing/LakeBg");
    const testsupport::FramePixels standing = Picture("ArtsResources/Fishing/TeacherStanding");
    const testsupport::FramePixels casting = Picture("ArtsResources/Fishing/TeacherCasting");
    ASSERT_TRUE(lake && standing && casting);
    auto grass = [](const uint8_t* p) { return p[1] > p[2] && p[1] > p[0]; };
    // Water: blue over green over red, as the sky is too, but below the far bank's green.
    auto water = [&](eng::Vec2 at) {
        const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
        const uint8_t* p = At(lake, x, y);
        if (!(p[2] > p[1] && p[1] > p[0])) return false;
        for (int above = y - 1; above >= 0; --above)
            if (grass(At(lake, x, above))) return true;
        return false;
    };
    for (auto [width, height] : {std::pair{2400, 1080}, std::pair{2048, 1536}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        testsupport::UseGeneratedArt();
        StartApp(width, height, true);
        gm = NewGame();
        ASSERT_TRUE(gm);
        SettleMorning();
        InventoryManager::Instance->GainGood("蚯蚓", 1);
        UIPanelManager::Instantce->BeggingToFishing();
        app->Step(2);
        PickGood(1);
        TapThrough();
        ASSERT_TRUE(app->StepUntil([&] { return game::AutoPlayer::Tappable(Find("StrengthBar")); }, 300));
        app->Step(30);
        // The figure shown as `name`, drawn from `teacher`: its rod tip lies at its right edge, its
        // feet at its bottom, left of the middle.
        auto onTheBank = [&](const char* name, const testsupport::FramePixels& teacher) {
            SCOPED_TRACE(name);
            Node* shown = Find(name);
            ASSERT_TRUE(shown && shown->activeInHierarchy()) << "the teacher is not in view";
            const eng::Rect back = Find("FishingPanel")->ScreenRect(), figure = shown->ScreenRect();
            // A point of the figure's picture on the lake's picture.
            auto onLake = [&](eng::Vec2 inFigure) {
                const float sx = figure.x + inFigure.x / teacher->w * figure.w, sy = figure.y + inFigure.y / teacher->h * figure.h;
                return eng::Vec2{std::clamp((sx - back.x) / back.w * lake->w, 0.0f, lake->w - 1.0f),
                                 std::clamp((sy - back.y) / back.h * lake->h, 0.0f, lake->h - 1.0f)};
            };
            const eng::Vec2 lineEnd = LowestIn(teacher, teacher->w - 30, teacher->w), feet = onLake(LowestIn(teacher, 0, teacher->w / 2));
            EXPECT_TRUE(water(onLake(lineEnd))) << "the line ends at " << lineEnd.x << "," << lineEnd.y << " of the figure, off the water";
            EXPECT_TRUE(grass(At(lake, static_cast<int>(feet.x), static_cast<int>(feet.y)))) << "the teacher's feet are not on the bank";
        };
        auto shot = [&](const std::string& what) {
            std::string error;
            ASSERT_TRUE(app->SaveScreenshot((ProgramDir() / ("goods-" + what + "-" + std::to_string(width) + ".png")).string(), &error))
                << error;
        };
        onTheBank("StandingAni", standing);
        shot("bank");

        // The cast: the line flies out and comes down on the water.
        Tap("StrengthBar");
        app->Step(20);
        onTheBank("CastingAni", casting);
        shot("cast");

        // Time goes by under the cover, and a fish bites while the teacher waits on the bank.
        const std::string bite = "好像有鱼儿上钩啦！";
        for (int i = 0; i < 600 && !Showing(bite); ++i) {
            app->Step(3);
            DialogeManeger* d = DialogeManeger::Instance.get();
            if (!Showing(bite) && d && d->isWorking) app->Tap({960, 900});
        }
        ASSERT_TRUE(Showing(bite));
        app->Step(30);
        onTheBank("StandingAni", standing);
        shot("bite");

        // The catching view beside the teacher: the countdown's words lie on their plate.
        TapThrough();
        ASSERT_TRUE(app->StepUntil([&] { return Shown("TimeLeftText"); }, 300));
        app->Step(30);
        onTheBank("StandingAni", standing);
        Node* plate = Find("TimeLeftPlate");
        ASSERT_TRUE(plate && plate->activeInHierarchy()) << "the countdown has no plate";
        const eng::Rect ground = plate->ScreenRect();
        for (const char* words : {"TimeLeftTitle", "TimeLeftText"}) {
            const eng::Rect r = Find(words)->ScreenRect();
            EXPECT_TRUE(r.x >= ground.x && r.xMax() <= ground.xMax() && r.y >= ground.y && r.yMax() <= ground.yMax()) << words;
        }
        shot("countdown");

        // The hook dropped on the fish held under it, and the fish reeled in.
        auto* catching = Find("GetFishPanel")->GetComponent<GetFishPanel>();
        ASSERT_TRUE(app->StepUntil([&] { return catching->IsReady; }, 300));
        catching->fishSwim->minSpeed = catching->fishSwim->maxSpeed = catching->fishSwim->currentSpeed = 0;
        catching->fishSwim->pos.x = catching->fishHook->pos.x;
        ASSERT_TRUE(app->TapNode("GetFishPanel"));
        ASSERT_TRUE(app->StepUntil([&] { return catching->fishSwim->IsGetFish; }, 300));
        app->Step(10);
        ASSERT_TRUE(Shown("GetFishPanel")) << "the fish is no longer being reeled in";
        onTheBank("StandingAni", standing);
        shot("reeling");
        if (width == 2400) FarmFishingScreensTest::TearDown();
    }
}

}  // namespace
