// The student widgets: the chips, gain texts and bubbles, and the student cards of the panels,
// the class table and the seats.
#include "students/StudentTemplates.h"

#include "engine/Button.h"
#include "engine/Graphic.h"
#include "engine/LayoutGroup.h"
#include "core/StudentInfo.h"
#include "students/StudentPanels.h"
#include "students/StudentSit.h"
#include "students/StudentTemplateParts.h"
#include "ui/TextEffects.h"
#include "ui/UIAnimation.h"
#include "core/UITemplates.h"
#include "ui/Widgets.h"

using namespace eng;

namespace game {
namespace studentui {

using namespace parts;

// Builds a chip with its Button on the sprite's own node, so the whole 190 by 64 area is the click
// target. It starts in the good look, and SingleQuality holds both the good and the bad one to
// switch between.
Node* QualityChipTemplate(Node* parent) {
    Node* n = Sprite(parent, "SingleQuality", kButtonSprite, kGood, kGood);
    n->Place({0, 1}, {0, 0}, {190, 64}, {0, 1});
    auto* q = n->AddComponent<SingleQuality>();
    q->QualityNameText = Label(n, "QualityNameText", "", 30, Cream);
    // Keeps the name on one line; a wrapped second line would not fit the 64-high chip at size 30.
    q->QualityNameText->SetWrap(false);
    q->btn = n->AddComponent<Button>();
    q->GoodeQuality = kGood;
    q->BadQuality = kBad;
    return n;
}

// The shared base of the gain texts: the row and seat variants below call it and then change its
// size or place. The node sits 40 above its parent's centre, an offset that callers' marker
// positions have to allow for.
Node* GainTextTemplate(Node* parent) {
    Node* n = parent->AddChild("GainText");
    n->Place({0.5f, 0.5f}, {0, 40}, {320, 56});
    Text* t = n->AddComponent<Text>("", 36, Brick, TextAnchor::MiddleCenter);
    t->SetWrap(false);
    // The text floats over cards that take clicks, so it must not catch the pointer itself.
    t->SetRaycastTarget(false);
    Animated(n);
    return n;
}

// A result row's gain, its word and figure ("心情+2") in the room right of the mood's value.
Node* RowGainTextTemplate(Node* parent) {
    // Keeps the base's box, colour, offset and animation and shrinks only the type, from 36 to 30.
    // The Text is used without a null check because GainTextTemplate adds it to this same node.
    Node* n = GainTextTemplate(parent);
    n->GetComponent<Text>()->SetFontSize(30);
    return n;
}

// A seat's gain text starts just above the seat and rises.
Node* SeatGainTextTemplate(Node* parent) {
    Node* n = GainTextTemplate(parent);
    // This second Place replaces the base's centre anchor with the parent's top edge and widens
    // the box from 320 to 360; the type stays at 36.
    n->Place({0.5f, 1}, {0, 24}, {360, 56});
    return n;
}

// Has no component of its own: the words go into the child label named "Text", so keep that name
// and child when changing the bubble.
Node* SpeechBubbleTemplate(Node* parent) {
    Node* n = Sprite(parent, "StudentWord", kCardSprite, Paper);
    // The pivot is the bottom centre, so the bubble's lower edge stays 60 above the parent's top
    // whatever its height.
    n->Place({0.5f, 1}, {0, 60}, {360, 110}, {0.5f, 0});
    Label(n, "Text", "", 28, Ink)->node()->Stretch(20, 14, 20, 14);
    Animated(n);
    return n;
}

// Builds the card and hands NewStudentInfoDetail a pointer to each part it fills; the texts start
// empty. The quality panel is a component of its own, wired here and then passed on as
// qualityPanel.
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
    // Centre of the right column: the 560-wide boxes run from 410 to 970, clear of the portrait,
    // which ends at 340 (210 + 130).
    const float x = 690;
    d->StudentKnowlegeText = At(n, "StudentKnowlegeText", "", 38, Ink, {0, 1}, {x, -90}, {560, 56});
    d->StudentStatEffect = At(n, "StudentStatEffect", "", 34, Wood, {0, 1}, {x, -150}, {560, 56});
    d->StudentStudyAbility = At(n, "StudentStudyAbility", "", 34, Ink, {0, 1}, {x, -210}, {560, 56});
    d->StudentSelfStudy = At(n, "StudentSelfStudy", "", 34, Ink, {0, 1}, {x, -270}, {560, 56});
    d->StudentMood = At(n, "StudentMood", "", 34, Ink, {0, 1}, {x, -330}, {560, 56});
    d->HappinessBar = Bar(n, "HappinessBar", {0, 1}, {x, -395}, {560, 46});
    // The quality chips and their description, across the foot of the card.
    Node* qp = n->AddChild("StudentQualityPanel");
    // The anchors span the card's width, so the -100 in the size is a difference: 1100 - 100 =
    // 1000 wide, while 230 is the height itself. Raised by 40, the panel reaches 270 above the
    // card's foot, below the rank box, whose lower edge is at 305 (760 - 428 - 27).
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
    // The group lines the chips up, so a chip's own {0, 0} position is just a start. Four chips
    // take 4 * 190 + 3 * 14 = 802 of the 1000 width.
    auto* grid = content->AddComponent<HorizontalLayoutGroup>();
    grid->SetSpacing(14);
    q->Content = content;
    // The prefab is a function: calling it with a parent builds a fresh chip there.
    q->QualityPrefabs = &QualityChipTemplate;
    Node* descBox = Box(qp, "DescriptBox", Color{0.93f, 0.88f, 0.76f, 1});
    // Held to the panel's foot: 140 here and 70 for the chips leave a gap of 20 in the 230 height.
    descBox->SetAnchors({0, 0}, {1, 0});
    descBox->SetPivot({0.5f, 0});
    descBox->SetSizeDelta({0, 140});
    descBox->SetAnchoredPosition({0, 0});
    q->QualityDescriptText = Label(descBox, "QualityDescriptText", "", 32, Wood, TextAnchor::UpperLeft);
    q->QualityDescriptText->node()->Stretch(20, 10, 20, 14);
    d->qualityPanel = q;
    return n;
}

// A list row, placed by its top left corner. The Button is on the card itself, so a click anywhere
// on the row counts.
Node* SingleStudentDisplayTemplate(Node* parent) {
    Node* n = Card(parent, "SingleStudentDisplay");
    n->Place({0, 1}, {0, 0}, {680, 118}, {0, 1});
    auto* r = n->AddComponent<SingleStudentDisplay>();
    r->StudentPortrait = PortraitFrame(n, "StudentPortrait", {0, 0.5f}, {70, 0}, 96);
    r->StudentNameDisplay = At(n, "StudentNameDisplay", "", 38, Ink, {0, 0.5f}, {230, 22}, {160, 50});
    r->StudentRankText = At(n, "StudentRankText", "", 32, Brick, {0, 0.5f}, {230, -26}, {160, 44});
    r->KnowlegeText = At(n, "KnowlegeText", "", 30, Ink, {0, 0.5f}, {450, 22}, {240, 44});
    r->HappinessStat = At(n, "HappinessStat", "", 30, Wood, {0, 0.5f}, {600, 22}, {100, 44}, TextAnchor::MiddleRight);
    // Runs from 360 to 660, which leaves 20 to the right edge of the 680-wide row.
    r->happinessBar = Bar(n, "happinessBar", {0, 0.5f}, {510, -26}, {300, 36}, 24);
    r->CheckStudentBtn = n->AddComponent<Button>();
    return n;
}

// A choice card with the portrait on the left, a text column from 180 to 480 and a strip of
// qualities along the foot. The Button covers the whole card.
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
    // The width is exactly three chips and their gaps: 3 * 150 + 2 * 10 = 470. The strip's top, at
    // 80, stays 8 below the relationship text, which ends 88 above the foot (300 - 190 - 22).
    grid->Place({0.5f, 0}, {0, 24}, {470, 56}, {0.5f, 0});
    auto* g = grid->AddComponent<HorizontalLayoutGroup>();
    g->SetSpacing(10);
    e->grid = grid;
    // A plainer chip than QualityChipTemplate's, with no SingleQuality and no Button, so its look
    // and its "Text" child have to be set from outside. The lambda captures nothing and can
    // outlive this call.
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

// A selection card without a Button; its own image takes the pointer instead, as set at the end.
Node* SingleStudentSeleteDisplayTemplate(Node* parent) {
    Node* n = Card(parent, "SingleStudentSeleteDisplay");
    n->Place({0, 1}, {0, 0}, {560, 150}, {0, 1});
    auto* e = n->AddComponent<SingleStudentSeleteDisplay>();
    e->SelectCicle = Ring(n, "SelectCicle");
    e->StudentPortrait = PortraitFrame(n, "StudentPortrait", {0, 0.5f}, {80, 0}, 116);
    e->StudentName = At(n, "StudentName", "", 36, Ink, {0, 0.5f}, {260, 40}, {180, 48});
    e->StudentKnowlege = At(n, "StudentKnowlege", "", 28, Ink, {0, 0.5f}, {260, 0}, {180, 40});
    e->displayBar = Bar(n, "displayBar", {0, 0.5f}, {270, -42}, {220, 34}, 24);
    e->StudentHomeType = At(n, "StudentHomeType", "", 30, Wood, {0, 0.5f}, {460, 26}, {180, 44}, TextAnchor::MiddleCenter);
    e->ActionConsum = At(n, "ActionConsum", "", 34, Brick, {0, 0.5f}, {460, -26}, {180, 48}, TextAnchor::MiddleCenter);
    Node* mark = Box(n, "HadVisit", Color{0.2f, 0.15f, 0.1f, 0.55f});
    // Made after the other parts and stretched over the whole card, so it lies on top of them; at
    // 0.55 opacity the student still shows through. It starts hidden and is handed over for the
    // component to switch on.
    mark->Stretch();
    Label(mark, "Text", "已家访", 44, Cream);
    mark->SetActive(false);
    e->HadVisit = mark;
    // Without a Button on the node, this image is what lets pointer events land on the card.
    n->GetComponent<Image>()->SetRaycastTarget(true);
    return n;
}

// One centred column measured down from the card's top edge. The bar ends at 463 (445 + 18) of the
// 500 height. Gains use the full-size text, not the smaller one of the result rows.
Node* StudentPortraitTemplate(Node* parent) {
    Node* n = Card(parent, "StudentPortrait");
    n->Place({0, 1}, {0, 0}, {360, 500}, {0, 1});
    auto* p = n->AddComponent<StudentPortrait>();
    p->image = PortraitFrame(n, "image", {0.5f, 1}, {0, -150}, 230);
    p->StudentName = At(n, "StudentName", "", 42, Ink, {0.5f, 1}, {0, -300}, {300, 56}, TextAnchor::MiddleCenter);
    p->StudentKnowlege = At(n, "StudentKnowlege", "", 32, Ink, {0.5f, 1}, {0, -350}, {300, 44}, TextAnchor::MiddleCenter);
    p->RelationshipText = At(n, "RelationshipText", "", 32, Wood, {0.5f, 1}, {0, -395}, {300, 44}, TextAnchor::MiddleCenter);
    p->displayBar = Bar(n, "displayBar", {0.5f, 1}, {0, -445}, {300, 36}, 24);
    p->ShowGainPrefabs = &GainTextTemplate;
    return n;
}

// One row serves both a lesson's results and the six-student grid below, which resizes it. Gains
// can show in fixed texts on the row or rise from the three pos markers.
Node* SingleStudentResultDisplayTemplate(Node* parent) {
    Node* n = Card(parent, "SingleStudentResultDisplay");
    n->Place({0.5f, 0.5f}, {0, 0}, {900, 170});
    auto* r = n->AddComponent<SingleStudentResultDisplay>();
    r->StudentPic = PortraitFrame(n, "StudentPic", {0, 0.5f}, {95, 0}, 130);
    r->StudentName = At(n, "StudentName", "", 42, Ink, {0, 0.5f}, {290, 38}, {200, 56});
    // As wide as the room up to the bar: "考试技巧+12.5" keeps to one line under the name.
    r->KnowlegeGain = At(n, "KnowlegeGain", "", 32, Ink, {0, 0.5f}, {302, -20}, {225, 48});
    // This box and RelationshipGain's are the same, so only one of the two can hold text at a time
    // without printing over the other.
    r->EuphoriaText = At(n, "EuphoriaText", "", 30, Wood, {0, 0.5f}, {630, 38}, {420, 48});
    r->RelationshipGain = At(n, "RelationshipGain", "", 30, Wood, {0, 0.5f}, {630, 38}, {420, 48});
    r->displayBar = Bar(n, "displayBar", {0, 0.5f}, {600, -22}, {360, 40}, 24);
    // Beside the bar's end and in from the row's right edge, clear of its frame.
    r->HappinessGainText = At(n, "HappinessGainText", "", 32, Brick, {1, 0.5f}, {-64, -22}, {80, 48}, TextAnchor::MiddleRight);
    // The pos nodes draw nothing; they mark where a gain text starts, and that text then stands 40
    // above its marker.
    r->posKnowlege = n->AddChild("posKnowlege");
    r->posKnowlege->Place({0, 0.5f}, {290, 30}, {10, 10});
    // The 40 that GainTextTemplate adds brings this marker's -62 to -22, the height of
    // HappinessGainText and the bar. Change one of these numbers and the others must follow.
    r->posHappiness = n->AddChild("posHappiness");
    // The mood gain rises where the class-over gain stands, off the mood line above the bar.
    r->posHappiness->Place({1, 0.5f}, {-66, -62}, {10, 10});
    r->posFavorite = n->AddChild("posFavorite");
    r->posFavorite->Place({0, 0.5f}, {630, 60}, {10, 10});
    r->ShowStudentGainPrefabs = &RowGainTextTemplate;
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
    // Gets no pointers to the rows, unlike the other components here; they are simply the node's
    // children, in student order, and already exist when it is added.
    n->AddComponent<StudentInfobeforeClass>();
    return n;
}

Node* MorningStudentDisplayTemplate(Node* parent) {
    Node* n = Card(parent, "MorningStudentDisplay");
    n->Place({0.5f, 0.5f}, {0, 0}, {290, 360});
    auto* c = n->AddComponent<MorningStudentDisplay>();
    c->Circle = Ring(n, "Circle");
    c->StudentPortrait = PortraitFrame(n, "StudentPortrait", {0.5f, 1}, {0, -100}, 150);
    // The boy icon is a starting value; both icons are handed over below so the component can set
    // the right one.
    c->StudentSexIcon = n->AddChild("StudentSexIcon")->AddComponent<Image>(kBoyIcon);
    c->StudentSexIcon->node()->Place({0.5f, 1}, {100, -48}, {44, 44});
    c->StudentName = At(n, "StudentName", "", 34, Ink, {0.5f, 1}, {0, -200}, {250, 46}, TextAnchor::MiddleCenter);
    // Shares its line with the favour text: this box ends 2 left of the centre and the other
    // begins 2 right of it, so widening either makes them meet.
    c->StudentKnowlege = At(n, "StudentKnowlege", "", 26, Ink, {0.5f, 1}, {-66, -240}, {128, 36}, TextAnchor::MiddleCenter);
    c->StudentFavoriteDegree = At(n, "StudentFavoriteDegree", "", 24, Brick, {0.5f, 1}, {68, -240}, {132, 36}, TextAnchor::MiddleCenter);
    c->HappinessBar = Bar(n, "HappinessBar", {0.5f, 1}, {0, -280}, {250, 36}, 24);
    c->HappinessStatText = At(n, "HappinessStatText", "", 24, Wood, {0.5f, 1}, {-88, -318}, {76, 34}, TextAnchor::MiddleCenter);
    c->HappinessEffectText = At(n, "HappinessEffectText", "", 24, Wood, {0.5f, 1}, {40, -318}, {180, 34}, TextAnchor::MiddleCenter);
    c->BoyIcon = kBoyIcon;
    c->GirlIcon = kGirlIcon;
    // The card has no Button, so its image must take the pointer for the card to be touched.
    n->GetComponent<Image>()->SetRaycastTarget(true);
    Animated(n);
    return n;
}

// Builds an empty seat: only the desk shows at first, as the green frame and the student's card
// both start hidden. StudentSit holds pointers to both and to the parts inside the card.
Node* StudentSitTemplate(Node* parent) {
    Node* n = parent->AddChild("StudentSit");
    n->Place({0.5f, 0.5f}, {0, 0}, {520, 230});
    auto* s = n->AddComponent<StudentSit>();
    // The desk the student sits at.
    Node* desk = Box(n, "Desk", Color{0.55f, 0.37f, 0.22f, 1});
    desk->Place({0.5f, 0}, {0, 0}, {520, 40}, {0.5f, 0});
    Node* circle = Box(n, "GreenCircle", Color{0.4f, 0.8f, 0.45f, 0.6f});
    // Negative insets grow it 8 past the seat on each side, so a green rim shows around the card,
    // which is made later and covers its middle.
    circle->Stretch(-8, -8, -8, -8);
    circle->SetActive(false);
    s->GreenCircle = circle;
    Node* info = Card(n, "StudentInfoDisplay");
    // The inset of 36 makes room for the desk and leaves a card 194 high. Its parts are measured
    // from the card's middle: the lowest texts end at -83 (-66 - 17), inside the half height of
    // 97.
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
    s->HappinessBar = Bar(info, "HappinessBar", {0, 0.5f}, {340, -30}, {320, 34}, 24);  // clear of the rim at a card lesson's scale
    s->HappinessStatName = At(info, "HappinessStatName", "", 24, Wood, {0, 0.5f}, {240, -66}, {120, 34});
    s->HappinessDescript = At(info, "HappinessDescript", "", 24, Wood, {0, 0.5f}, {400, -66}, {200, 34});
    s->BoyIcon = kBoyIcon;
    s->GirlIcon = kGirlIcon;
    // Gains and speech are built on demand from these two functions, and both place themselves
    // from their parent's top edge.
    s->ShowStudentGainPrefabs = &SeatGainTextTemplate;
    s->studentWordPrefabs = &SpeechBubbleTemplate;
    info->SetActive(false);
    Animated(n);
    return n;
}

}  // namespace studentui
}  // namespace game
