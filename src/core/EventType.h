#pragma once
// The outcome of a day event, a morning event, a chat or an activity; the tone of a summary line.
#include "core/EnumTable.h"
#include "engine/nrbf/Bind.h"

namespace game {

enum class EventType : int { 好 = 0, 坏 = 1, 一般 = 2 };
CHALKDUST_NRBF_ENUM(EventType, "EventType");

template <>
struct EnumTable<EventType> {
    static constexpr EnumEntry<EventType> entries[] = {
        {"好", EventType::好}, {"坏", EventType::坏}, {"一般", EventType::一般}};
};

}  // namespace game
