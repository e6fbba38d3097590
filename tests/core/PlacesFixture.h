#pragma once
// The places in a headless scene: the toolkit, a teacher, a quiet game controller (no start-up),
// the place manager with every place template, the place pieces of the HUD and the map.
#include <string>

#include "app/GameFlow.h"
#include "core/GameSceanManager.h"
#include "core/MapPanel.h"
#include "app/PlaceTemplates.h"
#include "core/TalkingIcon.h"
#include "core/VillageLink.h"
#include "engine/App.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "ui/ToolkitFixture.h"
#include "core/DialogeManeger.h"
#include "core/DialogueBoxes.h"
#include "ui/TextEffects.h"
#include "core/UIPanelManager.h"

namespace testsupport {

// The controller without its start-up: the tests set the day themselves.
// The game without its scene's start-up: the places' tests begin where the start-up has ended.
class QuietGameManager : public game::GameFlow {
public:
    void Start() override { startUpDone_ = true; }
};

class PlacesTest : public ToolkitTest {
protected:
    void SetUp() override {
        game::VillageLink::Reset();  // no village answers from a test that built the whole game before
        ToolkitTest::SetUp();
        BuildPlaces();
    }
    void TearDown() override {
        game::VillageLink::Reset();
        ToolkitTest::TearDown();
    }
    void BuildPlaces() {
        player->Fame = 0;
        eng::Scene& scene = eng::SceneManager::Active();
        gm = scene.Root()->AddChild("GameManagers")->AddComponent<QuietGameManager>();
        gm->BlackCover = tk.cover;
        manager = scene.WorldLayer()->AddChild("GameSceanManager")->AddComponent<game::GameSceanManager>();
        manager->SceanPrefabsList = game::PlaceTemplates();
        game::BuildPlaceHud(tk.panels->NormalUI, *manager);
        tk.panels->MapPanelPrefabs = &game::MapPanelTemplate;
        app->Step(1);
    }
    std::string Here() {
        game::GameScean* s = manager->CurrentGameScean.get();
        return s ? s->PlaceName : "";
    }
    // A panel of that name under the UI root.
    eng::Node* Panel(const std::string& name) { return tk.panels->UIRoot ? tk.panels->UIRoot->Find(name) : nullptr; }
    // The line the dialogue box shows once it has typed it.
    std::string Line() {
        auto* box = tk.dialogue->dialougeBox;
        if (!StepUntil([&] { return box->ClickerContinueIsReady; }, 600)) return "";
        return box->textManager->Content->text();
    }
    // Plays any dialogue on screen to its end (choosing the last option when options are offered).
    void Dismiss() {
        auto* box = tk.dialogue->dialougeBox;
        for (int guard = 0; guard < 600; ++guard) {
            game::SingleCernterOption* last = nullptr;
            for (auto* o : tk.dialogue->cernterOption->CenterOptionList)
                if (o->node()->activeInHierarchy() && o->OptionAction) last = o;
            if (!tk.dialogue->isWorking && !box->OnScreen() && !last) return;
            if (box->ClickerContinueIsReady) Tap();
            else if (last) {
                app->Step(30);
                last->SelectTHis();
            }
            app->Step(1);
        }
        ADD_FAILURE() << "the dialogue did not end";
    }
    bool MapTravelDone() {
        return StepUntil([&] { return !Panel("MapPanel") && !tk.panels->ScreenChangeRunning() && !manager->IsInvoking(); }, 600);
    }

    QuietGameManager* gm = nullptr;
    game::GameSceanManager* manager = nullptr;
};

}  // namespace testsupport
