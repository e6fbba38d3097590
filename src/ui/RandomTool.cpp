/*
 * Draws distinct indices by taking each pick out of a shrinking pool.
 */
#include "ui/RandomTool.h"

#include "engine/Random.h"

namespace game {

std::vector<int> RandomTool::RandomOutFromList(int OutCount, int ItemList) {
    std::vector<int> pool;
    for (int i = 0; i < ItemList; ++i) pool.push_back(i);
    // OutCount 3 with ItemList 2 returns {0, 1} without drawing.
    if (static_cast<int>(pool.size()) < OutCount) return pool;
    std::vector<int> out;
    for (int k = 0; k < OutCount; ++k) {
        int at = eng::Random::Global().Range(0, static_cast<int>(pool.size()));
        out.push_back(pool[at]);
        pool.erase(pool.begin() + at);
    }
    return out;
}

}  // namespace game
