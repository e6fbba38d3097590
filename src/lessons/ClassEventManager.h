#pragma once
// The class-event manager: the lesson tables and the day state the students and the game core
// read (tomorrow's morning events, today's homework, the knowledge bonuses, the chat table).
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "lessons/CurrentDayHomeWork.h"
#include "students/ChattingEvent.h"
#include "students/OneSentenceEventStr.h"
#include "students/StudentMorningEvent.h"
#include "students/StudentMorningEventAndStudent.h"

namespace game {

class ClassEventManager : public eng::Behaviour {
public:
    static inline eng::Weak<ClassEventManager> Instance;

    std::vector<std::shared_ptr<StudentMorningEvent>> StudentMorningEventList;
    std::vector<StudentMorningEventAndStudent> StudentEventAndStudentList;
    std::vector<ChattingEvent> ChattingEventList;
    CurrentDayHomeWork currentDayHomeWork = CurrentDayHomeWork::一般多作业;
    int 知识Buff = 0;
    int 知识临时Buff = 0;
    int 知识吃饭Buff = 0;

    void Awake() override;
    void OnDestroy() override;

    // Loads the manager's tables (the chat table among them, before any student is built).
    void InitClassManager();
    void LoadStudentMorningEvent();
    void LoadChattingEvent();
    // Every event the draw asks for, with at least one line; a missing one is logged. True if all are there.
    bool CheckStudentMorningEvent() const;

    std::shared_ptr<StudentMorningEvent> GetStudentMorningEvent(const std::string& group, const std::string& name) const;
    std::shared_ptr<StudentMorningEvent> GetStudentMorningEvent(const std::string& group, EventType type) const;
    // Draws the coming morning for every student of the class.
    void ArrangeTodayStudentMorningEvent();
    // Applies the night's gains and gives one line per morning entry.
    std::vector<OneSentenceEventStr> GetStudentMorningOneSentenceEventStr();

    // The knowledge of one lesson step.
    int Get单次知识获取() const;
};

}  // namespace game
