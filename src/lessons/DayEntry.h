#pragma once
// What the morning in the classroom offers once the students have been dealt with: the course
// choice, the lesson, a review or the term exam, and what the teacher says (and which guide shows)
// before it. Chosen from the day's phase and the course state; the first matching row applies.
#include <string>
#include <vector>

#include "core/TimeProcess.h"

namespace game {

enum class DayEntryKind { 考试, 上课, 复习, 选课 };

struct DayEntryStep {
    bool induction = false;          // a guide panel; otherwise the teacher says one line of the pool
    std::vector<std::string> lines;  // the guide's text (one entry) or the pool of lines
};

struct DayEntry {
    DayEntryKind entry = DayEntryKind::选课;
    std::vector<DayEntryStep> steps;  // shown one after the other before the entry is offered
    bool setFirstTimeCompleteCourse = false;
    bool setFirstTimeToMiddleExam = false;
};

struct DayEntryState {
    TimeProcess phase = TimeProcess::普通;
    bool stageCurrent = false;
    bool coursesComplete = false;
    bool FirstTimeCompleteCourse = false;
    bool FirstTimeToMiddleExam = false;
};

DayEntry ChooseDayEntry(const DayEntryState& state);

}  // namespace game
