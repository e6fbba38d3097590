/*
 * Holds the state of a review day's choice and carries the choice out. SelectCourse sets the kind
 * and rebuilds the options, SelectReviewOption records one of them, and DoArrangement pays with
 * the recorded values and asks the event manager for the lesson. Choosing a kind again discards
 * the pick.
 */
#include "lessons/ArrangmentBox.h"

#include "core/Player.h"
#include "core/Inventory.h"
#include "goods/InventoryManager.h"
#include "core/ClassEventManager.h"
#include "core/DialogeManeger.h"
#include "ui/SoundManager.h"

namespace game {

namespace {

void Say(const std::string& line) {
    if (DialogeManeger* d = DialogeManeger::Instance.get()) d->ShowDialogue(WordType::Myword, line, "我");
}

}  // namespace

void ArrangmentBox::SelectCourse(SelectCourseType kind, std::shared_ptr<Inventory> paper) {
    CurrentSelectCouseType = kind;
    CurrentReviewArrangementText = kind == SelectCourseType::小测验 ? "小测验" : "习题讲解";
    CurrentSelectTimeText = "-";
    picked = -1;
    if (kind != SelectCourseType::小测验) {
        CurrentSelectPaper = nullptr;
        options = {};
        return;
    }
    CurrentSelectPaper = std::move(paper);
    const int stock = CurrentSelectPaper ? CurrentSelectPaper->Amout : 0;
    // The first option is enabled without a stock check, so the caller must pass a paper that is
    // in stock. With 2 in stock, one and two papers can be picked and three cannot.
    options = {ReviewChoice{"测验一份试卷", 22, 1, true, "一份"}, ReviewChoice{"测验两份试卷", 27, 2, stock >= 2, "两份"},
               ReviewChoice{"测验三份试卷", 37, 3, stock >= 3, "三份"}};
}

bool ArrangmentBox::SelectReviewOption(int index) {
    // The range is tested before options is indexed.
    if (CurrentSelectCouseType != SelectCourseType::小测验 || index < 0 || index >= 3 || !options[index].enoughPapers)
        return false;
    if (SoundManager* s = SoundManager::Instance()) s->PlayComfirmSound();
    picked = index;
    CurrentSelectTimeText = options[index].count;
    ReviewCourseNo = options[index].papers;
    CurrentActionComsum = options[index].actionPoints;
    return true;
}

bool ArrangmentBox::DoArrangement() {
    if (SoundManager* s = SoundManager::Instance()) {
        s->PlaySound("上课铃", 0.5f);
        s->PlayComfirmSound();
    }
    ClassEventManager* events = ClassEventManager::Instance.get();
    if (CurrentSelectCouseType != SelectCourseType::小测验) {
        if (events) events->ArrangeTodayReviewEvent();
        return events != nullptr;
    }
    if (picked < 0 || !CurrentSelectPaper) {
        Say("还没选择今天要测试多少份试卷呢。");
        return false;
    }
    Player* p = Player::Instance.get();
    // Paid before the papers are taken: if the 27 points for two papers are missing, the stock
    // stays untouched.
    if (!p || !p->TryConsumAction(CurrentActionComsum)) return false;
    const std::string paper = CurrentSelectPaper->GoodName;
    if (InventoryManager* inv = InventoryManager::Instance.get()) inv->LoseGood(paper, ReviewCourseNo);
    if (events) events->ArrangeTodayExamEvent(ReviewInfo{SelectCourseType::小测验, paper, ReviewCourseNo});
    return true;
}

}  // namespace game
