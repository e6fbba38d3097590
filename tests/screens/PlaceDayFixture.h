#pragma once
// A new game settled in its first morning, played at the places by node names and world taps: a
// thing of a place tapped, its line read and the option of an operation taken, every line, event
// box and cover tapped through.
#include <string>

#include "app/AutoPlayer.h"
#include "core/GameScean.h"
#include "core/GameSceanManager.h"
#include "core/Player.h"
#include "core/TalkingIcon.h"
#include "engine/Graphic.h"
#include "engine/World.h"
#include "goods/InventoryManager.h"
#include "screens/ScreensFixture.h"
#include "core/DialogeManeger.h"
#include "core/DialogueBoxes.h"
#include "core/UIPanelManager.h"
#include "village/WorldOptionsBox.h"

namespace testsupport {

class PlaceDayTest : public ScreensTest {
protected:
    void SetUp() override {
        StartApp(1280, 720, false);
        gm = NewGame();
        ASSERT_TRUE(gm);
        SettleMorning();
        player = game::Player::Instance.get();
        places = game::GameSceanManager::Instance.get();
        goods = game::InventoryManager::Instance.get();
        ASSERT_TRUE(player && places && goods);
        player->ActionPoint = player->MaxActionPoint();
    }
    int Held(const std::string& good) {
        int n = 0;
        for (const auto& e : goods->MyInventoryList)
            if (e->GetGoodName() == good) n += e->Amout;
        return n;
    }
    std::string Here() const { return places->CurrentGameScean ? places->CurrentGameScean->PlaceName : ""; }
    // A tap at the centre of a node (a panel's or a place's), once it can take one.
    bool TapAt(eng::Node* n) {
        if (!n || !app->StepUntil([&] { return n->GetComponent<game::TalkingIcon>() ? game::AutoPlayer::WorldTappable(n) : game::AutoPlayer::Tappable(n); }, 300))
            return false;
        eng::World::Layout();
        eng::Rect r = n->ScreenRect();
        app->Tap(eng::Canvas::ScreenToCanvasPoint({r.x + r.w / 2, r.y + r.h / 2}));
        app->Step(3);
        return true;
    }
    // The shown thing of that name on the current place (a villager has a figure per state).
    bool TapThing(const std::string& thing) {
        eng::Node* place = places->CurrentGameScean ? places->CurrentGameScean->node() : nullptr;
        return TapAt(place ? place->FindInDescendants(thing, true) : nullptr);
    }
    // Taps through lines, event boxes, guides and covers until nothing is on the screen.
    void TapThrough() {
        app->Step(10);
        for (int i = 0, idle = 0; i < 1500 && idle < 30; ++i) {
            game::DialogeManeger* d = game::DialogeManeger::Instance.get();
            game::UIPanelManager* ui = game::UIPanelManager::Instantce.get();
            bool busy = d && (d->isWorking || d->dialougeBox->OnScreen());
            if (game::AutoPlayer::Tappable(Find("RewardAndEventBox/ContinueBtn"))) {
                app->TapNode("RewardAndEventBox/ContinueBtn");
                busy = true;
            } else if (game::AutoPlayer::Tappable(Find("InductionPanel"))) {
                app->TapNode("InductionPanel");
                busy = true;
            } else if (ui->ClickerContinueIsReady) {  // a cover's lines, tapped on
                app->Tap({960, 540});
                busy = true;
            } else if (busy) {
                app->Tap({960, 900});
            }
            busy = busy || ui->ScreenChangeRunning();
            idle = busy ? 0 : idle + 1;
            app->Step(3);
        }
    }
    // At a place (entered afresh): taps a thing, reads its line and takes the option of `operation`.
    void Do(const std::string& place, const std::string& thing, const std::string& operation) {
        SCOPED_TRACE(thing + " → " + operation);
        places->MovePlaceImmidiatly(place);
        app->Step(5);
        TapThrough();  // a first visit's guide
        ASSERT_TRUE(TapThing(thing));
        eng::Node* chosen = nullptr;
        ASSERT_TRUE(app->StepUntil([&] {
            if (game::DialogeManeger::Instance->dialougeBox->ClickerContinueIsReady) app->Tap({960, 900});
            for (const char* o : {"Option1", "Option2", "Option3"}) {
                eng::Node* b = Find(std::string("WorldOptionBox/") + o);
                auto* d = b ? b->GetComponent<game::WorldOptionDisplay>() : nullptr;
                if (d && d->thisWorldOption.OptionDecritp == operation && game::AutoPlayer::Tappable(b)) chosen = b;
            }
            return chosen != nullptr;
        }, 900));
        ASSERT_TRUE(TapAt(chosen));
        app->Step(30);
    }

    game::GameManager* gm = nullptr;
    game::Player* player = nullptr;
    game::GameSceanManager* places = nullptr;
    game::InventoryManager* goods = nullptr;
};

}  // namespace testsupport
