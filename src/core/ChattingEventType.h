/*
 * Numbers the chat topics and pairs each with the text of its name. The numbers are written out,
 * so reordering the lines changes no value; a new topic needs a line in both the enum and the
 * table.
 */
#pragma once
// The chat topics.
#include "core/EnumTable.h"
#include "engine/nrbf/Bind.h"

namespace game {

enum class ChattingEventType : int {
    谈论学习 = 0,
    谈论同学关系 = 1,
    谈论课外活动 = 2,
    谈论家庭情况 = 3,
    对老师的看法 = 4,
    谈论未来理想 = 5,
    谈论考试 = 6,
};
CHALKDUST_NRBF_ENUM(ChattingEventType, "ChattingEventType");

template <>
struct EnumTable<ChattingEventType> {
    static constexpr EnumEntry<ChattingEventType> entries[] = {
        {"谈论学习", ChattingEventType::谈论学习},         {"谈论同学关系", ChattingEventType::谈论同学关系},
        {"谈论课外活动", ChattingEventType::谈论课外活动}, {"谈论家庭情况", ChattingEventType::谈论家庭情况},
        {"对老师的看法", ChattingEventType::对老师的看法}, {"谈论未来理想", ChattingEventType::谈论未来理想},
        {"谈论考试", ChattingEventType::谈论考试}};
};

}  // namespace game
