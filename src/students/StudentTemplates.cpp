#include "students/StudentTemplates.h"

#include <algorithm>
#include <cmath>

#include "core/GameManager.h"
#include "engine/Button.h"
#include "engine/Graphic.h"
#include "engine/LayoutGroup.h"
#include "lessons/ClassEventManager.h"
#include "lessons/NewBeforeClass.h"
#include "students/ShowStudentAtBegginingPanel.h"
#include "students/StudentInfo.h"
#include "students/StudentPanels.h"
#include "students/StudentSit.h"
#include "ui/Induction.h"
#include "ui/SoundManager.h"
#include "ui/TextEffects.h"
#include "ui/UIAnimation.h"
#include "ui/UITemplates.h"
#include "ui/Widgets.h"

using namespace eng;

namespace game {
namespace studentui {

using namespace ui::palette;
using ui::Box;
using ui::Label;

namespace {

const char* kCardSprite = "ArtsResources/UI/DialogBoxMy";
const char* kPanelSprite = "ArtsResources/Common/Panel";
const char* kButtonSprite = "ArtsResources/UI/OptionButton";
const char* kBoyIcon = "ArtsResources/UI/BoyIcon";
const char* kGirlIcon = "ArtsResources/UI/GirlIcon";
constexpr Color kGood{0.36f, 0.62f, 0.38f, 1};
constexpr Color kBad{0.78f, 0.38f, 0.26f, 1};
constexpr Color kRing{0.98f, 0.8f, 0.3f, 1};

Node* Sprite(Node* parent, const std::string& name, const std::string& sprite, Color fallback, Color tint = Color::White()) {
    Node* n = parent->AddChild(name);
    auto* img = n->AddComponent<Image>(sprite, tint);
    if (!img->sprite()) img->SetColor(fallback);
    else img->SetBorderScale(1.25f);
    return n;
}

UIAnimation* Animated(Node* n) {
    n->AddComponent<CanvasGroup>();
    return n->AddComponent<UIAnimation>();
}

// The card frame of the dialogue box.
Node* Card(Node* parent, const std::string& name) { return Sprite(parent, name, kCardSprite, Paper); }

Text* At(Node* parent, const std::string& name, const std::string& text, int size, Color color, Vec2 anchor, Vec2 pos, Vec2 sz,
         TextAnchor align = TextAnchor::MiddleLeft) {
    Text* t = Label(parent, name, text, size, color, align);
    // Tall enough for one line of the font, whatever the row's spacing; the centre stays put.
    sz.y = std::max(sz.y, std::ceil(static_cast<float>(size) * 1.5f));
    t->node()->Place(anchor, pos, sz);
    return t;
}

Button* Btn(Node* parent, const std::string& name, const std::string& caption, Vec2 anchor, Vec2 pos, Vec2 size, Text** captionOut = nullptr) {
    Node* n = Sprite(parent, name, kButtonSprite, Brick);
    n->Place(anchor, pos, size);
    Text* t = Label(n, "Text", caption, 38, Ink);
    if (captionOut) *captionOut = t;
    return n->AddComponent<Button>();
}

// A mood bar: a clipped frame, its fill and the value text over both.
DisplayBar* Bar(Node* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size, int textSize = 26) {
    Node* frame = Sprite(parent, name, "ArtsResources/Common/BarFrame", Color{0.3f, 0.22f, 0.16f, 1});
    frame->Place(anchor, pos, size);
    Node* clip = frame->AddChild("Clip");
    clip->Stretch(4, 4, 4, 4);
    clip->SetClipsChildren(true);
    Node* fill = Sprite(clip, "Fill", "ArtsResources/Common/BarFill", Color{0.9f, 0.48f, 0.4f, 1}, Color{1, 0.62f, 0.55f, 1});
    fill->Stretch();
    Text* value = Label(frame, "Value", "", textSize, Ink);
    value->SetWrap(false);
    auto* bar = frame->AddComponent<DisplayBar>();
    bar->BarRect = fill;
    bar->ValueText = value;
    bar->TotalWidth = size.x - 8;
    return bar;
}

// A portrait in a wooden frame.
Image* PortraitFrame(Node* parent, const std::string& name, Vec2 anchor, Vec2 pos, float side) {
    Node* frame = Box(parent, name + "Frame", Wood);
    frame->Place(anchor, pos, {side, side});
    Node* pic = frame->AddChild(name);
    pic->Stretch(6, 6, 6, 6);
    auto* img = pic->AddComponent<Image>(Color::White());
    img->SetRaycastTarget(false);
    return img;
}

// The selection ring: a bright frame just outside the card.
Node* Ring(Node* parent, const std::string& name) {
    Node* ring = parent->AddChild(name);
    ring->Stretch(-12, -12, -12, -12);
    struct Edge {
        Vec2 min, max, size;
    };
    const Edge edges[] = {{{0, 1}, {1, 1}, {0, 10}}, {{0, 0}, {1, 0}, {0, 10}}, {{0, 0}, {0, 1}, {10, 0}}, {{1, 0}, {1, 1}, {10, 0}}};
    for (const Edge& e : edges) {
        Node* bar = Box(ring, "Edge", kRing);
        bar->SetAnchors(e.min, e.max);
        bar->SetPivot({(e.min.x + e.max.x) / 2, (e.min.y + e.max.y) / 2});
        bar->SetSizeDelta(e.size);
        bar->SetAnchoredPosition({0, 0});
        bar->GetComponent<Image>()->SetRaycastTarget(false);
    }
    ring->SetActive(false);
    return ring;
}

}  // namespace

// ---------------------------------------------------------------- widgets

Node* QualityChipTemplate(Node* parent) {
    Node* n = Sprite(parent, "SingleQuality", kButtonSprite, kGood, kGood);
    n->Place({0, 1}, {0, 0}, {190, 64}, {0, 1});
    auto* q = n->AddComponent<SingleQuality>();
    q->QualityNameText = Label(n, "QualityNameText", "", 30, Cream);
    q->QualityNameText->SetWrap(false);
    q->btn = n->AddComponent<Button>();
    q->GoodeQuality = kGood;
    q->BadQuality = kBad;
    return n;
}

Node* GainTextTemplate(Node* parent) {
    Node* n = parent->AddChild("GainText");
    n->Place({0.5f, 0.5f}, {0, 40}, {320, 56});
    Text* t = n->AddComponent<Text>("", 36, Brick, TextAnchor::MiddleCenter);
    t->SetWrap(false);
    t->SetRaycastTarget(false);
    Animated(n);
    return n;
}

// A seat's gain text starts just above the seat and rises.
Node* SeatGainTextTemplate(Node* parent) {
    Node* n = GainTextTemplate(parent);
    n->Place({0.5f, 1}, {0, 24}, {360, 56});
    return n;
}

Node* SpeechBubbleTemplate(Node* parent) {
    Node* n = Sprite(parent, "StudentWord", kCardSprite, Paper);
    n->Place({0.5f, 1}, {0, 60}, {360, 110}, {0.5f, 0});
    Label(n, "Text", "", 28, Ink)->node()->Stretch(20, 14, 20, 14);
    Animated(n);
    return n;
}

Node* NewStudentInfoDetailTemplate(Node* parent) {
    Node* n = Card(parent, "NewStudentInfoDetail");
    n->Place({0.5f, 0.5f}, {0, 0}, {1100, 760});
    auto* d = n->AddComponent<NewStudentInfoDetail>();
    // The portrait, the name and the rank down the left; the numbers beside them.
    d->StudentPortraitImg = PortraitFrame(n, "StudentPortraitImg", {0, 1}, {210, -190}, 260);
    d->StudentNameText = At(n, "StudentNameText", "", 50, Ink, {0, 1}, {210, -362}, {320, 70}, TextAnchor::MiddleCenter);
    Node* rank = Box(n, "Rank", Brass);
    rank->Place({0, 1}, {210, -428}, {150, 54});
    d->StudentRateText = Label(rank, "StudentRateText", "", 36, Ink);
    const float x = 690;
    d->StudentKnowlegeText = At(n, "StudentKnowlegeText", "", 38, Ink, {0, 1}, {x, -90}, {560, 56});
    d->StudentStatEffect = At(n, "StudentStatEffect", "", 34, Wood, {0, 1}, {x, -150}, {560, 56});
    d->StudentStudyAbility = At(n, "StudentStudyAbility", "", 34, Ink, {0, 1}, {x, -210}, {560, 56});
    d->StudentSelfStudy = At(n, "StudentSelfStudy", "", 34, Ink, {0, 1}, {x, -270}, {560, 56});
    d->StudentMood = At(n, "StudentMood", "", 34, Ink, {0, 1}, {x, -330}, {560, 56});
    d->HappinessBar = Bar(n, "HappinessBar", {0, 1}, {x, -395}, {560, 46});
    // The quality chips and their description, across the foot of the card.
    Node* qp = n->AddChild("StudentQualityPanel");
    qp->SetAnchors({0, 0}, {1, 0});
    qp->SetPivot({0.5f, 0});
    qp->SetSizeDelta({-100, 230});
    qp->SetAnchoredPosition({0, 40});
    auto* q = qp->AddComponent<StudentQualityPanel>();
    Node* content = qp->AddChild("Content");
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0, 1});
    content->SetSizeDelta({0, 70});
    content->SetAnchoredPosition({0, 0});
    auto* grid = content->AddComponent<HorizontalLayoutGroup>();
    grid->SetSpacing(14);
    q->Content = content;
    q->QualityPrefabs = &QualityChipTemplate;
    Node* descBox = Box(qp, "DescriptBox", Color{0.93f, 0.88f, 0.76f, 1});
    descBox->SetAnchors({0, 0}, {1, 0});
    descBox->SetPivot({0.5f, 0});
    descBox->SetSizeDelta({0, 140});
    descBox->SetAnchoredPosition({0, 0});
    q->QualityDescriptText = Label(descBox, "QualityDescriptText", "", 32, Wood, TextAnchor::UpperLeft);
    q->QualityDescriptText->node()->Stretch(20, 10, 20, 14);
    d->qualityPanel = q;
    return n;
}

Node* SingleStudentDisplayTemplate(Node* parent) {
    Node* n = Card(parent, "SingleStudentDisplay");
    n->Place({0, 1}, {0, 0}, {680, 118}, {0, 1});
    auto* r = n->AddComponent<SingleStudentDisplay>();
    r->StudentPortrait = PortraitFrame(n, "StudentPortrait", {0, 0.5f}, {70, 0}, 96);
    r->StudentNameDisplay = At(n, "StudentNameDisplay", "", 38, Ink, {0, 0.5f}, {230, 22}, {160, 50});
    r->StudentRankText = At(n, "StudentRankText", "", 32, Brick, {0, 0.5f}, {230, -26}, {160, 44});
    r->KnowlegeText = At(n, "KnowlegeText", "", 30, Ink, {0, 0.5f}, {450, 22}, {240, 44});
    r->HappinessStat = At(n, "HappinessStat", "", 30, Wood, {0, 0.5f}, {600, 22}, {100, 44}, TextAnchor::MiddleRight);
    r->happinessBar = Bar(n, "happinessBar", {0, 0.5f}, {510, -26}, {300, 36}, 22);
    r->CheckStudentBtn = n->AddComponent<Button>();
    return n;
}

Node* SingleSelectStudentTemplate(Node* parent) {
    Node* n = Card(parent, "SingleSelectStudent");
    n->Place({0, 1}, {0, 0}, {520, 300}, {0, 1});
    auto* e = n->AddComponent<SingleSelectStudent>();
    e->SelectCircle = Ring(n, "SelectCircle");
    e->Portrait = PortraitFrame(n, "Portrait", {0, 1}, {100, -100}, 140);
    e->StudentNameText = At(n, "StudentNameText", "", 40, Ink, {0, 1}, {330, -50}, {300, 54});
    e->KnowlegeText = At(n, "KnowlegeText", "", 30, Ink, {0, 1}, {330, -100}, {300, 44});
    e->HappinessText = At(n, "HappinessText", "", 30, Ink, {0, 1}, {330, -145}, {300, 44});
    e->RelationshipText = At(n, "RelationshipText", "", 30, Wood, {0, 1}, {330, -190}, {300, 44});
    Node* grid = n->AddChild("grid");
    grid->Place({0.5f, 0}, {0, 24}, {470, 56}, {0.5f, 0});
    auto* g = grid->AddComponent<HorizontalLayoutGroup>();
    g->SetSpacing(10);
    e->grid = grid;
    e->SingleQualityPrefabs = [](Node* p) -> Node* {
        Node* chip = Sprite(p, "Quality", kButtonSprite, kGood, kGood);
        chip->Place({0, 1}, {0, 0}, {150, 52}, {0, 1});
        Label(chip, "Text", "", 26, Cream)->SetWrap(false);
        return chip;
    };
    e->GoodQualitySprite = kGood;
    e->BadQualitySprite = kBad;
    e->btn = n->AddComponent<Button>();
    return n;
}

Node* SingleStudentSeleteDisplayTemplate(Node* parent) {
    Node* n = Card(parent, "SingleStudentSeleteDisplay");
    n->Place({0, 1}, {0, 0}, {560, 150}, {0, 1});
    auto* e = n->AddComponent<SingleStudentSeleteDisplay>();
    e->SelectCicle = Ring(n, "SelectCicle");
    e->StudentPortrait = PortraitFrame(n, "StudentPortrait", {0, 0.5f}, {80, 0}, 116);
    e->StudentName = At(n, "StudentName", "", 36, Ink, {0, 0.5f}, {260, 40}, {180, 48});
    e->StudentKnowlege = At(n, "StudentKnowlege", "", 28, Ink, {0, 0.5f}, {260, 0}, {180, 40});
    e->displayBar = Bar(n, "displayBar", {0, 0.5f}, {260, -42}, {180, 32}, 20);
    e->StudentHomeType = At(n, "StudentHomeType", "", 30, Wood, {0, 0.5f}, {460, 26}, {180, 44}, TextAnchor::MiddleCenter);
    e->ActionConsum = At(n, "ActionConsum", "", 34, Brick, {0, 0.5f}, {460, -26}, {180, 48}, TextAnchor::MiddleCenter);
    Node* mark = Box(n, "HadVisit", Color{0.2f, 0.15f, 0.1f, 0.55f});
    mark->Stretch();
    Label(mark, "Text", "已家访", 44, Cream);
    mark->SetActive(false);
    e->HadVisit = mark;
    n->GetComponent<Image>()->SetRaycastTarget(true);
    return n;
}

Node* StudentPortraitTemplate(Node* parent) {
    Node* n = Card(parent, "StudentPortrait");
    n->Place({0, 1}, {0, 0}, {360, 500}, {0, 1});
    auto* p = n->AddComponent<StudentPortrait>();
    p->image = PortraitFrame(n, "image", {0.5f, 1}, {0, -150}, 230);
    p->StudentName = At(n, "StudentName", "", 42, Ink, {0.5f, 1}, {0, -300}, {300, 56}, TextAnchor::MiddleCenter);
    p->StudentKnowlege = At(n, "StudentKnowlege", "", 32, Ink, {0.5f, 1}, {0, -350}, {300, 44}, TextAnchor::MiddleCenter);
    p->RelationshipText = At(n, "RelationshipText", "", 32, Wood, {0.5f, 1}, {0, -395}, {300, 44}, TextAnchor::MiddleCenter);
    p->displayBar = Bar(n, "displayBar", {0.5f, 1}, {0, -445}, {280, 36}, 22);
    p->ShowGainPrefabs = &GainTextTemplate;
    return n;
}

Node* SingleStudentResultDisplayTemplate(Node* parent) {
    Node* n = Card(parent, "SingleStudentResultDisplay");
    n->Place({0.5f, 0.5f}, {0, 0}, {900, 170});
    auto* r = n->AddComponent<SingleStudentResultDisplay>();
    r->StudentPic = PortraitFrame(n, "StudentPic", {0, 0.5f}, {95, 0}, 130);
    r->StudentName = At(n, "StudentName", "", 42, Ink, {0, 0.5f}, {290, 38}, {200, 56});
    // As wide as the room up to the bar: "考试技巧+12.5" keeps to one line under the name.
    r->KnowlegeGain = At(n, "KnowlegeGain", "", 32, Ink, {0, 0.5f}, {302, -20}, {225, 48});
    r->EuphoriaText = At(n, "EuphoriaText", "", 30, Wood, {0, 0.5f}, {630, 38}, {420, 48});
    r->RelationshipGain = At(n, "RelationshipGain", "", 30, Wood, {0, 0.5f}, {630, 38}, {420, 48});
    r->displayBar = Bar(n, "displayBar", {0, 0.5f}, {600, -22}, {360, 40}, 24);
    r->HappinessGainText = At(n, "HappinessGainText", "", 32, Brick, {1, 0.5f}, {-40, -22}, {80, 48}, TextAnchor::MiddleRight);
    r->posKnowlege = n->AddChild("posKnowlege");
    r->posKnowlege->Place({0, 0.5f}, {290, 30}, {10, 10});
    r->posHappiness = n->AddChild("posHappiness");
    r->posHappiness->Place({0, 0.5f}, {600, 30}, {10, 10});
    r->posFavorite = n->AddChild("posFavorite");
    r->posFavorite->Place({0, 0.5f}, {630, 60}, {10, 10});
    r->ShowStudentGainPrefabs = &GainTextTemplate;
    Animated(n);
    return n;
}

Node* StudentInfobeforeClassTemplate(Node* parent) {
    Node* n = parent->AddChild("StudentInfobeforeClass");
    n->Place({0.5f, 0.5f}, {0, 0}, {1820, 360});
    n->SetActive(false);  // filled each time it shows
    for (int i = 0; i < 6; ++i) {
        Node* row = SingleStudentResultDisplayTemplate(n);
        row->Place({0.5f, 0.5f}, {-600.0f + (i % 3) * 600, 90.0f - (i / 3) * 180}, {580, 170});
    }
    n->AddComponent<StudentInfobeforeClass>();
    return n;
}

Node* MorningStudentDisplayTemplate(Node* parent) {
    Node* n = Card(parent, "MorningStudentDisplay");
    n->Place({0.5f, 0.5f}, {0, 0}, {290, 360});
    auto* c = n->AddComponent<MorningStudentDisplay>();
    c->Circle = Ring(n, "Circle");
    c->StudentPortrait = PortraitFrame(n, "StudentPortrait", {0.5f, 1}, {0, -100}, 150);
    c->StudentSexIcon = n->AddChild("StudentSexIcon")->AddComponent<Image>(kBoyIcon);
    c->StudentSexIcon->node()->Place({0.5f, 1}, {100, -48}, {44, 44});
    c->StudentName = At(n, "StudentName", "", 34, Ink, {0.5f, 1}, {0, -200}, {250, 46}, TextAnchor::MiddleCenter);
    c->StudentKnowlege = At(n, "StudentKnowlege", "", 26, Ink, {0.5f, 1}, {-60, -240}, {120, 36}, TextAnchor::MiddleCenter);
    c->StudentFavoriteDegree = At(n, "StudentFavoriteDegree", "", 26, Brick, {0.5f, 1}, {70, -240}, {100, 36}, TextAnchor::MiddleCenter);
    c->HappinessBar = Bar(n, "HappinessBar", {0.5f, 1}, {0, -280}, {240, 32}, 20);
    c->HappinessStatText = At(n, "HappinessStatText", "", 22, Wood, {0.5f, 1}, {-88, -318}, {76, 34}, TextAnchor::MiddleCenter);
    c->HappinessEffectText = At(n, "HappinessEffectText", "", 22, Wood, {0.5f, 1}, {40, -318}, {180, 34}, TextAnchor::MiddleCenter);
    c->BoyIcon = kBoyIcon;
    c->GirlIcon = kGirlIcon;
    n->GetComponent<Image>()->SetRaycastTarget(true);
    Animated(n);
    return n;
}

Node* StudentSitTemplate(Node* parent) {
    Node* n = parent->AddChild("StudentSit");
    n->Place({0.5f, 0.5f}, {0, 0}, {520, 230});
    auto* s = n->AddComponent<StudentSit>();
    // The desk the student sits at.
    Node* desk = Box(n, "Desk", Color{0.55f, 0.37f, 0.22f, 1});
    desk->Place({0.5f, 0}, {0, 0}, {520, 40}, {0.5f, 0});
    Node* circle = Box(n, "GreenCircle", Color{0.4f, 0.8f, 0.45f, 0.6f});
    circle->Stretch(-8, -8, -8, -8);
    circle->SetActive(false);
    s->GreenCircle = circle;
    Node* info = Card(n, "StudentInfoDisplay");
    info->Stretch(0, 36, 0, 0);
    s->StudentInfoDisplay = info;
    s->StudentPortrait = PortraitFrame(info, "StudentPortrait", {0, 0.5f}, {85, 0}, 140);
    s->StudentName = At(info, "StudentName", "", 34, Ink, {0, 0.5f}, {260, 52}, {160, 46});
    s->StudentSexIcon = info->AddChild("StudentSexIcon")->AddComponent<Image>(kBoyIcon);
    s->StudentSexIcon->node()->Place({0, 0.5f}, {360, 52}, {40, 40});
    At(info, "KnowlegeCaption", "知识", 24, Wood, {0, 0.5f}, {215, 10}, {70, 40});
    s->StudentKnowlege = At(info, "StudentKnowlege", "", 28, Ink, {0, 0.5f}, {300, 10}, {100, 40});
    At(info, "FavoriteCaption", "好感", 24, Wood, {0, 0.5f}, {395, 10}, {70, 40});
    s->StudentFavoriteDegree = At(info, "StudentFavoriteDegree", "", 28, Brick, {0, 0.5f}, {460, 10}, {60, 40}, TextAnchor::MiddleCenter);
    s->HappinessBar = Bar(info, "HappinessBar", {0, 0.5f}, {340, -30}, {320, 32}, 20);
    s->HappinessStatName = At(info, "HappinessStatName", "", 24, Wood, {0, 0.5f}, {240, -66}, {120, 34});
    s->HappinessDescript = At(info, "HappinessDescript", "", 24, Wood, {0, 0.5f}, {400, -66}, {200, 34});
    s->BoyIcon = kBoyIcon;
    s->GirlIcon = kGirlIcon;
    s->ShowStudentGainPrefabs = &SeatGainTextTemplate;
    s->studentWordPrefabs = &SpeechBubbleTemplate;
    info->SetActive(false);
    Animated(n);
    return n;
}

// ---------------------------------------------------------------- panels

Node* StudentInfoPanelTemplate(Node* parent) {
    Node* n = parent->AddChild("StudentInfoPanel");
    n->Stretch();
    n->AddComponent<Image>(Dim);
    auto* p = n->AddComponent<StudentInfoPanel>();
    Node* content = Sprite(n, "Content", kPanelSprite, Paper);
    content->Place({0.5f, 0.5f}, {0, 0}, {1840, 900});
    p->Content = Animated(content);
    At(content, "Title", "班级名册", 48, Ink, {0.5f, 1}, {0, -60}, {600, 70}, TextAnchor::MiddleCenter);
    Node* list = content->AddChild("StudentListDisplay");
    list->Place({0, 1}, {60, -120}, {700, 740}, {0, 1});
    auto* group = list->AddComponent<VerticalLayoutGroup>();
    group->SetSpacing(6);
    auto* vld = list->AddComponent<VerticalLayoutDisplay>();
    vld->group = group;
    vld->contentRectTra = list;
    p->StudentListDisplay = vld;
    p->SingleStudentDisplayPrefabs = &SingleStudentDisplayTemplate;
    Node* right = content->AddChild("Right");
    right->Place({1, 0.5f}, {-560, -30}, {1040, 760});
    Node* detail = NewStudentInfoDetailTemplate(right);
    detail->Place({0.5f, 0.5f}, {0, 0}, {1040, 760});
    p->infoDetail = detail->GetComponent<NewStudentInfoDetail>();
    right->SetActive(false);
    p->Right = right;
    Text* hint = At(content, "Hint", "点击学生查看详细信息", 36, Wood, {1, 0.5f}, {-540, 0}, {600, 60}, TextAnchor::MiddleCenter);
    hint->node()->SetAsFirstSibling();
    Button* close = Btn(content, "CloseBtn", "关闭", {1, 1}, {-130, -60}, {200, 80});
    p->CloseBtn = Animated(close->node());
    close->onClick.Set([w = Weak<StudentInfoPanel>(p)] {
        if (SoundManager* s = SoundManager::Instance()) s->PlayComfirmSound();
        if (w) w->CloseThis();
    });
    return n;
}

Node* SingleStudentDetailDisplayTemplate(Node* parent) {
    Node* n = parent->AddChild("SingleStudentDetailDisplay");
    n->Stretch();
    n->AddComponent<Image>(Dim);
    auto* d = n->AddComponent<SingleStudentDetailDisplay>();
    d->Uianimatior = Animated(n);
    Node* detail = NewStudentInfoDetailTemplate(n);
    detail->Place({0.5f, 0.5f}, {0, 20}, {1100, 720});
    d->infoDetail = detail->GetComponent<NewStudentInfoDetail>();
    Button* close = Btn(detail, "CloseBtn", "关闭", {1, 1}, {-120, -60}, {180, 76});
    close->onClick.Set([w = Weak<SingleStudentDetailDisplay>(d)] {
        if (w) w->CloseThis();
    });
    return n;
}

Node* SelectStduentPanelTemplate(Node* parent) {
    Node* n = parent->AddChild("SelectStduentPanel");
    n->Stretch();
    n->AddComponent<Image>(Dim);
    Animated(n);
    auto* p = n->AddComponent<SelectStduentPanel>();
    Node* card = Sprite(n, "Card", kPanelSprite, Paper);
    card->Place({0.5f, 0.5f}, {0, 0}, {1720, 900});
    p->Title = At(card, "Title", "", 48, Ink, {0.5f, 1}, {0, -64}, {900, 70}, TextAnchor::MiddleCenter);
    Node* grid = card->AddChild("layoutDisplay");
    grid->Place({0.5f, 1}, {0, -120}, {1620, 620}, {0.5f, 1});
    auto* g = grid->AddComponent<GridLayoutGroup>();
    g->SetCellSize({520, 300});
    g->SetSpacing({30, 20});
    g->SetColumns(3);
    p->layoutDisplay = grid;
    p->SingleSelectStudentPrefabs = &SingleSelectStudentTemplate;
    Weak<SelectStduentPanel> w(p);
    Btn(card, "Comfirm", "确定", {0.5f, 0}, {-180, 80}, {260, 90})->onClick.Set([w] {
        if (SoundManager* s = SoundManager::Instance()) s->PlayComfirmSound();
        if (w) w->Comfirm();
    });
    Btn(card, "Cancel", "取消", {0.5f, 0}, {180, 80}, {260, 90})->onClick.Set([w] {
        if (SoundManager* s = SoundManager::Instance()) s->PlayComfirmSound();
        if (w) w->Cancel();
    });
    return n;
}

Node* ShowStudentAtBegginingPanelTemplate(Node* parent) {
    Node* n = parent->AddChild("ShowStudentAtBegginingPanel");
    n->Stretch();
    n->AddComponent<Image>(Color{0.05f, 0.04f, 0.03f, 0.55f});
    auto* p = n->AddComponent<ShowStudentAtBegginingPanel>();
    // The card: the detail card, the counter and the continue button.
    Node* holder = n->AddChild("ShowStudentAnimator");
    holder->Place({0.5f, 0.5f}, {0, 30}, {1180, 900});
    p->ShowStudentAnimator = Animated(holder);
    Node* detail = NewStudentInfoDetailTemplate(holder);
    detail->Place({0.5f, 1}, {0, 0}, {1180, 760}, {0.5f, 1});
    p->newStudentInfoDetail = detail->GetComponent<NewStudentInfoDetail>();
    // The parts that fade in one after another: the portrait and name, the numbers, the qualities.
    for (const char* part : {"StudentPortraitImgFrame", "StudentNameText", "Rank", "StudentKnowlegeText", "StudentStatEffect",
                             "StudentStudyAbility", "StudentSelfStudy", "StudentMood", "HappinessBar", "StudentQualityPanel"})
        if (Node* c = detail->Find(part)) p->ContentAnimator.push_back(Animated(c));
    Node* tag = Sprite(holder, "ShowCurrentNo", "ArtsResources/UI/ContinueButton", Leaf);
    tag->Place({0, 1}, {150, 0}, {240, 80});
    p->ShowCurrentNoText = Label(tag, "ShowCurrentNoText", "", 36, Ink);
    Text* caption = nullptr;
    p->button = Btn(holder, "button", "下一位", {0.5f, 0}, {0, 50}, {300, 96}, &caption);
    p->buttonCaption = caption;
    p->button->onClick.Set([w = Weak<ShowStudentAtBegginingPanel>(p)] {
        if (w) w->Continue();
    });
    holder->SetActive(false);
    // The guide box.
    Node* guide = ui::InductionPanelTemplate(n);
    guide->SetName("inductionBox");
    // The guide reads presses itself; once it has gone, the card below takes the taps.
    if (auto* dim = guide->GetComponent<Image>()) {
        dim->SetColor(Color::Clear());
        dim->SetRaycastTarget(false);
    }
    Node::Destroy(guide->GetComponent<InductionPanel>());
    auto* box = guide->AddComponent<InductionBox>();
    box->ShowText = guide->Find("Box/ShowText")->GetComponent<TextManager>();
    box->UIanimator = guide->Find("Box")->GetComponent<UIAnimation>();
    box->ClickContinue = guide->Find("Box/ClickContinue")->GetComponent<UIAnimation>();
    p->inductionBox = box;
    return n;
}

Node* StudentEventPanelTemplate(Node* parent, NewBeforeClassEntries* host) {
    Node* n = Sprite(parent, "StudentEventPanel", kPanelSprite, Paper);
    n->Place({0.5f, 0}, {0, 345}, {1400, 620});
    auto* p = n->AddComponent<StudentEventPanel>();
    p->newBeforeClass = host;
    p->uianimation = Animated(n);
    Node* rows = n->AddChild("Rows");
    rows->Place({0.5f, 1}, {0, -115}, {1000, 180});
    rows->SetClipsChildren(true);
    for (int i = 0; i < 2; ++i) {
        Node* row = SingleStudentResultDisplayTemplate(rows);
        row->SetName(i == 0 ? "studentDisplay" : "NagtiveStudentDisplay");
        row->Place({0.5f, 0.5f}, {0, 0}, {960, 170});
        (i == 0 ? p->studentDisplay : p->NagtiveStudentDisplay) = row->GetComponent<SingleStudentResultDisplay>();
        if (i == 1) row->SetActive(false);
    }
    const char* names[] = {"Content1", "Content2", "Content3", "Content4"};
    Text** fields[] = {&p->Content1, &p->Content2, &p->Content3, &p->Content4};
    for (int i = 0; i < 4; ++i) {
        Text* t = At(n, names[i], "", 36, i == 2 ? Brick : Ink, {0.5f, 1}, {0, -250.0f - i * 62}, {1240, 60}, TextAnchor::MiddleLeft);
        t->SetLineSpacing(1.2f);
        Animated(t->node());
        *fields[i] = t;
    }
    auto button = [&](const char* name, Vec2 pos) {
        MorningButton b;
        b.button = Btn(n, name, "", {0.5f, 0}, pos, {280, 96}, &b.text);
        b.anim = Animated(b.button->node());
        b.button->node()->SetActive(false);
        return b;
    };
    p->LeftBtn = button("LeftBtn", {-200, 66});
    p->RightBtn = button("RightBtn", {200, 66});
    p->MiddleBtn = button("MiddleBtn", {0, 66});
    n->SetActive(false);
    return n;
}

Node* MorningStudentRowTemplate(Node* parent) {
    Node* row = parent->AddChild("StudentCards");
    row->Place({0.5f, 0.5f}, {0, 0}, {1860, 380});
    auto* sits = row->AddComponent<NewStudentSits>();
    for (int i = 0; i < 6; ++i) {
        Node* card = MorningStudentDisplayTemplate(row);
        card->SetName("MorningStudentDisplay" + std::to_string(i + 1));
        card->Place({0.5f, 0.5f}, {-775.0f + i * 310, 0}, {290, 360});
        card->SetActive(false);
        sits->StudentSitList.emplace_back(card->GetComponent<UIAnimation>());
    }
    return row;
}

Node* ClassroomSeatsTemplate(Node* parent) {
    Node* n = parent->AddChild("StudentSits");
    n->Place({0.5f, 0.5f}, {0, -60}, {1800, 560});
    auto* sits = n->AddComponent<NewStudentSits>();
    for (int i = 0; i < 6; ++i) {
        Node* seat = StudentSitTemplate(n);
        seat->SetName("StudentSit" + std::to_string(i + 1));
        seat->Place({0.5f, 0.5f}, {-590.0f + (i % 3) * 590, 140.0f - (i / 3) * 280}, {540, 240});
        seat->SetActive(false);
        sits->StudentSitList.emplace_back(seat->GetComponent<UIAnimation>());
    }
    return n;
}

void SeatClass(Node* seatsPanel) {
    GameManager* gm = GameManager::Instance.get();
    ClassEventManager* cem = ClassEventManager::Instance.get();
    if (!gm || !seatsPanel) return;
    std::vector<StudentSit*> seats = seatsPanel->GetComponentsInChildren<StudentSit>(true);
    for (StudentSit* s : seats) s->ClearStudent();
    if (cem) cem->NoEmptySit.clear();
    for (size_t k = 0; k < gm->StudentList.size() && k < seats.size(); ++k) {
        seats[k]->SitStudentImmidiatly(gm->StudentList[k]);
        if (cem) cem->NoEmptySit.push_back(seats[k]);
    }
}

// ---------------------------------------------------------------- the morning events

void StartMorningEvents(NewBeforeClass& screen) {
    Node* panel = StudentEventPanelTemplate(screen.node(), &screen);
    panel->Place({0.5f, 0}, {0, 290}, {1400, 520});  // below the row of cards
    if (auto* p = panel->GetComponent<StudentEventPanel>()) p->SetStudentEventPanel();
}

}  // namespace studentui

void InstallStudentTemplates(UIPanelManager& m) {
    using namespace studentui;
    m.StudentInfoPanelPrefabs = &StudentInfoPanelTemplate;
    m.detailDisplayPrefabs = &SingleStudentDetailDisplayTemplate;
    m.selectStduentPanelPrefabs = &SelectStduentPanelTemplate;
    m.begginingInduction = &ShowStudentAtBegginingPanelTemplate;
    // The before-class screen is the lessons' own; its morning events are ours.
    NewBeforeClass::StartMorningEvents = &StartMorningEvents;
}

}  // namespace game
