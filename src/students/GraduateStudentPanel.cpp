/*
 * Builds a card of past graduates and pages through it. Template makes the node tree, with empty
 * texts and the buttons wired; ShowGraduateStudentPanel must then be called to copy the records,
 * fill the statistics and show page 1. From then on PageNum, MaxPageNum and that copy are the
 * shared state: the page buttons move PageNum, and ShowPage refills the same six rows from it.
 * Close fades the card out and then destroys the panel's node.
 */
#include "students/GraduateStudentPanel.h"

#include <algorithm>
#include <array>

#include "core/EnumTable.h"
#include "core/GameManager.h"
#include "core/ScreenKit.h"
#include "engine/Button.h"
#include "engine/Format.h"
#include "ui/UIAnimation.h"
#include "core/UITemplates.h"
#include "ui/BackButton.h"

using namespace eng;

namespace game {

namespace {
using namespace ui::palette;
void Set(Text* t, const std::string& s) {
    if (t) t->SetText(s);
}
void Show(Node* n, bool on) {
    if (n) n->SetActive(on);
}
}  // namespace

// ---------------------------------------------------------------- a row

void ShowSingleGraduateStudent::SetStudent(const StudentMiddleExamResult& r) {
    // The portrait is looked up by the number kept in the record, so a row needs no StudentInfo.
    if (StudentPortrait) StudentPortrait->SetSprite(GameManager::GetStudentPortrait(r.StudentPortraitNo));
    Set(StudentName, r.studentName);
    Set(StudentKnowlege, "知识：" + FormatOneDecimal(r.Knowlege));
    Set(StudentGrade, "成绩：" + std::to_string(r.Grade));
    Set(StudentSchool, "学校：" + EnumString(r.school));
}

// ---------------------------------------------------------------- the panel

int GraduateStudentPanel::PagesOf(size_t records) {
    // Rounds up by adding 5 before the division: 6 records give 11 / 6 = 1 page, 7 give 12 / 6 =
    // 2, and 0 give 5 / 6 = 0.
    return static_cast<int>((records + kPerPage - 1) / kPerPage);
}

void GraduateStudentPanel::ShowGraduateStudentPanel(const std::vector<StudentMiddleExamResult>& list) {
    // Written out for the first class because PageNum is reset only further down, and an empty
    // list returns before that.
    Set(Title, "第1届学生");
    // The panel keeps its own copy, so turning a page later doesn't depend on the caller's list.
    studentMiddleExamResult = list;
    // Started but not awaited: the texts below are filled in this same call while the card moves
    // in.
    if (uiAnimation) uiAnimation->StartRoutine(uiAnimation->MoveInFixDistance(MoveInDerection::从下, 0.3f, 150));
    if (list.empty()) {
        // The rows, statistics and page buttons are children of Content, so hiding it removes them
        // together; the close button sits on the card and stays usable.
        Show(Content, false);
        Show(NoStudent, true);
        return;
    }
    Show(NoStudent, false);
    Show(Content, true);
    // One band a record, from the top; below 400 counts in none, and counts for no top score.
    const int floors[] = {700, 650, 600, 550, 500, 450, 400};
    std::array<int, 7> counts{};
    int top = 0;
    // The floors run from high to low, so the first one reached is the record's highest band. A
    // grade of 655 fails 700, passes 650, adds one to counts[1], and the break keeps it out of 600
    // and below. If no grade reaches 400, top stays 0.
    for (const StudentMiddleExamResult& r : list)
        for (size_t b = 0; b < counts.size(); ++b)
            if (r.Grade >= floors[b]) {
                ++counts[b];
                top = std::max(top, r.Grade);
                break;
            }
    // Must stay in the order of floors, since one index picks the floor, the count and the text.
    Text* texts[] = {Statistic700, Statistic650, Statistic600, Statistic550, Statistic500, Statistic450, Statistic400};
    for (size_t b = 0; b < counts.size(); ++b)
        Set(texts[b], std::to_string(floors[b]) + "分以上同学：" + std::to_string(counts[b]) + "名");
    Set(TopGrade, "目前最高分：" + std::to_string(top));
    MaxPageNum = PagesOf(list.size());
    PageNum = 1;
    SetPageText();
    // Both are hidden first because an earlier showing may have left either one on; page 1 then
    // needs only the right button, and only when there is a second page.
    Show(LeftButton, false);
    Show(RightButton, false);
    if (MaxPageNum > 1) Show(RightButton, true);
    ShowPage();
}

// The button is hidden on the last page, and the guard also holds PageNum at MaxPageNum for a call
// that comes in another way. After a step forward there is always a page behind, so the left
// button can be shown without a test.
void GraduateStudentPanel::NextPage() {
    if (PageNum >= MaxPageNum) return;
    ++PageNum;
    SetTitle();
    if (PageNum == MaxPageNum) Show(RightButton, false);
    ShowPage();
    Show(LeftButton, true);
    SetPageText();
}

// Goes to the previous page, not to the final one; it mirrors NextPage, with page 1 as the limit.
void GraduateStudentPanel::LastPage() {
    if (PageNum <= 1) return;
    --PageNum;
    SetTitle();
    if (PageNum == 1) Show(LeftButton, false);
    ShowPage();
    Show(RightButton, true);
    SetPageText();
}

// The page number doubles as the class number: page 3 is titled "第3届学生".
void GraduateStudentPanel::SetTitle() { Set(Title, "第" + std::to_string(PageNum) + "届学生"); }
void GraduateStudentPanel::SetPageText() { Set(PageText, std::to_string(PageNum) + "/" + std::to_string(MaxPageNum)); }

// Row k shows record (page - 1) × 6 + k; a row past the end of the record is hidden.
void GraduateStudentPanel::ShowPage() {
    for (size_t k = 0; k < showSingleGraduateStudentList.size(); ++k) {
        ShowSingleGraduateStudent* row = showSingleGraduateStudentList[k];
        if (!row) continue;
        // On page 2 the row k = 3 gives 1 × 6 + 3 = 9, the tenth record. With PageNum at 0 the
        // cast would wrap to a huge value, which is why the next line also tests PageNum.
        size_t at = static_cast<size_t>(PageNum - 1) * kPerPage + k;
        bool there = PageNum >= 1 && at < studentMiddleExamResult.size();
        row->node()->SetActive(there);
        if (there) row->SetStudent(studentMiddleExamResult[at]);
    }
}

void GraduateStudentPanel::Close() {
    // Presses during the fade are ignored, so only one DoClose runs; the flag is never reset
    // because the node is destroyed at the end.
    if (closing_) return;
    closing_ = true;
    StartRoutine(DoClose());
}

Routine GraduateStudentPanel::DoClose() {
    // The panel may be destroyed by something else during the fade, so the weak handle is tested
    // before node() is used.
    Weak<GraduateStudentPanel> self(this);
    if (uiAnimation) co_await uiAnimation->FadeOut(0.3f);
    if (self) Node::Destroy(node());
}

// ---------------------------------------------------------------- template

namespace {
// Lays the rows out in two columns, filled left to right and then down. For k = 3, x = 40 + 560 =
// 600 and y = -20 - 232 = -252. With boxes of 540 by 216 this leaves gaps of 20 across and 16
// down.
ShowSingleGraduateStudent* GraduateRow(Node* parent, int k) {
    Node* row = kit::SpriteBox(parent, "ShowSingleGraduateStudent" + std::to_string(k + 1), "ArtsResources/Common/Box", Cream);
    row->Place({0, 1}, {40.0f + static_cast<float>(k % 2) * 560, -20.0f - static_cast<float>(k / 2) * 232}, {540, 216}, {0, 1});
    auto* r = row->AddComponent<ShowSingleGraduateStudent>();
    Node* face = row->AddChild("StudentPortrait");
    face->Place({0, 0.5f}, {22, 0}, {168, 168}, {0, 0.5f});
    r->StudentPortrait = face->AddComponent<Image>(Color::White());
    r->StudentPortrait->SetRaycastTarget(false);
    auto line = [&](const char* name, int size, Color c, float y) {
        Text* t = kit::Line(row, name, "", size, c, {0, 1}, {210, y}, {316, size * 1.5f});
        t->node()->SetPivot({0, 1});
        t->SetWrap(false);
        return t;
    };
    r->StudentName = line("StudentName", 38, Ink, -18);
    r->StudentKnowlege = line("StudentKnowlege", 28, Wood, -76);
    r->StudentGrade = line("StudentGrade", 28, Brick, -118);
    r->StudentSchool = line("StudentSchool", 26, Ink, -160);
    return r;
}
}  // namespace

Node* GraduateStudentPanel::Template(Node* parent) {
    Node* n = kit::DimmedScreen(parent, "GraduateStudentPanel");
    auto* p = n->AddComponent<GraduateStudentPanel>();
    Node* card = kit::AnimatedCard(n, "Bg", "", {1760, 980}, &p->uiAnimation);
    // The result is used without a test, so the card must contain a "Title" node with a Text on
    // it.
    p->Title = card->FindInDescendants("Title", true)->GetComponent<Text>();
    // The button actions hold this weak handle instead of p, so a press that arrives after the
    // panel is gone does nothing.
    Weak<GraduateStudentPanel> w(p);

    Node* none = card->AddChild("NoStudent");
    none->Stretch(120, 200, 120, 200);
    ui::Label(none, "Text", "还没有毕业的学生。\n等第一届同学毕业了，他们的名字和去处都会记在这本名录里。", 40, Wood)->node()->Stretch();
    p->NoStudent = none;

    Node* content = card->AddChild("Content");
    content->Stretch(0, 0, 0, 120);
    p->Content = content;
    // The push order matters: the index in this list is the position on the page that ShowPage
    // works with.
    for (int k = 0; k < kPerPage; ++k) p->showSingleGraduateStudentList.push_back(GraduateRow(content, k));

    Node* stats = kit::SpriteBox(content, "Statistic", "ArtsResources/Common/Box", Cream);
    stats->Place({1, 1}, {-40, -20}, {520, 680}, {1, 1});
    kit::Line(stats, "StatisticTitle", "中考成绩统计", 36, Ink, {0.5f, 1}, {0, -24}, {460, 56}, TextAnchor::MiddleCenter)->node()->SetPivot({0.5f, 1});
    // Addresses of the members, so that the loop below can assign each one; the order has to match
    // names.
    Text** bands[] = {&p->Statistic700, &p->Statistic650, &p->Statistic600, &p->Statistic550,
                      &p->Statistic500, &p->Statistic450, &p->Statistic400};
    const char* names[] = {"Statistic700", "Statistic650", "Statistic600", "Statistic550", "Statistic500", "Statistic450", "Statistic400"};
    for (int b = 0; b < 7; ++b) {
        *bands[b] = kit::Line(stats, names[b], "", 30, Wood, {0, 1}, {50, -100.0f - b * 66}, {420, 50});
        (*bands[b])->node()->SetPivot({0, 1});
    }
    p->TopGrade = kit::Line(stats, "TopGrade", "", 34, Brick, {0, 1}, {50, -580}, {420, 56});
    p->TopGrade->node()->SetPivot({0, 1});

    Button* left = kit::MakeButton(content, "LeftButton", "上一届", {220, 84}, [w] {
        if (w) w->LastPage();
    }, "ArtsResources/Common/Button", 34);
    left->node()->Place({0, 0}, {300, 40}, {220, 84}, {0.5f, 0});
    Button* right = kit::MakeButton(content, "RightButton", "下一届", {220, 84}, [w] {
        if (w) w->NextPage();
    }, "ArtsResources/Common/Button", 34);
    right->node()->Place({0, 0}, {860, 40}, {220, 84}, {0.5f, 0});
    p->LeftButton = left->node();
    p->RightButton = right->node();
    p->PageText = kit::Line(content, "PageText", "", 36, Ink, {0, 0}, {580, 52}, {200, 60}, TextAnchor::MiddleCenter);
    p->PageText->node()->SetPivot({0.5f, 0});

    Button* close = PressedByBack(kit::MakeButton(card, "CloseBtn", "关闭", {200, 84}, [w] {
        if (w) w->Close();
    }));
    close->node()->Place({1, 1}, {-40, -24}, {200, 84}, {1, 1});
    return n;
}

}  // namespace game
