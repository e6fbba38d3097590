#pragma once
// One topic of the chat table.
#include <string>
#include <vector>

#include "students/ChattingEventContent.h"
#include "students/ChattingEventType.h"

namespace game {

class ChattingEvent {
public:
    ChattingEventType chattingEventType = ChattingEventType::谈论学习;
    std::vector<ChattingEventContent> classEventContentList;
    std::string ChattingEffectDescript;

    // The first content of that outcome; the first of all (with a log line) when there is none.
    const ChattingEventContent* GetChattingContent(EventType type) const;
};

}  // namespace game
