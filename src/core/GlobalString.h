/*
 * Gives each daily activity a fixed number and, through the table, the text of its own name. The
 * numbers also set the order of the keys in the counters' map.
 */
#pragma once
// The keys of today's counters: the once-a-day activities of the village, the kitchen and visits.
#include "core/EnumTable.h"

namespace game {

enum class GlobalString : int {
    做过饭了 = 0,
    看过备课案了 = 1,
    撸过猫了 = 2,
    吃过零食了 = 3,
    和刘大妈聊天 = 4,
    和老张探讨钓鱼 = 5,
    和李二狗聊天 = 6,
    获得李二狗BUFF = 7,
    和隐士探讨学问 = 8,
    听厂长抱怨 = 9,
    和小芳玩 = 10,
    帮忙卸货 = 11,
    和陈奶奶聊天 = 12,
    喝茶 = 13,
    农伯伯请教种植 = 14,
    和路人农民交谈 = 15,
    已经帮过肥波了 = 16,
    做过爆米花了 = 17,
    家访过了 = 18,
    给同学们做过饭了 = 19,
};

// The enum and this table are kept in step by hand: a new activity needs a line in both, with the
// text spelled exactly as the enumerator, since nothing here checks that one matches the other.
template <>
struct EnumTable<GlobalString> {
    static constexpr EnumEntry<GlobalString> entries[] = {
        {"做过饭了", GlobalString::做过饭了},
        {"看过备课案了", GlobalString::看过备课案了},
        {"撸过猫了", GlobalString::撸过猫了},
        {"吃过零食了", GlobalString::吃过零食了},
        {"和刘大妈聊天", GlobalString::和刘大妈聊天},
        {"和老张探讨钓鱼", GlobalString::和老张探讨钓鱼},
        {"和李二狗聊天", GlobalString::和李二狗聊天},
        {"获得李二狗BUFF", GlobalString::获得李二狗BUFF},
        {"和隐士探讨学问", GlobalString::和隐士探讨学问},
        {"听厂长抱怨", GlobalString::听厂长抱怨},
        {"和小芳玩", GlobalString::和小芳玩},
        {"帮忙卸货", GlobalString::帮忙卸货},
        {"和陈奶奶聊天", GlobalString::和陈奶奶聊天},
        {"喝茶", GlobalString::喝茶},
        {"农伯伯请教种植", GlobalString::农伯伯请教种植},
        {"和路人农民交谈", GlobalString::和路人农民交谈},
        {"已经帮过肥波了", GlobalString::已经帮过肥波了},
        {"做过爆米花了", GlobalString::做过爆米花了},
        {"家访过了", GlobalString::家访过了},
        {"给同学们做过饭了", GlobalString::给同学们做过饭了},
    };
};

}  // namespace game
