#pragma once
// A headless game with its scenes registered: the title, or a new game played to its office morning.
#include <string>

#include "app/AutoPlayer.h"
#include "app/GameEntry.h"
#include "core/GameManager.h"
#include "app/LoadGamePanel.h"
#include "engine/App.h"
#include "engine/Graphic.h"
#include "core/DialogeManeger.h"
#include "engine/Prefs.h"
#include "engine/World.h"
#include "lessons/ClassEventDisplayBoard.h"
#include "lessons/ClassOverPanel.h"
#include "services/TitleServices.h"
#include "support/EngineFixture.h"
#include "core/UIPanelManager.h"

namespace testsupport {

class ScreensTest : public HeadlessTest {
protected:
    void SetUp() override { StartApp(); }
    void TearDown() override {
        game::AdManager::SetConfiguredPlatform("android");
        game::GameManager::CurrenGameBegginType = game::GameBegginType::NewGame;
        HeadlessTest::TearDown();
    }
    // The launch title, run until its buttons have come in (consent given first when asked).
    game::LoadGamePanel* OpenTitle(bool consent = true) {
        game::RegisterGame(*app);
        eng::SceneManager::LoadSceneNow(game::LoadGamePanel::kLaunchScene);
        auto in = [](const char* name) { return Shown(name) && eng::CanvasGroup::EffectiveAlpha(Find(name)) >= 1; };
        auto ready = [](const char* name) { return game::AutoPlayer::Tappable(Find(name)); };
        app->StepUntil([&] { return ready("AcceptBtn") || in("GameDataBtn"); }, 900);
        if (!consent) return game::LoadGamePanel::Instance.get();
        if (ready("AcceptBtn")) app->TapNode("AcceptBtn");
        bool android = game::AdManager::CurrentPlatform() == game::PlatType::Android;
        app->StepUntil([&] { return in("GameDataBtn") && (!android || in("GiftBtn")); }, 900);
        app->Step(2);
        return game::LoadGamePanel::Instance.get();
    }
    // A new game straight into its scene, run to the end of its start-up.
    game::GameManager* NewGame() {
        game::RegisterGame(*app);
        game::GameManager::CurrenGameBegginType = game::GameBegginType::NewGame;
        eng::SceneManager::LoadSceneNow("01-GameScene");
        game::GameManager* gm = game::GameManager::Instance.get();
        app->StepUntil([&] { return gm && gm->IsStartUpDone(); }, 900);
        return gm;
    }
    // The first active node of a name, or a path "a/b/c" below the first active "a".
    static eng::Node* Find(const std::string& path) {
        size_t slash = path.find('/');
        std::string name = path.substr(0, slash);
        eng::Node* top = nullptr;
        for (eng::Node* r : eng::World::Roots())
            if (eng::Node* n = r->FindInDescendants(name, true))
                if (n->activeInHierarchy()) {
                    top = n;
                    break;
                }
        if (!top || slash == std::string::npos) return top;
        eng::Node* n = top->Find(path.substr(slash + 1));
        return n && n->activeInHierarchy() ? n : nullptr;
    }
    static bool Shown(const std::string& name) { return Find(name) != nullptr; }
    // One step of a lesson on the board, as a player takes it: the first period count, the
    // popcorn kept, the first option that can be paid, a tap on the board when it waits, the
    // bell's window, the class-over grade and the level-up. False when nothing of the lesson can be
    // tapped this frame.
    bool LessonStep() {
        if (auto* board = Find("ClassEventDisplayBoard"))
            if (auto* b = board->GetComponent<game::ClassEventDisplayBoard>(); b && b->WaitingForClick() && game::AutoPlayer::Tappable(board))
                return app->TapNode("ClassEventDisplayBoard");
        if (auto* over = Find("ClassOverPanel"))
            if (auto* p = over->GetComponent<game::ClassOverPanel>(); p && p->ClickerContinueIsReady)
                return app->TapNode("ClassOverPanel");
        for (const char* n : {"Course4", "Keep", "Option1", "Option2", "Btn", "CourseUpgrade/CloseBtn"})
            if (game::AutoPlayer::Tappable(Find(n))) return app->TapNode(n);
        return false;
    }
    // Taps through the morning's lines and clears its panels: the office morning, ready for the player.
    void SettleMorning() {
        app->StepUntil([&] {
            game::DialogeManeger* d = game::DialogeManeger::Instance.get();
            if (!d || !d->isWorking) return true;
            app->Tap({960, 900});
            return false;
        }, 2000);
        if (game::UIPanelManager* ui = game::UIPanelManager::Instantce.get()) ui->DestroyAllPanel();
        app->Step(2);
    }
};

}  // namespace testsupport
