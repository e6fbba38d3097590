#pragma once
// What the program's start-up needs of the game: its scenes, its first scene and its own options.
#include <string>
#include <vector>

namespace eng {
class App;
}

namespace game {

// Registers every scene of the game (and end-of-run reports asked for on the command line).
void RegisterGame(eng::App& app);
// The scene opened at launch: the title ("" for an empty scene; the game scene for a run that
// only dumps the state after start-up).
std::string FirstScene();
// Command-line options of the game itself (each takes a value).
std::vector<std::string> CommandLineOptions();

}  // namespace game
