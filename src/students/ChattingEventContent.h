#pragma once
// One possible result of a chat topic.
#include <string>

#include "students/EventType.h"

namespace game {

class ChattingEventContent {
public:
    EventType eventType = EventType::好;
    std::string ChattingResult;  // the student's reaction; "[同学]" is the student's name
    std::string ChattingEffect;  // one item: 心情, 知识 or 教学经验, "：", a whole number
};

}  // namespace game
