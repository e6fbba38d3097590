/*
 * Runs the after-class screen from its opening line to the moment a talk, extra lessons or free
 * time is handed to UIPanelManager. Picking a talk or lessons sets CurrentSelectActivity, puts the
 * cards into selection mode and swaps the option strip for the shared confirm board; card clicks
 * then fill CurrentSelectStudent, which the confirm reads. Cancelling empties the selection and
 * brings the options back. confirmed_ is the latch over the option, confirm and cancel presses:
 * once it is set they return at once, and nothing here clears it.
 */
#include "students/AfterClass.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/Player.h"
#include "core/TimeProcess.h"
#include "engine/Button.h"
#include "engine/Graphic.h"
#include "engine/Log.h"
#include "goods/InventoryManager.h"
#include "core/ClassEventManager.h"
#include "goods/SelectOneTypeGoodPanel.h"
#include "students/StudentEventPanel.h"
#include "core/StudentInfo.h"
#include "core/DialogeManeger.h"
#include "ui/SoundManager.h"
#include "ui/UIAnimation.h"

using namespace eng;

namespace game {

namespace {
void ConfirmSound() {
    if (SoundManager* s = SoundManager::Instance()) s->PlayComfirmSound();
}
void Message(const std::string& text) {
    if (UIPanelManager* ui = UIPanelManager::Instantce.get()) ui->ShowGlobalMessage(text);
}
bool HasTalked(const GameManager& gm, const std::string& key) {
    return std::find(gm.HasTalkList.begin(), gm.HasTalkList.end(), key) != gm.HasTalkList.end();
}
}  // namespace

// ---------------------------------------------------------------- the confirm board

void SelectStudentComfirmBoard::SetSelectStudentComfirmBoard(const std::string& title, const std::string& descript,
                                                             const std::string& cost, const std::string& tip) {
    if (Title) Title->SetText(title);
    if (Explant) Explant->SetText(descript);
    if (ShowTotalActionConsum) ShowTotalActionConsum->SetText(cost);
    if (TipsText) TipsText->SetText(tip);
}

void SelectStudentComfirmBoard::ShowGoodConsumBox(std::shared_ptr<Inventory> entry) {
    if (GoodConsumBox) GoodConsumBox->SetActive(true);
    if (showGood && entry) showGood->SetShowGood(std::move(entry));
    if (CurrentSeletStudentNum) CurrentSeletStudentNum->SetText("0");
}

void SelectStudentComfirmBoard::HideGoodConsumBox() {
    if (GoodConsumBox) GoodConsumBox->SetActive(false);
}

void SelectStudentComfirmBoard::SetGoodConsumNum(int n) {
    if (CurrentSeletStudentNum) CurrentSeletStudentNum->SetText("-" + std::to_string(n));
}

// ---------------------------------------------------------------- the screen

SelectStudentComfirmBoard* AfterClass::Board() const {
    // The board component sits on the same node as its animation, so one pointer serves both.
    // Callers must test the result, which is null until SelectStudentComfirm is set.
    return SelectStudentComfirm ? SelectStudentComfirm->node()->GetComponent<SelectStudentComfirmBoard>() : nullptr;
}

void AfterClass::SetAfterClass() {
    node()->SetActive(true);
    GameManager* gm = GameManager::Instance.get();
    if (!gm) return;
    for (size_t i = 0; i < StudentList.size(); ++i) {
        MorningStudentDisplay* card = StudentList[i];
        if (!card) continue;
        // Cards beyond the class are switched off: with six cards and four students, cards 0 to 3
        // are filled and 4 and 5 hidden. Students beyond the last card get none.
        bool filled = i < gm->StudentList.size();
        card->node()->SetActive(filled);
        if (filled) card->SetMorningStudentDisplay(gm->StudentList[i]);
    }
}

void AfterClass::Update() {
    if (!Options) return;
    DialogeManeger* d = DialogeManeger::Instance.get();
    bool talking = d && d->isWorking;
    auto* group = Options->node()->GetComponent<eng::CanvasGroup>();
    if (!group && talking) group = Options->node()->AddComponent<eng::CanvasGroup>();
    if (!group) return;
    group->SetAlpha(talking ? 0.0f : 1.0f);
    // Alpha alone would leave unseen buttons able to take clicks, so the raycasts go off and on
    // with it.
    group->SetBlocksRaycasts(!talking);
}

// The tests run from the highest grade down: 5 and 4 share the first line, 2 and 1 the third, and
// 0 or less falls through to the neutral one.
std::string afterclass::FirstLessonLine(int grade) {
    if (grade >= 4) return "似乎第一堂课的效果还不错嘛。";
    if (grade == 3) return "第一堂课总算顺顺当当地上完了。";
    if (grade >= 1) return "第一堂课的效果不太理想，往后还得多下功夫。";
    return "第一堂课总算上完了。";
}

// Chooses by day and by talk key: the first day gives goods and a guide, a later day without
// kOpeningKey gets the plain line, and otherwise no line is said.
void AfterClass::ShowOptions() {
    GameManager* gm = GameManager::Instance.get();
    DialogeManeger* d = DialogeManeger::Instance.get();
    if (!gm) return;
    Weak<GameManager> g(gm);
    if (gm->Timer.GetCurrentDayTimeProcess() == TimeProcess::第一年第一天) {
        // The drawer's gift goes into the stock before the first save of the day, so quitting
        // before the guide is over loses nothing; the lines only tell of it.
        if (InventoryManager* inv = InventoryManager::Instance.get()) {
            inv->GainGoodAndDisplay("作业本", 3);
            inv->GainGoodAndDisplay("活动器材", 4);
        }
        if (d)
            d->ShowDialogue(WordType::Myword, afterclass::FirstLessonLine(ClassEventManager::Instance ? ClassEventManager::Instance->LastLessonGrade : 0) + "；现在距离放学还有一点时间，看看接下来的时间怎么安排。", "我", [g] {
                UIPanelManager* ui = UIPanelManager::Instantce.get();
                if (!ui) return;
                ui->ShowInductionPanel(
                    "现在是课外活动时间，你可以选择安排各种活动内容！；和同学交谈可以极大提高同学的心情。；消耗物品，给同学们补课可以提高他们的知识。；消耗物品，进行课外活动可以提高所有人的心情。；自由活动则什么都不干，直接放学，可以省下很多体力。；那么，送你一些课外活动的消耗品，由你来安排吧！",
                    [g] {
                        if (DialogeManeger* dm = DialogeManeger::Instance.get())
                            dm->ShowDialogueAndShowReward(WordType::Myword, "哇，讲台的抽屉里居然有好多好东西诶，这就是前人留下来的宝藏吗？", "我");
                        if (g) g->AfterClassSave();
                    });
            });
    } else if (!HasTalked(*gm, afterclass::kOpeningKey)) {
        if (d)
            d->ShowDialogue(WordType::Myword, "距离放学还有一点时间，看看接下来的时间怎么安排。", "我", [g] {
                // The key is added from the dialogue's callback and looked up again first, so this
                // path can't add a second copy.
                if (g && !HasTalked(*g, afterclass::kOpeningKey)) g->HasTalkList.push_back(afterclass::kOpeningKey);
            });
    }
    // Reached on each path that has a game manager, even with no dialogue manager; on the first
    // day the guide's last callback saves once more.
    gm->AfterClassSave();
}

void AfterClass::ShowLoadGame() {
    DialogeManeger* d = DialogeManeger::Instance.get();
    if (!d) return;
    d->ShowDialogue(WordType::Myword, "呃，好像一不小心打了个盹，刚刚下课呢，现在应该和同学们做点什么课外活动呢？", "我", [] {
        if (SoundManager* s = SoundManager::Instance()) s->PlaySound("出现声", 0.5f);
        if (GameManager* gm = GameManager::Instance.get()) gm->CheckEverYearGift(SaverPoint::AfterClass);
    });
}

void AfterClass::SetOptionButtons(bool interactable) {
    for (Button* b : ActivityButtons)
        if (b) b->SetInteractable(interactable);
}

// `click` is a plain function pointer and can capture nothing, so it gets the screen and the card
// as arguments, after both weak handles have been tested. Rings are taken off here because the
// callers have just emptied the selection.
void AfterClass::CardsToSelect(void (*click)(AfterClass&, MorningStudentDisplay&)) {
    Weak<AfterClass> self(this);
    for (MorningStudentDisplay* card : StudentList) {
        if (!card) continue;
        card->SetSelectStudentMode();
        card->CancleThis();
        Weak<MorningStudentDisplay> me(card);
        card->SetClickAction([self, me, click] {
            if (!self || !me) return;
            ConfirmSound();
            click(*self, *me);
        });
    }
}

void AfterClass::OpenBoard() {
    CurrentSelectStudent.clear();
    // The options are locked while the board is up, so a second activity can't replace the first
    // under it; CancleSeletStudent unlocks them.
    SetOptionButtons(false);
    if (Options) Options->StartRoutine(Options->MoveOutFixDistance(MoveInDerection::从下, 0.3f, 250));
    if (SelectStudentComfirm) {
        // A fade-out of the last cancel still running would hide the board after this fade-in.
        SelectStudentComfirm->StopAllRoutines();
        SelectStudentComfirm->StartRoutine(SelectStudentComfirm->FadeIn(0.3f));
    }
}

void AfterClass::SelectChattingTarget() {
    if (confirmed_) return;
    ConfirmSound();
    CurrentSelectStudent.clear();
    if (SelectStudentComfirmBoard* b = Board()) {
        b->SetSelectStudentComfirmBoard("谈话", "通过和学生谈话，增进感情，解决学生遇到的一些实际问题。",
                                        "-" + std::to_string(afterclass::kTalkCost), "请选择一名学生");
        // The board is shared, so the goods box of an earlier lesson choice must be put away.
        b->HideGoodConsumBox();
    }
    CurrentSelectActivity = AfterClassActivity::谈话;
    // A talk is with one student: the card clicked is the only one chosen.
    CardsToSelect([](AfterClass& self, MorningStudentDisplay& me) {
        for (MorningStudentDisplay* other : self.StudentList)
            if (other) other->CancleThis();
        me.ActiveThis();
        // Assigning a one-element list, not appending, keeps the selection at one card; the
        // confirm reads only front().
        self.CurrentSelectStudent = {&me};
        // The tip asked for a student: now it names the one chosen.
        if (SelectStudentComfirmBoard* b = self.Board())
            if (b->TipsText && me.student) b->TipsText->SetText("谈话对象：" + me.student->StudentName);
    });
    OpenBoard();
}

void AfterClass::SelectLessonsTarget() {
    if (confirmed_) return;
    ConfirmSound();
    InventoryManager* inv = InventoryManager::Instance.get();
    // Tested before the board or the cards are touched, so a refusal leaves the screen as it was.
    // One book is enough to get in; the full cost is left to the confirm.
    if (!inv || !inv->ContainGood(afterclass::kLessonGood, 1)) {
        if (DialogeManeger* d = DialogeManeger::Instance.get()) d->ShowDialogue(WordType::Myword, afterclass::kNoBookLine, "我");
        return;
    }
    CurrentSelectStudent.clear();
    if (SelectStudentComfirmBoard* b = Board()) {
        b->SetSelectStudentComfirmBoard("补课", "补课能让同学们获取更多知识，但是需要消耗作业本。必须选择两名以上学生。",
                                        "-" + std::to_string(afterclass::kLessonCostEach) + "每人", "请选择至少2名学生");
        b->ShowGoodConsumBox(inv->GetInventory(afterclass::kLessonGood));
    }
    CurrentSelectActivity = AfterClassActivity::补习;
    // Extra lessons take several: a click chooses a card or gives it up again.
    CardsToSelect([](AfterClass& self, MorningStudentDisplay& me) {
        auto& sel = self.CurrentSelectStudent;
        auto it = std::find(sel.begin(), sel.end(), &me);
        // Clicking A, B, then A again leaves only B in the list and shows "-1": the count is one
        // book for each chosen student.
        if (it != sel.end()) {
            me.CancleThis();
            sel.erase(it);
        } else {
            me.ActiveThis();
            sel.push_back(&me);
        }
        if (SelectStudentComfirmBoard* b = self.Board()) b->SetGoodConsumNum(static_cast<int>(sel.size()));
    });
    OpenBoard();
}

// confirmed_ stays false here, so opening the chooser does not lock the other choices.
void AfterClass::SelectOutsideActivity() {
    if (confirmed_) return;
    ConfirmSound();
    if (OpenOutsideActivityPanel) OpenOutsideActivityPanel();
}

// Free time needs no selection and no board, so the latch is set before the hand-over and no
// result is looked at.
void AfterClass::FreeActivity() {
    if (confirmed_) return;
    confirmed_ = true;
    ConfirmSound();
    if (UIPanelManager* ui = UIPanelManager::Instantce.get()) ui->FreeActivity();
}

// A runner that returns false leaves confirmed_ unset and the selection as it was, so the player
// can change it and press again.
void AfterClass::ComfirmStudentActiviy() {
    if (confirmed_) return;  // the first accepted press hands the screen over
    ConfirmSound();
    UIPanelManager* ui = UIPanelManager::Instantce.get();
    switch (CurrentSelectActivity) {
        case AfterClassActivity::补习: {
            int n = static_cast<int>(CurrentSelectStudent.size());
            if (n < 2) {
                Message("请先选择至少两名学生！");
                return;
            }
            // The runner tests both costs before it takes either, and says which one is short.
            std::vector<std::shared_ptr<StudentInfo>> students;
            for (MorningStudentDisplay* c : CurrentSelectStudent)
                if (c && c->student) students.push_back(c->student);
            if (!ui || !ui->GiveStudentLesson(students)) return;
            confirmed_ = true;
            if (SoundManager* sound = SoundManager::Instance()) sound->MusicBegginAndFadeOut("在黑板上写字的声音", 0.7f, 4.0f);
            return;
        }
        case AfterClassActivity::谈话: {
            // The order of the tests matters: front() may not be called on an empty vector.
            if (CurrentSelectStudent.empty() || !CurrentSelectStudent.front() || !CurrentSelectStudent.front()->student) {
                Message("请先选择一名学生！");
                return;
            }
            if (!ui || !ui->ChatWithStudent(CurrentSelectStudent.front()->student)) return;
            confirmed_ = true;
            return;
        }
        // Reached with 自由活动, the starting value, or 课外活动, neither of which is confirmed on this
        // board.
        default: Log::Error("SomethingWrong: the after-class confirm has no talk or extra lesson to start"); return;
    }
}

// Undoes CardsToSelect and OpenBoard; CurrentSelectActivity keeps its old value until the next
// choice sets it.
void AfterClass::CancleSeletStudent() {
    if (confirmed_) return;
    ConfirmSound();
    for (MorningStudentDisplay* card : StudentList) {
        if (!card) continue;
        card->CancleSelectStudentMode();
        card->CancleThis();
    }
    CurrentSelectStudent.clear();
    if (SelectStudentComfirm) {
        SelectStudentComfirm->StopAllRoutines();
        SelectStudentComfirm->StartRoutine(SelectStudentComfirm->FadeOut(0.3f));
    }
    if (Options) {
        Options->StartRoutine(Options->MoveInFixDistance(MoveInDerection::从下, 0.3f, 200));
    }
    SetOptionButtons(true);
}

}  // namespace game
