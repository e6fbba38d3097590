#pragma once
// What the program's start-up needs of the game: its scenes, its first scene and its own options.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/App.h"

namespace game {

// Registers every scene of the game (and end-of-run reports asked for on the command line).
void RegisterGame(eng::App& app);
// True once the start-up of the active scene is over (a headless run without --frames or
// --script ends there).
bool StartUpOver();
// Steps frames until start-up is over, at most maxFrames; false if it had not ended. On the real
// clock (a window) each frame waits until it is due, so the start-up's fades take their own time
// however little a frame costs to draw.
bool StepUntilStartedUp(eng::App& app, int64_t maxFrames);
// Steps frames until start-up is over (at most a minute of game time, with a warning) and asks
// the app to quit, so that Run() then ends at once with its end-of-run reports.
void EndHeadlessRunAfterStartUp(eng::App& app);
// The scene opened at launch: the title ("" for an empty scene; the game scene for a run that
// only dumps the state after start-up).
std::string FirstScene();
// The game's own checks of its options (an unknown --open screen); false with the message.
bool CheckCommandLine(const eng::AppOptions& options, std::string& error);
// With --open SCREEN: steps until the new game has started up and opens the screen; false when
// it could not be opened.
bool OpenRequestedScreen(eng::App& app);
// The days --autoplay asks the seeded player to play (0: none).
int64_t AutoplayDays(const eng::AppOptions& options);
// Command-line options of the game itself (each takes a value).
std::vector<eng::CommandOption> CommandLineOptions();
// The program's name and its data folder's names: what its usage text tells, and what finds the
// player's data folder (handed to eng::DataFolder::SetNames before anything asks for it).
eng::ProgramNames CommandLineNames();

}  // namespace game
