#pragma once
// Festivals of the village calendar. Today's festival stays 普通日子; the villagers compare names.
#include "core/EnumTable.h"
#include "engine/nrbf/Bind.h"

namespace game {

enum class Festival : int { 普通日子 = 0, 劳动节 = 6, 赶闹子 = 10, 教师节 = 13, 鬼节 = 20, 丰收日 = 27 };
CHALKDUST_NRBF_ENUM(Festival, "Festival");

template <>
struct EnumTable<Festival> {
    static constexpr EnumEntry<Festival> entries[] = {
        {"普通日子", Festival::普通日子}, {"劳动节", Festival::劳动节}, {"赶闹子", Festival::赶闹子},
        {"教师节", Festival::教师节},     {"鬼节", Festival::鬼节},     {"丰收日", Festival::丰收日}};
};

}  // namespace game
