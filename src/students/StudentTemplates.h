#pragma once
// The templates of the students' widgets and panels, built from code, and the one call that hands
// the panel manager the ones it creates by kind.
#include <memory>

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Routine.h"
#include "students/StudentEventPanel.h"
#include "core/UIPanelManager.h"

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

// Opens the morning-event panel on a before-class screen whose class has walked in: the screen's
// node and its entries.
void StartMorningEvents(eng::Node* screen, NewBeforeClassEntries& entries);

// Seats the class in a seats panel (student k in seat k) and lists the seats on the class-event
// manager.
void SeatClass(eng::Node* seatsPanel);

}  // namespace studentui

// Hands the panel manager the students' templates.
void InstallStudentTemplates(UIPanelManager& panels);

}  // namespace game
