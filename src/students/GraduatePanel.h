#pragma once
// The entrance exam and graduation: the send-off of the class, then, a few days later, every
// student's score from knowledge, the school it reaches and the teacher's reward, revealed one
// student at a time, the table of the whole class, and the hand-over to the new school year.
// Every graduate goes into the permanent record when the scores are made.
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Routine.h"
#include "engine/Text.h"
#include "core/School.h"
#include "core/StudentMiddleExamResult.h"

namespace game {

class GraduatePanel;
class StudentInfo;
class TextManager;
class UIAnimation;

// One graduate's outcome, held by the graduation panel only.
struct GraduateInfo {
    std::shared_ptr<StudentInfo> student;
    int Grade = 0;
    School SchoolName = School::落榜;
    int Money = 0;
    int Fame = 0;
};

// The entrance-exam score of a knowledge, in single precision: towards 850 as knowledge grows, 0
// at none, negative below.
int GraduateScore(float knowledge);
// The school of a score (score ÷ 50, held to 落榜 … 世界级知名中学).
School SchoolOfScore(int grade);
int SchoolMoney(School s);
int SchoolFame(School s);
// The grade letter shown beside a school's name.
const char* SchoolRankName(School s);
// The verdict's two parts (the first follows the student's name; the second is empty for 落榜),
// in one of its wordings (`variant` is taken round their number).
constexpr size_t kGraduateVerdictVariants = 2;
std::pair<const char*, const char*> GraduateVerdict(School s, size_t variant = 0);
// The outcome of a student and its permanent record.
GraduateInfo MakeGraduateInfo(std::shared_ptr<StudentInfo> student);
StudentMiddleExamResult MakeMiddleExamResult(const StudentInfo& student, int grade, School school);

// The send-off: the label, the lines, a click.
class GoForExam : public eng::Behaviour {
public:
    std::vector<UIAnimation*> TextList;
    bool ClickerContinueIsReady = false;
    bool waitForClick = false;
    UIAnimation* ShowMiddleExamLabel = nullptr;
    eng::Node* ClickContinue = nullptr;

    void Update() override;
    void ShowGoForExamPanel();
    bool Clicked() const { return clicked_; }

private:
    eng::Routine DoShow();
    bool started_ = false;
    bool clicked_ = false;
};

// One row of the class table.
class GraduateShowAllStudentGrade : public eng::Behaviour {
public:
    eng::Text* ShowStudentNameText = nullptr;
    eng::Text* StudentGradeText = nullptr;
    eng::Text* StudentSchoolText = nullptr;
    eng::Text* StudentMoneyGainText = nullptr;
    eng::Text* StudentFameGainText = nullptr;
    void SetThis(const StudentInfo* student, int grade, School school, int money, int fame);
};

// The class table.
class GraduateShowGradePanel : public eng::Behaviour {
public:
    eng::Node* Title = nullptr;
    eng::Node* Box = nullptr;
    eng::Node* FirstArray = nullptr;
    std::vector<GraduateShowAllStudentGrade*> graduateShowAllStudentGradeList;
    eng::Node* TotalTitle = nullptr;
    UIAnimation* TotalMoney = nullptr;
    UIAnimation* TotalFame = nullptr;
    GraduatePanel* graduatePanel = nullptr;

    void ShowGradePanel();

private:
    eng::Routine DoShow();
    bool shown_ = false;
};

// One student's reveal.
class GraduateSingleStduentDisplay : public eng::Behaviour {
public:
    eng::Text* StudentNameText = nullptr;
    eng::Text* StudentKnowlegeText = nullptr;
    eng::Image* StudentPortrait = nullptr;
    UIAnimation* ShowStudentGrade = nullptr;
    eng::Text* StudentGrade = nullptr;
    TextManager* Content = nullptr;
    UIAnimation* ShowMoneyGain = nullptr;
    UIAnimation* ShowFameGain = nullptr;
    UIAnimation* ClickContinue = nullptr;
    GraduatePanel* graduatePanel = nullptr;
    bool ClickerContinueIsReady = false;
    bool waitForClick = false;
    int ShowGraduateCount = 0;
    UIAnimation* UIanimator = nullptr;

    void Update() override;
    void BegginShowGraduateSingleStudent();
    void ContinueShowGraduateSingleStudent();
    void ResetAll();

private:
    eng::Routine DoReveal(size_t entry);
};

class GraduatePanel : public eng::Behaviour {
public:
    std::vector<GraduateInfo> StudentGraduateInfoList;
    std::vector<UIAnimation*> BegginingTextList;
    GraduateShowGradePanel* graduateshoGradePanel = nullptr;
    GraduateSingleStduentDisplay* graduateSingleStduentDisplay = nullptr;
    UIAnimation* Btn = nullptr;
    UIAnimation* BlackCover = nullptr;
    UIAnimation* NewYearText = nullptr;
    eng::Node* ClickContinue = nullptr;
    bool ClickerContinueIsReady = false;
    bool waitForClick = false;

    void Update() override;
    void GraduateBeggin();
    // The scores of the class, and every graduate into the record (once per panel).
    void GenerateGradeuateScore();
    void ShowSingleShowGraduationStudent();
    void ShowTotalStudentGrade();
    void ShowNextSceanBtn();
    // The button's hand-over to the new school year; a second press does nothing.
    void NewYear();

private:
    eng::Routine DoBeggin();
    eng::Routine DoNewYear();
    bool begun_ = false;
    bool scored_ = false;
    bool newYear_ = false;
};

eng::Node* GoForExamTemplate(eng::Node* parent);
eng::Node* GraduatePanelTemplate(eng::Node* parent);

}  // namespace game
