// The card lesson's pictures: one per card, the card's frame and back, the state card, the
// teacher's desk, the thermometer and the hazy classroom.
#pragma once

#include <string>

#include "../Svg.h"

namespace art {

// The picture named by the path's last part; an empty drawing for a name it does not know.
Drawing CardArt(const std::string& name);

}  // namespace art
