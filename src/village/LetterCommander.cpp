/*
 * Defines ArrangeTodayLetter with an empty body: calling it changes no letter state.
 */
#include "village/LetterCommander.h"

namespace game {

void LetterCommander::ArrangeTodayLetter() {}

}  // namespace game
