#pragma once
// The harness's --open SCREEN: a new game that, once started up, opens one of the screens the day
// never reaches by itself, by the class of its component.
#include <string>
#include <vector>

namespace eng {
class App;
}

namespace game {

// The screens --open knows, by class name.
const std::vector<std::string>& OpenableScreens();
bool IsOpenableScreen(const std::string& name);
// Opens the screen in the running game scene through the game's own operations; false when the
// name is unknown or the scene lacks what it needs.
bool OpenScreen(const std::string& name);
// The screen is to be opened once the game has started up: the pictures of its first frames are
// decoded meanwhile.
void DecodeScreenAhead(const std::string& name);
// Steps the app until the new game has started up, then opens the screen (its pictures decoded
// ahead while the game starts up).
bool OpenScreenAfterStartUp(eng::App& app, const std::string& name);

}  // namespace game
