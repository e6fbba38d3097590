#pragma once
// Today's notices on the notice board, in the order they were put up: the dialogue service's list
// of notice records. It has a header of its own because the notice record is called Node, a name
// that would hide the engine's node type in every file that includes the dialogue service; only
// the code that reads or writes the notices includes this one.
#include <vector>

#include "core/Node.h"

namespace game {

class TodayNotes : public std::vector<Node> {
public:
    using std::vector<Node>::vector;
};

}  // namespace game
