#pragma once
// The class-over panel: a result row per seated student, the lesson's grade by the class's whole
// knowledge gain, the teacher's teaching experience by that grade; then the after-class screen,
// or first the course level-up panel when the stage has reached its limit.
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Routine.h"
#include "engine/Text.h"
#include "core/Course.h"

namespace game {

class SingleStudentResultDisplay;
class StudentInfo;
struct TestStudentValue;

// One student's result of an instant review: the exam skill it gained (the other gains are 0).
class ClassOverInfo {
public:
    std::shared_ptr<StudentInfo> studentInfo;
    int KnowlegeGain = 0;
    int HappinessGain = 0;
    int FavoriteGain = 0;
    float ExamSkillGain = 0;
    ClassOverInfo(std::shared_ptr<StudentInfo> student, int knowlege, int happiness, int favorite, float examSkill)
        : studentInfo(std::move(student)), KnowlegeGain(knowlege), HappinessGain(happiness), FavoriteGain(favorite),
          ExamSkillGain(examSkill) {}
};

enum class ClassOverAchivment : int { A = 5, B = 4, C = 3, D = 2, E = 1 };

// One stage card: the subject, the stage's name and its level in stars.
class ClassStatDisplay : public eng::Behaviour {
public:
    eng::Text* ClassIcon = nullptr;  // the subject's character on a round badge
    eng::Text* ClassStatText = nullptr;
    std::vector<eng::Text*> StarList;
    eng::Text* EffectText = nullptr;

    void SetClassStatDisplay(CourseType type, const std::string& name, int level, const std::string& effect);
};

class CourseUpgrade : public eng::Behaviour {
public:
    eng::Node* BGAnimation = nullptr;
    ClassStatDisplay* Before = nullptr;
    ClassStatDisplay* After = nullptr;
    eng::Text* FinishRewardText = nullptr;
    eng::Node* TeachOver = nullptr;

    // The stage that reached its limit, and the next one (or the finished mark when there is none).
    void SetCourseUpgrade(const Course& course);
    void CloseThis();

private:
    bool closed_ = false;
};

class ClassOverPanel : public eng::Behaviour {
public:
    CourseUpgrade* courseUpgrade = nullptr;
    std::vector<SingleStudentResultDisplay*> singleStudentResultDisplaysList;
    eng::Text* ClassOverAchivementText = nullptr;
    eng::Text* TeachExpGain = nullptr;
    eng::Node* Title = nullptr;
    eng::Node* ClickContinue = nullptr;
    bool ClickerContinueIsReady = false;
    bool waitForClick = false;

    void Update() override;
    void SetClassOverPanel() { StartRoutine(DoSetClassOverPanel()); }
    // The instant review's results: each student's exam skill, then on to after class.
    void SetReviewOverPanel(const std::vector<ClassOverInfo>& results);
    // The test lesson's results; the click closes the panel.
    void SetTestClassOverPanel(const std::vector<TestStudentValue>& results);
    // A: 600 or more; B: 450; C: 300; D: 150; E below.
    static ClassOverAchivment JudgeClassOverAchivment(float total);
    static const char* GradeLetter(ClassOverAchivment grade);
    // The teaching experience of a grade: value × 3 + 12.
    static int TeachExperience(ClassOverAchivment grade) { return static_cast<int>(grade) * 3 + 12; }
    void Click() {
        if (ClickerContinueIsReady) waitForClick = true;
    }

private:
    eng::Routine DoSetClassOverPanel();
    eng::Routine DoSetReviewOverPanel(std::vector<ClassOverInfo> results);
    eng::Routine DoSetTestClassOverPanel(std::vector<TestStudentValue> results);
    // Empties the lines, hides every row, then brings in the title.
    eng::Routine Opening();
    eng::Routine WaitForClick();
    void SufferingTest() const;
    // After class, or first the level-up of a stage that reached its limit.
    void HandOff();
};

// The class-over panel (with its level-up panel) under the given parent, hidden.
ClassOverPanel* ClassOverPanelTemplate(eng::Node* parent, const std::string& title = "下课啦");
// The instant review's results and the test lesson's, each a panel of its own, shown.
eng::Node* ReviewOverPanelTemplate(eng::Node* parent);
eng::Node* TestClassOverPanelTemplate(eng::Node* parent);

}  // namespace game
