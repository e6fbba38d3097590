#pragma once
// Distinct random indices drawn from a list.
#include <vector>

namespace game {

class RandomTool {
public:
    // OutCount distinct numbers of 0..ItemList-1 in draw order; all of them, ascending, when the
    // list holds fewer than OutCount.
    static std::vector<int> RandomOutFromList(int OutCount, int ItemList);
};

}  // namespace game
