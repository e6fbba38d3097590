#pragma once
// Today's counters: how often each once-a-day activity was done today. Cleared at every day end
// and at a new class; never saved.
#include <map>

#include "core/GlobalString.h"

namespace game {

class GlobalMemery {
public:
    std::map<GlobalString, int> OneDayCount;

    // True while the activity may still be done today: the key is absent or below the limit.
    bool CheckOneDayCount(GlobalString key, int limit) const;
    void OneDayCountAdd(GlobalString key, int times);
    void ClearOnedayData();
};

}  // namespace game
