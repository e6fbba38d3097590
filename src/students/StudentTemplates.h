#pragma once
// The templates of the students' widgets and panels, built from code, and the one call that hands
// the panel manager the ones it creates by kind.
#include <memory>

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Routine.h"
#include "students/StudentEventPanel.h"
#include "ui/UIPanelManager.h"

namespace game {

class StudentSit;

namespace studentui {

// Widgets.
eng::Node* QualityChipTemplate(eng::Node* parent);
eng::Node* NewStudentInfoDetailTemplate(eng::Node* parent);
eng::Node* SingleStudentDisplayTemplate(eng::Node* parent);
eng::Node* SingleSelectStudentTemplate(eng::Node* parent);
eng::Node* SingleStudentSeleteDisplayTemplate(eng::Node* parent);
eng::Node* StudentPortraitTemplate(eng::Node* parent);
eng::Node* SingleStudentResultDisplayTemplate(eng::Node* parent);
eng::Node* StudentInfobeforeClassTemplate(eng::Node* parent);
eng::Node* MorningStudentDisplayTemplate(eng::Node* parent);
eng::Node* StudentSitTemplate(eng::Node* parent);
eng::Node* GainTextTemplate(eng::Node* parent);
eng::Node* SpeechBubbleTemplate(eng::Node* parent);

// Panels.
eng::Node* StudentInfoPanelTemplate(eng::Node* parent);
eng::Node* SingleStudentDetailDisplayTemplate(eng::Node* parent);
eng::Node* SelectStduentPanelTemplate(eng::Node* parent);
eng::Node* ShowStudentAtBegginingPanelTemplate(eng::Node* parent);
// The morning-event panel, owned by a before-class screen.
eng::Node* StudentEventPanelTemplate(eng::Node* parent, NewBeforeClassEntries* host);
// A row of six student cards that walk in (NewStudentSits on the row).
eng::Node* MorningStudentRowTemplate(eng::Node* parent);
// Six classroom seats in two rows of three, sliding in one after another.
eng::Node* ClassroomSeatsTemplate(eng::Node* parent);

// The morning classroom until the lessons' own before-class screen is in: the six cards walk in,
// the morning-event panel runs, and the day's entry opens the seated classroom.
class MorningClassroom : public eng::Behaviour, public NewBeforeClassEntries {
public:
    StudentEventPanel* eventPanel = nullptr;
    eng::Node* cardRow = nullptr;
    eng::Node* entryButton = nullptr;
    eng::Text* entryCaption = nullptr;

    void Start() override;
    void ShowBegginExamBtn() override { ShowEntry("开始考试"); }
    void ShowBegginClassBtn() override { ShowEntry("开始上课"); }
    void ShowBegginReviewBtn() override { ShowEntry("开始复习"); }
    void ShowSelectCoursePanel() override { ShowEntry("选择课程"); }
    void ShowStudentInform() override {}
    // The entry: the students take their seats.
    void BegginClass();

private:
    void ShowEntry(const char* caption);
    eng::Routine Open();
};
eng::Node* MorningClassroomTemplate(eng::Node* parent);

// Seats the class in a seats panel (student k in seat k) and lists the seats on the class-event
// manager.
void SeatClass(eng::Node* seatsPanel);

}  // namespace studentui

// Hands the panel manager the students' templates.
void InstallStudentTemplates(UIPanelManager& panels);

}  // namespace game
