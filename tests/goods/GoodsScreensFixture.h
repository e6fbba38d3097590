/*
 * Runs the goods panels against live managers, with the catalogue filled record by record instead
 * of from a file. Open starts the app and the toolkit, adds the managers on a node of their own
 * and steps once; after that a test adds records, stocks goods by name and opens panels through
 * PM(). The waiting helpers step the app until a screen change, a typed line or a whole dialogue
 * has ended, and give up after a set limit instead of hanging. A subclass that needs another size
 * or a drawn picture replaces SetUp and calls Open itself.
 */
#pragma once
// The goods screens in a headless scene: the toolkit with its panel templates, the teacher, a quiet
// game controller (no start-up), the class-event manager, achievements, and the goods manager with
// a small catalogue built in code.
#include <memory>
#include <string>

#include "core/AchivementManager.h"
#include "app/GameFlow.h"
#include "core/Player.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "goods/InventoryManager.h"
#include "core/ClassEventManager.h"
#include "core/StudentInfo.h"
#include "core/DialogeManeger.h"
#include "core/DialogueBoxes.h"
#include "ui/TextEffects.h"
#include "ui/ToolkitFixture.h"
#include "core/UIPanelManager.h"

namespace goodstest {

// With Start emptied, Open has to supply the black cover and the repair list by hand.
class QuietController : public game::GameFlow {
public:
    void Start() override {}
};

class GoodsScreensTest : public testsupport::ToolkitTest {
protected:
    void SetUp() override { Open(1280, 720, false); }
    void Open(int width, int height, bool render) {
        StartApp(width, height, render);
        // The toolkit comes up first because the cover given to the controller below is read from
        // `tk`.
        StartToolkit();
        eng::Node* n = eng::SceneManager::Active().Root()->AddChild("GameManagers");
        n->AddComponent<game::AchivementManager>();
        events = n->AddComponent<game::ClassEventManager>();
        goods = n->AddComponent<game::InventoryManager>();
        gm = n->AddComponent<QuietController>();
        gm->BlackCover = tk.cover;
        gm->InitRepairInfo();
        player->Fame = 0;
        app->Step(1);
    }
    game::UIPanelManager* PM() { return tk.panels; }
    eng::Node* Panel(const std::string& name) { return PM()->UIRoot->Find(name); }

    // Catalogue records.
    void Produce(const std::string& name, game::FarmProduceType kind, int nutrition, int cooking = 5, int price = 10) {
        // The record goes straight into the list with no check for a name already there, so each
        // record needs a name of its own.
        goods->GoodList.push_back(std::make_unique<game::FarmProduce>(game::GoodType::农产品, name, price, name + "的描述", kind,
                                                                       nutrition, cooking));
    }
    // Nutrition comes before price: ("鲫鱼", 30, 10) is a fish of nutrition 30 that costs 10.
    void FishRecord(const std::string& name, int nutrition, int price) {
        goods->GoodList.push_back(std::make_unique<game::Fish>(game::GoodType::农产品, name, price, "[重量]，[营养]。", nutrition, 5,
                                                                0, 100, 0.3f, 3.0f));
    }
    void ConsumableRecord(const std::string& name, game::ConsumableType kind, int price) {
        goods->GoodList.push_back(
            std::make_unique<game::Consumable>(game::GoodType::消耗品, name, price, name + "的描述", kind, 3));
    }
    void ColectionRecord(const std::string& name, int price, const std::string& effect) {
        goods->GoodList.push_back(std::make_unique<game::Colection>(game::GoodType::收藏品, name, price, name + "的描述", effect));
    }
    // The effect is the same for each snack: eating one adds 5 action points, so 50 becomes 55.
    void SnackRecord(const std::string& name, int price) {
        goods->GoodList.push_back(std::make_unique<game::UsableProduct>(game::GoodType::可使用品, name, price, name + "的描述", "体力：5"));
    }
    // A good with no entry in the stock counts as 0, so callers need no null check.
    int Held(const std::string& name) {
        auto e = goods->GetInventory(name);
        return e ? e->Amout : 0;
    }
    // Adds a student of the class.
    game::StudentInfo& Student(const std::string& name, game::Sex sex = game::Sex::男) {
        // The list holds shared pointers, so the returned reference stays good when more students
        // are added, as long as this entry stays in the list.
        gm->StudentList.push_back(std::make_shared<game::StudentInfo>(name, sex, std::vector<std::shared_ptr<game::StudentQuality>>{}));
        return *gm->StudentList.back();
    }
    // Steps until every screen change has ended.
    bool ChangesDone() { return StepUntil([&] { return !PM()->ScreenChangeRunning(); }, 1200); }
    // Steps until the dialogue box has typed its line and returns it.
    std::string Line() {
        auto* box = tk.dialogue->dialougeBox;
        // A line that is not ready in time gives an empty string, which then shows up as a text
        // mismatch in the calling test.
        if (!StepUntil([&] { return box->ClickerContinueIsReady; }, 900)) return "";
        return box->textManager->Content->text();
    }

    // Plays the dialogue on screen, and the event box after it, to their end.
    void Dismiss() {
        auto* box = tk.dialogue->dialougeBox;
        // This local hides the member `events` inside Dismiss; here it is the event box, not the
        // class-event manager.
        auto* events = tk.dialogue->rewardAndEventBox;
        for (int guard = 0; guard < 900; ++guard) {
            // Tested before anything is pressed, so a call with no dialogue running returns
            // without a step. Both parts must hold: a box still on screen keeps the loop going
            // even when the dialogue no longer works.
            if (!tk.dialogue->isWorking && !box->OnScreen()) return;
            // At most one press per frame, the dialogue first; the event box's button is tried
            // only when no typed line is waiting, and only once it can be pressed.
            if (box->ClickerContinueIsReady) Tap();
            else if (events->node()->activeInHierarchy() && events->ContinueBtn->IsInteractable()) events->ContinueBtn->Click();
            app->Step(1);
        }
        ADD_FAILURE() << "the dialogue did not end";
    }

    game::ClassEventManager* events = nullptr;
    game::InventoryManager* goods = nullptr;
    QuietController* gm = nullptr;
};

}  // namespace goodstest
