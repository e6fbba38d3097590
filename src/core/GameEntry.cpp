#include "core/GameEntry.h"

#include "core/AchivementManager.h"
#include "core/DemoBeggin.h"
#include "core/GameManager.h"
#include "core/GameSceanManager.h"
#include "core/MapPanel.h"
#include "core/PlaceTemplates.h"
#include "core/Player.h"
#include "core/StateDump.h"
#include "engine/App.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "goods/GoodsPlaces.h"
#include "goods/InventoryManager.h"
#include "lessons/ClassEventManager.h"
#include "ui/BlackCover.h"
#include "ui/DialogeManeger.h"
#include "ui/UIPanelManager.h"
#include "ui/UITemplates.h"
#include "village/CharacterManager.h"

namespace game {

namespace {
const char* kDumpState = "--dump-state";

void BuildGameScene(eng::Scene& scene) {
    // The presentation toolkit: panel manager, sound, dialogue service, fixed boxes and the cover.
    ui::Toolkit toolkit = ui::BuildToolkit();
    eng::Node* managers = scene.Root()->AddChild("GameManagers");
    managers->AddComponent<AchivementManager>();
    managers->AddComponent<Player>()->PlayerName = "林老师";  // the teacher's name is scene configuration
    managers->AddComponent<ClassEventManager>();
    StockTheShops(*managers->AddComponent<InventoryManager>());
    managers->AddComponent<CharacterManager>();
    // The places live in the world layer, as children of their manager.
    eng::Node* places = scene.WorldLayer()->AddChild("GameSceanManager");
    auto* placeManager = places->AddComponent<GameSceanManager>();
    placeManager->SceanPrefabsList = PlaceTemplates();
    if (toolkit.panels) {
        toolkit.panels->MapPanelPrefabs = &MapPanelTemplate;
        if (toolkit.panels->NormalUI) BuildPlaceHud(toolkit.panels->NormalUI, *placeManager);
    }
    GameManager* gm = managers->AddComponent<GameManager>();

    gm->BlackCover = toolkit.cover;
    eng::Node* opening = scene.Canvas()->AddChild("BegginCover");
    gm->BegginCover = opening->AddComponent<DemoBeggin>();
}
}  // namespace

void RegisterGame(eng::App& app) {
    eng::SceneManager::Register("01-GameScene", BuildGameScene);
    const auto& options = app.options();
    auto dump = options.extra.find(kDumpState);
    if (dump != options.extra.end()) {
        std::string path = dump->second;
        app.AddExitHook([path](eng::App&) {
            std::string error;
            if (!StateDump::WriteFile(path, &error)) eng::Log::Error("--dump-state: " + error);
        });
    }
}

bool StartUpOver() {
    // The game scene is started up once its controller has reached the first morning (or the
    // loaded save point); a scene without a controller has nothing further to start.
    if (GameManager* gm = GameManager::Instance.get()) return gm->IsStartUpDone();
    return true;
}

void EndHeadlessRunAfterStartUp(eng::App& app) {
    const int64_t kMostFrames = 60 * 60;
    if (!app.StepUntil(StartUpOver, kMostFrames))
        eng::Log::Warning("headless run: start-up had not ended after " + std::to_string(kMostFrames) + " frames");
    app.RequestQuit();
}

std::string FirstScene() { return "01-GameScene"; }

std::vector<eng::CommandOption> CommandLineOptions() {
    return {{kDumpState, "FILE",
             "write the game's state as JSON once start-up has ended (the class with names, ranks, qualities "
             "and values, the morning events, the calendar, the teacher's numbers and skills, the courses, "
             "the goods catalogue); a headless run without --frames or --script then quits"}};
}

}  // namespace game
