/*
 * Looks up unlocked features and raises the bonuses, keeping those with a range inside it.
 */
#include "core/BuffValue.h"

#include <algorithm>

namespace game {

bool BuffValue::HasFeature(const std::string& key) const {
    return std::find(开启功能记录.begin(), 开启功能记录.end(), key) != 开启功能记录.end();
}

// Compares addresses, so pass the member itself: a copy finds no range here.
const SavedRange* BuffValue::RangeOf(const float& field) const {
    for (const Ranged& r : kRanged)
        if (&(this->*r.field) == &field) return r.range;
    return nullptr;
}

void BuffValue::Gain(float& field, float by) {
    const SavedRange* range = RangeOf(field);
    field = range ? range->Add(field, by) : field + by;
}

void BuffValue::GainMood(int by) { 同学每日心情增加 = kSavedMoodBonus.Add(同学每日心情增加, by); }

}  // namespace game
