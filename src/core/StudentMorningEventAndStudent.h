#pragma once
// One student's coming morning: the lateness event and the homework event drawn overnight.
#include <memory>
#include <string>

#include "core/EventType.h"
#include "core/StudentInfo.h"
#include "core/StudentMorningEvent.h"

namespace game {

class StudentMorningEventAndStudent {
public:
    std::shared_ptr<StudentMorningEvent> LateEvent;
    std::shared_ptr<StudentMorningEvent> HomeWorkEvent;
    std::shared_ptr<StudentInfo> Student;
    EventType eventType = EventType::一般;

    StudentMorningEventAndStudent() = default;
    StudentMorningEventAndStudent(std::shared_ptr<StudentMorningEvent> late, std::shared_ptr<StudentMorningEvent> homework,
                                  std::shared_ptr<StudentInfo> student, EventType type)
        : LateEvent(std::move(late)), HomeWorkEvent(std::move(homework)), Student(std::move(student)), eventType(type) {}

    bool GetWeatherBadEventtype() const;
    // A homework line's text before "；", with "[同学]" filled; with `shown`, a line that screen has
    // not shown yet while one is left.
    std::string GetHomwWorkStr(ShownLines* shown = nullptr) const;
    // A homework line's fault word after "；" ("" when there is none).
    std::string GetHomwWorkSymbolStr() const;
    // The night's homework knowledge; returns the nominal amount given.
    int DoHomwWorkEffect();
    std::string GetHomwWorkEffectStr() const;

private:
    int HomwWorkAmount() const;
};

}  // namespace game
