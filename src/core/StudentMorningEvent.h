#pragma once
// One morning-event template of the data ("StudentMorningEvent").
#include <string>
#include <vector>

#include "core/EventType.h"
#include "engine/nrbf/Bind.h"

namespace game {

class ShownLines;

class StudentMorningEvent {
public:
    static constexpr const char* kRecordName = "StudentMorningEvent";
    std::string EventType;   // the group: 是否迟到, 家庭作业, 第一堂课, 放假归来
    std::string EventName;
    std::string EventEffect;  // loaded, not used
    game::EventType GoodTypeOrBadType = game::EventType::一般;
    std::vector<std::string> Contents;

    // One line, drawn anew on every call ("" when there is none); with `shown`, one that screen has
    // not shown yet while one is left (the same one draw).
    std::string GetContent(ShownLines* shown = nullptr) const;

    // The saved members, in the file's order.
    template <class V>
    void Members(V& v) {
        v("EventType", EventType);
        v("EventName", EventName);
        v("EventEffect", EventEffect);
        v("GoodTypeOrBadType", GoodTypeOrBadType);
        v("Contents", Contents);
    }
};

}  // namespace game
