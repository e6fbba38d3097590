#pragma once
// The root record classes of the game's save files, for tools that open either file.
#include <memory>
#include <vector>

#include "engine/nrbf/Model.h"

namespace game {

// The game save in the data folder (its root record is GameSaver; the statistics file is
// GameStatisticSaver::kFileName).
inline constexpr const char* kGameSaveFileName = "/gamesave.save";

std::vector<std::shared_ptr<const eng::nrbf::ClassInfo>> SaveRoots();

}  // namespace game
