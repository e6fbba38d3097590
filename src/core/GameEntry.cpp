#include "core/GameEntry.h"

#include "engine/App.h"

namespace game {

void RegisterGame(eng::App&) {}

std::string FirstScene() { return ""; }

std::vector<std::string> CommandLineOptions() { return {}; }

}  // namespace game
