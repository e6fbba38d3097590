// The home visits' and the outdoor games' pictures.
#pragma once

#include <string>

#include "../Svg.h"

namespace art {

// "family <n>": a family's main room with the parents at the table (1920 x 1080);
// "game <name>": one of the four outdoor games on the school's playground (640 x 480).
// An empty drawing for any other label.
Drawing Visit(const std::string& label);

}  // namespace art
