/*
 * Waits out the given seconds as a coroutine, and does nothing else.
 */
#include "ui/BlackCover.h"

namespace game {

eng::Routine BlackCover::ShowNomalBlackCover(float seconds) { co_await eng::WaitSeconds(seconds); }

}  // namespace game
