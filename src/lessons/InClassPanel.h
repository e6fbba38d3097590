#pragma once
// The in-class panel: the top bar with the stage's teaching progress, the six seats, the
// blackboard with the lesson board and the summary of what one lesson step earns. The panel brings
// its parts in one after another and then starts the board.
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Routine.h"
#include "engine/Text.h"
#include "core/ClassEventEnums.h"
#include "core/Course.h"
#include "core/UIPanelManager.h"

namespace game {

class ClassEventDisplayBoard;
class DisplayBar;
class UIAnimation;

// The stage on show: subject badge and name, stage line, level stars, the progress bar with its
// floating gain, and the stage's reward.
class TeachProcessDisplay : public eng::Behaviour {
public:
    eng::Text* CourseProcessText = nullptr;
    eng::Text* CourseICon = nullptr;   // the subject's character on its badge
    eng::Text* CourseName = nullptr;   // the subject's name
    std::vector<eng::Text*> Stars;
    DisplayBar* displayBar = nullptr;
    eng::Node* Pos1 = nullptr;
    // Element 0 is the unlit star; 1 and up are the lit stars of successive passes over the row.
    std::vector<eng::Color> StarsElement;
    PanelTemplate ShowGainText;  // a floating text with its UIAnimation
    eng::Text* ClassStatRewardText = nullptr;
    int LastTeachProcess = 0;

    void SetTeachProcessDisplay(const Course& course);
    void SetTeachProcessDisplay(SelectCourseType kind);
    // Floats the progress gained since the last showing and moves the bar.
    void UpdateDisplay();
    // The star element of star `star` (of `count`) at `level`.
    static int StarElement(int star, int count, int level);

private:
    void ShowStars(int level);
    void ShowBadge(const std::string& memberName);
};

// What one lesson step earns today.
class ClassRemainder : public eng::Behaviour {
public:
    eng::Text* TeachprogressGain = nullptr;
    eng::Text* StudentKnowlegeGain = nullptr;
    eng::Text* Addition = nullptr;

    void SetClassRemainder();
};

class InClassPanel : public eng::Behaviour {
public:
    std::vector<UIAnimation*> StudentSitList;
    UIAnimation* Top = nullptr;
    TeachProcessDisplay* processDisplay = nullptr;
    ClassEventDisplayBoard* displayBoard = nullptr;
    UIAnimation* BlackBorad = nullptr;
    ClassRemainder* classRemainder = nullptr;

    // Starts the set-up today's lesson calls for (a course lesson, a review or a small exam).
    void Start() override;
    eng::Routine DoShowStudentSit() { return SetUp(false, SelectCourseType::复习); }
    void ShowStudentSit() { StartRoutine(DoShowStudentSit()); }
    eng::Routine ReviewBeggin(SelectCourseType kind) { return SetUp(true, kind); }

private:
    eng::Routine SetUp(bool review, SelectCourseType kind);
    bool started_ = false;
};

}  // namespace game
