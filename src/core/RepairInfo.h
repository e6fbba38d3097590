/*
 * Records which school area a repair belongs to, its level and its top level, and passes all three
 * to a visitor by name and reference.
 */
#pragma once
// The repair state of one school area.
#include "core/EnumTable.h"
#include "engine/nrbf/Bind.h"

namespace game {

enum class RepairType : int { 教室 = 0, 操场 = 1, 菜地 = 2 };
CHALKDUST_NRBF_ENUM(RepairType, "RepairType");

template <>
struct EnumTable<RepairType> {
    static constexpr EnumEntry<RepairType> entries[] = {
        {"教室", RepairType::教室}, {"操场", RepairType::操场}, {"菜地", RepairType::菜地}};
};

class RepairInfo {
public:
    static constexpr const char* kRecordName = "RepairInfo";
    RepairType repairType = RepairType::教室;
    int CurrentLevel = 1;
    int MaxLevel = 1;

    RepairInfo() = default;
    // Both levels are stored as given, so the caller keeps them in range.
    RepairInfo(RepairType type, int currentLevel, int maxLevel)
        : repairType(type), CurrentLevel(currentLevel), MaxLevel(maxLevel) {}

    // The saved members, in the file's order.
    template <class V>
    void Members(V& v) {
        // RangeCheck spells these names in its fault messages.
        v("repairType", repairType);
        v("CurrentLevel", CurrentLevel);
        v("MaxLevel", MaxLevel);
    }
};

}  // namespace game
