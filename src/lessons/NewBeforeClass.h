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

namespace game {

class Course;
class SelectCoursePanel;
class StudentInfo;
class UIAnimation;

// One student's card of the morning (name and portrait) until the students' own card lands.
class BeforeClassStudentCard : public eng::Behaviour {
public:
    eng::Image* Portrait = nullptr;
    eng::Text* Name = nullptr;
    void SetMorningStudentDisplay(const std::shared_ptr<StudentInfo>& student);
};

// The current stage's progress (subject, stage, level and progress).
class BeforeClassProgress : public eng::Behaviour {
public:
    eng::Text* CourseText = nullptr;
    eng::Text* ProcessText = nullptr;
    std::vector<eng::Graphic*> Stars;
    void SetTeachProcessDisplay(const Course& course);
};

class NewBeforeClass : public eng::Behaviour {
public:
    std::vector<eng::Node*> morningStudentDisplayList;
    UIAnimation* BegginClassBtn = nullptr;
    UIAnimation* BegginReviewBtn = nullptr;
    UIAnimation* BegginExamBtn = nullptr;
    UIAnimation* teachProcessDisplay = nullptr;
    UIAnimation* TopItems = nullptr;
    UIAnimation* BottemItems = nullptr;
    UIAnimation* ExamREminder = nullptr;
    eng::Text* ExamDayText = nullptr;
    eng::Text* NowDayText = nullptr;
    SelectCoursePanel* selectCoursePanel = nullptr;

    // The students' morning-event panel starts here once the class has walked in, and calls
    // OfferTodayEntry when it has dealt with every student. Until it is set the day's entry
    // follows the walk-in at once.
    static inline std::function<void(NewBeforeClass&)> StartMorningEvents;
    // Where the three buttons lead until the lesson, review and exam screens are built.
    static inline std::function<void(DayEntryKind)> BeginLessonScreen;

    void ShowNewBeforeClass();
    void ShowStudentSit(const std::shared_ptr<StudentInfo>& student);
    void ShowAllStudentSitImmediatly();
    void ShowStudentInform();
    void ShowBegginClassBtn();
    void ShowBegginReviewBtn();
    void ShowBegginExamBtn();
    void ShowSelectCoursePanel();
    void FirstDaySelectCourseDone();
    // The day's entry, chosen by the phase and the course state (see DayEntry).
    void OfferTodayEntry();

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
    void RunSteps(std::vector<DayEntryStep> steps, size_t index, std::function<void()> then);
    void FillReminder();
    void FillProgress();
    eng::Node* NextHiddenCard();
    bool StartLesson(DayEntryKind kind);
    bool lessonStarted_ = false;
    bool entranceDone_ = false;
    size_t nextStudent_ = 0;
};

// The before-class screen's template, and the stand-ins of the lesson, review and exam screens.
eng::Node* NewBeforeClassTemplate(eng::Node* parent);
void BeginLessonStandIn(DayEntryKind kind);

}  // namespace game
