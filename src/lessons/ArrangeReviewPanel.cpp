/*
 * Builds and runs the screen on which a review day is arranged. The panel keeps no rules of its
 * own: a press goes to arrangmentBox, which holds the kind, the paper, the options and the pick,
 * and FillOptions then copies that state into the texts and rows. The paper comes from the slot's
 * goods cell, which the goods picker fills through a callback. A small exam therefore needs a
 * paper first, then the kind, then an option, and only then the start. Callbacks hold weak
 * pointers, so an answer that comes after the screen is gone does nothing.
 */
#include "lessons/ArrangeReviewPanel.h"

#include "engine/Graphic.h"
#include "core/Inventory.h"
#include "goods/InventoryManager.h"
#include "goods/SelectOneTypeGoodPanel.h"
#include "core/DialogeManeger.h"
#include "ui/SoundManager.h"
#include "ui/UIAnimation.h"
#include "core/UIPanelManager.h"
#include "core/UITemplates.h"
#include "lessons/LessonWidgets.h"

using namespace eng;
using namespace game::lessonui;

namespace game {

namespace {

using namespace ui::palette;

void ConfirmSound() {
    if (SoundManager* s = SoundManager::Instance()) s->PlayComfirmSound();
}

void Say(const std::string& line) {
    if (DialogeManeger* d = DialogeManeger::Instance.get()) d->ShowDialogue(WordType::Myword, line, "我");
}

}  // namespace

// ---------------------------------------------------------------- the paper slot

void ExamArrangement::SetThisOriginal() {
    if (showGood) {
        showGood->SetShowGoodEmpty();
        // Drops the slot's hold on the entry as well, so that a cleared slot cannot hand on the
        // old paper.
        showGood->thisInventory = nullptr;
    }
    if (PaperName) PaperName->SetText("请选择试卷");
    if (PaperEffect) PaperEffect->SetText("");
}

void ExamArrangement::ShowOneTypeInventoryPanel() {
    InventoryManager* inv = InventoryManager::Instance.get();
    UIPanelManager* ui = UIPanelManager::Instantce.get();
    if (!inv || !ui) return;
    // The picker answers later, when a paper is confirmed, and the slot may be gone by then.
    Weak<ExamArrangement> self(this);
    ui->ShowSelectOneTypeGoodPanel(inv->GetOneTypeInventory(ConsumableType::试卷), [self](std::shared_ptr<Inventory> paper) {
        if (ExamArrangement* e = self.get()) e->ShowPaper(std::move(paper));
    }, "选择试卷");
}

void ExamArrangement::ShowPaper(std::shared_ptr<Inventory> paper) {
    // Without a paper the slot keeps what it showed before.
    if (!paper) return;
    if (showGood) showGood->SetShowGood(paper);
    if (PaperName) PaperName->SetText(paper->GoodName);
    InventoryManager* inv = InventoryManager::Instance.get();
    if (PaperEffect) PaperEffect->SetText(inv ? inv->GetGoodDescript(paper->GoodName) : "");
    // Must come last: the panel's handler reads the paper back from the cell, so the cell has to
    // hold the new one already.
    if (OnPaperChosen) OnPaperChosen();
}

bool ExamArrangement::DoArrange() {
    InventoryManager* inv = InventoryManager::Instance.get();
    std::shared_ptr<Inventory> paper = showGood && !showGood->isEmpty ? showGood->thisInventory : nullptr;
    // LoseGood stands last in the condition, so a paper is spent only when the slot is filled and
    // the stock can be reached. A refused loss ends in the same message.
    if (!paper || !inv || !inv->LoseGood(paper, 1)) {
        if (UIPanelManager* ui = UIPanelManager::Instantce.get()) ui->ShowGlobalMessage("请选择试卷！");
        return false;
    }
    // The count is read after the loss: when the last paper has been spent the slot returns to its
    // prompt, otherwise the cell is refreshed.
    if (paper->Amout <= 0) SetThisOriginal();
    else if (showGood) showGood->UpdateDisplay();
    return true;
}

// ---------------------------------------------------------------- one option

void ReviewOption::SetReviewOption(const std::string& name, int cost, bool enoughPapers, std::function<void()> callback) {
    if (OptionNameText) {
        OptionNameText->SetText(name);
        OptionNameText->SetColor(enoughPapers ? Ink : Brick);
    }
    if (ActionConsumDisplay) {
        ActionConsumDisplay->SetText("-" + std::to_string(cost));
    }
    // The price badge and the note share the right end of the row, so exactly one of them is on.
    if (ActionConsumBadge) ActionConsumBadge->SetActive(enoughPapers);
    if (NoPaperTips) NoPaperTips->SetActive(!enoughPapers);
    // The row is refilled when a kind is chosen, which also clears the box's pick, so no mark may
    // remain.
    CancleThis();
    if (!btn) return;
    btn->SetInteractable(enoughPapers);
    Weak<ReviewOption> self(this);
    // The callback runs before the mark is lit, because it takes the mark off the previously
    // picked row. When the picked row is pressed again, that is this same row, and the other order
    // would leave it unmarked.
    btn->onClick.Set([self, callback] {
        if (callback) callback();
        if (ReviewOption* o = self.get()) o->ActiveThis();
    });
}

void ReviewOption::ActiveThis() {
    if (SelectCicleImg) SelectCicleImg->SetActive(true);
}

void ReviewOption::CancleThis() {
    if (SelectCicleImg) SelectCicleImg->SetActive(false);
}

// ---------------------------------------------------------------- the panel

void ArrangeReviewPanel::ShowArrangeReviewPanel() {
    node()->SetActive(true);
    if (box) box->SetActive(false);
    if (Tips) Tips->SetActive(true);
    if (examArrangement) examArrangement->SetThisOriginal();
    if (auto* a = node()->GetComponent<UIAnimation>()) a->StartRoutine(a->MoveInFixDistance(MoveInDerection::从下, 0.3f, 150));
}

void ArrangeReviewPanel::ShowBox() {
    if (Tips) Tips->SetActive(false);
    if (box) box->SetActive(true);
}

// Call it after arrangmentBox.SelectCourse, whose texts and options it shows. For an exercise
// review the rows are only hidden and keep their old contents.
void ArrangeReviewPanel::FillOptions() {
    if (CurrentReviewArrangementText) CurrentReviewArrangementText->SetText("复习方式：" + arrangmentBox.CurrentReviewArrangementText);
    if (CurrentSelectTimeText) CurrentSelectTimeText->SetText("测验份数：" + arrangmentBox.CurrentSelectTimeText);
    const bool exam = arrangmentBox.CurrentSelectCouseType == SelectCourseType::小测验;
    // Row k shows option k. The loop stops at the shorter of the two lists, so a missing row is no
    // error.
    for (size_t k = 0; k < reviewOptions.size() && k < arrangmentBox.options.size(); ++k) {
        ReviewOption* o = reviewOptions[k];
        if (!o) continue;
        o->node()->SetActive(exam);
        if (!exam) continue;
        const ReviewChoice& c = arrangmentBox.options[k];
        Weak<ArrangeReviewPanel> self(this);
        // The handler keeps the index and looks the option up on the press, so it does not depend
        // on the reference c.
        const int index = static_cast<int>(k);
        o->SetReviewOption(c.name, c.actionPoints, c.enoughPapers, [self, index] {
            if (ArrangeReviewPanel* p = self.get()) p->SelectReviewOption(index);
        });
    }
}

void ArrangeReviewPanel::Arrangexitijiangjie() {
    ConfirmSound();
    ShowBox();
    arrangmentBox.SelectCourse(SelectCourseType::复习, nullptr);
    FillOptions();
}

void ArrangeReviewPanel::ArrangeXiaoceyan() {
    ConfirmSound();
    // Checked before ShowBox, so a refusal leaves the panel as it was. It also matters to the box,
    // which enables the one-paper option without looking at the stock.
    if (!examArrangement || !examArrangement->showGood || examArrangement->showGood->isEmpty) {
        Say("还没选择试卷呢，要先选试卷，才能安排测验。");
        return;
    }
    ShowBox();
    arrangmentBox.SelectCourse(SelectCourseType::小测验, examArrangement->showGood->thisInventory);
    FillOptions();
}

void ArrangeReviewPanel::SelectReviewOption(int index) {
    // Read before the call, which overwrites picked. Going from the second option to the third
    // gives before = 1, so row 1 loses its mark; on the first pick it is -1 and no row is touched.
    const int before = arrangmentBox.picked;
    if (!arrangmentBox.SelectReviewOption(index)) return;
    if (before >= 0 && before < static_cast<int>(reviewOptions.size()) && reviewOptions[before]) reviewOptions[before]->CancleThis();
    if (CurrentSelectTimeText) CurrentSelectTimeText->SetText("测验份数：" + arrangmentBox.CurrentSelectTimeText);
}

void ArrangeReviewPanel::DoArrangement() {
    if (started_) return;  // the day's review starts once
    // A refused start returns false and leaves the button usable, so the player can pick an option
    // and press again.
    started_ = arrangmentBox.DoArrangement();
}

// ---------------------------------------------------------------- the template

namespace {

ReviewOption* OptionRow(Node* parent, int k) {
    Node* row = Framed(parent, "ReviewOption" + std::to_string(k + 1), "ArtsResources/Common/Box", Cream);
    // Rows are 88 high and 100 apart, which leaves 12 between them: k = 0, 1, 2 give y = -170,
    // -270, -370.
    row->Place({0.5f, 1}, {0, -170.0f - k * 100}, {600, 88}, {0.5f, 1});
    auto* o = row->AddComponent<ReviewOption>();
    o->btn = row->AddComponent<Button>();
    // Counts from 1, so it equals the number of papers of option k.
    o->ThisCourseNo = k + 1;
    Node* hollow = row->AddChild("NormalStatCicle");
    hollow->Place({0, 0.5f}, {18, 0}, {48, 64}, {0, 0.5f});
    Line(hollow, "Text", "○", 40, Wood, {0.5f, 0.5f}, {0, 0}, {48, 64});
    Node* ring = Line(row, "SelectCicleImg", "●", 30, Leaf, {0, 0.5f}, {22, 0}, {40, 64})->node();
    ring->SetActive(false);
    o->SelectCicleImg = ring;
    o->OptionNameText = Line(row, "OptionNameText", "", 36, Ink, {0, 0.5f}, {86, 0}, {300, 70}, TextAnchor::MiddleLeft);
    Node* badge = Framed(row, "ActionConsumDisplay", "ArtsResources/Common/Box", Brick);
    badge->Place({1, 0.5f}, {-16, 0}, {110, 62}, {1, 0.5f});
    badge->GetComponent<Image>()->SetColor(Brick);
    badge->GetComponent<Image>()->SetRaycastTarget(false);
    o->ActionConsumDisplay = Line(badge, "Text", "", 32, Cream, {0.5f, 0.5f}, {0, 0}, {110, 60});
    o->ActionConsumBadge = badge;
    o->NoPaperTips = Line(row, "NoPaperTips", "试卷不足", 28, Brick, {1, 0.5f}, {-20, 0}, {160, 60}, TextAnchor::MiddleRight)->node();
    o->NoPaperTips->SetActive(false);
    return o;
}

}  // namespace

Node* ArrangeReviewPanelTemplate(Node* parent) {
    Node* n = parent->AddChild("ArrangeReviewPanel");
    n->Stretch();
    ui::TapBlocker(n, Dim);
    n->AddComponent<CanvasGroup>();
    // ShowArrangeReviewPanel looks for this component on the same node to play the entrance.
    n->AddComponent<UIAnimation>();
    auto* p = n->AddComponent<ArrangeReviewPanel>();
    Weak<ArrangeReviewPanel> w(p);
    // Turns a panel method into a button handler that does nothing once the panel is gone.
    auto on = [w](void (ArrangeReviewPanel::*f)()) {
        return [w, f] {
            if (ArrangeReviewPanel* x = w.get()) (x->*f)();
        };
    };
    Node* card = Framed(n, "Bg", "ArtsResources/Common/Panel", Paper);
    card->Place({0.5f, 0.5f}, {0, 0}, {1400, 800});
    Line(card, "Title", "安排复习", 54, Ink, {0.5f, 1}, {0, -46}, {600, 80});

    // The left half: the two kinds and the paper slot.
    Node* left = card->AddChild("Left");
    left->Place({0, 0.5f}, {40, -56}, {620, 600}, {0, 0.5f});
    WoodButton(left, "XitijiangjieBtn", "习题讲解", {0, 1}, {10, -10}, {290, 110}, on(&ArrangeReviewPanel::Arrangexitijiangjie));
    WoodButton(left, "XiaoceyanBtn", "小测验", {1, 1}, {-10, -10}, {290, 110}, on(&ArrangeReviewPanel::ArrangeXiaoceyan));
    Node* slot = Framed(left, "ExamArrangement", "ArtsResources/Common/Box", Cream);
    slot->Place({0.5f, 0}, {0, 0}, {600, 460}, {0.5f, 0});
    auto* exam = slot->AddComponent<ExamArrangement>();
    p->examArrangement = exam;
    Line(slot, "Caption", "测验试卷", 34, Wood, {0.5f, 1}, {0, -16}, {400, 50});
    Node* cell = ShowGoodTemplate(slot);
    cell->Place({0, 0.5f}, {30, 6}, {220, 250}, {0, 0.5f});
    exam->showGood = cell->GetComponent<ShowGood>();
    Weak<ExamArrangement> we(exam);
    if (exam->showGood) exam->showGood->OnPress = [we] {
        if (ExamArrangement* e = we.get()) e->ShowOneTypeInventoryPanel();
    };
    exam->PaperName = Line(slot, "PaperName", "请选择试卷", 38, Ink, {0, 0.5f}, {280, 60}, {300, 60}, TextAnchor::MiddleLeft);
    exam->PaperEffect = Line(slot, "PaperEffect", "", 28, Wood, {0, 0.5f}, {280, -60}, {300, 160}, TextAnchor::UpperLeft);
    exam->PaperEffect->SetLineSpacing(1.2f);
    WoodButton(slot, "ChoosePaperBtn", "选择试卷", {0.5f, 0}, {0, 20}, {260, 80}, [we] {
        if (ExamArrangement* e = we.get()) e->ShowOneTypeInventoryPanel();
    });
    exam->OnPaperChosen = [w] {
        // A newly chosen paper changes which small exams its stock allows.
        ArrangeReviewPanel* x = w.get();
        // The kind stays in the box after the panel is hidden and shown again, so the box must
        // also be in sight; otherwise choosing a paper would open it unasked. The refresh goes
        // through SelectCourse and so drops the current pick.
        if (x && x->arrangmentBox.CurrentSelectCouseType == SelectCourseType::小测验 && x->box && x->box->activeSelf())
            x->ArrangeXiaoceyan();
    };

    // The right half: the hint until a kind is chosen, then the box.
    Node* right = Framed(card, "Right", "ArtsResources/Common/Box", Cream);
    // On the 1400 wide card the left half ends at 40 + 620 = 660 and this one begins at 1400 - 40
    // - 660 = 700, a gap of 40.
    right->Place({1, 0.5f}, {-40, -56}, {660, 600}, {1, 0.5f});
    p->Tips = Line(right, "Tips", "先选择今天的复习方式：习题讲解，或者用试卷来一次小测验。", 36, Wood, {0.5f, 0.5f}, {0, 0},
                   {540, 300})->node();
    Node* box = right->AddChild("ArrangmentBox");
    box->Stretch();
    p->box = box;
    p->CurrentReviewArrangementText = Line(box, "CurrentReviewArrangementText", "", 38, Ink, {0, 1}, {40, -30}, {580, 60},
                                           TextAnchor::MiddleLeft);
    p->CurrentSelectTimeText = Line(box, "CurrentSelectTimeText", "", 34, Wood, {0, 1}, {40, -96}, {580, 56},
                                    TextAnchor::MiddleLeft);
    // The order matters: a row's place in the list is the index handed to SelectReviewOption.
    for (int k = 0; k < 3; ++k) p->reviewOptions.push_back(OptionRow(box, k));
    WoodButton(box, "BegginBtn", "开始复习", {0.5f, 0}, {0, 26}, {320, 110}, on(&ArrangeReviewPanel::DoArrangement));
    box->SetActive(false);
    n->SetActive(false);
    return n;
}

}  // namespace game
