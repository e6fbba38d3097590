/*
 * Sets up a small village on top of the toolkit scene, so that tests can run activities and read
 * back what was said, gained and counted. SetUp goes through Open, which puts the managers on one
 * node, steps a frame, loads the goods and the activity table, and then adds villagers by hand
 * instead of from the data file. Tests act through the manager pointers and follow the dialogue
 * with Pages. The random source, the village link and the hosted loader are set through static
 * calls and would outlast a test, so TearDown resets them before the toolkit goes.
 */
#pragma once
// The village's activities in a headless scene: the toolkit, the teacher, a quiet game controller,
// the class-event manager with the world activities of the data file, the goods with the real
// catalogue, three villagers (老张 and 陶老 favourites with two bond levels, 李二狗 not) and the
// option box.
#include <memory>
#include <string>
#include <vector>

#include "core/AchivementManager.h"
#include "app/GameFlow.h"
#include "core/Player.h"
#include "core/VillageLink.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "goods/InventoryManager.h"
#include "core/ClassEventManager.h"
#include "core/DialogeManeger.h"
#include "core/DialogueBoxes.h"
#include "ui/TextEffects.h"
#include "ui/ToolkitFixture.h"
#include "core/UIPanelManager.h"
#include "village/CharacterManager.h"
#include "village/WorldActivity.h"
#include "village/WorldOptionsBox.h"

namespace villagetest {

// The empty Start replaces GameFlow's own, so the game's start-up does not run and the test
// decides what is loaded and when.
class QuietController : public game::GameFlow {
public:
    void Start() override {}
};

class VillageTest : public testsupport::ToolkitTest {
protected:
    void SetUp() override { Open(1280, 720, false); }
    void Open(int width, int height, bool render) {
        StartApp(width, height, render);
        StartToolkit();
        eng::Node* n = eng::SceneManager::Active().Root()->AddChild("GameManagers");
        n->AddComponent<game::AchivementManager>();
        events = n->AddComponent<game::ClassEventManager>();
        goods = n->AddComponent<game::InventoryManager>();
        villagers = n->AddComponent<game::CharacterManager>();
        gm = n->AddComponent<QuietController>();
        gm->BlackCover = tk.cover;
        app->Step(1);
        goods->LoadGoods();
        game::InstallWorldActivities(tk.dialogue);
        events->LoadWorldActivitiesSetting();
        box = tk.dialogue->WorldOptionBox->GetComponent<game::WorldOptionsBox>();
        Villager("老张", true);
        Villager("陶老", true);
        Villager("老农", true);
        Villager("李二狗", false);
        player->Fame = 0;
        // Installed last, so a test's draws begin at seed 1 whatever the set-up above has drawn.
        eng::Random::SetGlobal(&random);
    }
    void TearDown() override {
        // The global source points at a member of this fixture, so it must be cleared before the
        // fixture is destroyed.
        eng::Random::SetGlobal(nullptr);
        game::VillageLink::Reset();
        game::ClassEventManager::SetHostedLoader(game::ClassEventManager::HostedTable::WorldActivities, nullptr);
        ToolkitTest::TearDown();
    }
    game::Character& Villager(const std::string& name, bool favourite) {
        auto c = std::make_unique<game::Character>();
        c->characterName = name;
        c->IsFavorite = favourite;
        // Only a favourite gets Fetters; for the others the pointer stays null.
        if (favourite) {
            c->CharacterFetters = std::make_unique<game::Fetters>();
            c->CharacterFetters->FetterList = {{1, 30, 100, "", ""}, {2, 60, 300, "", ""}};
        }
        // The push moves the smart pointer, not the villager, so this reference stays good when
        // the list grows.
        game::Character& added = *c;
        villagers->CharacterList.push_back(std::move(c));
        return added;
    }
    game::Character& Cha(const std::string& name) { return *villagers->GetCharacter(name); }
    int Held(const std::string& name) {
        auto e = goods->GetInventory(name);
        return e ? e->Amout : 0;
    }
    bool Counted(game::GlobalString key) { return !gm->CheckGlobalTime(key, 1); }
    int Experience(game::PlayerPropertyType t) { return player->GetPlayerProperty(t)->CurrentExperience; }

    // Reads every page the dialogues show (tapping through them and any event box) until the
    // dialogue service, the cover and the screen changes are idle.
    std::vector<std::string> Pages(int maxFrames = 3000) {
        std::vector<std::string> pages;
        auto* b = tk.dialogue->dialougeBox;
        auto* ev = tk.dialogue->rewardAndEventBox;
        int idle = 0;
        for (int f = 0; f < maxFrames; ++f) {
            // The text is taken before the tap, because the tap moves the dialogue on.
            if (b->ClickerContinueIsReady) {
                pages.push_back(b->textManager->Content->text());
                Tap();
                idle = 0;
            } else if (ev->node()->activeInHierarchy() && ev->ContinueBtn->IsInteractable()) {
                // The event box is clicked away without adding its text to the pages.
                ev->ContinueBtn->Click();
            }
            bool busy = tk.dialogue->isWorking || b->OnScreen() || tk.panels->ScreenChangeRunning() ||
                        ev->node()->activeInHierarchy();
            idle = busy ? 0 : idle + 1;
            // It takes 91 quiet frames in a row to end, so a short gap between a line and the
            // event box after it does not cut the reading off.
            if (idle > 90) return pages;
            app->Step(1);
        }
        ADD_FAILURE() << "the dialogue did not end";
        return pages;
    }

    eng::Random random{1};
    game::ClassEventManager* events = nullptr;
    game::InventoryManager* goods = nullptr;
    game::CharacterManager* villagers = nullptr;
    QuietController* gm = nullptr;
    game::WorldOptionsBox* box = nullptr;
};

}  // namespace villagetest
