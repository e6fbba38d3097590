// Opening a screen on the graphics card's renderer, as the game opens it, never has its frames
// wait for a picture's decode: the pictures of its first frames were asked for ahead of it (while
// the screen before it showed, or while the game started up), so that a decode pool that keeps up
// with the frames has them ready by the frame that first draws them. Each frame here is followed by
// the pool finishing whatever it was given: only a picture asked for by the very frame that draws
// it is late.
#include <functional>
#include <string>

#include "app/OpenScreen.h"
#include "engine/DecodePool.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "goods/FishingPanel.h"
#include "goods/InventoryManager.h"
#include "ScreensFixture.h"
#include "support/ProgramFolder.h"

using namespace eng;

namespace {

class OpeningDecodes : public testsupport::ScreensTest {
protected:
    void SetUp() override { renderer = RendererKind::Gles2; }
    void TearDown() override {
        ScreensTest::TearDown();
        Resources::SetPackageRoots({});
    }
    // Frames, the pool keeping up with each.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            app->Step(1);
            DecodePool::Drain();
        }
    }
    // A new game started up, the pool keeping up; `decided` runs before its scene is loaded.
    game::UIPanelManager* Started(const std::function<void()>& decided = nullptr) {
        game::RegisterGame(*app);
        game::GameManager::CurrenGameBegginType = game::GameBegginType::NewGame;
        if (decided) decided();
        SceneManager::LoadSceneNow("01-GameScene");
        DecodePool::Drain();
        for (int i = 0; i < 900 && !game::StartUpOver(); ++i) Frames(1);
        return game::StartUpOver() ? game::UIPanelManager::Instantce.get() : nullptr;
    }
    // The day's banner, then the dialogue box tapped away while it shows.
    void DismissDialogues() {
        Frames(240);
        for (int i = 0; i < 12; ++i) {
            Frames(40);
            Node* box = Find("DialougeBox");
            if (!box || !game::AutoPlayer::Tappable(box)) return;
            app->TapNode("DialougeBox");
        }
    }
};

TEST_F(OpeningDecodes, NoFirstFrameWaitsForAPicture) {
    struct Case {
        const char* screen;
        std::function<void()> decided;  // before the game's scene is loaded
        std::function<bool(game::UIPanelManager&)> open;
    };
    const Case cases[] = {
        {"the map", nullptr,
         [this](game::UIPanelManager& ui) {
             DismissDialogues();
             if (!ui.ShowMapPanel()) return false;
             Frames(120);
             return true;
         }},
        // Opened as --open opens it: chosen before the game starts up.
        {"the card lesson", [] { game::DecodeScreenAhead("CardSystem"); },
         [this](game::UIPanelManager&) {
             if (!game::OpenScreen("CardSystem")) return false;
             Frames(400);
             return true;
         }},
        // As the lake's fishing icon opens it: the trip offered, the bait picked, the words said, the line cast and
        // a fish on the hook.
        {"the fishing game", nullptr,
         [this](game::UIPanelManager& ui) {
             DismissDialogues();
             if (auto* goods = game::InventoryManager::Instance.get()) goods->GainGood("普通鱼饵", 1);
             ui.DecodeFishingAhead();  // the trip offered, as the lake's icon offers it
             Frames(30);
             ui.BeggingToFishing();
             Frames(30);
             if (!app->TapNode("ShowGood")) return false;
             Frames(10);
             if (!app->TapNode("ComfirmBtn")) return false;
             Frames(1);
             Node* n = Find("FishingPanel");
             auto* panel = n ? n->GetComponent<game::FishingPanel>() : nullptr;
             if (!panel) return false;
             DismissDialogues();
             Frames(60);
             if (panel->beforeFishing) panel->beforeFishing->ClickThis();
             DismissDialogues();
             Frames(240);
             return true;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        StartApp(1280, 720, true);
        ASSERT_TRUE(app->drawsWithGles2());
        ASSERT_TRUE(Resources::Prefetching());
        testsupport::UseGeneratedArt();
        game::UIPanelManager* ui = Started(c.decided);
        ASSERT_NE(ui, nullptr);
        const size_t late = Resources::PrefetchMisses(), asked = Resources::PrefetchedPictureCount();
        ASSERT_TRUE(c.open(*ui));
        EXPECT_GT(Resources::PrefetchedPictureCount(), asked) << "the screen's pictures were not decoded ahead at all";
        EXPECT_EQ(Resources::PrefetchMisses() - late, 0u) << "pictures drawn before their decodes had finished";
    }
}

}  // namespace
