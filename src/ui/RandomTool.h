#pragma once
// Distinct random indices drawn from a list.
#include <vector>

namespace game {
namespace MyTool {

struct RandomTool {
    // OutCount distinct numbers of 0..ItemList-1 in draw order; all of them, ascending, when the
    // list holds fewer than OutCount.
    static std::vector<int> RandomOutFromList(int OutCount, int ItemList);
};

}  // namespace MyTool

// The game's code reaches the tool under either name.
using RandomTool = MyTool::RandomTool;

}  // namespace game
