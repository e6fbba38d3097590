// The farm's and the lake's pictures: plot cells and marks, every crop at its five stages, the
// tool animations, the underwater view with hook, line and fish, each fish, the rubbish, the
// teacher with the rod and the strength bar's twenty frames.
#pragma once

#include <string>

#include "Svg.h"

namespace art {

// By the picture's name (the last part of its path): "Soil", "白菜3", "scrollbar12", "鲫鱼"...
// An empty drawing when the name is not one of them.
Drawing FarmFish(const std::string& name);

}  // namespace art
