/*
 * Assembles the card classroom as a node tree in code and plugs its components into the CardSystem
 * it is given. BuildCardClassroom works from back to front: backdrop, desk and seats, then meter,
 * clock, hand, piles, buttons and turn label. CardSeat appends to the lists it receives, while
 * widgets needed later, such as hand cards and floating texts, are passed on as template functions
 * to be called when wanted. The tree is wired first and its root hidden last.
 */
#include "lessons/CardLessonScreen.h"

#include <string>

#include "core/ScreenKit.h"
#include "engine/Button.h"
#include "engine/Graphic.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "lessons/CardActivity.h"
#include "lessons/CardHand.h"
#include "lessons/CardSystem.h"
#include "lessons/ClassAtmosphere.h"
#include "lessons/ClassPieces.h"
#include "lessons/StatCard.h"
#include "students/StudentSit.h"
#include "students/StudentTemplates.h"
#include "lessons/StudentWrodSystem.h"
#include "ui/UIAnimation.h"
#include "core/UITemplates.h"

using namespace eng;

namespace game {

namespace {

using namespace ui::palette;
using kit::Picture;

const Color kChalk{0.93f, 0.95f, 0.9f, 1};
const Color kCardFace{0.99f, 0.97f, 0.91f, 1};

Text* At(Node* parent, const std::string& name, const std::string& text, int size, Color color, Vec2 anchor, Vec2 pos, Vec2 box,
         TextAnchor align = TextAnchor::MiddleCenter) {
    return kit::Line(parent, name, text, size, color, anchor, pos, box, align);
}

// A rising text of the seat cards.
Node* FloatingTextTemplate(Node* parent) {
    Node* n = parent->AddChild("ShowKownlegeGain");
    n->Place({0.5f, 0.5f}, {0, 30}, {220, 44});
    Text* t = ui::Label(n, "Text", "", 30, Brick);
    t->node()->Stretch();
    n->AddComponent<ShowKownlegeGain>();
    return n;
}

// The teacher's speech bubble above the desk.
Node* TeacherWordTemplate(Node* parent) {
    Node* n = Picture(parent, "ClassWord", "ArtsResources/Common/Box", kCardFace);
    // Anchor and pivot are both the bottom centre, so the bubble's lower edge rests on its
    // parent's lower edge and its 100 units of height go upward.
    n->Place({0.5f, 0}, {0, 0}, {720, 100}, {0.5f, 0});
    Text* t = ui::Label(n, "Text", "", 32, Ink);
    t->node()->Stretch(24, 10, 24, 10);
    kit::Animated(n);
    return n;
}

// One seat: the classroom seat of the lessons with the state card beside it.
Node* CardSeat(Node* parent, int k, Vec2 pos, CardSystem& cards, std::vector<Weak<StudentDisplay>>& displays,
               std::vector<Weak<UIAnimation>>& slides) {
    // k counts from 0, the node names from 1: k = 0 gives "Seat1".
    Node* group = parent->AddChild("Seat" + std::to_string(k + 1));
    group->Place({0.5f, 0.5f}, pos, {600, 200});
    slides.emplace_back(kit::Animated(group));
    Node* seatNode = studentui::StudentSitTemplate(group);
    seatNode->Place({0, 0.5f}, {0, 0}, {520, 230}, {0, 0.5f});
    // The seat is laid out at 520 by 230 and shrunk to about 406 by 179 from its left edge. The
    // group is 600 wide and the state card takes 190 at the right, which leaves 410, so the two
    // just fit side by side.
    seatNode->SetLocalScale({0.78f, 0.78f});
    auto* seat = seatNode->GetComponent<StudentSit>();
    cards.SitList.emplace_back(seat);

    Node* stat = group->AddChild("StatCard");
    stat->Place({1, 0.5f}, {0, 0}, {190, 190}, {1, 0.5f});
    // Added before the face and reaching 8 units past the card on each side, so that it shows as a
    // rim around the card when switched on.
    Node* outline = Picture(stat, "Outline", "ArtsResources/Cards/Outline", Color{0.3f, 0.85f, 0.35f, 1});
    outline->Stretch(-8, -8, -8, -8);
    outline->SetActive(false);
    auto* card = stat->AddComponent<StatCard>();
    card->Outline = outline;
    Node* face = Picture(stat, "CardImage", "ArtsResources/Cards/StatCard", kCardFace);
    face->Stretch();
    card->CardImage = face->GetComponent<Image>();
    // Replaces the kCardFace tint given to Picture above. The paper is inset by 10 units, so this
    // colour stays visible as a border 10 units wide.
    card->CardImage->SetColor({0, 0, 1, 0.5f});
    Node* paper = Picture(stat, "Paper", "ArtsResources/Cards/StatPaper", kCardFace);
    paper->Stretch(10, 10, 10, 10);
    card->StatNameText = At(stat, "StatNameText", "", 32, Ink, {0.5f, 1}, {0, -32}, {170, 42});
    card->StatDescriptionText = At(stat, "StatDescriptionText", "", 17, Wood, {0.5f, 0.5f}, {0, -4}, {172, 100});
    card->StatDescriptionText->SetLineSpacing(1.05f);
    // On the paper, clear of the coloured rim the card shows around it.
    card->CardPatiantText = At(stat, "CardPatiantText", "耐心：4", 22, Brick, {0.5f, 0}, {0, 30}, {170, 30});

    auto* display = group->AddComponent<StudentDisplay>();
    display->statCard = card;
    display->seat = seat;
    // The display borrows the seat's own texts instead of making new ones, so StudentDisplay and
    // StudentSit refer to the same nodes.
    display->StudentNameText = seat->StudentName;
    display->KnowlegeText = seat->StudentKnowlege;
    // The caption is looked up by path inside the seat template. If a node on that path is
    // renamed, the lookup fails quietly and KnowlegeTitleText stays unset.
    if (Node* caption = seatNode->Find("StudentInfoDisplay/KnowlegeCaption")) display->KnowlegeTitleText = caption->GetComponent<Text>();
    display->ShowKnowlegeGainPre = &FloatingTextTemplate;
    displays.emplace_back(display);
    group->SetActive(false);
    return group;
}

Node* Pile(Node* parent, const std::string& name, Vec2 anchor, Vec2 pos, const std::string& caption) {
    Node* n = parent->AddChild(name);
    n->Place(anchor, pos, {170, 240});
    // Counts down so that the back shifted by 8 is added first, then the one shifted by 4, and the
    // unshifted one last, on top of the stack.
    for (int i = 2; i >= 0; --i) {
        Node* back = Picture(n, "Back" + std::to_string(i), "ArtsResources/Cards/CardBack", Wood);
        back->Place({0.5f, 0.5f}, {static_cast<float>(i) * 4, static_cast<float>(i) * 4}, {170, 240});
    }
    // A wooden plate under the pile's words, which would read poorly on the floor's light and dark boards.
    Node* plate = ui::Box(n, "CaptionPlate", Wood);
    plate->Place({0.5f, 0}, {0, -24}, {150, 40});
    // The plate is decoration, so it must not catch taps.
    plate->GetComponent<Image>()->SetRaycastTarget(false);
    At(n, "Caption", caption, 28, kChalk, {0.5f, 0}, {0, -24}, {200, 40});
    return n;
}

}  // namespace

// Builds a hand card in layers, each child lying over the earlier ones: shadow, glow, selection
// outline, face, cost badge. The root is 170 by 240, the same size as a hand slot. The CarDisplay
// component receives the parts that change, and the texts start blank for it to fill.
Node* CarDisplayTemplate(Node* parent) {
    Node* n = parent->AddChild("CarDisplay");
    n->Place({0.5f, 0.5f}, {0, 0}, {170, 240});
    auto* c = n->AddComponent<CarDisplay>();
    kit::Animated(n);
    Node* shadow = Picture(n, "Shadow", "ArtsResources/Cards/CardShadow", Color{0, 0, 0, 0.3f});
    shadow->Place({0.5f, 0.5f}, {6, -8}, {170, 240});
    c->Shadow = shadow;
    Node* glow = Picture(n, "Selectable", "ArtsResources/Cards/Glow", Brass);
    glow->Place({0.5f, 0.5f}, {0, 0}, {196, 266});
    c->Selectable = glow->AddComponent<CanvasGroup>();
    // The glow is 196 by 266 and overhangs the card by 13 units on each side. Without this, that
    // margin would take taps meant for a neighbouring card.
    c->Selectable->SetBlocksRaycasts(false);
    Node* selected = Picture(n, "Selected", "ArtsResources/Cards/Outline", Color{0.3f, 0.85f, 0.35f, 1});
    selected->Place({0.5f, 0.5f}, {0, 0}, {186, 256});
    selected->SetActive(false);
    c->Selected = selected;
    Node* face = n->AddChild("Face");
    face->Stretch();
    auto* faceImg = face->AddComponent<Image>("ArtsResources/Cards/CardFrame", Color::White());
    // The frame picture is drawn in white, which leaves its colours unchanged. When no sprite was
    // found, the plain rectangle gets the card colour instead of staying white.
    if (!faceImg->sprite()) faceImg->SetColor(kCardFace);
    Node* art = Picture(face, "CarImg", "", Cream);
    art->Place({0.5f, 1}, {0, -16}, {146, 108}, {0.5f, 1});
    c->CarImg = art->GetComponent<Image>();
    c->CardNameText = At(face, "CardNameText", "", 28, Ink, {0.5f, 1}, {0, -146}, {160, 38});
    c->CardEffectText = At(face, "CardEffectText", "", 18, Wood, {0.5f, 0}, {0, 38}, {150, 62});
    c->CardEffectText->SetLineSpacing(1.1f);
    Node* badge = Picture(n, "Cost", "ArtsResources/Cards/CostBadge", Brick);
    // Centred 4 units in from the top left corner, so the 50 unit badge sticks out 21 units past
    // the card's left and top edges.
    badge->Place({0, 1}, {4, -4}, {50, 50});
    c->CostText = At(badge, "CostText", "", 28, kCardFace, {0.5f, 0.5f}, {0, 0}, {50, 50});
    // The handler holds a weak reference, so a tap that arrives after the CarDisplay is gone does
    // nothing.
    n->AddComponent<Button>()->onClick.Add([w = Weak<CarDisplay>(c)] {
        if (w) w->OnTap();
    });
    return n;
}

// The classroom and the teacher's desk: drawn by the classroom, asked for ahead from these names alone.
constexpr const char* kClassroomPicture = "ArtsResources/Cards/Classroom";
constexpr const char* kTeacherDeskPicture = "ArtsResources/Cards/TeacherDesk";

// Uses the same constants as BuildCardClassroom, so the names asked for ahead cannot drift from
// the ones drawn.
std::vector<std::string> CardClassroomPictures() { return {kClassroomPicture, kTeacherDeskPicture}; }

// Must run before CardSystem::Start, which hands ClassroomDisplays, ClassroomAnimator and
// Classroom on to the GameManager. Call it once per controller: SitList is appended to, so a
// second call would leave twelve seats there, while ClassroomDisplays is overwritten and would
// keep six.
Node* BuildCardClassroom(Node* layer, CardSystem& cards) {
    Node* room = layer->AddChild("InClassItem");
    room->Stretch();
    ui::TapBlocker(room);

    // The classroom picture.
    Node* bg = Picture(room, "ClassEnviroment", kClassroomPicture, Color{0.36f, 0.45f, 0.38f, 1});
    bg->Stretch();
    auto* env = bg->AddComponent<ClassEnviroment>();
    env->picture = bg->GetComponent<Image>();
    env->NormalClassSprite = kClassroomPicture;
    env->HazyClassSprite = "ArtsResources/Cards/ClassroomHazy";

    // The desk and the seats, which slide in as the classroom comes.
    Node* items = room->AddChild("ClassItemAnimator");
    items->Stretch();
    auto* animator = items->AddComponent<ClassItemAnimator>();
    Node* desk = Picture(items, "TeacherSit", kTeacherDeskPicture, Wood);
    desk->Place({0.5f, 1}, {0, -150}, {420, 150});
    animator->TeacherSit = kit::Animated(desk);
    // The desk starts hidden, as do the seat groups; the animator holds their UIAnimation handles.
    desk->SetActive(false);
    std::vector<Weak<StudentDisplay>> displays;
    std::vector<Weak<UIAnimation>> slides;
    // Two rows of three, upper row first. Columns are 640 apart for groups 600 wide, and rows 220
    // apart for groups 200 high, leaving gaps of 40 and 20. Displays, slides and a SitList that
    // was empty share this order, so one index means the same seat in them.
    const Vec2 seatPos[6] = {{-640, 180}, {0, 180}, {640, 180}, {-640, -40}, {0, -40}, {640, -40}};
    for (int k = 0; k < 6; ++k) CardSeat(items, k, seatPos[k], cards, displays, slides);
    animator->StudentSitList = slides;
    cards.ClassroomDisplays = displays;
    cards.ClassroomAnimator = animator;

    // The teacher's words over the desk: a bubble grows up from here, and stays below the top edge.
    Node* words = room->AddChild("ClassWordSystem");
    // The lower edge lies 130 below the top of the room. A bubble 100 high placed under this node
    // therefore ends 30 below the top.
    words->Place({0.5f, 1}, {0, -130}, {720, 10}, {0.5f, 0});
    auto* wordSystem = words->AddComponent<ClassWordSystem>();
    wordSystem->ClassWordPrefabs = &TeacherWordTemplate;
    cards.wordSystem = wordSystem;

    // The atmosphere meter, top left.
    if (ClassAtmosphere* a = cards.classAtmosphere.get()) {
        // The atmosphere component is not created here: the controller must already hold it,
        // otherwise the classroom is built without a meter.
        Node* meter = Picture(room, "ClassAtmosphereMeter", "ArtsResources/Common/Panel", Paper);
        meter->Place({0, 1}, {24, -20}, {560, 220}, {0, 1});
        a->CurrentAtmosphereText = At(meter, "CurrentAtmosphereText", "课堂氛围：平静", 32, Ink, {0, 1}, {180, -36}, {280, 44},
                                      TextAnchor::MiddleLeft);
        a->氛围值 = At(meter, "氛围值", "0℃", 34, Brick, {1, 1}, {-80, -36}, {140, 44});
        Node* frame = Picture(meter, "温度条Frame", "ArtsResources/Common/BarFrame", Color{0.8f, 0.75f, 0.65f, 1});
        frame->Place({0.5f, 1}, {0, -86}, {400, 34});
        // Cuts off whatever part of the fill reaches outside the bar frame.
        frame->SetClipsChildren(true);
        Node* fill = Picture(frame, "温度条", "ArtsResources/Cards/Thermometer", Brick);
        // An inset of 200 on one side of a frame 400 wide starts the bar at half. MaxRight below
        // repeats that width, so resize the frame, this inset and the limit together.
        fill->Stretch(200, 0, 0, 0);
        a->温度条 = fill;
        a->MaxLeft = 0;
        a->MaxRight = 400;
        a->氛围描述Text = At(meter, "氛围描述Text", "", 21, Wood, {0.5f, 0}, {0, 70}, {520, 40});
        a->AtmosphereDeclaneText = At(meter, "AtmosphereDeclaneText", "", 21, Wood, {0.5f, 0}, {0, 34}, {520, 34});
    }

    // The minutes, top right.
    Node* clock = Picture(room, "ClassHour", "ArtsResources/Common/Panel", Paper);
    clock->Place({1, 1}, {-24, -20}, {300, 130}, {1, 1});
    At(clock, "Caption", "剩余课时", 28, Wood, {0.5f, 1}, {0, -30}, {260, 40});

    // The hand and its slots along the bottom.
    Node* handNode = room->AddChild("MyCard");
    handNode->Place({0.5f, 0}, {0, 150}, {1360, 250});
    auto* hand = handNode->AddComponent<MyCard>();
    // This text sits on the clock panel but belongs to MyCard, so the clock has to be built before
    // the hand.
    hand->ActionPointDisplay = At(clock, "ActionPointDisplay", "90分钟", 44, Ink, {0.5f, 0}, {0, 34}, {260, 56});
    hand->CardPrefabs = &CarDisplayTemplate;
    hand->NewCardStartPos = 900;
    for (int i = 1; i <= hand->MyCardLImit; ++i) {
        Node* slot = handNode->AddChild("CardPos" + std::to_string(i));
        // Slots are 190 apart, 20 more than a card's width, with slot 4 in the middle: slot 1 lies
        // at -570 and slot 7 at 570. The row is centred for seven slots, so another MyCardLImit
        // needs another offset than 4.
        slot->Place({0.5f, 0.5f}, {(static_cast<float>(i) - 4) * 190, 0}, {170, 240});
        auto* pos = slot->AddComponent<CardPos>();
        // Slot numbers start at 1, while CardPosList starts at 0: slot 1 is entry 0.
        pos->CardPosNum = i;
        hand->CardPosList.push_back(pos);
    }
    cards.myCard = hand;

    // The piles: the draw pile at the left with its count, the discard pile at the right.
    Node* draw = Pile(room, "CardDest", {0, 0}, {130, 170}, "");
    auto* dest = draw->AddComponent<CardDest>();
    // Has the same anchor, offset and box as the caption in Pile, so the count lands on the pile's
    // wooden plate. Move them together.
    dest->RemainCardsText = At(draw, "RemainCardsText", "", 30, kChalk, {0.5f, 0}, {0, -24}, {200, 40});
    cards.cardDest = dest;
    Pile(room, "DropCards", {1, 0}, {-130, 170}, "弃牌堆");

    // The two buttons, side by side between the seats and the discard pile.
    kit::MakeButton(room, "EndTurnBtn", "结束回合", {220, 80}, [] {
        if (CardSystem* c = CardSystem::Instantce.get()) c->EndTurn();
    })->node()->Place({1, 0}, {-140, 345}, {220, 80});
    kit::MakeButton(room, "搜肠刮肚Btn", "搜肠刮肚", {220, 80}, [] {
        if (CardSystem* c = CardSystem::Instantce.get()) c->搜肠刮肚();
    })->node()->Place({1, 0}, {-380, 345}, {220, 80});

    // The turn label.
    Node* label = room->AddChild("ShowTurnLabel");
    label->Place({0.5f, 0.5f}, {0, 60}, {700, 140});
    Text* turn = ui::Label(label, "Text", "老师的回合", 72, Brass);
    turn->node()->Stretch();
    // Must come before the next two lines, which fetch the label's CanvasGroup and use it without
    // a check.
    kit::Animated(label);
    label->GetComponent<CanvasGroup>()->SetAlpha(0);
    // At alpha 0 the label is invisible but still active, and would otherwise block taps over 700
    // by 140 units in the middle of the room.
    label->GetComponent<CanvasGroup>()->SetBlocksRaycasts(false);
    cards.ShowTurnLabel = turn;

    // The card effects and the students' reactions.
    cards.cardActivity = room->AddComponent<CardActivity>();
    cards.StudentWordSystem = room->AddComponent<StudentWrodSystem>();
    cards.Classroom = room;
    room->SetActive(false);
    return room;
}

}  // namespace game
