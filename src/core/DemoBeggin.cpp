#include "core/DemoBeggin.h"

namespace game {

eng::Routine DemoBeggin::GameBegginAni() { co_return; }

}  // namespace game
