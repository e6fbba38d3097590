// Rewarded ads over each mode of the local ad service, the floating button, and one manager.
#include <gtest/gtest.h>

#include "ServicesFixture.h"
#include "core/Player.h"
#include "engine/Log.h"
#include "core/DialogeManeger.h"

using namespace game;
using testsupport::ServicesTest;

namespace {

// Follows rewarded ads from request to grant through the local ad service. A test that needs its
// own ad settings puts them in before it makes the manager, because the manager's slots load
// within the next few frames. The test then asks for an ad and looks for its panel. What was
// earned is read from the player's points or from counters placed in the manager's grant
// callbacks, and a slot that is filled again shows that the next video is ready.
class AdsTest : public ServicesTest {
protected:
    Player* MakePlayer(int points) {
        auto* p = Canvas()->AddChild("Player")->AddComponent<Player>();
        p->ActionPoint = points;
        return p;
    }
    // Looks the panel up afresh on each call, since it comes and goes with each video; null means
    // no ad is on screen.
    SimulatedAdPanel* Ad() {
        eng::Node* n = Find("RewardVideoAd");
        return n ? n->GetComponent<SimulatedAdPanel>() : nullptr;
    }
};

TEST_F(AdsTest, EachModeOfTheLocalService) {
    struct Case { const char* mode; bool closeEarly; bool shown; int points; const char* message; };
    const Case cases[] = {
        {"complete", false, true, 100, nullptr},           // 80 + 50, capped at 100
        {"complete", true, true, 80, nullptr},             // closed before the end: nothing
        {"video-error", false, true, 80, "rewardVideoAd error"},
        {"load-error", false, false, 80, "OnRewardError: 本机模拟广告加载失败"},
        {"never-loads", false, false, 80, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + (c.closeEarly ? " closed early" : ""));
        StartApp();
        ServiceSettings::Override({{"ad_mode", c.mode}, {"ad_seconds", "1"}});
        eng::LogCapture log;
        Player* player = MakePlayer(80);
        AdManager* ads = MakeAds();
        app->Step(3);  // the start-up loads
        EXPECT_EQ(ads->ActionPointRewardAd != nullptr, c.shown);
        // With load-error and never-loads the slot is still empty here, and the request must open
        // no panel.
        ads->ShowActionpointRewardAd();
        app->Step(2);
        ASSERT_EQ(Ad() != nullptr, c.shown);
        // Closed twelve frames after the request, before the one-second video is over, so the
        // points stay at 80.
        if (c.closeEarly) {
            app->Step(10);
            ASSERT_TRUE(Ad());
            Ad()->Close();
        }
        app->Step(90);
        // A panel closed early is already gone, so only a video left to run is checked and closed
        // here.
        if (Ad()) {
            EXPECT_TRUE(Ad()->completed());
            Ad()->Close();
        }
        app->Step(2);
        EXPECT_FALSE(Ad());
        EXPECT_EQ(player->ActionPoint, c.points);
        if (c.message) { EXPECT_TRUE(log.Contains(c.message)); }
        // The slot was loaded again for the next time (unless the service never answers).
        EXPECT_EQ(ads->ActionPointRewardAd != nullptr, std::string(c.mode) == "complete" || std::string(c.mode) == "video-error");
    }
}

TEST_F(AdsTest, FishAdIsLoadedAtStartAndDialoguesBlock) {
    ServiceSettings::Override({{"ad_seconds", "0.5"}});
    int fish = 0, growth = 0, shown = 0;
    AdManager::FishGrant = [&] { ++fish; };
    AdManager::FarmGrowthGrant = [&] { ++growth; };
    AdManager* ads = MakeAds();
    app->Step(3);
    EXPECT_TRUE(ads->FishRewardAd);  // loaded with the others at start
    AdManager::FishShown = [&] { ++shown; };
    ads->ShowFishRewardAd();  // the first request of the run plays it
    app->Step(3);
    ASSERT_TRUE(Ad());
    EXPECT_EQ(shown, 1);
    app->Step(60);
    // The count is read before Close: the grant comes from the video reaching its end, not from
    // closing the panel.
    EXPECT_EQ(fish, 1);
    Ad()->Close();
    app->Step(3);
    EXPECT_TRUE(ads->FishRewardAd);  // loaded again for the next time

    auto* dialogue = Canvas()->AddChild("DialogeManeger")->AddComponent<DialogeManeger>();
    dialogue->isWorking = true;
    ads->ShowFarmRewardAd();
    app->Step(3);
    EXPECT_FALSE(Ad());
    EXPECT_TRUE(ads->FarmRewardAd);  // kept for later
    dialogue->isWorking = false;

    ads->ShowFishRewardAd();
    app->Step(3);
    ASSERT_TRUE(Ad());
    app->Step(60);
    EXPECT_EQ(fish, 2);
    // Still 0 after the dialogue has ended, so the farm request made during it was dropped, not
    // queued to play later.
    EXPECT_EQ(growth, 0);
    EXPECT_EQ(shown, 1);  // told once, for the video it was set for
    Ad()->Close();
    app->Step(60);
    EXPECT_EQ(fish, 2);  // granted once a video
}

TEST_F(AdsTest, OneManagerAndTheButton) {
    AdManager* first = MakeAds();
    app->Step(3);
    // Kept for comparison: if the second manager loaded the slot again, the pointer would differ.
    auto first_ad = first->ActionPointRewardAd;
    MakeAds();
    app->Step(3);
    EXPECT_EQ(AdManager::Instance.get(), first);
    EXPECT_EQ(first->ActionPointRewardAd, first_ad);
    size_t managers = 0;
    for (eng::Node* r : eng::World::Roots()) managers += r->GetComponentsInChildren<AdManager>().size();
    EXPECT_EQ(managers, 1u);

    // The type that opens an ad comes last, because its panel stays open and would make Ad()
    // non-null for a type tried after it.
    for (AdsType t : {AdsType::获得生长值, AdsType::直接获得鱼, AdsType::获得体力}) {
        auto* b = Canvas()->AddChild("AdsBtn")->AddComponent<AdsButton>();
        b->adsType = t;
        b->ClickAdsBtn();
        app->Step(2);
        EXPECT_EQ(Ad() != nullptr, t == AdsType::获得体力);
    }
}

}  // namespace
