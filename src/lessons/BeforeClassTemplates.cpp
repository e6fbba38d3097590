// The before-class screen and its course choice, built from code, in the toolkit's palette and
// frames; and the hand-over from its buttons to the panel manager's lesson and exam screens until
// the lesson, review and exam screens of our own come.
#include "engine/Button.h"
#include "engine/EventSystem.h"
#include "engine/Graphic.h"
#include "core/DayPanels.h"
#include "lessons/ClassEventDisplayBoard.h"
#include "core/ClassEventManager.h"
#include "lessons/InClassPanel.h"
#include "lessons/LessonWidgets.h"
#include "lessons/NewBeforeClass.h"
#include "lessons/SelectCoursePanel.h"
#include "students/StudentTemplates.h"
#include "ui/UIAnimation.h"
#include "core/UIPanelManager.h"
#include "core/UITemplates.h"

using namespace eng;

namespace game {

namespace {

using namespace ui::palette;
using lessonui::Framed;

// Both deep enough to stand out on the card's paper: a grey-brown star unlit, an amber one lit.
const Color kDarkStar{0.5f, 0.46f, 0.41f, 1};
const Color kLightStar{0.78f, 0.4f, 0.0f, 1};
// The exam reminder in the bottom right corner: its size and its distance from the right edge.
const Vec2 kReminderSize{640, 330};
const float kReminderRight = 60;

UIAnimation* Animated(Node* n) {
    n->AddComponent<CanvasGroup>();
    return n->AddComponent<UIAnimation>();
}

Text* Line(Node* parent, const std::string& name, const std::string& text, int size, Color color, Vec2 anchor, Vec2 pos,
           Vec2 box, TextAnchor align = TextAnchor::MiddleLeft) {
    Text* t = ui::Label(parent, name, text, size, color, align);
    t->node()->Place(anchor, pos, box, anchor);
    return t;
}

Button* WideButton(Node* parent, const std::string& name, const std::string& caption, Vec2 anchor, Vec2 pos) {
    Node* b = Framed(parent, name, "ArtsResources/Common/Button", Brick);
    b->Place(anchor, pos, {380, 110});
    ui::Label(b, "Text", caption, 46, Ink);
    return b->AddComponent<Button>();
}

// Four stars in a row, drawn as glyphs: a star's colour is its light.
std::vector<Graphic*> StarRow(Node* parent, Vec2 anchor, Vec2 pos, float size) {
    std::vector<Graphic*> stars;
    Node* row = parent->AddChild("Stars");
    row->Place(anchor, pos, {size * 4 + 30, size}, anchor);
    for (int k = 0; k < 4; ++k) {
        Node* s = row->AddChild("Star" + std::to_string(k + 1));
        s->Place({0, 0.5f}, {k * (size + 10), 0}, {size, size}, {0, 0.5f});
        auto* t = s->AddComponent<Text>("★", static_cast<int>(size * 0.7f), kDarkStar, TextAnchor::MiddleCenter);
        t->SetRaycastTarget(false);
        stars.push_back(t);
    }
    return stars;
}

// A round badge with the subject's first character.
void SubjectBadge(Node* parent, const std::string& ch, Color color, Vec2 anchor, Vec2 pos, float size) {
    Node* b = Framed(parent, "CourseIcon", "ArtsResources/Common/Box", color);
    b->Place(anchor, pos, {size, size}, anchor);
    b->GetComponent<Image>()->SetColor(color);
    b->GetComponent<Image>()->SetRaycastTarget(false);
    ui::Label(b, "Text", ch, static_cast<int>(size * 0.55f), Cream);
}

SingleSelectCourseDisplay* CourseCard(Node* parent, const std::string& name, const std::string& ch, Color color, float x) {
    Node* slot = parent->AddChild(name);
    slot->Place({0.5f, 0}, {x, 112}, {350, 320}, {0.5f, 0});
    Node* circle = ui::Box(slot, "Circle", Brass);
    circle->Stretch(-8, -8, -8, -8);
    circle->GetComponent<Image>()->SetRaycastTarget(false);
    circle->SetActive(false);
    Node* card = Framed(slot, "Card", "ArtsResources/Common/Panel", Cream);
    card->Stretch();
    auto* d = slot->AddComponent<SingleSelectCourseDisplay>();
    d->Circle = circle;
    SubjectBadge(card, ch, color, {0, 1}, {22, -20}, 76);
    Line(card, "CourseName", name, 40, Ink, {0, 1}, {114, -26}, {210, 64});
    d->Stars = StarRow(card, {0, 1}, {22, -100}, 44);
    d->DarkStar = kDarkStar;
    d->LightStar = kLightStar;
    d->StatText = Line(card, "StatText", "", 32, Ink, {0, 1}, {22, -146}, {310, 48});
    d->KnowlegeGain = Line(card, "KnowlegeGain", "", 28, Wood, {0, 1}, {22, -194}, {310, 42});
    d->CurrentTeachProecess = Line(card, "CurrentTeachProecess", "", 28, Wood, {0, 1}, {22, -236}, {310, 42});
    d->CourseReward = Line(card, "CourseReward", "", 24, Brick, {0, 1}, {22, -274}, {320, 36});
    Node* finish = slot->AddChild("TeachFinish");
    finish->Stretch();
    finish->AddComponent<Image>(Color{0.2f, 0.16f, 0.12f, 0.55f})->SetRaycastTarget(false);
    Node* stamp = Framed(finish, "Stamp", "ArtsResources/Common/Button", Brick);
    stamp->Place({0.5f, 0.5f}, {0, 0}, {260, 96});
    stamp->GetComponent<Image>()->SetRaycastTarget(false);
    ui::Label(stamp, "Text", "已学完", 44, Cream);
    finish->SetActive(false);
    d->TeachFinish = finish;
    slot->AddComponent<Image>(Color::Clear());
    slot->AddComponent<Button>()->onClick.Add([w = Weak<SingleSelectCourseDisplay>(d)] {
        if (w) w->Tap();
    });
    return d;
}

SelectCoursePanel* BuildSelectCoursePanel(Node* parent, NewBeforeClass* screen) {
    Node* n = parent->AddChild("SelectCoursePanel");
    n->Stretch();
    ui::TapBlocker(n, Dim);
    // Below the class's cards and beside the exam reminder, so that both stay in sight while a
    // course is chosen: from the screen's left edge to the reminder, at the bottom.
    Node* box = Framed(n, "Box", "ArtsResources/Common/Panel", Paper);
    box->Stretch();
    box->SetAnchors({0, 0}, {1, 0});
    box->SetPivot({0.5f, 0});
    const float left = 60, right = kReminderRight + kReminderSize.x + 30;
    box->SetSizeDelta({-(left + right), 520});
    box->SetAnchoredPosition({(left - right) / 2, 20});
    Line(box, "Title", "选择要讲的课程", 44, Ink, {0.5f, 1}, {0, -18}, {900, 66}, TextAnchor::MiddleCenter);
    auto* panel = n->AddComponent<SelectCoursePanel>();
    panel->beforeClass = screen;
    Node* courses = box->AddChild("Courses");
    courses->Stretch();
    panel->singleSelectCourseDisplays = {CourseCard(courses, "语文课", "语", Brick, -370),
                                         CourseCard(courses, "数学课", "数", Color{0.24f, 0.42f, 0.62f, 1}, 0),
                                         CourseCard(courses, "英语课", "英", LeafInk, 370)};
    Node* tips = box->AddChild("Tips");
    tips->Place({0, 0}, {30, 18}, {360, 84}, {0, 0});
    panel->Tips = tips;
    panel->Text = Line(tips, "Text", "", 30, Brick, {0, 0.5f}, {0, 0}, {360, 64});
    tips->SetActive(false);
    Button* confirm = WideButton(box, "Comfirm", "确定", {0.5f, 0}, {0, 18});
    confirm->node()->Place({0.5f, 0}, {0, 18}, {300, 86}, {0.5f, 0});
    confirm->onClick.Add([w = Weak<SelectCoursePanel>(panel)] {
        if (w) w->Comfirm();
    });
    Animated(n);
    n->SetActive(false);
    return panel;
}

}  // namespace

Node* NewBeforeClassTemplate(Node* parent) {
    Node* n = parent->AddChild("NewBeforeClass");
    n->Stretch();
    n->AddComponent<Image>(Color::Clear());  // the classroom behind takes no taps
    auto* screen = n->AddComponent<NewBeforeClass>();

    // The top bar: the screen's name, and the current stage's progress.
    Node* top = Framed(n, "TopItems", "ArtsResources/Common/Panel", Wood);
    top->Stretch(-40, 0, -40, 0);  // as wide as the screen, as high as on a 16:9 one, at the top
    top->SetAnchors({0, 1}, {1, 1});
    top->SetPivot({0.5f, 1});
    top->SetSizeDelta({80, 170});
    top->SetAnchoredPosition({0, 30});
    Line(top, "Title", "晨读之前", 50, Ink, {0, 0.5f}, {110, -14}, {420, 86});
    screen->TopItems = Animated(top);
    // The lesson's own progress display: badge, stage, stars, bar and the stage's reward.
    Node* progress = TeachProcessDisplayTemplate(top)->node();
    progress->Place({1, 0.5f}, {-110, -14}, {1220, 112}, {1, 0.5f});
    screen->teachProcessDisplay = Animated(progress);

    // The exam countdown and the class's standing, in the bottom right corner below the cards.
    Node* reminder = Framed(n, "ExamREminder", "ArtsResources/Common/Panel", Paper);
    reminder->Place({1, 0}, {-kReminderRight, 40}, kReminderSize, {1, 0});
    auto* r = reminder->AddComponent<Reminder>();
    r->ShowExamDayText = Line(reminder, "ShowExamDayText", "", 42, Brick, {0.5f, 1}, {0, -22}, {560, 64}, TextAnchor::MiddleCenter);
    r->ShowNowDayText = Line(reminder, "ShowNowDayText", "", 32, Wood, {0.5f, 1}, {0, -86}, {560, 48}, TextAnchor::MiddleCenter);
    r->ShowExamPassKnowlege = Line(reminder, "ShowExamPassKnowlege", "", 30, Ink, {0.5f, 1}, {0, -136}, {560, 44}, TextAnchor::MiddleCenter);
    r->ShowExamGoodKnowlege = Line(reminder, "ShowExamGoodKnowlege", "", 30, Ink, {0.5f, 1}, {0, -180}, {560, 44}, TextAnchor::MiddleCenter);
    r->TipsText = Line(reminder, "TipsText", "", 30, Wood, {0.5f, 1}, {0, -230}, {580, 92}, TextAnchor::MiddleCenter);
    screen->ExamREminder = Animated(reminder);
    reminder->SetActive(false);

    // The students' cards, in a row below the top bar.
    Node* cards = n->AddChild("morningStudentDisplayList");
    cards->Place({0.5f, 1}, {0, -340}, {1860, 360});
    for (int k = 0; k < 6; ++k) {
        Node* card = studentui::MorningStudentDisplayTemplate(cards);
        card->SetName("MorningStudentDisplay" + std::to_string(k + 1));
        card->Place({0.5f, 0.5f}, {-775.0f + k * 310, 0}, {290, 360});
        card->SetActive(false);
        screen->morningStudentDisplayList.push_back(card);
    }

    // The bottom bar with the day's three entries, one of which is offered.
    Node* bottom = n->AddChild("BottemItems");
    bottom->Stretch();  // as wide as the screen, as high as on a 16:9 one, at the bottom
    bottom->SetAnchors({0, 0}, {1, 0});
    bottom->SetPivot({0.5f, 0});
    bottom->SetSizeDelta({0, 180});
    bottom->SetAnchoredPosition({0, 0});
    screen->BottemItems = Animated(bottom);
    Button* lesson = WideButton(bottom, "BegginClassBtn", "开始上课", {0.5f, 0.5f}, {0, 0});
    Button* review = WideButton(bottom, "BegginReviewBtn", "开始复习", {0.5f, 0.5f}, {0, 0});
    Button* exam = WideButton(bottom, "BegginExamBtn", "开始考试", {0.5f, 0.5f}, {0, 0});
    Weak<NewBeforeClass> w(screen);
    lesson->onClick.Add([w] { if (w) w->ClassBeggin(); });
    review->onClick.Add([w] { if (w) w->BegginReview(); });
    exam->onClick.Add([w] { if (w) w->ExamBeggin(); });
    screen->BegginClassBtn = Animated(lesson->node());
    screen->BegginReviewBtn = Animated(review->node());
    screen->BegginExamBtn = Animated(exam->node());
    review->node()->SetActive(false);  // the template starts with every entry hidden

    screen->selectCoursePanel = BuildSelectCoursePanel(n, screen);
    return n;
}

// ---------------------------------------------------------------- stand-ins

void BeginLessonStandIn(DayEntryKind kind) {
    // The panel manager's own screen changes carry the day on: the lesson (a review too, until
    // its arrangement panel comes) or the exam, then after class and free time.
    UIPanelManager* ui = UIPanelManager::Instantce.get();
    if (!ui) return;
    if (kind == DayEntryKind::考试) ui->ExamBeggin();
    else ui->NewClassBeggin();
}

}  // namespace game
