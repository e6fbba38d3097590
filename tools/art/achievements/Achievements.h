// The achievements' pictures: "medal <kind>" (教学, 种田, 钓鱼, 厨艺, 杂项 or 终极), "open" (a grey
// medal for one not reached yet), "ribbon" (the toast's banner, 860 x 150) and "ad-screen" (the
// action-point video's button); 256 x 256 otherwise, on a clear ground.
#pragma once

#include <string>

#include "../Svg.h"

namespace art {

// An empty drawing when the style is not one of them.
Drawing Achievement(const std::string& style);

}  // namespace art
