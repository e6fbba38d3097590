#pragma once
// The widgets that show students: the class list and its rows, the detail card with its quality
// chips, the detail pop-up, the pick-one-student list, the home-visit entries, the chat portrait
// card, the strip of small rows, and the result row shared by the lesson, review and test
// results, the morning events and the exam pages.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/EventSystem.h"
#include "engine/Graphic.h"
#include "engine/Node.h"
#include "engine/Routine.h"
#include "engine/Text.h"
#include "core/UIPanelManager.h"

namespace eng {
class Button;
}

namespace game {

class DisplayBar;
class GridLayoutDisplay;
class StudentInfo;
class StudentSit;
class UIAnimation;
class VerticalLayoutDisplay;
struct TestStudentValue;

using StudentMethodFeedBack = std::function<void(std::shared_ptr<StudentInfo>)>;

// Texts every student widget builds the same way.
namespace studenttext {
std::string Knowlege(const StudentInfo& s);          // "知识：" + one decimal
std::string StageName(const StudentInfo& s);         // 开心, 平静...
std::string StageAndEffect(const StudentInfo& s);  // 开心：学习能力+20%
std::string RankName(const StudentInfo& s);          // C ... SSS
// "学习能力：" + the learning ability in whole percent, halves to even, + "%".
std::string StudyAbility(float ability);
}  // namespace studenttext

// ---- quality chips ----

class SingleQuality : public eng::Behaviour {
public:
    std::string QualityName;
    eng::Button* btn = nullptr;
    eng::Text* QualityNameText = nullptr;
    eng::Color GoodeQuality{0.33f, 0.6f, 0.36f, 1}, BadQuality{0.76f, 0.36f, 0.22f, 1};

    void SetSingleQuality(const std::string& name, std::function<void()> action, bool good);
};

class StudentQualityPanel : public eng::Behaviour {
public:
    PanelTemplate QualityPrefabs;
    eng::Text* QualityDescriptText = nullptr;
    eng::Node* Content = nullptr;

    void SetStudentQualityPanel(const StudentInfo& student);
    void ShowQualityDescript(const std::string& text);
};

// ---- detail card ----

class NewStudentInfoDetail : public eng::Behaviour {
public:
    eng::Text* StudentNameText = nullptr;
    eng::Text* StudentKnowlegeText = nullptr;
    eng::Text* StudentStatEffect = nullptr;
    eng::Image* StudentPortraitImg = nullptr;
    eng::Text* StudentRateText = nullptr;
    eng::Text* StudentSelfStudy = nullptr;
    eng::Text* StudentStudyAbility = nullptr;
    eng::Text* StudentMood = nullptr;
    DisplayBar* HappinessBar = nullptr;
    StudentQualityPanel* qualityPanel = nullptr;

    void ShowDetail(const StudentInfo& student);
};

// ---- class list ----

class SingleStudentDisplay : public eng::Behaviour {
public:
    eng::Text* StudentNameDisplay = nullptr;
    eng::Image* StudentPortrait = nullptr;
    std::shared_ptr<StudentInfo> ThisStudent;
    eng::Button* CheckStudentBtn = nullptr;
    DisplayBar* happinessBar = nullptr;
    eng::Text* KnowlegeText = nullptr;
    eng::Text* HappinessStat = nullptr;
    eng::Text* StudentRankText = nullptr;

    void SetStudentDisplay(std::shared_ptr<StudentInfo> student, std::function<void()> action);
    void SetStudentDisplayInHomeVisit(std::shared_ptr<StudentInfo> student);
};

class StudentInfoPanel : public eng::Behaviour {
public:
    PanelTemplate SingleStudentDisplayPrefabs;
    VerticalLayoutDisplay* StudentListDisplay = nullptr;
    eng::Node* Right = nullptr;
    eng::Node* Hint = nullptr;  // shown until a student is picked, where the student's details come
    UIAnimation* Content = nullptr;
    NewStudentInfoDetail* infoDetail = nullptr;
    UIAnimation* CloseBtn = nullptr;

    void SetStudentInfoPanel();
    eng::Routine ShowUp();
    void ShowStudentDetial(const StudentInfo& student);
    void CloseThis();
};

// ---- detail pop-up ----

class SingleStudentDetailDisplay : public eng::Behaviour {
public:
    UIAnimation* Uianimatior = nullptr;
    NewStudentInfoDetail* infoDetail = nullptr;

    void ShowSingleStudent(const StudentInfo& student);
    void CloseThis();
};

// ---- pick one student ----

class SingleSelectStudent : public eng::Behaviour {
public:
    eng::Image* Portrait = nullptr;
    eng::Text* StudentNameText = nullptr;
    eng::Text* KnowlegeText = nullptr;
    eng::Text* HappinessText = nullptr;
    eng::Node* grid = nullptr;
    PanelTemplate SingleQualityPrefabs;  // an image with a text inside
    eng::Color GoodQualitySprite{0.33f, 0.6f, 0.36f, 1}, BadQualitySprite{0.72f, 0.32f, 0.2f, 1};
    std::shared_ptr<StudentInfo> student;
    eng::Text* RelationshipText = nullptr;
    eng::Node* SelectCircle = nullptr;
    eng::Button* btn = nullptr;

    void SetSingleSelectStudent(std::shared_ptr<StudentInfo> s, std::function<void()> action);
};

class SelectStduentPanel : public eng::Behaviour {
public:
    eng::Text* Title = nullptr;
    StudentMethodFeedBack feedBack;
    PanelTemplate SingleSelectStudentPrefabs;
    eng::Node* layoutDisplay = nullptr;
    SingleSelectStudent* CurrentSelect = nullptr;

    void SetSelectStudentPanel(const std::string& title, StudentMethodFeedBack callback);
    void SelectStudent(SingleSelectStudent* entry);
    void Comfirm();
    void Cancel();
};

// ---- home-visit entry ----

class SingleStudentSeleteDisplay : public eng::Behaviour, public eng::IPointerClickHandler {
public:
    eng::Text* StudentName = nullptr;
    eng::Text* StudentKnowlege = nullptr;
    DisplayBar* displayBar = nullptr;
    eng::Text* StudentHomeType = nullptr;
    eng::Text* ActionConsum = nullptr;
    eng::Node* SelectCicle = nullptr;
    eng::Node* HadVisit = nullptr;
    eng::Image* StudentPortrait = nullptr;
    std::shared_ptr<StudentInfo> thisStudent;
    std::function<void()> action;

    void SetStudent(std::shared_ptr<StudentInfo> student, std::function<void()> onPick);
    void SetArrangeStudent(std::shared_ptr<StudentInfo> student);
    void OnPointerClick(const eng::PointerEvent& e) override;
    // The action points of a visit by the home's distance.
    static int VisitCost(const StudentInfo& student);

private:
    void Fill(const std::shared_ptr<StudentInfo>& student);
};

// ---- chat portrait card ----

class StudentPortrait : public eng::Behaviour {
public:
    eng::Text* StudentName = nullptr;
    eng::Text* StudentKnowlege = nullptr;
    eng::Text* RelationshipText = nullptr;
    eng::Image* image = nullptr;
    DisplayBar* displayBar = nullptr;
    std::shared_ptr<StudentInfo> thisStudent;
    PanelTemplate ShowGainPrefabs;

    void SetStudentPotrait(std::shared_ptr<StudentInfo> student);
    void ShowGainHappiness(int v);
    void ShowGainKnowlege(int v);

private:
    void Refresh();
    void ShowGain(eng::Node* under, int v, eng::Color color);
};

// ---- result row ----

class SingleStudentResultDisplay : public eng::Behaviour {
public:
    eng::Image* StudentPic = nullptr;
    eng::Text* StudentName = nullptr;
    eng::Text* KnowlegeGain = nullptr;
    eng::Text* RelationshipGain = nullptr;
    DisplayBar* displayBar = nullptr;
    eng::Text* EuphoriaText = nullptr;
    eng::Text* HappinessGainText = nullptr;
    std::shared_ptr<StudentInfo> student;
    eng::Node* posKnowlege = nullptr;
    eng::Node* posFavorite = nullptr;
    eng::Node* posHappiness = nullptr;
    PanelTemplate ShowStudentGainPrefabs;  // an animated text

    // The lesson result of a seat.
    void SetThis(const StudentSit& sit);
    // The instant-review result: the student and the exam-skill gain of its review record.
    void SetThisAfterReviewOver(std::shared_ptr<StudentInfo> s, float examSkillGain);
    // The morning events and the exam pages; the flag changes nothing.
    void SetThis(std::shared_ptr<StudentInfo> s, bool flag);
    void SetThis(const TestStudentValue& value);
    // The strip of small rows.
    void SetThis(std::shared_ptr<StudentInfo> s);

    void ClearPosObject();
    void Gainhappiness(int value);
    // The pop-up and the bar of a mood change the student has already been given.
    void ShowHappinessApplied(int applied);
    void GainKnowlege(int value);
    void GainRelationship(int value);
    void SetRelationshipGain(int value);

private:
    void Portrait(const StudentInfo& s);
    void Refresh();
    void PopUp(eng::Node* anchor, const std::string& text);
};

// A strip of result rows on a panel: each time the panel shows, row i shows student i.
class StudentInfobeforeClass : public eng::Behaviour {
public:
    void OnEnable() override { ShowStudent(); }
    void ShowStudent();
};

}  // namespace game
