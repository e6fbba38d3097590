// 粉笔灰: start-up. Parses the command line, starts the engine and opens the first scene.
#include <cstdio>
#include <string>

#include <SDL.h>

#include "app/GameEntry.h"
#include "core/InstanceLock.h"
#include "engine/App.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/World.h"

int main(int argc, char** argv) {
    eng::AppOptions options;
    options.title = "粉笔灰";
    std::string error;
    const auto gameOptions = game::CommandLineOptions();
    const auto names = game::CommandLineNames();
    eng::DataFolder::SetNames(names.dataFolder);  // where the player's data has always been
    if (!eng::ParseArgs(argc, argv, options, error, gameOptions)) {
        if (error == "help") {
            std::fputs(eng::UsageText(gameOptions, names).c_str(), stdout);
            return 0;
        }
        std::fprintf(stderr, "chalkdust: %s\n%s", error.c_str(), eng::UsageText(gameOptions, names).c_str());
        return 2;
    }
    if (!game::CheckCommandLine(options, error)) {
        std::fprintf(stderr, "chalkdust: %s\n", error.c_str());
        return 2;
    }
    eng::App app(options);
    if (!app.Init(error)) {
        std::fprintf(stderr, "chalkdust: %s\n", error.c_str());
        return 1;
    }
    game::RegisterGame(app);  // (it may give the run a data folder of its own)
    if (const game::LockOutcome lock = game::LockDataFolder(&error); lock != game::LockOutcome::Go) {
        const char* told = lock == game::LockOutcome::AnotherGameRuns ? game::kAlreadyRunningText : game::kLockIsNoFileText;
        std::fprintf(stderr, "chalkdust: %s\n%s\n", error.c_str(), told);
        if (!options.headless) SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "粉笔灰", told, nullptr);
        return 1;
    }
    std::string first = options.scene.empty() ? game::FirstScene() : options.scene;
    if (!first.empty()) {
        if (!eng::SceneManager::Has(first)) {
            std::fprintf(stderr, "chalkdust: no scene named \"%s\"\n", first.c_str());
            return 2;
        }
        eng::SceneManager::LoadSceneNow(first);
    }
    if (!game::OpenRequestedScreen(app)) return 1;
    // Nothing else would end a headless run without --frames, --script or a driver (--autoplay): it
    // ends after start-up.
    if (options.headless && options.frames < 0 && options.script.empty() && !app.hasDriver())
        game::EndHeadlessRunAfterStartUp(app);
    return app.Run();
}
