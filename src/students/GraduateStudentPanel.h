#pragma once
// The graduate record: every graduate the teacher has sent off, one class (six) a page, with each
// one's knowledge, entrance-exam score and school, the counts by score band and the top score.
// It only reads the record it is given.
#include <vector>

#include "engine/Component.h"
#include "engine/Graphic.h"
#include "engine/Node.h"
#include "engine/Routine.h"
#include "engine/Text.h"
#include "core/StudentMiddleExamResult.h"

namespace game {

class UIAnimation;

// One graduate's row.
class ShowSingleGraduateStudent : public eng::Behaviour {
public:
    eng::Image* StudentPortrait = nullptr;
    eng::Text *StudentName = nullptr, *StudentKnowlege = nullptr, *StudentSchool = nullptr, *StudentGrade = nullptr;
    void SetStudent(const StudentMiddleExamResult& result);
};

class GraduateStudentPanel : public eng::Behaviour {
public:
    UIAnimation* uiAnimation = nullptr;
    eng::Node* NoStudent = nullptr;
    eng::Node* Content = nullptr;
    eng::Text* Title = nullptr;
    eng::Node* LeftButton = nullptr;
    eng::Node* RightButton = nullptr;
    std::vector<ShowSingleGraduateStudent*> showSingleGraduateStudentList;
    eng::Text *Statistic700 = nullptr, *Statistic650 = nullptr, *Statistic600 = nullptr, *Statistic550 = nullptr;
    eng::Text *Statistic500 = nullptr, *Statistic450 = nullptr, *Statistic400 = nullptr;
    eng::Text* TopGrade = nullptr;
    eng::Text* PageText = nullptr;
    int PageNum = 1;
    int MaxPageNum = 0;
    std::vector<StudentMiddleExamResult> studentMiddleExamResult;

    static constexpr int kPerPage = 6;
    // The number of pages of a record: a class a page, a last class short of six on a page of its own.
    static int PagesOf(size_t records);

    void ShowGraduateStudentPanel(const std::vector<StudentMiddleExamResult>& list);
    void NextPage();
    void LastPage();
    void Close();
    static eng::Node* Template(eng::Node* parent);

private:
    void ShowPage();
    void SetTitle();
    void SetPageText();
    eng::Routine DoClose();
    bool closing_ = false;
};

}  // namespace game
