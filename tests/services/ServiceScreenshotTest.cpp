// The services' screens on the title, drawn for a person to look at ("services-*.png" beside the
// test program): the consent panel, the gift-code panel waiting and failed, the update prompt in
// both forms and the simulated ad. No text may run out of its box.
#include <gtest/gtest.h>

#include <filesystem>

#include "ServicesFixture.h"
#include "app/AutoPlayer.h"
#include "app/GameEntry.h"
#include "app/LoadGamePanel.h"
#include "engine/Prefs.h"
#include "support/ProgramFolder.h"
#include "support/TextOverflow.h"

using namespace game;
using testsupport::FakeStoreServer;

namespace {

class ServiceScreenshotTest : public testsupport::ServicesTest {
protected:
    void SetUp() override { StartApp(1280, 720, true); }
    void Shoot(const std::string& name) {
        std::string path = (testsupport::ProgramDir() / ("services-" + name + ".png")).string();
        std::string error;
        ASSERT_TRUE(app->SaveScreenshot(path, &error)) << error;
        EXPECT_EQ(testsupport::OverflowingTexts(), std::vector<std::string>{}) << name;
    }
    void OpenTitle() {
        RegisterGame(*app);
        eng::SceneManager::LoadSceneNow(LoadGamePanel::kLaunchScene);
    }
    bool Ready(const char* name) { return RunUntil([&] { return AutoPlayer::Tappable(Find(name)); }, 15000); }
};

TEST_F(ServiceScreenshotTest, ConsentGiftCodeAndAd) {
    testsupport::FakeStoreConfig cfg = StoreConfig();
    cfg.holdGift = true;  // the first code waits for its answer until it is shot waiting
    FakeStoreServer store(cfg);
    UseStore(store, {{"ad_seconds", "3"}});
    OpenTitle();
    ASSERT_TRUE(Ready("AcceptBtn"));
    app->Step(40);
    Shoot("consent");
    ASSERT_TRUE(app->TapNode("YinsiBtn"));
    app->Step(2);
    Shoot("consent-privacy");
    ASSERT_TRUE(app->TapNode("ReturnBtn"));
    ASSERT_TRUE(app->TapNode("AcceptBtn"));
    ASSERT_TRUE(Ready("GiftBtn"));
    ASSERT_TRUE(app->TapNode("GiftBtn"));
    app->Step(30);
    auto* panel = LoadGamePanel::Instance->exchangePanel;
    panel->inputField->SetText("GIFT-1");
    ASSERT_TRUE(app->TapNode("ExchangeBtn"));
    app->Step(70);
    ASSERT_TRUE(panel->IsChecking);
    Shoot("gift-waiting");
    store.ReleaseGift();
    ASSERT_TRUE(RunUntil([&] { return !panel->IsChecking; }));
    panel->inputField->SetText("E108");
    ASSERT_TRUE(app->TapNode("ExchangeBtn"));
    ASSERT_TRUE(RunUntil([&] { return !panel->IsChecking; }));
    app->Step(2);
    Shoot("gift-failed");
    ASSERT_TRUE(app->TapNode("CloseBtn"));
    app->Step(30);

    AdManager::Instance->ShowActionpointRewardAd();
    app->Step(60);
    Shoot("ad");
    app->Step(200);
    Shoot("ad-done");
}

TEST_F(ServiceScreenshotTest, UpdatePromptForcedAndOptional) {
    for (const char* force : {"1", "2"}) {
        SCOPED_TRACE(force);
        StartApp(1280, 720, true);
        testsupport::FakeStoreConfig cfg = StoreConfig();
        cfg.forceUpdate = force;
        cfg.lastVersion = "1.1.0";
        cfg.tip = std::string(force) == "1" ? "新版本修好了存档的问题，请更新后再玩。" : "新版本加了新的村民，要去看看吗？";
        FakeStoreServer store(cfg);
        UseStore(store);
        eng::Prefs::SetInt("接受信息保护政策", 1);
        OpenTitle();
        ASSERT_TRUE(RunUntil([&] { return Active(Find("UpdatePanel")); }));
        app->Step(600);  // the opening logos and the title come first
        Shoot(std::string("update-") + (std::string(force) == "1" ? "forced" : "optional"));
        EXPECT_EQ(Active(Find("NextTime")), std::string(force) == "2");
    }
}

}  // namespace
