/*
 * Lays out the course screen in code, fills it and carries the chosen course into the day's
 * lesson. ClassArrangmentTemplate creates the nodes, stores their pointers in the component and
 * then starts the opening routine, which fills the buttons and the averages while the buttons are
 * still hidden. A tap records the button as the current selection, and BegginClass later reads the
 * course from that button and hands its category and type to ClassEventManager. The callbacks and
 * the routine hold weak handles, because closing the screen destroys its whole node.
 */
#include "lessons/ClassArrangment.h"

#include <algorithm>
#include <cstdio>

#include "core/EnumTable.h"
#include "core/GameManager.h"
#include "engine/Format.h"
#include "engine/Button.h"
#include "engine/Graphic.h"
#include "engine/Log.h"
#include "core/ClassEventManager.h"
#include "lessons/ClassOverPanel.h"
#include "core/StudentInfo.h"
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

// The text is dropped silently when no UIPanelManager exists.
void Message(const std::string& text) {
    if (UIPanelManager* ui = UIPanelManager::Instantce.get()) ui->ShowGlobalMessage(text);
}

// The stage of that name, or a locked stand-in of level 0 when the table has no such stage.
std::shared_ptr<Course> StageOrLocked(const std::string& name, CourseType type) {
    // Name and type must both match, so a stage of another subject with the same name is passed
    // over.
    if (ClassEventManager* e = ClassEventManager::Instance.get())
        for (const auto& c : e->CourseList)
            if (c && c->CourseName == name && c->courseType == type) return c;
    if (name != "未解锁") {
        eng::Log::Error("找不到相应课程！");
        return nullptr;
    }
    return std::make_shared<Course>(type, 0, name, "", "");
}

}  // namespace

// ---------------------------------------------------------------- the course list

void ClassProgress::ChangeProgress() {
    // The first call fills the list and returns with the old list still empty. Later calls keep
    // the courses already listed and copy their pointers into the old list, which
    // CheckAndShowCourseUpgrade compares by index.
    IsUpgrade = false;
    if (CouseList.empty()) {
        // The order here is the order of the screen's buttons: SetClassArrangment pairs course k
        // with button k, so a change here needs the same change in the template.
        CouseList = {StageOrLocked("古诗词", CourseType::语文课), StageOrLocked("未解锁", CourseType::数学课),
                     StageOrLocked("未解锁", CourseType::英语课)};
        return;
    }
    OldCourseList.clear();
    OldCourseList = CouseList;
}

void ClassProgress::OldChangeProgress() {
    Current语文课阶段 = 语文课阶段::古诗词;
    Current数学课阶段 = 数学课阶段::数学课未解锁;
    Current英语课阶段 = 英语课阶段::英语课未解锁;
    Current综合课阶段 = 综合课阶段::未解锁;
}

// The threshold is 1500 times the stage number, so 古诗词 (1) asks for 1500 and 字词成语 (3) for 4500.
// This enum starts at 1, so there is no locked case to word.
std::string ClassProgress::GetNextStatStr(语文课阶段 s) {
    return "总理解超过" + std::to_string(1500 * static_cast<int>(s)) + "后进入下一个阶段。";
}

std::string ClassProgress::GetNextStatStr(数学课阶段 s) {
    const int v = static_cast<int>(s);
    // Stage 0 is the locked one and names the total of a different ability, at 700. From stage 1
    // on the figure is 1500 a stage, so 四则运算 (2) gives 3000.
    return v == 0 ? "总理解超过700后解锁。" : "总运算超过" + std::to_string(1500 * v) + "后进入下一个阶段。";
}

std::string ClassProgress::GetNextStatStr(英语课阶段 s) {
    const int v = static_cast<int>(s);
    return v == 0 ? "总运算超过700后解锁。" : "总记忆超过" + std::to_string(1500 * v) + "后进入下一个阶段。";
}

std::string ClassProgress::GetNextStatStr(综合课阶段 s) {
    const int v = static_cast<int>(s);
    // The figure rises by 4500 a stage, three times the step of the single subjects: 世界地理 (2)
    // gives 9000.
    return v == 0 ? "总记忆超过700后解锁。" : "总属性超过" + std::to_string(4500 * v) + "后进入下一个阶段。";
}

// ---------------------------------------------------------------- the averages

void StudentInfoBorad::SetStudentInfoBorad() {
    GameManager* gm = GameManager::Instance.get();
    float sum = 0;
    // Counts just the students that exist, so an empty slot does not pull the average down. With
    // values 80 and 91 and one null entry the average is 171 / 2 = 85.5, and a class with nobody
    // in it shows 0 instead of dividing by zero.
    int n = 0;
    if (gm)
        for (const auto& s : gm->StudentList)
            if (s) {
                sum += s->studentValue.知识;
                ++n;
            }
    const std::string avg = eng::FormatOneDecimal(n ? sum / static_cast<float>(n) : 0);
    if (理解力Text) 理解力Text->SetText("平均理解力：" + avg);
    if (运算力Text) 运算力Text->SetText("平均运算力：" + avg);
    if (记忆力Text) 记忆力Text->SetText("平均记忆力：" + avg);
}

// ---------------------------------------------------------------- a course button

void ClassBtn::SetClassBtn(std::shared_ptr<Course> course, std::function<void()> action) {
    // A null course leaves the texts, stars and locked mark as they were, but the click action is
    // still set. BegginClass then refuses such a button because its ThisCourse is null.
    ThisCourse = std::move(course);
    if (ThisCourse) {
        ThisClassType = ThisCourse->courseType;
        // Level 0 counts as locked for 数学课 and 英语课 alone. A button of another type keeps its stars
        // shown and its LockedImg untouched, which is why the template creates that mark hidden.
        const bool locked = (ThisClassType == CourseType::数学课 || ThisClassType == CourseType::英语课) && ThisCourse->CourseLevel == 0;
        if (LockedImg && (ThisClassType == CourseType::数学课 || ThisClassType == CourseType::英语课)) LockedImg->SetActive(locked);
        ShowStars(ThisCourse->CourseLevel);
        // The locked mark stands where the stars would be.
        for (eng::Text* star : StarList)
            if (star) star->node()->SetActive(!locked);
        if (ClassStatText) ClassStatText->SetText("阶段：" + ThisCourse->ShownName());
        if (ClassStatDescriptText) ClassStatDescriptText->SetText(ThisCourse->GetTheNextRequire());
    }
    if (auto* b = node()->GetComponent<Button>()) b->onClick.Set(std::move(action));
}

void ClassBtn::ShowStars(int count) {
    // Lights the first count stars and dims the rest: level 2 of four stars gives two lit and two
    // dim. A level above the number of stars lights them all, and level 0 lights none.
    for (size_t k = 0; k < StarList.size(); ++k)
        if (StarList[k]) StarList[k]->SetColor(static_cast<int>(k) < count ? ActiveStar : NagtiveStar);
}

void ClassBtn::SelectThis() {
    if (SelectCircle) SelectCircle->SetActive(true);
}

void ClassBtn::CancelThis() {
    if (SelectCircle) SelectCircle->SetActive(false);
}

// ---------------------------------------------------------------- the screen

Routine ClassArrangment::ShowSelectClassAni() {
    // The node can be destroyed while this routine is suspended, so the weak handle is tested
    // after each wait before a member is touched again.
    Weak<ClassArrangment> self(this);
    node()->SetActive(true);
    // Hidden first, so that the buttons do not flash up before their turn to fade in below.
    for (ClassBtn* b : ClassBtnlist)
        if (b) b->node()->SetActive(false);
    SetClassArrangment();
    // These three movements are started without waiting, so they run alongside the top bar's. The
    // top bar's movement is the one awaited, and its 0.2 seconds hold back the course buttons.
    for (auto [a, from, distance] : {std::tuple{RightIte, MoveInDerection::从右, 100.0f}, std::tuple{BottomItem, MoveInDerection::从下, 100.0f},
                                     std::tuple{LeftItem, MoveInDerection::从左, 100.0f}})
        if (a) {
            a->node()->SetActive(true);
            a->StartRoutine(a->MoveInFixDistance(from, 0.2f, distance));
        }
    if (TopItem) {
        TopItem->node()->SetActive(true);
        co_await TopItem->MoveInFixDistance(MoveInDerection::从上, 0.2f, 120);
    }
    if (!self) co_return;
    for (ClassBtn* b : ClassBtnlist) {
        if (!b) continue;
        b->node()->SetActive(true);
        if (auto* a = b->node()->GetComponent<UIAnimation>()) co_await a->FadeIn(0.2f);
        // The loop walks a member vector, so going on after the screen is gone would read freed
        // memory.
        if (!self) co_return;
    }
    CheckAndShowCourseUpgrade();
}

// The progress object is made once and kept for later calls. A button with no course at its index
// gets null, and each click callback holds weak handles to both the screen and the button, since
// either may be gone by the time of a tap.
void ClassArrangment::SetClassArrangment() {
    if (!classProgress) classProgress = std::make_shared<ClassProgress>();
    classProgress->ChangeProgress();
    for (size_t k = 0; k < ClassBtnlist.size(); ++k) {
        ClassBtn* b = ClassBtnlist[k];
        if (!b) continue;
        Weak<ClassArrangment> self(this);
        Weak<ClassBtn> wb(b);
        b->SetClassBtn(k < classProgress->CouseList.size() ? classProgress->CouseList[k] : nullptr, [self, wb] {
            if (ClassArrangment* s = self.get(); s && wb) s->SelectThisClass(wb.get());
        });
    }
    if (studentInfoBorad) studentInfoBorad->SetStudentInfoBorad();
}

void ClassArrangment::SelectThisClass(ClassBtn* btn) {
    if (SoundManager* s = SoundManager::Instance()) s->PlayComfirmSound();
    // The old mark goes off before the new one comes on, so tapping the selected button again
    // leaves it selected. Passing null just clears the selection.
    if (CurrentSelectBtn) CurrentSelectBtn->CancelThis();
    CurrentSelectBtn = btn;
    if (btn) btn->SelectThis();
}

// Checks run before begun_ is set, so a refused tap can be followed by another choice. Once a
// lesson has been arranged, further taps return false without a message.
bool ClassArrangment::BegginClass() {
    if (begun_) return false;
    if (!CurrentSelectBtn || !CurrentSelectBtn->ThisCourse) {
        Message("请先选择一个课程类别！");
        return false;
    }
    // The reference stays valid because the button's shared pointer keeps the course alive.
    const Course& course = *CurrentSelectBtn->ThisCourse;
    const auto catogery = ParseEnum<ClassCatogery>(course.CourseName);
    ClassEventManager* e = ClassEventManager::Instance.get();
    // A locked course names no category: there is no lesson to build from it yet.
    if (!catogery || course.CourseLevel == 0 || !e) {
        Message("课程未解锁！");
        return false;
    }
    // Set ahead of the call, so a second press cannot arrange the lesson twice.
    begun_ = true;
    e->ArrangeTodayClass(*catogery, course.courseType);
    return true;
}

void ClassArrangment::CheckAndShowCourseUpgrade() {
    if (!classProgress || !classProgress->IsUpgrade) return;
    auto& olds = classProgress->OldCourseList;
    const auto& now = classProgress->CouseList;
    for (size_t k = 0; k < olds.size() && k < now.size(); ++k) {
        // Walks both lists by index up to the shorter one and stops at the first course whose
        // level differs. That entry is then copied to the old list, so the same difference is not
        // found again.
        if (!olds[k] || !now[k] || olds[k]->CourseLevel == now[k]->CourseLevel) continue;
        if (CourseUpgradePanel) CourseUpgradePanel->SetCourseUpgrade(*now[k]);
        olds[k] = now[k];
        return;
    }
}

void ClassArrangment::CloseThis() { Node::Destroy(node()); }

// ---------------------------------------------------------------- the template

namespace {

// The returned UIAnimation is what ShowSelectClassAni slides in; callers reach the node itself
// through it.
UIAnimation* Edge(Node* parent, const std::string& name) {
    Node* n = parent->AddChild(name);
    n->AddComponent<CanvasGroup>();
    return n->AddComponent<UIAnimation>();
}

// SetClassBtn looks up the Button and the opening routine looks up the UIAnimation on this same
// node, so both must sit on the root of the button and not on a child.
ClassBtn* CourseButton(Node* parent, const std::string& name, const char* badge, Color colour, float y) {
    Node* b = Framed(parent, name, "ArtsResources/Common/Panel", Cream);
    b->Place({0.5f, 0.5f}, {0, y}, {900, 200});
    b->AddComponent<CanvasGroup>();
    b->AddComponent<UIAnimation>();
    b->AddComponent<Button>();
    auto* c = b->AddComponent<ClassBtn>();
    Node* ring = b->AddChild("SelectCircle");
    // Negative margins push the ring 10 units past each side of the button. At sibling index 0 it
    // lies behind the other children, and it takes no raycasts, so it does not catch the button's
    // taps.
    ring->Stretch(-10, -10, -10, -10);
    ring->AddComponent<Image>(Color{0.96f, 0.68f, 0.16f, 0.55f})->SetRaycastTarget(false);
    ring->SetSiblingIndex(0);
    ring->SetActive(false);
    c->SelectCircle = ring;
    Node* icon = Framed(b, "ClassIcon", "ArtsResources/Common/Box", colour);
    icon->Place({0, 0.5f}, {30, 0}, {140, 140}, {0, 0.5f});
    icon->GetComponent<Image>()->SetColor(colour);
    icon->GetComponent<Image>()->SetRaycastTarget(false);
    Line(icon, "Text", badge, 80, Cream, {0.5f, 0.5f}, {0, 0}, {140, 140});
    c->ClassStatText = Line(b, "ClassStatText", "", 44, Ink, {0, 1}, {200, -26}, {420, 70}, TextAnchor::MiddleLeft);
    c->ClassStatDescriptText = Line(b, "ClassStatDescriptText", "", 28, Wood, {0, 0}, {200, 24}, {420, 44}, TextAnchor::MiddleLeft);
    // Four stars match the highest stage number, 4. Their x offsets from the right edge are -290,
    // -226, -162 and -98.
    for (int k = 0; k < 4; ++k)
        c->StarList.push_back(Line(b, "Star" + std::to_string(k + 1), "★", 52, c->NagtiveStar, {1, 0.5f},
                                   {-290.0f + k * 64, 0}, {60, 80}));
    Node* locked = Framed(b, "LockedImg", "ArtsResources/Common/Box", Wood);
    locked->Place({1, 0.5f}, {-40, 0}, {240, 90}, {1, 0.5f});
    locked->GetComponent<Image>()->SetColor(Wood);
    locked->GetComponent<Image>()->SetRaycastTarget(false);
    Line(locked, "Text", "未解锁", 40, Cream, {0.5f, 0.5f}, {0, 0}, {200, 80});
    locked->SetActive(false);
    c->LockedImg = locked;
    return c;
}

}  // namespace

// Returns the screen's root node, already filled with its parts and with the opening routine
// started.
Node* ClassArrangmentTemplate(Node* parent) {
    Node* n = parent->AddChild("ClassArrangment");
    n->Stretch();
    ui::TapBlocker(n, Color{0.36f, 0.27f, 0.19f, 1});
    auto* s = n->AddComponent<ClassArrangment>();
    Weak<ClassArrangment> w(s);

    s->TopItem = Edge(n, "TopItem");
    Node* top = s->TopItem->node();
    top->Place({0.5f, 1}, {0, 0}, {1920 * 2, 130}, {0.5f, 1});
    top->AddComponent<Image>(Wood)->SetRaycastTarget(false);
    Line(top, "Title", "课程安排", 56, Cream, {0.5f, 0.5f}, {0, 0}, {600, 90});

    s->LeftItem = Edge(n, "LeftItem");
    Node* left = s->LeftItem->node();
    left->Place({0.5f, 0.5f}, {-260, -30}, {1000, 760});
    // The buttons are 200 high and 240 apart, which leaves gaps of 40: the first spans 140 to 340
    // and the second -100 to 100. They are pushed in the order ClassProgress lists its courses.
    s->ClassBtnlist.push_back(CourseButton(left, "语文课", "语", Brick, 240));
    s->ClassBtnlist.push_back(CourseButton(left, "数学课", "数", Color{0.27f, 0.48f, 0.66f, 1}, 0));
    s->ClassBtnlist.push_back(CourseButton(left, "英语课", "英", Leaf, -240));

    s->RightIte = Edge(n, "RightIte");
    // The framed board is a stretched child of the animated node, so it moves along with it.
    Node* right = Framed(s->RightIte->node(), "StudentInfoBorad", "ArtsResources/Common/Panel", Paper);
    s->RightIte->node()->Place({0.5f, 0.5f}, {560, 60}, {520, 520});
    right->Stretch();
    auto* board = right->AddComponent<StudentInfoBorad>();
    s->studentInfoBorad = board;
    Line(right, "Title", "班级平均", 44, Ink, {0.5f, 1}, {0, -40}, {400, 70});
    board->理解力Text = Line(right, "理解力", "", 36, Wood, {0.5f, 1}, {0, -150}, {440, 60});
    board->运算力Text = Line(right, "运算力", "", 36, Wood, {0.5f, 1}, {0, -240}, {440, 60});
    board->记忆力Text = Line(right, "记忆力", "", 36, Wood, {0.5f, 1}, {0, -330}, {440, 60});

    s->BottomItem = Edge(n, "BottomItem");
    Node* bottom = s->BottomItem->node();
    bottom->Place({0.5f, 0}, {560, 60}, {520, 260}, {0.5f, 0});
    WoodButton(bottom, "BegginBtn", "开始上课", {0.5f, 1}, {0, 0}, {360, 120}, [w] {
        if (ClassArrangment* x = w.get()) x->BegginClass();
    });
    PressedByBack(WoodButton(bottom, "CloseBtn", "关闭", {0.5f, 0}, {0, 0}, {240, 100}, [w] {
        if (ClassArrangment* x = w.get()) x->CloseThis();
    }));

    // The level-up panel of a course that moved on since the last opening.
    ClassOverPanel* over = ClassOverPanelTemplate(n);
    s->CourseUpgradePanel = over->courseUpgrade;
    // Comes after all the wiring, because the routine reads the buttons, the edge parts, the board
    // and the upgrade panel set above.
    s->StartRoutine(s->ShowSelectClassAni());
    return n;
}

}  // namespace game
