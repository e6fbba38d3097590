#pragma once
// The line a recovery of action points shows.
#include <string>

namespace game {

// How many points it gave ("体力回复10点"), or that they were already full and it gave none.
std::string RecoveryLine(int gained);

}  // namespace game
