#pragma once
// The review day's arrangement panel: an exercise review, or a small exam of one, two or three
// papers of the kind chosen in the paper slot, each option with its action points; and the start.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "lessons/ArrangmentBox.h"

namespace game {

class Inventory;
class ShowGood;

// The paper slot: a goods cell with the chosen paper, its name and its description.
class ExamArrangement : public eng::Behaviour {
public:
    ShowGood* showGood = nullptr;
    eng::Text* PaperName = nullptr;
    eng::Text* PaperEffect = nullptr;
    // Runs when a paper is chosen (the panel refreshes its small-exam options).
    std::function<void()> OnPaperChosen;

    void SetThisOriginal();
    // The papers in stock, offered in the goods picker.
    void ShowOneTypeInventoryPanel();
    void ShowPaper(std::shared_ptr<Inventory> paper);
    // Spends one paper of the slot; false (with a message) when there is none.
    bool DoArrange();
};

// One small-exam option: its name, its price and the not-enough-papers note.
class ReviewOption : public eng::Behaviour {
public:
    eng::Text* OptionNameText = nullptr;
    eng::Text* ActionConsumDisplay = nullptr;
    eng::Node* ActionConsumBadge = nullptr;  // the badge the cost sits on
    eng::Node* SelectCicleImg = nullptr;
    eng::Node* NoPaperTips = nullptr;
    eng::Button* btn = nullptr;
    int ThisCourseNo = 0;

    void SetReviewOption(const std::string& name, int cost, bool enoughPapers, std::function<void()> callback);
    void ActiveThis();
    void CancleThis();
};

class ArrangeReviewPanel : public eng::Behaviour {
public:
    eng::Node* box = nullptr;  // the options, the chosen kind and the start button
    ArrangmentBox arrangmentBox;
    ExamArrangement* examArrangement = nullptr;
    eng::Node* Tips = nullptr;
    std::vector<ReviewOption*> reviewOptions;  // one, two and three papers
    eng::Text* CurrentReviewArrangementText = nullptr;
    eng::Text* CurrentSelectTimeText = nullptr;

    void ShowArrangeReviewPanel();
    void Arrangexitijiangjie();
    void ArrangeXiaoceyan();
    void SelectReviewOption(int index);
    void DoArrangement();

private:
    void ShowBox();
    void FillOptions();
    bool started_ = false;
};

// The panel under the given parent, hidden until ShowArrangeReviewPanel.
eng::Node* ArrangeReviewPanelTemplate(eng::Node* parent);

}  // namespace game
