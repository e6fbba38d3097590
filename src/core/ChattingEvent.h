#pragma once
// One topic of the chat table.
#include <string>
#include <vector>

#include "core/ChattingEventContent.h"
#include "core/ChattingEventType.h"

namespace game {

class ChattingEvent {
public:
    ChattingEventType chattingEventType = ChattingEventType::谈论学习;
    std::vector<ChattingEventContent> classEventContentList;
    std::string ChattingEffectDescript;

    // The contents of that outcome in turn: the first for turn 0, the next for turn 1, and round
    // again; the first of all (with a log line) when the outcome has none.
    const ChattingEventContent* GetChattingContent(EventType type, int turn = 0) const;
};

}  // namespace game
