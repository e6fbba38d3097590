#pragma once
// One classroom seat during a lesson: shows its student, applies the lesson's gains to that
// student, floats one short gain text at a time above itself and keeps this lesson's gains for
// the class-over results. And the row of seat widgets that slides in when the classroom shows.
#include <memory>
#include <stack>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Graphic.h"
#include "engine/Node.h"
#include "engine/Routine.h"
#include "engine/Text.h"
#include "students/StudentStat.h"
#include "core/UIPanelManager.h"

namespace game {

class DisplayBar;
class StudentInfo;
class UIAnimation;

// This lesson's gains of the seated student.
struct StudentSitValue {
    float StudentKnowlegeGain = 0;
    float StudentHappinessGain = 0;
    float StudentEuphoriaGain = 0;
};

class StudentSit : public eng::Behaviour {
public:
    eng::Node* StudentInfoDisplay = nullptr;
    eng::Node* GreenCircle = nullptr;
    std::shared_ptr<StudentStatCommander> statCommander;
    std::shared_ptr<StudentInfo> studentInfo;
    PanelTemplate studentWordPrefabs;  // a speech bubble: a text child and a UIAnimation
    eng::Image* StudentPortrait = nullptr;
    eng::Text* StudentName = nullptr;
    eng::Image* StudentSexIcon = nullptr;
    eng::Text* StudentFavoriteDegree = nullptr;
    eng::Text* StudentKnowlege = nullptr;
    DisplayBar* HappinessBar = nullptr;
    PanelTemplate ShowStudentGainPrefabs;  // one floating gain text (with a UIAnimation)
    std::string BoyIcon, GirlIcon;
    eng::Text* HappinessStatName = nullptr;
    eng::Text* HappinessDescript = nullptr;
    std::stack<std::string> ShowTextAnimationStack;
    bool IsWaitting = false;
    float timer = 0.6f;
    float time = 0;
    StudentSitValue studentSitValue;
    int StudentDiscipline = 0;

    void Update() override;
    void OnDestroy() override;

    void SitStudentImmidiatly(std::shared_ptr<StudentInfo> student);
    void SitStudent(std::shared_ptr<StudentInfo> student);
    void InitStudentValue();
    void ClearStudent();
    bool CheckSitStudent() const;
    void SetStudentDisplay(const StudentInfo& student);
    void UpdateStudentDisplay();
    void GainKownlege(float value);
    void GainRelationship(float value);
    void HappinessGain(int value);
    void SayWord(const std::string& content);
    eng::Routine DoSitStudent(std::shared_ptr<StudentInfo> student);
    void DisciplineChange(int) {}
    void DisciplineAutoChange(int) {}
    void UpdateStatDisplay() {}

    // A number rounded to one decimal, as the gains keep it.
    static float RoundOneDecimal(float v);
    // Its shortest form: 3 or 3.5.
    static std::string Shortest(float v);
};

// A row of seat widgets that slide in one after another when the row is shown.
class NewStudentSits : public eng::Behaviour {
public:
    // Weak: a seat destroyed while the row slides in is skipped, never read.
    std::vector<eng::Weak<UIAnimation>> StudentSitList;

    void OnEnable() override;
    void OnDisable() override;
    void ShowStudentSit();

private:
    eng::Routine DoShowStudentSit();
};

}  // namespace game
