#pragma once
// The root record classes of the game's save files, for tools that open either file.
#include <memory>
#include <vector>

#include "engine/nrbf/Model.h"

namespace game {

std::vector<std::shared_ptr<const eng::nrbf::ClassInfo>> SaveRoots();

}  // namespace game
