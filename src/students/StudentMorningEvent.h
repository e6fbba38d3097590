#pragma once
// One morning-event template of the data ("StudentMorningEvent").
#include <string>
#include <vector>

#include "students/EventType.h"

namespace game {

class StudentMorningEvent {
public:
    std::string EventType;   // the group: 是否迟到, 家庭作业, 第一堂课, 放假归来
    std::string EventName;
    std::string EventEffect;  // loaded, not used
    game::EventType GoodTypeOrBadType = game::EventType::一般;
    std::vector<std::string> Contents;

    // One line, drawn anew on every call ("" when there is none).
    std::string GetContent() const;
};

}  // namespace game
