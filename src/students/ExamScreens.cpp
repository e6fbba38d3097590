// The templates of the exam and graduation screens: the classroom while the students write and
// after the papers are in, the result page on an exam paper with its stamp, the summary, the
// send-off on the village road, the reveal on an admission notice and the class table.
#include <algorithm>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "core/ScreenKit.h"
#include "engine/Button.h"
#include "engine/Graphic.h"
#include "engine/World.h"
#include "goods/SelectOneTypeGoodPanel.h"
#include "students/ExamPanel.h"
#include "students/GraduatePanel.h"
#include "students/StudentPanels.h"
#include "students/StudentTemplateParts.h"
#include "students/StudentTemplates.h"
#include "ui/TextEffects.h"
#include "ui/UIAnimation.h"
#include "core/UITemplates.h"

using namespace eng;

namespace game {

namespace {

// A 2400 x 1080 backdrop grown to cover a screen taller than 16:9 too (a tablet's).
Vec2 CoverSize() {
    // The factor never drops below 1, so only a canvas taller than the reference height enlarges
    // the backdrop. Both sides grow together to keep the picture's proportions: a canvas 1.25
    // times the reference height gives k = 1.25 and a size of 3000 x 1350.
    float k = std::max(1.0f, eng::Canvas::Size().y / eng::Canvas::kReferenceHeight);
    return {2400 * k, 1080 * k};
}

using namespace ui::palette;
using kit::Picture;
using studentui::parts::PortraitFrame;
const Color kSeal{0.78f, 0.12f, 0.1f, 1};
// The exam room in the exam's hours: drawn by the exam screen, asked for ahead of its opening.
constexpr const char* kExamingPicture = "ArtsResources/Exam/Examing";

// The anchor goes to Place twice, as the point on the parent and as the matching point of the box
// itself, so pos measures edge to edge. With {0.5, 1} and {0, -70} the top of the box lies 70
// below the top of the parent.
Text* Line(Node* parent, const std::string& name, const std::string& text, int size, Color color, Vec2 anchor, Vec2 pos,
           Vec2 box, TextAnchor align = TextAnchor::MiddleCenter) {
    Text* t = ui::Label(parent, name, text, size, color, align);
    t->node()->Place(anchor, pos, box, anchor);
    return t;
}

// A line that fades in by itself later: hidden, with its animation.
UIAnimation* FadingLine(Node* parent, const std::string& name, const std::string& text, int size, Color color, Vec2 pos, Vec2 box) {
    Text* t = Line(parent, name, text, size, color, {0.5f, 0.5f}, pos, box);
    UIAnimation* a = kit::Animated(t->node());
    t->node()->SetActive(false);
    return a;
}

// The class's students as their standing figures, feet at the given points from the bottom centre
// of `parent`, at their desks for the exam; a place with no student stays empty.
void ClassFigures(Node* parent, const std::string& stem, const std::vector<Vec2>& feet, float scale, bool desks) {
    // Place i belongs to StudentList[i], so a null entry leaves a gap instead of moving later
    // students up, and students beyond the last place are not drawn. With no GameManager the scene
    // simply has no figures.
    GameManager* gm = GameManager::Instance.get();
    for (size_t i = 0; i < feet.size(); ++i) {
        if (!gm || i >= gm->StudentList.size() || !gm->StudentList[i]) continue;
        Node* s = Picture(parent, stem + std::to_string(i + 1), GameManager::StudentFigurePath(*gm->StudentList[i]), Color{0, 0, 0, 0});
        s->Place({0.5f, 0}, feet[i], Vec2{150, 230} * scale, {0.5f, 0});
        s->GetComponent<Image>()->SetRaycastTarget(false);
        if (!desks) continue;
        // The desk hangs on the figure, not on the room, so it appears and goes with its student.
        // Its offset and size take the same scale: at 1.3 it is 286 x 169 and starts 13 below the
        // feet.
        Node* desk = Picture(s, "Desk", "ArtsResources/Exam/Desk", Wood);
        desk->Place({0.5f, 0}, {0, -10 * scale}, Vec2{220, 130} * scale, {0.5f, 0});
        desk->GetComponent<Image>()->SetRaycastTarget(false);
    }
}

// A stamp: the red seal picture with its text inside.
UIAnimation* Stamp(Node* parent, const std::string& name, Text** text, int size, Vec2 pos, Vec2 box) {
    // The text starts empty and the stamp hidden; the caller keeps the text through the out
    // pointer, fills it once the result is known and then plays the returned animation. A null
    // pointer is allowed. A 380 x 200 seal leaves 340 x 170 for the words.
    Node* n = Picture(parent, name, "ArtsResources/Exam/Stamp", Color{0, 0, 0, 0});
    n->Place({0.5f, 0.5f}, pos, box);
    Text* t = Line(n, "Text", "", size, kSeal, {0.5f, 0.5f}, {0, 0}, {box.x - 40, box.y - 30});
    if (text) *text = t;
    UIAnimation* a = kit::Animated(n);
    n->SetActive(false);
    return a;
}

// A gold gain tag ("资金+…") with its text.
UIAnimation* Tag(Node* parent, const std::string& name, Vec2 pos) {
    Node* n = Picture(parent, name, "ArtsResources/Common/Button", Brass);
    n->Place({0.5f, 0.5f}, pos, {300, 84});
    // No pointer to this text is handed out: the graduation screens find it by searching the tag's
    // node for a Text just before the tag is shown. A second Text in the tag could therefore
    // receive the amount instead.
    Line(n, "Text", "", 40, Ink, {0.5f, 0.5f}, {0, 0}, {280, 70});
    UIAnimation* a = kit::Animated(n);
    n->SetActive(false);
    return a;
}

// Returns the animation so that a screen can fade the hint in; the send-off and the graduation
// opening keep only its node and switch that on. With {1, 0} and {-150, 40} the hint ends 150 from
// the right edge, 40 above the bottom.
UIAnimation* ClickHint(Node* parent, Vec2 anchor, Vec2 pos, Color color) {
    Text* t = Line(parent, "ClickContinue", "点击继续", 34, color, anchor, pos, {240, 54});
    UIAnimation* a = kit::Animated(t->node());
    t->node()->SetActive(false);
    return a;
}

// ---- the term exam

Node* MovingWordTemplate(Node* parent) {
    Node* n = parent->AddChild("MovingWord");
    n->Place({0.5f, 0.5f}, {0, 0}, {520, 110});
    auto* t = n->AddComponent<Text>("紧张", 60, Color::White(), TextAnchor::MiddleLeft);
    t->SetWrap(false);
    t->SetRaycastTarget(false);
    auto* a = n->AddComponent<UIAnimation>();
    a->animationType = UpdateAnimationType::向右移动;
    a->MovingRightSpeed = 9;
    return n;
}

StudentExamResultPanel* ResultPageTemplate(Node* panel) {
    Node* n = panel->AddChild("StudentExamResultPanel");
    n->Stretch();
    ui::TapBlocker(n, Dim);
    auto* p = n->AddComponent<StudentExamResultPanel>();
    Node* paper = Picture(n, "Paper", "ArtsResources/Exam/ResultPaper", Paper);
    paper->Place({0.5f, 0.5f}, {0, 0}, {1500, 940});
    p->uianimation = kit::Animated(paper);
    Line(paper, "Title", "考试成绩", 54, Ink, {0.5f, 1}, {0, -70}, {600, 80});
    // Both rows are put in the same place on the paper, so only one of them should be active at a
    // time.
    auto row = [&](const char* name) {
        Node* r = studentui::SingleStudentResultDisplayTemplate(paper);
        r->SetName(name);
        r->Place({0.5f, 1}, {-180, -250}, {900, 170});
        r->SetActive(false);
        return r->GetComponent<SingleStudentResultDisplay>();
    };
    p->studentDisplay = row("studentDisplay");
    p->NagtiveStudentDisplay = row("NagtiveStudentDisplay");
    p->ShowStudentGrade = Stamp(paper, "ShowStudentGrade", &p->StampText, 44, {470, 250}, {380, 200});
    // The boxes are spaced by their heights around the paper's middle: Content1 spans 115 to 45,
    // Content2 35 to -135 and Content3 -145 to -215, which leaves 10 between neighbours. Making
    // one of them taller means moving the others.
    auto content = [&](const char* name, float y, float h) {
        Text* t = Line(paper, name, "", 38, Ink, {0.5f, 0.5f}, {0, y}, {1240, h}, TextAnchor::MiddleLeft);
        kit::Animated(t->node());
        t->node()->SetActive(false);
        return t;
    };
    p->Content1 = content("Content1", 80, 70);
    p->Content2 = content("Content2", -50, 170);
    p->Content3 = content("Content3", -180, 70);
    p->Content1->SetColor(Wood);
    p->Content3->SetColor(Brick);
    // The click handler holds the panel weakly and checks it on each press, so a press that comes
    // after the panel is gone does nothing instead of calling through a dead pointer.
    Weak<StudentExamResultPanel> w(p);
    Button* b = kit::MakeButton(paper, "MiddleBtn", "继续", {320, 100}, [w] {
        if (w) w->ShowNextStudent();
    }, "ArtsResources/UI/OptionButton", 44);
    b->node()->Place({0.5f, 0}, {0, 60}, {320, 100}, {0.5f, 0});
    p->MiddleBtn = b->node();
    kit::Animated(p->MiddleBtn);
    p->MiddleBtn->SetActive(false);
    n->SetActive(false);
    return p;
}

// The paper stays active inside the hidden page, while its title, student rows, totals and click
// hint are hidden one by one. Activating the page therefore shows a bare paper, and the rest can
// be brought in piece by piece.
ShowExamOverPanel* SummaryTemplate(Node* panel) {
    Node* n = panel->AddChild("ShowExamOverPanel");
    n->Stretch();
    ui::TapBlocker(n, Dim);
    auto* p = n->AddComponent<ShowExamOverPanel>();
    n->AddComponent<Button>();  // a tap anywhere reaches the click wait
    Node* bg = Picture(n, "Bg", "ArtsResources/Exam/ResultPaper", Paper);
    bg->Place({0.5f, 0.5f}, {0, 0}, {1700, 980});
    p->Bg = kit::Animated(bg);
    p->Title = Line(bg, "Title", "期末考试成绩单", 54, Ink, {0.5f, 1}, {0, -60}, {700, 80})->node();
    p->Title->SetActive(false);
    for (int i = 0; i < 6; ++i) {
        Node* row = Picture(bg, "ShowExamStudent" + std::to_string(i + 1), "ArtsResources/Common/Panel", Cream);
        // Two columns, filled left to right and then down: i % 2 picks the column and the integer
        // division i / 2 the line. Rows 0 and 1 lie at y = -220, 2 and 3 at -390, 4 and 5 at -560.
        row->Place({0.5f, 1}, {i % 2 ? 390.0f : -390.0f, -220.0f - (i / 2) * 170}, {740, 150});
        auto* r = row->AddComponent<ShowExamStudent>();
        r->StudentPortrait = PortraitFrame(row, "StudentPortrait", {0, 0.5f}, {80, 0}, 116);
        r->StudentName = Line(row, "StudentName", "", 36, Ink, {0, 0.5f}, {260, 30}, {220, 62}, TextAnchor::MiddleLeft);
        r->StudentGrade = Line(row, "StudentGrade", "", 40, kSeal, {0, 0.5f}, {260, -34}, {220, 68}, TextAnchor::MiddleLeft);
        r->MoneyGain = Line(row, "MoneyGain", "", 34, Wood, {1, 0.5f}, {-120, 30}, {200, 62}, TextAnchor::MiddleRight);
        r->FameGain = Line(row, "FameGain", "", 30, Wood, {1, 0.5f}, {-120, -34}, {200, 60}, TextAnchor::MiddleRight);
        row->SetActive(false);
        p->showExamStudents.push_back(r);
    }
    Node* totals = bg->AddChild("RewardText");
    totals->Place({0.5f, 0}, {0, 70}, {1200, 90}, {0.5f, 0});
    p->ShowMoneyGain = Line(totals, "ShowMoneyGain", "", 48, kSeal, {0.5f, 0.5f}, {-260, 0}, {460, 80});
    p->ShowFameGain = Line(totals, "ShowFameGain", "", 48, kSeal, {0.5f, 0.5f}, {260, 0}, {460, 80});
    totals->SetActive(false);
    p->RewardText = totals;
    p->ClickContinue = ClickHint(bg, {1, 0}, {-150, 40}, Wood);
    n->SetActive(false);
    return p;
}

Node* ExamScreen(Node* parent) {
    Node* n = parent->AddChild("ExamPanel");
    n->Stretch();
    ui::TapBlocker(n, Color{0, 0, 0, 1});
    auto* p = n->AddComponent<ExamPanel>();
    Node* scene = n->AddChild("ExameScean");
    scene->Place({0.5f, 0.5f}, {0, 0}, CoverSize());
    p->ExameScean = scene;
    p->ExamingSprite = Picture(scene, "ExamingSprite", kExamingPicture, Board);
    p->ExamingSprite->Stretch();
    // The figures belong to ExamingSprite, so hiding it takes the students and their desks away
    // with the picture. The places are 300 apart and the scaled desks 286 wide, so neighbouring
    // desks just miss each other.
    ClassFigures(p->ExamingSprite, "ExamStudent", {{-750, 90}, {-450, 90}, {-150, 90}, {150, 90}, {450, 90}, {750, 90}}, 1.3f, true);
    p->AfterExamSprite = Picture(scene, "AfterExamSprite", "ArtsResources/Exam/AfterExam", Board);
    p->AfterExamSprite->Stretch();
    p->AfterExamSprite->SetActive(false);
    Node* content = n->AddChild("Content");
    content->Stretch();
    p->Content = content;
    p->MovingWordPrefabs = &MovingWordTemplate;
    Node* title = Picture(n, "ExamTItle", "ArtsResources/Common/Panel", Paper);
    title->Place({0.5f, 1}, {0, -40}, {640, 120}, {0.5f, 1});
    Line(title, "Text", "期末考试进行中", 52, Ink, {0.5f, 0.5f}, {0, 0}, {600, 100});
    p->ExamTItle = title;
    p->resultPanel = ResultPageTemplate(n);
    p->resultPanel->examPanel = p;
    p->showExamOverPanel = SummaryTemplate(n);
    p->showExamOverPanel->examPanel = p;
    return n;
}

// ---- the send-off and the graduation

Node* SendOffScreen(Node* parent) {
    Node* n = parent->AddChild("GoForExam");
    n->Stretch();
    ui::TapBlocker(n, Color{0, 0, 0, 1});
    auto* p = n->AddComponent<GoForExam>();
    n->AddComponent<Button>();
    Node* bg = Picture(n, "Bg", "ArtsResources/Graduate/SendOff", Board);
    bg->Place({0.5f, 0.5f}, {0, 0}, CoverSize());
    // the class setting off down the road, three on each side of the way out under the gateway:
    // clear of the notice board on the left and in view on a tablet's squarer screen too
    ClassFigures(bg, "SendOffStudent", {{-460, 400}, {-280, 425}, {-100, 400}, {100, 400}, {280, 425}, {460, 400}}, 1.2f, false);
    Node* label = Picture(n, "ShowMiddleExamLabel", "ArtsResources/Exam/Stamp", Color{0, 0, 0, 0});
    label->Place({0.5f, 0.5f}, {0, 60}, {520, 280});
    Line(label, "Text", "中考", 120, kSeal, {0.5f, 0.5f}, {0, 0}, {440, 200});
    p->ShowMiddleExamLabel = kit::Animated(label);
    label->SetActive(false);
    Node* board = Picture(n, "TextBoard", "ArtsResources/Common/Panel", Paper);
    board->Place({0.5f, 0}, {0, 60}, {1500, 340}, {0.5f, 0});
    const char* lines[] = {"三年的时光一晃就过去了。", "今天，同学们背上书包，要到镇上去参加中考了。",
                           "你一直把孩子们送到村口，叮嘱大家好好发挥，别紧张。"};
    for (int i = 0; i < 3; ++i)
        p->TextList.push_back(FadingLine(board, "Text" + std::to_string(i + 1), lines[i], 42, Ink, {0, 100.0f - i * 80}, {1400, 70}));
    UIAnimation* hint = ClickHint(board, {1, 0}, {-140, 26}, Wood);
    p->ClickContinue = hint->node();
    return n;
}

// One notice is built and reused for the whole class: what differs by student starts empty or
// hidden, and the display clears it again before each reveal. The owner is passed in because the
// display reads the student list from it and reports back to it at the end.
GraduateSingleStduentDisplay* RevealTemplate(Node* panel, GraduatePanel* owner) {
    Node* n = Picture(panel, "GraduateSingleStduentDisplay", "ArtsResources/Graduate/Admission", Cream);
    n->Place({0.5f, 0.5f}, {0, 0}, {1560, 960});
    auto* d = n->AddComponent<GraduateSingleStduentDisplay>();
    d->graduatePanel = owner;
    d->UIanimator = kit::Animated(n);
    n->AddComponent<Button>();
    d->StudentPortrait = PortraitFrame(n, "StudentPortrait", {0, 1}, {250, -260}, 250);
    d->StudentNameText = Line(n, "StudentNameText", "", 50, Ink, {0, 1}, {540, -190}, {560, 90}, TextAnchor::MiddleLeft);
    d->StudentKnowlegeText = Line(n, "StudentKnowlegeText", "", 40, Wood, {0, 1}, {540, -270}, {420, 60}, TextAnchor::MiddleLeft);
    d->ShowStudentGrade = Stamp(n, "ShowStudentGrade", &d->StudentGrade, 46, {450, 210}, {420, 210});
    Text* typed = Line(n, "Content", "", 40, Ink, {0.5f, 0.5f}, {0, -110}, {1300, 260}, TextAnchor::UpperLeft);
    d->Content = typed->node()->AddComponent<TextManager>();
    typed->node()->SetActive(false);
    d->ShowMoneyGain = Tag(n, "ShowMoneyGain", {-200, -330});
    d->ShowFameGain = Tag(n, "ShowFameGain", {200, -330});
    d->ClickContinue = ClickHint(n, {1, 0}, {-180, 80}, Wood);
    n->SetActive(false);
    return d;
}

// The parts are each hidden as well as the panel, because GraduateShowGradePanel::DoShow turns
// them on one at a time. This also lets the panel's node be activated early, during the reveal,
// without showing anything.
GraduateShowGradePanel* TableTemplate(Node* panel, GraduatePanel* owner) {
    Node* n = panel->AddChild("GraduateShowGradePanel");
    n->Stretch();
    auto* t = n->AddComponent<GraduateShowGradePanel>();
    t->graduatePanel = owner;
    Node* title = Picture(n, "Title", "ArtsResources/Graduate/Banner", Brick);
    title->Place({0.5f, 1}, {0, -20}, {900, 150}, {0.5f, 1});
    Line(title, "Text", "中考放榜", 60, Ink, {0.5f, 0.5f}, {0, 6}, {700, 100});
    title->SetActive(false);
    t->Title = title;
    Node* box = Picture(n, "Box", "ArtsResources/Graduate/Board", Paper);
    // Short enough to leave room below it for 新的学年 at the bottom corner.
    box->Place({0.5f, 0.5f}, {0, -20}, {1640, 700});
    box->SetActive(false);
    t->Box = box;
    // Column centres and widths, shared by the headings and the rows so that they line up. The
    // school column, centred at 110 and 440 wide, covers -110 to 330; the money column begins at
    // 390.
    const float xs[] = {-560, -250, 110, 470, 640};
    const float ws[] = {300, 220, 440, 160, 160};
    Node* head = box->AddChild("FirstArray");
    head->Place({0.5f, 1}, {0, -70}, {1560, 70});
    const char* heads[] = {"姓名", "成绩", "录取学校", "资金", "名声"};
    for (int k = 0; k < 5; ++k) Line(head, heads[k], heads[k], 38, Brick, {0.5f, 0.5f}, {xs[k], 0}, {ws[k], 60});
    head->SetActive(false);
    t->FirstArray = head;
    for (int i = 0; i < 6; ++i) {
        Node* r = box->AddChild("GraduateShowAllStudentGrade" + std::to_string(i + 1));
        // The rows are 70 high in steps of 76: the first is at -160 and the sixth at -160 - 5 * 76
        // = -540, which stays above the totals near the bottom of the box.
        r->Place({0.5f, 1}, {0, -160.0f - i * 76}, {1560, 70});
        auto* row = r->AddComponent<GraduateShowAllStudentGrade>();
        row->ShowStudentNameText = Line(r, "ShowStudentNameText", "", 38, Ink, {0.5f, 0.5f}, {xs[0], 0}, {ws[0], 60});
        row->StudentGradeText = Line(r, "StudentGradeText", "", 38, Ink, {0.5f, 0.5f}, {xs[1], 0}, {ws[1], 60});
        row->StudentSchoolText = Line(r, "StudentSchoolText", "", 38, kSeal, {0.5f, 0.5f}, {xs[2], 0}, {ws[2], 60});
        row->StudentMoneyGainText = Line(r, "StudentMoneyGainText", "", 36, Wood, {0.5f, 0.5f}, {xs[3], 0}, {ws[3], 60});
        row->StudentFameGainText = Line(r, "StudentFameGainText", "", 36, Wood, {0.5f, 0.5f}, {xs[4], 0}, {ws[4], 60});
        r->SetActive(false);
        t->graduateShowAllStudentGradeList.push_back(row);
    }
    Node* total = Line(box, "TotalTitle", "合计", 40, Brick, {0.5f, 0}, {-560, 30}, {200, 60})->node();  // level with the sums
    total->SetActive(false);
    t->TotalTitle = total;
    // The tags are placed from the centre of the box but the 合计 label from its bottom. In a box
    // 700 high both centres come out 60 above the bottom, 350 - 290 and 30 + 60 / 2, so changing
    // the height puts them out of line.
    t->TotalMoney = Tag(box, "TotalMoney", {-120, -290});
    t->TotalFame = Tag(box, "TotalFame", {260, -290});
    n->SetActive(false);
    return t;
}

Node* GraduationScreen(Node* parent) {
    Node* n = parent->AddChild("GraduatePanel");
    n->Stretch();
    ui::TapBlocker(n, Color{0, 0, 0, 1});
    auto* p = n->AddComponent<GraduatePanel>();
    n->AddComponent<Button>();
    Node* bg = Picture(n, "Bg", "ArtsResources/Graduate/GraduateBg", Board);
    bg->Place({0.5f, 0.5f}, {0, 0}, CoverSize());
    Node* opening = Picture(n, "Opening", "ArtsResources/Common/Panel", Paper);
    opening->Place({0.5f, 0.5f}, {0, 0}, {1400, 420});
    const char* lines[] = {"中考结束了，同学们陆续回到了村子里。", "过了几天，镇上送来了一封封成绩通知。",
                           "你深吸一口气，准备看看孩子们考得怎么样。"};
    for (int i = 0; i < 3; ++i)
        p->BegginingTextList.push_back(FadingLine(opening, "BegginingText" + std::to_string(i + 1), lines[i], 44, Ink,
                                                  {0, 110.0f - i * 90}, {1300, 70}));
    p->ClickContinue = ClickHint(opening, {1, 0}, {-140, 30}, Wood)->node();
    // The table and the reveal notice both get p as their owner because control passes through it:
    // the notice asks it for the table after the last student, and the table asks it for the
    // button after the totals.
    p->graduateshoGradePanel = TableTemplate(n, p);
    p->graduateSingleStduentDisplay = RevealTemplate(n, p);
    Weak<GraduatePanel> w(p);
    Button* b = kit::MakeButton(n, "Btn", "新的学年", {380, 110}, [w] {
        if (w) w->NewYear();
    }, "ArtsResources/UI/OptionButton", 46);
    b->node()->Place({1, 0}, {-60, 40}, {380, 110}, {1, 0});
    // The button stays hidden until the table has shown its totals, when ShowNextSceanBtn fades it
    // in.
    p->Btn = kit::Animated(b->node());
    b->node()->SetActive(false);
    Node* cover = n->AddChild("BlackCover");
    // Much larger than the 2400 x 1080 backdrop, so the fade to black reaches the edges on tall
    // and wide screens alike.
    cover->Place({0.5f, 0.5f}, {0, 0}, {8000, 8000});
    cover->AddComponent<Image>(Color{0, 0, 0, 1});
    p->BlackCover = kit::Animated(cover);
    cover->SetActive(false);
    Text* ny = Line(n, "NewYearText", "新的学年开始了", 72, Cream, {0.5f, 0.5f}, {0, 0}, {900, 120});
    p->NewYearText = kit::Animated(ny->node());
    ny->node()->SetActive(false);
    return n;
}

}  // namespace

std::vector<std::string> ExamPanelPictures() { return {kExamingPicture}; }

Node* ExamPanelTemplate(Node* parent) { return ExamScreen(parent); }
Node* GoForExamTemplate(Node* parent) { return SendOffScreen(parent); }
Node* GraduatePanelTemplate(Node* parent) { return GraduationScreen(parent); }

// Stores function pointers only, so no screen is built here. It has to run before the manager is
// asked to open one of these three screens, since these fields are where their templates are kept.
void UseExamScreens(UIPanelManager& panels) {
    panels.ExamPanelPrefabs = &ExamPanelTemplate;
    panels.GoForExamPrefas = &GoForExamTemplate;
    panels.graduatePanelPrefabs = &GraduatePanelTemplate;
}

}  // namespace game
