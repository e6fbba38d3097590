/*
 * Picks a chat topic's content for an outcome, cycling through the matches by turn and falling
 * back when none matches.
 */
#include "students/ChattingEvent.h"

#include <algorithm>
#include <vector>

#include "engine/Log.h"

namespace game {

const ChattingEventContent* ChattingEvent::GetChattingContent(EventType type, int turn) const {
    std::vector<const ChattingEventContent*> of;
    for (const auto& c : classEventContentList)
        if (c.eventType == type) of.push_back(&c);
    // With three matches, turn 4 gives index 1; a negative turn counts as 0.
    if (!of.empty()) return of[static_cast<size_t>(std::max(turn, 0)) % of.size()];
    eng::Log::Error("SOmeThingWrong: chat topic " + EnumString(chattingEventType) + " has no result " + EnumString(type));
    return classEventContentList.empty() ? nullptr : &classEventContentList.front();
}

}  // namespace game
