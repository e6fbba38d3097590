#pragma once
// The term exam: the students write while nervous words drift across the room, every student is
// rated from knowledge into a rank, one page a student shows the rank with a reaction and a mood
// change, and a summary pays the teacher money and fame per student. Also the test-paper slot of
// the review arrangement.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Routine.h"
#include "engine/Text.h"
#include "core/ExamResult.h"
#include "core/ShownLines.h"
#include "core/UIPanelManager.h"

namespace game {

class ExamPanel;
class Inventory;
class ShowGood;
class SingleStudentResultDisplay;
class UIAnimation;

// One page per student: the rank stamp, three lines and the continue button.
class StudentExamResultPanel : public eng::Behaviour {
public:
    SingleStudentResultDisplay* studentDisplay = nullptr;
    SingleStudentResultDisplay* NagtiveStudentDisplay = nullptr;
    eng::Text* Content1 = nullptr;
    eng::Text* Content2 = nullptr;
    eng::Text* Content3 = nullptr;
    ExamPanel* examPanel = nullptr;
    eng::Node* MiddleBtn = nullptr;
    int CurrentDisplayStudentCount = 0;
    UIAnimation* uianimation = nullptr;
    UIAnimation* ShowStudentGrade = nullptr;  // the stamp
    eng::Text* StampText = nullptr;

    void SetStudentEventPanel();
    // The continue button: the next page, or the summary after the last one. A press while a page
    // is still coming in does nothing.
    void ShowNextStudent();
    // Fills the three lines; the mood line names the change the student really gets.
    void SetContent(const ExamResult& r, int appliedMood);
    void ResetAllDisplay();

private:
    eng::Routine DoFirstPage();
    eng::Routine DoNextPage();
    eng::Routine DoShowPage();
    bool busy_ = false;
    ShownLines shown_;  // the reactions this exam's pages have shown
};

// One row of the summary.
class ShowExamStudent : public eng::Behaviour {
public:
    eng::Text* StudentName = nullptr;
    eng::Image* StudentPortrait = nullptr;
    eng::Text* MoneyGain = nullptr;
    eng::Text* StudentGrade = nullptr;
    eng::Text* FameGain = nullptr;
    // Fills the row and pays its reward.
    void SetStudent(const ExamResult& r);
};

// The summary: six rows, the totals, a click to go on.
class ShowExamOverPanel : public eng::Behaviour {
public:
    std::vector<ShowExamStudent*> showExamStudents;
    eng::Node* Title = nullptr;
    UIAnimation* ClickContinue = nullptr;
    UIAnimation* Bg = nullptr;
    ExamPanel* examPanel = nullptr;
    eng::Text* ShowMoneyGain = nullptr;
    eng::Node* RewardText = nullptr;
    eng::Text* ShowFameGain = nullptr;
    bool ClickerContinueIsReady = false;
    bool waitForClick = false;

    void Update() override;
    void ShowThis();
    bool Continued() const { return continued_; }

private:
    eng::Routine DoShowThis();
    bool shown_ = false;
    bool continued_ = false;
};

class ExamPanel : public eng::Behaviour {
public:
    eng::Node* ExamTItle = nullptr;
    eng::Node* ExameScean = nullptr;
    eng::Node* ExamingSprite = nullptr;
    eng::Node* AfterExamSprite = nullptr;
    PanelTemplate MovingWordPrefabs;
    eng::Node* Content = nullptr;
    float timer = 0.3f;
    float time = 0;
    bool IsExaming = false;
    StudentExamResultPanel* resultPanel = nullptr;
    ShowExamOverPanel* showExamOverPanel = nullptr;

    void Update() override;
    // The exam sequence; a second call does nothing.
    void ExamBeggin();
    // Rates the class into the class-event manager's results.
    void DoExam();
    void ShowExamResult();
    void ShowShowExamOverPanel();

    // The rank of a knowledge in a school year; none outside years 1 to 3.
    static std::optional<ExamRank> RankOf(float knowledge, int year);
    // The mood change a rank brings: −3, +1, +3, +5, +6.
    static int MoodChange(ExamRank rank);
    // The three reactions of a rank (each follows the name and "同学").
    static const std::array<const char*, 3>& Reactions(ExamRank rank);

private:
    eng::Routine DoExamBeggin();
    void MakeWord();
    bool begun_ = false;
};

// The exam screen under a parent (the panel manager's template).
eng::Node* ExamPanelTemplate(eng::Node* parent);
// The exam room's own picture, decoded ahead while the cover comes over the screen before it.
std::vector<std::string> ExamPanelPictures();
// Puts the exam and graduation screens in the panel manager's templates.
void UseExamScreens(UIPanelManager& panels);

}  // namespace game
