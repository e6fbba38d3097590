#pragma once
// The instant review screen: the teacher lists up to four entries for today (a course, an
// exercise explanation or a small exam with its paper), and can run an explanation or a small
// exam at once, behind a cover, followed by each student's exam-skill gain.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "core/ClassEventRecords.h"
#include "lessons/ClassOverPanel.h"
#include "core/OneSentenceEventStr.h"

namespace game {

class NewSelectCoursePanel;
class ShowGood;
class StudentInfo;

// One entry cell of today's list, with its cancel button.
class NewSingleSelectCourseDisplay : public eng::Behaviour {
public:
    eng::Text* SelectCourseName = nullptr;
    eng::Text* SelectCourseSubName = nullptr;
    eng::Text* CourseImg = nullptr;  // the kind's character on its badge
    TodaySelectCourse ThisTodaySelectCourse;
    NewSelectCoursePanel* newSelectCoursePanel = nullptr;

    void SetThis(const TodaySelectCourse& entry);
    void CancleThis();
};

// The exercise-explanation card.
class CourseArrangement : public eng::Behaviour {
public:
    eng::Text* CourseNameText = nullptr;
    eng::Text* CourseSubNameText = nullptr;
    eng::Text* CourseDescriptText = nullptr;
    eng::Node* COurseProcess = nullptr;
    NewSelectCoursePanel* newSelectCoursePanel = nullptr;
    SelectCourseType ThisSelectCourseType = SelectCourseType::复习;

    virtual void SetCourseArrangement(SelectCourseType kind);
    virtual void DoArrange();
};

class NewSelectCoursePanel : public eng::Behaviour {
public:
    std::vector<TodaySelectCourse> TodaySelectCourseList;
    std::vector<NewSingleSelectCourseDisplay*> newSingleSelectCourseDisplayList;
    ShowGood* showGood = nullptr;
    eng::Node* EmptyTips = nullptr;  // shown while today's list is empty
    // The draw of each student's outcome, a whole number in [0, 100) (the game's random source).
    std::function<int()> Draw;

    enum class Outcome { Poor, Ordinary, Good };
    // r < 20 is poor, r > 80 good, anything else ordinary.
    static Outcome OutcomeOf(int r);

    // False (with a message) when the list is full, or a small exam has no paper to take.
    bool AddCourse(const TodaySelectCourse& entry);
    void DeletCourse(const TodaySelectCourse& entry);
    void UpdateTodaySelectCourseDisplay();
    void ArrangeCourse();
    // An explanation or a small exam at once; false when nothing ran.
    bool ChooseReviewWay(SelectCourseType kind, const std::string& paper);
    // Each student's outcome into `list`; one summary line per student, toned by the outcome.
    std::vector<OneSentenceEventStr> DoStudent讲解(std::vector<ClassOverInfo>& list);
    std::vector<OneSentenceEventStr> DoStudentSmallExam(std::vector<ClassOverInfo>& list, const std::string& paper);
    // Papers this screen has taken for its small-exam entries, by goods name.
    int PapersTaken(const std::string& paper) const;
    // The paper the small-exam card offers (the first in stock), shown in `showGood`.
    void RefreshPaper();
    void CloseThis();
    void OnDestroy() override;

private:
    std::vector<OneSentenceEventStr> Walk(std::vector<ClassOverInfo>& list, const float bases[3],
                                          const char* const phrases[3][2]);
    int DrawOne();
    std::map<std::string, int> papersTaken_;
    bool running_ = false;
};

// The screen under the given parent, sliding in from below.
eng::Node* NewSelectCoursePanelTemplate(eng::Node* parent);

}  // namespace game
