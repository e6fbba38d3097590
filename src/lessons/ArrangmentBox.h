#pragma once
// The choices of a review day: an exercise review, or a small exam of one, two or three papers of
// the chosen kind, each with its action points; and the start that pays and builds the lesson.
#include <array>
#include <memory>
#include <string>

#include "core/ClassEventEnums.h"

namespace game {

class Inventory;

// One small-exam choice: its name, price and papers, and whether the stock allows it.
struct ReviewChoice {
    std::string name;
    int actionPoints = 0;
    int papers = 0;
    bool enoughPapers = false;
    std::string count;  // the count alone, as the chosen line shows it: 一份
};

class ArrangmentBox {
public:
    SelectCourseType CurrentSelectCouseType = SelectCourseType::复习;
    std::shared_ptr<Inventory> CurrentSelectPaper;
    std::array<ReviewChoice, 3> options{};
    int picked = -1;  // none yet
    int ReviewCourseNo = 0;
    int CurrentActionComsum = 0;
    std::string CurrentReviewArrangementText, CurrentSelectTimeText;

    // A review forgets the paper and shows no options; a small exam offers the three, each
    // enabled by the paper's stock.
    void SelectCourse(SelectCourseType kind, std::shared_ptr<Inventory> paper);
    // Picks an enabled option; false for a disabled one or a review.
    bool SelectReviewOption(int index);
    // Starts the day: the review at no cost here, or the small exam paid and its papers used.
    // False when nothing started (no option picked, or the teacher is short).
    bool DoArrangement();
};

}  // namespace game
