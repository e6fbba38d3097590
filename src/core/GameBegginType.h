#pragma once
// How the game scene starts: a new game or the saved one.

namespace game {

enum class GameBegginType : int { NewGame = 0, LoadGame = 1 };

}  // namespace game
