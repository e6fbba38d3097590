#pragma once
// The after-class screen: the six students as cards and four choices (a talk with one student,
// extra lessons for two or more, an outdoor activity with the class, free time), the confirm board
// of the talk and the extra lessons, and the after-class save point.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/EnumTable.h"
#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "core/UIPanelManager.h"

namespace eng {
class Button;
}

namespace game {

class Inventory;
class MorningStudentDisplay;
class ShowGood;
class StudentInfo;
class UIAnimation;

enum class AfterClassActivity : int { 谈话 = 0, 课外活动 = 1, 补习 = 2, 自由活动 = 3 };

template <>
struct EnumTable<AfterClassActivity> {
    static constexpr EnumEntry<AfterClassActivity> entries[] = {{"谈话", AfterClassActivity::谈话},
                                                                {"课外活动", AfterClassActivity::课外活动},
                                                                {"补习", AfterClassActivity::补习},
                                                                {"自由活动", AfterClassActivity::自由活动}};
};

// What a talk and the extra lessons cost.
namespace afterclass {
constexpr int kTalkCost = 10;
constexpr int kLessonCostEach = 5;
constexpr const char* kLessonGood = "作业本";
// The one-time keys of the opening line and of the free-time line.
constexpr const char* kOpeningKey = "下课后对话";
constexpr const char* kFreeTimeKey = "放学后";
// The teacher's line when extra lessons are asked for with no exercise book in stock.
constexpr const char* kNoBookLine = "给孩子们补课需要消耗作业本啊，可是我好像没有多余的作业本……；下次准备好作业本再进行补课吧。";
// The teacher's word on the first lesson, by its grade (5 for A down to 1 for E; 0 unknown).
std::string FirstLessonLine(int grade);
}  // namespace afterclass

class SelectStudentComfirmBoard : public eng::Behaviour {
public:
    eng::Text* Title = nullptr;
    eng::Text* Explant = nullptr;
    eng::Text* ShowTotalActionConsum = nullptr;
    eng::Node* GoodConsumBox = nullptr;
    ShowGood* showGood = nullptr;
    eng::Text* CurrentSeletStudentNum = nullptr;
    eng::Text* TipsText = nullptr;

    void SetSelectStudentComfirmBoard(const std::string& title, const std::string& descript, const std::string& cost,
                                      const std::string& tip);
    // Shows the goods box with the entry and "0" as the count.
    void ShowGoodConsumBox(std::shared_ptr<Inventory> entry);
    void HideGoodConsumBox();
    // The count becomes "-" followed by n.
    void SetGoodConsumNum(int n);
};

class AfterClass : public eng::Behaviour {
public:
    std::vector<MorningStudentDisplay*> StudentList;
    UIAnimation* Options = nullptr;
    UIAnimation* SelectStudentComfirm = nullptr;
    std::vector<MorningStudentDisplay*> CurrentSelectStudent;
    std::vector<eng::Button*> ActivityButtons;
    AfterClassActivity CurrentSelectActivity = AfterClassActivity::自由活动;

    // The options wait out of sight while a line is said: the line's box would lie over them.
    void Update() override;

    // Opens the outdoor-activity chooser, which runs the activity and pays for it itself. Until the
    // village's chooser is joined here, it opens that panel's least form.
    static inline StepAction OpenOutsideActivityPanel;

    // Fills card i with the i-th student of the class.
    void SetAfterClass();
    // The opening line of the day and the after-class save.
    void ShowOptions();
    // The opening after a game saved here was loaded.
    void ShowLoadGame();

    void SelectChattingTarget();
    void SelectLessonsTarget();
    void SelectOutsideActivity();
    void FreeActivity();
    void ComfirmStudentActiviy();
    void CancleSeletStudent();

    // Whether a confirm has handed the screen to a runner (later presses do nothing).
    bool Confirmed() const { return confirmed_; }
    SelectStudentComfirmBoard* Board() const;

private:
    void SetOptionButtons(bool interactable);
    void OpenBoard();
    // Every card into selection mode with its ring off; a click runs `click` on the screen and card.
    void CardsToSelect(void (*click)(AfterClass&, MorningStudentDisplay&));
    bool confirmed_ = false;
};

// The screen's template, with its cards, option buttons and confirm board.
eng::Node* AfterClassTemplate(eng::Node* parent);

// Hands the panel manager the after-class screen and the chat panel, and gives the outdoor
// activity its chooser (the least one until the village's is joined).
void InstallAfterClassTemplates(UIPanelManager& panels);

}  // namespace game
