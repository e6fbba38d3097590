// Emblems on transparent ground, the travel map and its place markers.
#include "Parts.h"

namespace art {

Drawing Emblem(const std::string&) { return {}; }
Drawing MapIcon(const std::string&) { return {}; }

}  // namespace art
