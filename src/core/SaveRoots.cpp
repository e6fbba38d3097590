/*
 * Builds the class descriptions of the two save roots through the binding, game save first and
 * statistics second.
 */
#include "core/SaveRoots.h"

#include "core/GameSaver.h"
#include "core/GameStatisticSaver.h"
#include "engine/nrbf/Bind.h"

namespace game {

std::vector<std::shared_ptr<const eng::nrbf::ClassInfo>> SaveRoots() {
    return {eng::nrbf::ClassInfoOf<GameSaver>(), eng::nrbf::ClassInfoOf<GameStatisticSaver>()};
}

}  // namespace game
