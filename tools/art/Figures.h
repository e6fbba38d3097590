// Figures standing in the world and on the covers.
#pragma once

#include <string>

#include "Svg.h"

namespace art {

// A figure on a clear ground, feet on its bottom edge: a villager by the style of the villager's
// look (fisherman, hermit, farmer-old, grandma, girl, manager, auntie, young-man, chubby, farmer),
// "lorry", "cat", "popcorn-pot", "desk" (a pupil's desk at the exam), "dusk-road" (the road covers' backdrop), or the teacher on the road ("road walking", "road old-bicycle",
// "road new-bicycle") and at the lake ("road casting", "road reeling", 420 x 560). An empty drawing
// for any other style.
Drawing WorldFigure(const std::string& style);
// A student standing with the schoolbag on, looking as the portrait of that number does, 150 x 230.
Drawing StudentFigure(bool girl, int number);

}  // namespace art
