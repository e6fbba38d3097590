/*
 * The check only reads, so the caller must add to the count itself once the activity is done.
 */
#include "core/GlobalMemery.h"

namespace game {

bool GlobalMemery::CheckOneDayCount(GlobalString key, int limit) const {
    auto it = OneDayCount.find(key);
    return it == OneDayCount.end() || it->second < limit;
}

void GlobalMemery::OneDayCountAdd(GlobalString key, int times) { OneDayCount[key] += times; }

void GlobalMemery::ClearOnedayData() { OneDayCount.clear(); }

}  // namespace game
