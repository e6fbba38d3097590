/*
 * Keeps today's list, the paper stock and the cells on screen in step, and turns a review run at
 * once into exam-skill gains. Add buttons go through AddCourse and cancel buttons through
 * DeletCourse; both redraw the cells from TodaySelectCourseList. papersTaken_ counts the papers
 * held by listed small exams, and OnDestroy gives back what is still counted. ChooseReviewWay
 * works apart from the list: Walk applies the students' gains first, then the UI manager gets the
 * finished lines to show behind a cover.
 */
#include "lessons/NewSelectCoursePanel.h"

#include <algorithm>

#include "core/EnumTable.h"
#include "core/GameManager.h"
#include "engine/Button.h"
#include "engine/Graphic.h"
#include "engine/Random.h"
#include "goods/Good.h"
#include "core/Inventory.h"
#include "goods/InventoryManager.h"
#include "goods/SelectOneTypeGoodPanel.h"
#include "core/StudentInfo.h"
#include "students/StudentSit.h"
#include "core/BlackCover.h"
#include "ui/SoundManager.h"
#include "ui/UIAnimation.h"
#include "core/UIPanelManager.h"
#include "core/UITemplates.h"
#include "lessons/LessonWidgets.h"
#include "ui/BackButton.h"

using namespace eng;
using namespace game::lessonui;

namespace game {

namespace {

using namespace ui::palette;

void Message(const std::string& text) {
    if (UIPanelManager* ui = UIPanelManager::Instantce.get()) ui->ShowGlobalMessage(text);
}

const char* BadgeOf(SelectCourseType kind) {
    switch (kind) {
        case SelectCourseType::语文课: return "语";
        case SelectCourseType::数学课: return "数";
        case SelectCourseType::英语课: return "英";
        case SelectCourseType::复习: return "复";
        case SelectCourseType::小测验: return "测";
    }
    return "";
}

// Entries are told apart by kind and paper name alone, so two listed exams with the same paper are
// equal and either may be removed for the other.
bool Same(const TodaySelectCourse& a, const TodaySelectCourse& b) {
    return a.selectCourseType == b.selectCourseType && a.GoodName == b.GoodName;
}

EventType ToneOf(NewSelectCoursePanel::Outcome o) {
    return o == NewSelectCoursePanel::Outcome::Poor ? EventType::坏
         : o == NewSelectCoursePanel::Outcome::Good ? EventType::好
                                                    : EventType::一般;
}

}  // namespace

// ---------------------------------------------------------------- cells

void NewSingleSelectCourseDisplay::SetThis(const TodaySelectCourse& entry) {
    ThisTodaySelectCourse = entry;
    if (SelectCourseName) SelectCourseName->SetText(std::string(EnumName(entry.selectCourseType)));
    if (SelectCourseSubName && entry.selectCourseType == SelectCourseType::小测验) SelectCourseSubName->SetText(entry.GoodName);
    // Cells are reused as the list shifts, so a course must clear the paper name a small exam may
    // have left here.
    if (SelectCourseSubName && entry.selectCourseType != SelectCourseType::小测验) SelectCourseSubName->SetText("");
    if (CourseImg) CourseImg->SetText(BadgeOf(entry.selectCourseType));
}

void NewSingleSelectCourseDisplay::CancleThis() {
    if (newSelectCoursePanel) newSelectCoursePanel->DeletCourse(ThisTodaySelectCourse);
}

// Only the review kind fills the card; any other kind is stored and leaves the texts and the
// progress node as they were.
void CourseArrangement::SetCourseArrangement(SelectCourseType kind) {
    ThisSelectCourseType = kind;
    if (kind != SelectCourseType::复习) return;
    if (CourseNameText) CourseNameText->SetText("习题讲解");
    if (CourseSubNameText) CourseSubNameText->SetText("");
    if (CourseDescriptText) CourseDescriptText->SetText("获取少量知识，少量考试技巧。");
    if (COurseProcess) COurseProcess->SetActive(false);
}

void CourseArrangement::DoArrange() {
    if (newSelectCoursePanel) newSelectCoursePanel->ChooseReviewWay(SelectCourseType::复习, "");
}

// ---------------------------------------------------------------- the list

NewSelectCoursePanel::Outcome NewSelectCoursePanel::OutcomeOf(int r) {
    // Both bounds are exclusive: of the draws 0 to 99, 20 are poor (0 to 19), 61 ordinary (20 to
    // 80) and 19 good (81 to 99).
    if (r < 20) return Outcome::Poor;
    if (r > 80) return Outcome::Good;
    return Outcome::Ordinary;
}

// A set Draw replaces the random source for outcomes only; Walk still picks the wording of each
// line from Random::Global.
int NewSelectCoursePanel::DrawOne() { return Draw ? Draw() : Random::Global().Range(0, 100); }

int NewSelectCoursePanel::PapersTaken(const std::string& paper) const {
    auto it = papersTaken_.find(paper);
    return it == papersTaken_.end() ? 0 : it->second;
}

bool NewSelectCoursePanel::AddCourse(const TodaySelectCourse& entry) {
    // The limit is tested first so that a small exam refused by a full list takes no paper.
    if (TodaySelectCourseList.size() >= 4) {
        Message("今日课程已满！");
        return false;
    }
    if (entry.selectCourseType == SelectCourseType::小测验) {
        // A small-exam entry holds its paper: one is taken from the stock now.
        InventoryManager* inv = InventoryManager::Instance.get();
        // LoseGood takes the paper as it answers, so it is the last test, reached only with an
        // inventory and a name. The name is empty when the exam card shows no paper.
        if (!inv || entry.GoodName.empty() || !inv->LoseGood(entry.GoodName, 1)) {
            Message("所需物品不足！");
            return false;
        }
        // DeletCourse and OnDestroy give papers back by this count, so it rises only after
        // LoseGood has succeeded. The card is refreshed because that may have been the last paper
        // of its kind.
        ++papersTaken_[entry.GoodName];
        RefreshPaper();
    }
    TodaySelectCourseList.push_back(entry);
    // Grouping cannot change a list of two, so it starts at three. It comes before the redraw,
    // which shows the list in its stored order.
    if (TodaySelectCourseList.size() >= 3) ArrangeCourse();
    UpdateTodaySelectCourseDisplay();
    return true;
}

// Puts entries of one kind side by side, kinds in order of first appearance: 语文, 数学, 语文 becomes
// 语文, 语文, 数学. The third group takes every remaining kind. With four different kinds it holds the
// last two, which is still in order; a list longer than four could leave kinds mixed there.
void NewSelectCoursePanel::ArrangeCourse() {
    std::vector<TodaySelectCourse> groups[3];
    for (const TodaySelectCourse& e : TodaySelectCourseList) {
        if (groups[0].empty() || groups[0].front().selectCourseType == e.selectCourseType) groups[0].push_back(e);
        else if (groups[1].empty() || groups[1].front().selectCourseType == e.selectCourseType) groups[1].push_back(e);
        else groups[2].push_back(e);
    }
    TodaySelectCourseList.clear();
    for (auto& g : groups) TodaySelectCourseList.insert(TodaySelectCourseList.end(), g.begin(), g.end());
}

void NewSelectCoursePanel::UpdateTodaySelectCourseDisplay() {
    for (auto* cell : newSingleSelectCourseDisplayList)
        if (cell) cell->node()->SetActive(false);
    if (EmptyTips) EmptyTips->SetActive(TodaySelectCourseList.empty());
    // Entry k goes to cell k, and an entry beyond the last cell would stay in the list unshown.
    for (size_t k = 0; k < TodaySelectCourseList.size() && k < newSingleSelectCourseDisplayList.size(); ++k) {
        if (!newSingleSelectCourseDisplayList[k]) continue;
        newSingleSelectCourseDisplayList[k]->node()->SetActive(true);
        newSingleSelectCourseDisplayList[k]->SetThis(TodaySelectCourseList[k]);
    }
}

void NewSelectCoursePanel::DeletCourse(const TodaySelectCourse& entry) {
    // Only the first equal entry goes. `entry` may be a cell's own ThisTodaySelectCourse, which
    // the redraw overwrites, so it must not be read after UpdateTodaySelectCourseDisplay.
    auto it = std::find_if(TodaySelectCourseList.begin(), TodaySelectCourseList.end(),
                           [&](const TodaySelectCourse& e) { return Same(e, entry); });
    if (it == TodaySelectCourseList.end()) return;
    // A paper goes back only for a paper this screen took.
    if (entry.selectCourseType == SelectCourseType::小测验 && PapersTaken(entry.GoodName) > 0) {
        if (InventoryManager* inv = InventoryManager::Instance.get()) inv->GainGood(entry.GoodName, 1);
        // Counting down keeps OnDestroy from giving the same paper back a second time.
        --papersTaken_[entry.GoodName];
        RefreshPaper();
    }
    TodaySelectCourseList.erase(it);
    UpdateTodaySelectCourseDisplay();
}

void NewSelectCoursePanel::RefreshPaper() {
    if (!showGood) return;
    InventoryManager* inv = InventoryManager::Instance.get();
    // The paper on show stays while any of it is left, so the player's choice survives adding and
    // cancelling. Once it has run out, or if the cell is empty, the first paper with a positive
    // amount replaces it.
    std::shared_ptr<Inventory> shown = showGood->isEmpty ? nullptr : showGood->thisInventory;
    if (!shown || shown->Amout <= 0) {
        InventoryList papers = inv ? inv->GetOneTypeInventory(ConsumableType::试卷) : InventoryList{};
        shown = nullptr;
        for (auto& p : papers)
            if (p && p->Amout > 0) {
                shown = p;
                break;
            }
    }
    if (shown) showGood->SetShowGood(shown);
    else showGood->SetShowGoodEmpty();
}

// ---------------------------------------------------------------- running a review at once

std::vector<OneSentenceEventStr> NewSelectCoursePanel::Walk(std::vector<ClassOverInfo>& list, const float bases[3],
                                                            const char* const phrases[3][2]) {
    // One pass over the class, shared by both reviews. Each student's gain is applied at once,
    // with one entry added to `list` and one line returned, so a second call would raise the
    // skills again. Without a GameManager nothing is added.
    std::vector<OneSentenceEventStr> lines;
    GameManager* gm = GameManager::Instance.get();
    if (!gm) return lines;
    for (const auto& s : gm->StudentList) {
        if (!s) continue;
        const Outcome o = OutcomeOf(DrawOne());
        // The outcome's value indexes both tables, so their rows must follow the enum: Poor 0,
        // Ordinary 1, Good 2.
        const int k = static_cast<int>(o);
        const float gain = s->GainExamSkill(bases[k]);
        list.emplace_back(s, 0, 0, 0, gain);
        const char* phrase = phrases[k][Random::Global().Index(2)];
        lines.emplace_back(s->StudentName + ForSex(phrase, s->sex) + "考试技巧+" + StudentSit::Shortest(gain), ToneOf(o));
    }
    return lines;
}

std::vector<OneSentenceEventStr> NewSelectCoursePanel::DoStudent讲解(std::vector<ClassOverInfo>& list) {
    // An explanation uses no goods, so its bases are fixed: a draw of 10 passes 3 to
    // GainExamSkill, 50 passes 4 and 90 passes 5.
    static const float bases[3] = {3, 4, 5};
    static const char* const phrases[3][2] = {
        {"同学听了你的讲解，觉得似懂非懂，", "同学觉得你讲得并没有啥道理，可能是他没理解透，"},
        {"同学听懂了你的讲解，收获了不少知识，", "同学觉得你讲解得挺有道理，"},
        {"同学听了你的讲解，如同醍醐灌顶，", "同学听了你的讲解，似乎被打通了任督二脉，"}};
    return Walk(list, bases, phrases);
}

std::vector<OneSentenceEventStr> NewSelectCoursePanel::DoStudentSmallExam(std::vector<ClassOverInfo>& list, const std::string& paper) {
    InventoryManager* inv = InventoryManager::Instance.get();
    const auto* good = inv ? dynamic_cast<const Consumable*>(inv->GetGood(paper)) : nullptr;
    const float value = good ? static_cast<float>(good->EffectValue) : 0;
    // The paper's EffectValue is the ordinary base and the outcome moves it by one: a value of 6
    // gives 5, 6 and 7. The array depends on the paper, so unlike the phrases it cannot be static.
    const float bases[3] = {value - 1, value, value + 1};
    static const char* const phrases[3][2] = {
        {"同学今天状态不佳，做题做得有点犯困，", "同学可能今天状态不好，没有太多收获，"},
        {"同学测验成绩不错，收获了不少知识，", "同学感觉从试题中获得了不少考试技巧，"},
        {"同学觉得今天的题目很棒，完全填补了他的知识空缺，", "同学通过这次测试锻炼了考试心态，"}};
    return Walk(list, bases, phrases);
}

bool NewSelectCoursePanel::ChooseReviewWay(SelectCourseType kind, const std::string& paper) {
    if (running_) return false;  // one review at a time: the screen goes once it runs
    std::vector<ClassOverInfo> list;
    std::vector<OneSentenceEventStr> lines;
    BlackCoverType cover = BlackCoverType::讲解;
    if (kind == SelectCourseType::复习) {
        lines = DoStudent讲解(list);
    } else if (kind == SelectCourseType::小测验) {
        // An exam run at once sets a paper of the stock and keeps it (only a listed exam holds
        // its paper); without one in stock there is no exam.
        InventoryManager* inv = InventoryManager::Instance.get();
        // A paper held by a listed exam has already left the stock, so a single paper cannot be
        // both listed and used here.
        if (!inv || paper.empty() || !inv->ContainGood(paper, 1)) {
            Message("所需物品不足！");
            return false;
        }
        lines = DoStudentSmallExam(list, paper);
        cover = BlackCoverType::小测验;
    } else {
        return false;
    }
    // Set only now, so an attempt refused for lack of a paper can be repeated. The gains are
    // already applied; what follows only presents them, so a missing UI manager still counts as a
    // run.
    running_ = true;
    if (SoundManager* s = SoundManager::Instance()) s->PlayComfirmSound();
    UIPanelManager* ui = UIPanelManager::Instantce.get();
    if (!ui) return true;
    // The callbacks may run after this panel is destroyed, so they hold no `this`, look the
    // manager up again and carry `list` by value.
    ui->LongTimeActivityAndShowCondition(
        nullptr,
        [] {
            if (UIPanelManager* u = UIPanelManager::Instantce.get()) u->DestroyAllPanel();
        },
        [list] {
            if (UIPanelManager* u = UIPanelManager::Instantce.get()) u->ShowReviewOverPanel(list);
        },
        lines, cover);
    return true;
}

void NewSelectCoursePanel::CloseThis() { Node::Destroy(node()); }

void NewSelectCoursePanel::OnDestroy() {
    // However the screen goes, the papers its entries hold go back to the stock.
    InventoryManager* inv = InventoryManager::Instance.get();
    // Papers already returned by DeletCourse no longer count here, and clearing the map afterwards
    // means a repeated call gives nothing back twice.
    for (auto& [paper, taken] : papersTaken_)
        if (inv && taken > 0) inv->GainGood(paper, taken);
    papersTaken_.clear();
}

// ---------------------------------------------------------------- the template

namespace {

// Returns the Text so that a list cell can change the character later. The font size follows the
// side, cut to a whole number: side 90 gives 49.
Text* Badge(Node* parent, const std::string& text, Vec2 anchor, Vec2 pos, float side) {
    Node* badge = Framed(parent, "CourseImg", "ArtsResources/Common/Box", Brick);
    badge->Place(anchor, pos, {side, side}, anchor);
    badge->GetComponent<Image>()->SetColor(Brick);
    badge->GetComponent<Image>()->SetRaycastTarget(false);
    return Line(badge, "Text", text, static_cast<int>(side * 0.55f), Cream, {0.5f, 0.5f}, {0, 0}, {side, side});
}

}  // namespace

Node* NewSelectCoursePanelTemplate(Node* parent) {
    Node* n = parent->AddChild("NewSelectCoursePanel");
    n->Stretch();
    ui::TapBlocker(n, Dim);
    n->AddComponent<CanvasGroup>();
    auto* anim = n->AddComponent<UIAnimation>();
    auto* p = n->AddComponent<NewSelectCoursePanel>();
    // The handlers below hold weak references and check them before use, because one may be called
    // once the panel is gone.
    Weak<NewSelectCoursePanel> w(p);
    Node* card = Framed(n, "Bg", "ArtsResources/Common/Panel", Paper);
    card->Place({0.5f, 0.5f}, {0, 0}, {1760, 960});
    Line(card, "Title", "今日课程安排", 54, Ink, {0.5f, 1}, {0, -44}, {700, 80});
    PressedByBack(WoodButton(card, "CloseBtn", "关闭", {1, 1}, {-40, -34}, {200, 96}, [w] {
        if (NewSelectCoursePanel* x = w.get()) x->CloseThis();
    }));

    // Today's entries, four at most, each with its cancel button.
    Node* list = Framed(card, "TodaySelectCourseList", "ArtsResources/Common/Box", Cream);
    list->Place({0.5f, 1}, {0, -140}, {1640, 270}, {0.5f, 1});
    p->EmptyTips = Line(list, "Empty", "今天的安排还空着，从下面挑选要上的内容吧。", 32, Wood, {0.5f, 0.5f}, {0, 0}, {1200, 60})->node();
    // Four cells match the limit in AddCourse, so the two must change together. They start every
    // 402 units and are 380 wide, so the last spans 1236 to 1616 of the list's 1640.
    for (int k = 0; k < 4; ++k) {
        Node* c = Framed(list, "NewSingleSelectCourseDisplay" + std::to_string(k + 1), "ArtsResources/Common/Panel", Paper);
        c->Place({0, 0.5f}, {30.0f + k * 402, 0}, {380, 230}, {0, 0.5f});
        auto* cell = c->AddComponent<NewSingleSelectCourseDisplay>();
        cell->newSelectCoursePanel = p;
        cell->CourseImg = Badge(c, "", {0, 1}, {24, -24}, 90);
        cell->SelectCourseName = Line(c, "SelectCourseName", "", 40, Ink, {0, 1}, {130, -24}, {230, 62}, TextAnchor::MiddleLeft);
        cell->SelectCourseSubName = Line(c, "SelectCourseSubName", "", 30, Wood, {0, 1}, {130, -86}, {230, 46}, TextAnchor::MiddleLeft);
        Weak<NewSingleSelectCourseDisplay> wc(cell);
        PressedByBack(WoodButton(c, "CancelBtn", "取消", {0.5f, 0}, {0, 18}, {180, 72}, [wc] {
            if (NewSingleSelectCourseDisplay* x = wc.get()) x->CancleThis();
        }, 30));
        c->SetActive(false);
        p->newSingleSelectCourseDisplayList.push_back(cell);
    }

    // What can be added: the three courses, the exercise explanation and the small exam.
    Node* offers = card->AddChild("Offers");
    offers->Place({0.5f, 0}, {0, 40}, {1640, 470}, {0.5f, 0});
    // Makes the add handler for one kind. The paper is read at the press, not when the button is
    // built, so the exam takes the one then on show. With none on show the name stays empty and
    // AddCourse refuses the entry.
    auto add = [w](SelectCourseType kind) {
        return [w, kind] {
            NewSelectCoursePanel* x = w.get();
            if (!x) return;
            TodaySelectCourse e;
            e.selectCourseType = kind;
            if (kind == SelectCourseType::小测验 && x->showGood && !x->showGood->isEmpty && x->showGood->thisInventory)
                e.GoodName = x->showGood->thisInventory->GoodName;
            if (SoundManager* s = SoundManager::Instance()) s->PlayComfirmSound();
            x->AddCourse(e);
        };
    };
    const SelectCourseType courses[] = {SelectCourseType::语文课, SelectCourseType::数学课, SelectCourseType::英语课};
    // The row is spaced by hand: the courses end at 880, the review card spans 910 to 1260, and
    // the exam card, held to the right edge, starts at 1270 of 1640.
    for (int k = 0; k < 3; ++k) {
        const std::string name(EnumName(courses[k]));
        Node* c = Framed(offers, name, "ArtsResources/Common/Panel", Cream);
        c->Place({0, 0.5f}, {0.0f + k * 300, 0}, {280, 450}, {0, 0.5f});
        Badge(c, BadgeOf(courses[k]), {0.5f, 1}, {0, -40}, 120);
        Line(c, "Name", name, 40, Ink, {0.5f, 1}, {0, -176}, {260, 62});
        WoodButton(c, "AddBtn", "加入", {0.5f, 0}, {0, 26}, {200, 86}, add(courses[k]));
    }
    Node* review = Framed(offers, "CourseArrangement", "ArtsResources/Common/Panel", Cream);
    review->Place({0, 0.5f}, {910, 0}, {350, 450}, {0, 0.5f});
    auto* arrangement = review->AddComponent<CourseArrangement>();
    arrangement->newSelectCoursePanel = p;
    Badge(review, "复", {0.5f, 1}, {0, -30}, 100);
    arrangement->CourseNameText = Line(review, "CourseNameText", "", 40, Ink, {0.5f, 1}, {0, -140}, {320, 62});
    arrangement->CourseSubNameText = Line(review, "CourseSubNameText", "", 28, Wood, {0.5f, 1}, {0, -196}, {320, 42});
    arrangement->CourseDescriptText = Line(review, "CourseDescriptText", "", 28, Wood, {0.5f, 1}, {0, -232}, {300, 90});
    arrangement->COurseProcess = review->AddChild("COurseProcess");
    Weak<CourseArrangement> wa(arrangement);
    WoodButton(review, "AddBtn", "加入", {0, 0}, {20, 24}, {150, 86}, add(SelectCourseType::复习));
    WoodButton(review, "DoArrangeBtn", "马上讲解", {1, 0}, {-20, 24}, {150, 86}, [wa] {
        if (CourseArrangement* a = wa.get()) a->DoArrange();
    }, 30);
    // Must follow the assignments above, since SetCourseArrangement skips each text or node that
    // is still null.
    arrangement->SetCourseArrangement(SelectCourseType::复习);

    Node* exam = Framed(offers, "SmallExam", "ArtsResources/Common/Panel", Cream);
    exam->Place({1, 0.5f}, {0, 0}, {370, 450}, {1, 0.5f});
    Line(exam, "Name", "小测验", 40, Ink, {0.5f, 1}, {0, -20}, {320, 62});
    Node* cell = ShowGoodTemplate(exam);
    cell->Place({0.5f, 1}, {0, -86}, {180, 200}, {0.5f, 1});
    Line(exam, "Hint", "点格子选试卷", 26, Wood, {0.5f, 0}, {0, 124}, {320, 40});
    p->showGood = cell->GetComponent<ShowGood>();
    // Choosing a paper only changes what the cell shows; the stock is touched when the exam is
    // added. The inner callback checks the panel again, as it may have closed while the chooser
    // was open.
    if (p->showGood) p->showGood->OnPress = [w] {
        NewSelectCoursePanel* x = w.get();
        InventoryManager* inv = InventoryManager::Instance.get();
        UIPanelManager* ui = UIPanelManager::Instantce.get();
        if (!x || !inv || !ui) return;
        ui->ShowSelectOneTypeGoodPanel(inv->GetOneTypeInventory(ConsumableType::试卷), [w](std::shared_ptr<Inventory> paper) {
            if (NewSelectCoursePanel* y = w.get(); y && y->showGood && paper) y->showGood->SetShowGood(paper);
        }, "选择试卷");
    };
    WoodButton(exam, "AddBtn", "加入", {0, 0}, {20, 24}, {160, 86}, add(SelectCourseType::小测验));
    WoodButton(exam, "DoExamBtn", "马上测验", {1, 0}, {-20, 24}, {160, 86}, [w] {
        NewSelectCoursePanel* x = w.get();
        if (!x) return;
        std::string paper = x->showGood && !x->showGood->isEmpty && x->showGood->thisInventory ? x->showGood->thisInventory->GoodName : "";
        x->ChooseReviewWay(SelectCourseType::小测验, paper);
    }, 30);
    // Needs showGood to be set already; it gives the cell its first paper.
    p->RefreshPaper();
    anim->StartRoutine(anim->MoveInFixDistance(MoveInDerection::从下, 0.3f, 200));
    return n;
}

}  // namespace game
