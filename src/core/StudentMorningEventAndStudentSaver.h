#pragma once
// One student's morning events as the save keeps them: the student by name instead of the live
// reference, which the load finds again in the class.
#include <memory>
#include <string>

#include "core/EventType.h"
#include "core/StudentMorningEvent.h"
#include "engine/nrbf/Bind.h"

namespace game {

class StudentMorningEventAndStudentSaver {
public:
    static constexpr const char* kRecordName = "StudentMorningEventAndStudentSaver";
    std::shared_ptr<StudentMorningEvent> LateEvent;
    std::shared_ptr<StudentMorningEvent> HomeWorkEvent;
    std::string StudentName;
    game::EventType eventType = game::EventType::一般;

    // The saved members, in the file's order.
    template <class V>
    void Members(V& v) {
        v("LateEvent", LateEvent);
        v("HomeWorkEvent", HomeWorkEvent);
        v("StudentName", StudentName);
        v("eventType", eventType);
    }
};

}  // namespace game
