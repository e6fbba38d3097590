#include "students/ChattingEvent.h"

#include "engine/Log.h"

namespace game {

const ChattingEventContent* ChattingEvent::GetChattingContent(EventType type) const {
    for (const auto& c : classEventContentList)
        if (c.eventType == type) return &c;
    eng::Log::Error("SOmeThingWrong: chat topic " + EnumString(chattingEventType) + " has no result " + EnumString(type));
    return classEventContentList.empty() ? nullptr : &classEventContentList.front();
}

}  // namespace game
