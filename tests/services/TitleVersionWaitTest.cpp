// The title's wait for the version check after the logos, against a store that does not answer:
// the studio's logo stays with a line and a spinner, the title comes after the bounded wait, a
// late answer still opens the prompt, and a forced prompt still lets a saved game go on.
#include <gtest/gtest.h>

#include "ServicesFixture.h"
#include "app/GameEntry.h"
#include "core/GameManager.h"
#include "core/GameSaver.h"
#include "app/LoadGamePanel.h"
#include "engine/Button.h"
#include "engine/Prefs.h"
#include "support/FullGameSave.h"
#include "ui/UIAnimation.h"
#include "ui/Widgets.h"

using namespace game;
using testsupport::FakeStoreConfig;
using testsupport::FakeStoreServer;
using testsupport::ServicesTest;

namespace {

class TitleVersionWaitTest : public ServicesTest {
protected:
    void TearDown() override {
        GameManager::CurrenGameBegginType = GameBegginType::NewGame;
        ServicesTest::TearDown();
    }
    // The launch title on Android with the consent given, against `store` (a long time-out, so
    // only the title's own bound ends the wait).
    LoadGamePanel* Launch(const FakeStoreServer& store) {
        AdManager::SetConfiguredPlatform("android");
        eng::Prefs::SetInt("接受信息保护政策", 1);
        UseStore(store, {{"http_timeout", "30"}});
        RegisterGame(*app);
        eng::SceneManager::LoadSceneNow(LoadGamePanel::kLaunchScene);
        return LoadGamePanel::Instance.get();
    }
    // The title's screen is in view: the black cover gone and the logo coming in.
    static bool TitleInView(LoadGamePanel* t) {
        return !t->BlackCover->node()->activeInHierarchy() && t->Logo->node()->activeInHierarchy();
    }
    static constexpr int kLogoFrames = 210;  // the two logos, 1.75 s each, at 60 frames a second
};

TEST_F(TitleVersionWaitTest, ASilentStoreGivesTheTitleWithinFourSecondsOfTheLogosAndALateAnswerStillPrompts) {
    struct Case { bool saved; const char* force; bool continueOffered; };
    const Case cases[] = {
        {false, "1", false},  // forced, nothing to continue: only the update
        {true, "1", true},    // forced with a saved game: it can still be continued
        {true, "2", false},   // optional: the next-time button does it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.saved ? "saved " : "no save ") + c.force);
        StartApp();
        if (c.saved) {
            ASSERT_TRUE(GameSaver::Save(fullsave::Make()));
            eng::Prefs::SetInt("有存档1", 1);
        }
        FakeStoreConfig cfg = StoreConfig();
        cfg.holdVersion = true;
        cfg.forceUpdate = c.force;
        cfg.lastVersion = "9.0";
        FakeStoreServer store(cfg);
        LoadGamePanel* title = Launch(store);
        ASSERT_TRUE(title);

        // While the check is awaited the studio's logo stays, with the line and a turning spinner.
        app->Step(kLogoFrames + 60);
        ASSERT_TRUE(Active(title->VersionCheckHint));
        EXPECT_TRUE(title->MyOpening->node()->activeInHierarchy());
        EXPECT_EQ(eng::CanvasGroup::EffectiveAlpha(title->VersionCheckHint), 1.0f);
        auto* spinner = title->VersionCheckHint->GetComponentInChildren<WaitSpinner>();
        ASSERT_TRUE(spinner);
        int lead = spinner->lead();
        app->Step(10);
        EXPECT_NE(spinner->lead(), lead);
        EXPECT_FALSE(TitleInView(title));

        int frames = kLogoFrames + 70;
        while (!TitleInView(title) && frames < kLogoFrames + 600) {
            app->Step(1);
            ++frames;
        }
        EXPECT_LE(frames, kLogoFrames + 4 * 60) << "frames from the launch to the title";
        EXPECT_FALSE(Active(title->VersionCheckHint));
        EXPECT_FALSE(Active(title->updatePanel->node()));
        // The title's one check reached the store once, and is not answered: the wait awaited it
        // and sent no second one.
        ASSERT_TRUE(RunUntil([&] { return store.received().size() >= 1; }));
        app->Step(60);
        EXPECT_EQ(store.received().size(), 1u);
        EXPECT_FALSE(Active(title->updatePanel->node()));

        // The store answers late: the prompt opens over the title.
        store.ReleaseVersion();
        ASSERT_TRUE(RunUntil([&] { return Active(title->updatePanel->node()); }));
        EXPECT_TRUE(Active(title->updatePanel->ToUpdate));
        EXPECT_EQ(Active(title->updatePanel->NextTime), std::string(c.force) == "2");
        EXPECT_EQ(Active(title->updatePanel->ContinueGame), c.continueOffered);
        if (!c.continueOffered) continue;
        app->Step(2);
        ASSERT_TRUE(app->TapNode("UpdatePanel/Body/ContinueGameBtn"));
        EXPECT_TRUE(title->loadStarted());
        EXPECT_EQ(GameManager::CurrenGameBegginType, GameBegginType::LoadGame);
        EXPECT_TRUE(Active(title->updatePanel->node()));  // the prompt stays until the game comes
    }
}

}  // namespace
