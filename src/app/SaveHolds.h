#pragma once
// What the saved game holds, as the question to quit tells it.
#include <string>

namespace game {

// What quitting now goes back to: the save point of the save on disk ("退出后将回到今天早上的进度",
// after class, or an earlier day's); "" when there is no save to read or no game in play.
std::string WhatTheSaveHolds();

}  // namespace game
