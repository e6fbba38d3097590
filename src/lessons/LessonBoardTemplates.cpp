// The in-class panel built from code: the stage's progress on top, the seated class, and the
// blackboard over them with chalk text, its option buttons with their price badges, the
// period-count buttons, the popcorn offer, the small exam's start and the end-of-class window.
#include <algorithm>

#include "engine/Button.h"
#include "engine/Graphic.h"
#include "engine/World.h"
#include "core/EnumTable.h"
#include "lessons/ClassEventDisplayBoard.h"
#include "lessons/LessonWidgets.h"
#include "core/ClassEventManager.h"
#include "lessons/ClassOverPanel.h"
#include "lessons/InClassPanel.h"
#include "students/StudentSit.h"
#include "ui/Widgets.h"
#include "students/StudentTemplates.h"
#include "ui/UIAnimation.h"
#include "core/UITemplates.h"

using namespace eng;

namespace game {

namespace {

using namespace ui::palette;
using lessonui::Framed;

const Color kChalk{0.95f, 0.95f, 0.9f, 1};
const Color kChalkYellow{0.98f, 0.88f, 0.5f, 1};

void Animated(Node* n) {
    n->AddComponent<CanvasGroup>();
    n->AddComponent<UIAnimation>();
}

Text* Line(Node* parent, const std::string& name, const std::string& text, int size, Color color, Vec2 anchor, Vec2 pos,
           Vec2 box, TextAnchor align = TextAnchor::MiddleLeft) {
    Text* t = ui::Label(parent, name, text, size, color, align);
    t->node()->Place(anchor, pos, box, anchor);
    t->SetRaycastTarget(false);
    return t;
}

Button* ChalkButton(Node* parent, const std::string& name, const std::string& caption, Vec2 pos, Vec2 size,
                    std::function<void()> tap) {
    Node* b = Framed(parent, name, "ArtsResources/Common/Button", Brass);
    b->Place({0.5f, 0.5f}, pos, size);
    ui::Label(b, "Text", caption, 40, Ink)->SetRaycastTarget(false);
    auto* button = b->AddComponent<Button>();
    button->onClick.Add(std::move(tap));
    return button;
}

// A period-count button with its price under the caption.
void CountButton(Node* group, const std::string& name, const std::string& caption, CourseNum num, float x,
                 std::function<void()> tap) {
    Button* b = ChalkButton(group, name, caption, {x, 0}, {300, 120}, std::move(tap));
    b->node()->Find("Text")->Place({0.5f, 0.5f}, {0, 16}, {280, 60});
    Text* price = Line(b->node(), "Price", "", 30, Color{0.45f, 0.12f, 0.06f, 1}, {0.5f, 0.5f}, {0, -30}, {280, 46}, TextAnchor::MiddleCenter);
    price->node()->AddComponent<CourseActionConsumText>()->courseNum = num;
    price->SetText(CourseActionConsumText::PriceText(num));
}

OptionDisplay* OptionButton(Node* parent, const std::string& name, float x) {
    Node* b = Framed(parent, name, "ArtsResources/Common/Button", Cream);
    b->Place({0.5f, 0}, {x, 20}, {720, 112}, {0.5f, 0});
    Animated(b);
    auto* d = b->AddComponent<OptionDisplay>();
    d->btn = b->AddComponent<Button>();
    d->OptionDescript = Line(b, "OptionDescript", "", 32, Ink, {0, 0.5f}, {30, 0}, {540, 112}, TextAnchor::MiddleCenter);
    Node* badge = Framed(b, "ActionPointConsum", "ArtsResources/Common/Box", Brick);
    badge->Place({1, 0.5f}, {-14, 0}, {OptionDisplay::kBadgeWidth, 70}, {1, 0.5f});
    badge->GetComponent<Image>()->SetColor(Brick);
    badge->GetComponent<Image>()->SetRaycastTarget(false);
    d->ActionPointConsumText = Line(badge, "Text", "", 32, Cream, {0.5f, 0.5f}, {0, 0}, {OptionDisplay::kBadgeWidth, 60}, TextAnchor::MiddleCenter);
    d->ActionPointConsum = badge;
    d->EffectText = Line(b, "EffectText", "", 24, Wood, {0.5f, 0}, {0, 4}, {560, 30}, TextAnchor::MiddleCenter);
    b->SetActive(false);
    return d;
}

// On the paper of the lesson's top bar: deep enough to stand out from it, lit or not.
const Color kDarkStar{0.55f, 0.49f, 0.4f, 1};
const Color kLightStar{0.8f, 0.46f, 0.04f, 1};
const Color kSecondPassStar{0.86f, 0.3f, 0.2f, 1};

// The progress bar: a clipped frame, its fill and the value text over both.
DisplayBar* ProgressBar(Node* parent, Vec2 pos, Vec2 size) {
    // A light groove: the dark value reads on it as on the green fill.
    Node* frame = Framed(parent, "displayBar", "ArtsResources/Common/BarFrame", Color{0.86f, 0.8f, 0.7f, 1});
    frame->Place({0, 0.5f}, pos, size, {0, 0.5f});
    Node* clip = frame->AddChild("Clip");
    clip->Stretch(4, 4, 4, 4);
    clip->SetClipsChildren(true);
    Node* fill = Framed(clip, "Fill", "ArtsResources/Common/BarFill", Leaf);
    fill->Stretch();
    Text* value = ui::Label(frame, "Value", "", 26, Ink);
    value->SetWrap(false);
    value->SetRaycastTarget(false);
    auto* bar = frame->AddComponent<DisplayBar>();
    bar->BarRect = fill;
    bar->ValueText = value;
    bar->TotalWidth = size.x - 8;
    return bar;
}

// A progress gain that floats up from the end of the bar.
Node* GainText(Node* parent) {
    Node* n = parent->AddChild("ShowGainText");
    n->Place({0.5f, 0.5f}, {0, 0}, {160, 50});
    n->AddComponent<Text>("", 34, Leaf, TextAnchor::MiddleCenter)->SetRaycastTarget(false);
    Animated(n);
    return n;
}

}  // namespace

// The top bar: the subject's badge and name, the stage, its stars, the progress bar and the reward.
TeachProcessDisplay* TeachProcessDisplayTemplate(Node* top) {
    Node* card = Framed(top, "TeachProcessDisplay", "ArtsResources/Common/Panel", Cream);
    card->Stretch();
    auto* d = card->AddComponent<TeachProcessDisplay>();
    Node* badge = Framed(card, "CourseICon", "ArtsResources/Common/Box", Brick);
    badge->Place({0, 0.5f}, {18, 0}, {84, 84}, {0, 0.5f});
    badge->GetComponent<Image>()->SetColor(Brick);
    d->CourseICon = Line(badge, "Text", "", 48, Cream, {0.5f, 0.5f}, {0, 0}, {84, 84}, TextAnchor::MiddleCenter);
    d->CourseName = Line(card, "CourseName", "", 38, Ink, {0, 1}, {118, -2}, {170, 58});
    // The stage line ends before the progress bar beside it (the longest stage, "阶段：" and five
    // characters, takes about 200 of its 206).
    d->CourseProcessText = Line(card, "CourseProcessText", "", 25, Wood, {0, 0}, {118, 6}, {206, 44});
    Node* stars = card->AddChild("Stars");
    stars->Place({0, 1}, {300, -2}, {200, 56}, {0, 1});
    for (int k = 0; k < 4; ++k)
        d->Stars.push_back(Line(stars, "Star" + std::to_string(k + 1), "★", 36, kDarkStar, {0, 0.5f}, {k * 48.0f, 0}, {46, 56},
                                TextAnchor::MiddleCenter));
    d->StarsElement = {kDarkStar, kLightStar, kSecondPassStar};
    d->displayBar = ProgressBar(card, {330, -24}, {350, 40});
    d->Pos1 = card->AddChild("Pos1");
    d->Pos1->Place({0, 0.5f}, {640, 10}, {10, 10});
    d->ShowGainText = &GainText;
    d->ClassStatRewardText = Line(card, "ClassStatRewardText", "", 26, Wood, {0, 0.5f}, {710, 0}, {470, 96});
    d->ClassStatRewardText->SetLineSpacing(1.15f);
    return d;
}

namespace {

// What one lesson step earns today, in its own small card.
ClassRemainder* Remainder(Node* parent) {
    Node* card = Framed(parent, "ClassRemainder", "ArtsResources/Common/Panel", Cream);
    card->Place({0.5f, 1}, {610, -6}, {444, 112}, {0.5f, 1});
    Animated(card);
    auto* r = card->AddComponent<ClassRemainder>();
    r->TeachprogressGain = Line(card, "TeachprogressGain", "", 26, Ink, {0, 1}, {28, -14}, {400, 40});
    r->StudentKnowlegeGain = Line(card, "StudentKnowlegeGain", "", 26, Ink, {0, 1}, {28, -58}, {190, 40});
    r->Addition = Line(card, "Addition", "", 24, Brick, {0, 1}, {214, -58}, {216, 40});
    return r;
}

}  // namespace

Node* InClassPanelTemplate(Node* parent) {
    // Reached without a drawn lesson (a before-class screen that only opens the panel): today's
    // lesson is drawn now, for the current stage, or a review when no stage is current.
    if (ClassEventManager* e = ClassEventManager::Instance.get(); e && e->TodayClassProcess.AllProcess.empty()) {
        auto catogery = e->CurrentCourse ? ParseEnum<ClassCatogery>(e->CurrentCourse->CourseName) : std::nullopt;
        if (catogery) e->BuildTodayClass(*catogery, e->CurrentCourse->courseType, ClassCatogery::通用);
        else e->DoArrangeTodayReviewEvent(ClassCatogery::复习, CourseType::复习课);
    }
    Node* panel = parent->AddChild("InClassPanel");
    panel->Stretch();
    panel->AddComponent<Image>(Color{0.55f, 0.45f, 0.33f, 1});  // the classroom's wooden wall
    // The classroom itself behind the board and the seats, kept to its proportions and wide enough
    // for a phone's screen, a little dimmed so the board and the cards stand out.
    Node* room = panel->AddChild("Classroom");
    // 16:9 art over any screen: a squarer screen's taller canvas gets it grown to its height
    const float grow = std::max(1.0f, eng::Canvas::Size().y / 1350.0f);
    room->Place({0.5f, 0.5f}, {0, 0}, {2400 * grow, 1350 * grow});
    room->AddComponent<Image>("ArtsResources/Scean/教室", Color{0.82f, 0.8f, 0.78f, 1})->SetRaycastTarget(false);

    auto* in = panel->AddComponent<InClassPanel>();
    // The seated class in the lower half; the panel brings the seats in itself.
    Node* seats = studentui::ClassroomSeatsTemplate(panel);
    seats->Place({0.5f, 0}, {0, -14}, {1800, 560}, {0.5f, 0});
    if (auto* row = seats->GetComponent<NewStudentSits>()) row->StudentSitList.clear();

    Node* item = panel->AddChild("InClassItem");
    item->Stretch();
    // The top bar with the stage's progress, and the gains summary beside it.
    Node* top = item->AddChild("Top");
    top->Place({0.5f, 1}, {-222, -6}, {1220, 112}, {0.5f, 1});
    Animated(top);
    in->Top = top->GetComponent<UIAnimation>();
    in->processDisplay = TeachProcessDisplayTemplate(top);
    in->classRemainder = Remainder(item);
    // The blackboard in its wooden frame.
    Node* blackboard = item->AddChild("BlackBorad");
    blackboard->Place({0.5f, 1}, {0, -124}, {1664, 440}, {0.5f, 1});
    Animated(blackboard);
    in->BlackBorad = blackboard->GetComponent<UIAnimation>();
    blackboard->AddComponent<Image>(Wood)->SetRaycastTarget(false);
    Node* board = blackboard->AddChild("ClassEventDisplayBoard");
    board->Stretch(12, 12, 12, 12);
    board->AddComponent<Image>(Color{0.16f, 0.24f, 0.2f, 1});
    auto* b = board->AddComponent<ClassEventDisplayBoard>();
    in->displayBoard = b;
    b->processDisplay = in->processDisplay;
    b->classRemainder = in->classRemainder;
    b->InClassItem = item;
    for (StudentSit* s : seats->GetComponentsInChildren<StudentSit>(true)) {
        b->SitList.emplace_back(s);
        in->StudentSitList.push_back(s->node()->GetComponent<UIAnimation>());
    }
    Weak<ClassEventDisplayBoard> self(b);
    auto on = [self](void (ClassEventDisplayBoard::*f)()) {
        return [self, f] {
            if (ClassEventDisplayBoard* x = self.get()) (x->*f)();
        };
    };
    // A tap anywhere on the board goes on.
    board->AddComponent<Button>()->onClick.Add(on(&ClassEventDisplayBoard::Click));
    b->EventTypeText = Line(board, "EventTypeText", "", 40, kChalkYellow, {0, 1}, {50, -18}, {400, 60});
    b->EventCountText = Line(board, "EventCountText", "", 36, kChalkYellow, {0, 1}, {330, -18}, {260, 60});
    // The top bar stands aside over the lesson: the points the prices below are paid from are
    // chalked in the board's corner.
    Text* left = DisplayLabel::ActionPointsLeft(board, 36, kChalkYellow);
    left->SetAlignment(TextAnchor::MiddleRight);
    left->node()->Place({1, 1}, {-40, -18}, {300, 56}, {1, 1});
    b->ClassEventDescript = Line(board, "ClassEventDescript", "", 38, kChalk, {0.5f, 1}, {0, -76}, {1520, 212},
                                 TextAnchor::UpperLeft);
    b->ClassEventDescript->SetLineSpacing(1.2f);
    Text* more = Line(board, "ClickContinue", "点击继续", 30, kChalkYellow, {1, 0}, {-40, 20}, {220, 48}, TextAnchor::MiddleRight);
    Animated(more->node());
    more->node()->SetActive(false);
    b->ClickContinue = more->node();

    for (int k = 0; k < 2; ++k) b->OptionDisplaysList.push_back(OptionButton(board, "Option" + std::to_string(k + 1), k == 0 ? -380.0f : 380.0f));

    auto group = [&](const std::string& name) {
        Node* g = board->AddChild(name);
        g->Place({0.5f, 0}, {0, 30}, {1400, 130}, {0.5f, 0});
        Animated(g);
        g->SetActive(false);
        return g;
    };
    b->CourseNumOptions = group("CourseNumOptions");
    CountButton(b->CourseNumOptions, "Course4", "四节课", CourseNum::四节课, -200, on(&ClassEventDisplayBoard::DetermineTodayCourseNum4));
    CountButton(b->CourseNumOptions, "Course6", "五节课", CourseNum::六节课, 200, on(&ClassEventDisplayBoard::DetermineTodayCourseNum6));
    b->CourseNumOptions2 = group("CourseNumOptions2");
    CountButton(b->CourseNumOptions2, "Course4", "四节课", CourseNum::四节课, -360, on(&ClassEventDisplayBoard::DetermineTodayCourseNum4));
    CountButton(b->CourseNumOptions2, "Course6", "五节课", CourseNum::六节课, 0, on(&ClassEventDisplayBoard::DetermineTodayCourseNum6));
    CountButton(b->CourseNumOptions2, "Course8", "六节课", CourseNum::八节课, 360, on(&ClassEventDisplayBoard::DetermineTodayCourseNum8));
    b->BegginExamOption = group("BegginExamOption");
    ChalkButton(b->BegginExamOption, "BegginExamBtn", "开始测验", {0, 0}, {340, 120}, on(&ClassEventDisplayBoard::ConfirmLittleExamContinue));
    b->DoGivePopOption = group("DoGivePopOption");
    ChalkButton(b->DoGivePopOption, "Give", "分发爆米花", {-220, 0}, {380, 120}, on(&ClassEventDisplayBoard::GivePop));
    ChalkButton(b->DoGivePopOption, "Keep", "自己留着", {220, 0}, {380, 120}, on(&ClassEventDisplayBoard::DontGive));

    // The end-of-class window over a dimmed classroom that takes every other tap.
    Node* window = panel->AddChild("ClassWindow");
    window->Stretch();
    ui::TapBlocker(window, Dim);
    Node* card = Framed(window, "Card", "ArtsResources/Common/Panel", Paper);
    card->Place({0.5f, 0.5f}, {0, 0}, {760, 360});
    Line(card, "Text", "下课时间到", 52, Ink, {0.5f, 1}, {0, -60}, {600, 90}, TextAnchor::MiddleCenter);
    b->classWindowBtn = ChalkButton(card, "Btn", "下课", {0, -80}, {300, 110}, [] {});
    window->SetActive(false);
    b->classWindow = window;
    b->classOverPanel = ClassOverPanelTemplate(panel);
    return panel;
}

}  // namespace game
