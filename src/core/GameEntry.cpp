#include "core/GameEntry.h"

#include "core/AchivementManager.h"
#include "core/DemoBeggin.h"
#include "core/GameManager.h"
#include "core/GameSceanManager.h"
#include "core/Player.h"
#include "core/StateDump.h"
#include "engine/App.h"
#include "engine/Log.h"
#include "engine/World.h"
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

// Quits a headless run once the start-up of the game scene has ended (for --dump-state).
class QuitAfterStartUp : public eng::Behaviour {
public:
    void Update() override {
        GameManager* gm = GameManager::Instance.get();
        if (gm && gm->IsStartUpDone())
            if (eng::App* app = eng::App::Instance()) app->RequestQuit();
    }
};

bool quitAfterStartUp = false;

void BuildGameScene(eng::Scene& scene) {
    // The presentation toolkit: panel manager, sound, dialogue service, fixed boxes and the cover.
    ui::Toolkit toolkit = ui::BuildToolkit();
    eng::Node* managers = scene.Root()->AddChild("GameManagers");
    managers->AddComponent<AchivementManager>();
    managers->AddComponent<Player>()->PlayerName = "林老师";  // the teacher's name is scene configuration
    managers->AddComponent<ClassEventManager>();
    managers->AddComponent<InventoryManager>();
    managers->AddComponent<CharacterManager>();
    managers->AddComponent<GameSceanManager>();
    GameManager* gm = managers->AddComponent<GameManager>();

    gm->BlackCover = toolkit.cover;
    eng::Node* opening = scene.Canvas()->AddChild("BegginCover");
    gm->BegginCover = opening->AddComponent<DemoBeggin>();

    if (quitAfterStartUp) managers->AddChild("QuitAfterStartUp")->AddComponent<QuitAfterStartUp>();
}
}  // namespace

void RegisterGame(eng::App& app) {
    eng::SceneManager::Register("01-GameScene", BuildGameScene);
    const auto& options = app.options();
    auto dump = options.extra.find(kDumpState);
    if (dump != options.extra.end()) {
        std::string path = dump->second;
        quitAfterStartUp = options.headless && options.frames < 0 && options.script.empty();
        app.AddExitHook([path](eng::App&) {
            std::string error;
            if (!StateDump::WriteFile(path, &error)) eng::Log::Error("--dump-state: " + error);
        });
    }
}

std::string FirstScene() { return "01-GameScene"; }

std::vector<eng::CommandOption> CommandLineOptions() {
    return {{kDumpState, "FILE",
             "write the game's state as JSON once start-up has ended (the class with names, ranks, qualities "
             "and values, the morning events, the calendar, the teacher's numbers and skills, the courses, "
             "the goods catalogue); a headless run without --frames or --script then quits"}};
}

}  // namespace game
