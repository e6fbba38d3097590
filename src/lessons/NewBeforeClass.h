#pragma once
// The classroom in the morning, between the teacher's arrival and the lesson: the students walk
// in, the morning's events are dealt with, and then the one entry the day calls for is offered:
// the course choice, the lesson, a review or the term exam.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Graphic.h"
#include "engine/Routine.h"
#include "engine/Text.h"
#include "lessons/DayEntry.h"
#include "students/StudentEventPanel.h"

namespace game {

class Course;
class SelectCoursePanel;
class StudentInfo;
class UIAnimation;

// The before-class screen. The students' morning-event panel offers the day's entry through it.
class NewBeforeClass : public eng::Behaviour, public NewBeforeClassEntries {
public:
    std::vector<eng::Node*> morningStudentDisplayList;  // each carries a MorningStudentDisplay
    UIAnimation* BegginClassBtn = nullptr;
    UIAnimation* BegginReviewBtn = nullptr;
    UIAnimation* BegginExamBtn = nullptr;
    UIAnimation* teachProcessDisplay = nullptr;  // carries the TeachProcessDisplay
    UIAnimation* TopItems = nullptr;
    UIAnimation* BottemItems = nullptr;
    UIAnimation* ExamREminder = nullptr;  // carries the Reminder
    SelectCoursePanel* selectCoursePanel = nullptr;

    // The students' morning-event panel starts here once the class has walked in, and calls
    // OfferTodayEntry when it has dealt with every student (set where the students' templates are
    // installed). It gets the screen's node and its entries. While it is not set the day's entry
    // follows the walk-in at once.
    static inline std::function<void(eng::Node* screen, NewBeforeClassEntries& entries)> StartMorningEvents;
    // Where the three buttons lead until the lesson, review and exam screens are built.
    static inline std::function<void(DayEntryKind)> BeginLessonScreen;

    void ShowNewBeforeClass();
    void ShowStudentSit(const std::shared_ptr<StudentInfo>& student);
    void ShowAllStudentSitImmediatly();
    void ShowStudentInform() override;
    void ShowBegginClassBtn() override;
    void ShowBegginReviewBtn() override;
    void ShowBegginExamBtn() override;
    void ShowSelectCoursePanel() override;
    void FirstDaySelectCourseDone();
    // The day's entry, chosen by the phase and the course state (see DayEntry).
    void OfferTodayEntry() override;
    void UpdateStudentCards() override;

    // The three buttons. The first press of any of them starts the day's lesson; later presses
    // (of it or the others) do nothing.
    void ClassBeggin();
    void BegginReview();
    void ExamBeggin();
    bool LessonStarted() const { return lessonStarted_; }

    // The entrance is over and the morning events have begun (or the day's entry was offered).
    bool EntranceDone() const { return entranceDone_; }

private:
    eng::Routine Entrance();
    eng::Routine CourseChosen();
    void FillReminder();
    void FillProgress();
    eng::Node* NextHiddenCard();
    bool StartLesson(DayEntryKind kind);
    bool lessonStarted_ = false;
    bool entranceDone_ = false;
    size_t nextStudent_ = 0;
};

// Chooses the day's entry (DayEntry) and offers it through `host`: sets the guide flag, says or
// shows each step, then the entry and the reminder. Nothing more runs once `alive` says no.
void OfferDayEntry(NewBeforeClassEntries& host, std::function<bool()> alive = {});

// The before-class screen's template, and the stand-ins of the lesson, review and exam screens.
eng::Node* NewBeforeClassTemplate(eng::Node* parent);
void BeginLessonStandIn(DayEntryKind kind);

}  // namespace game
