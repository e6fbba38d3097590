// The home visit's and the outdoor games' screens, built from code, the panel manager's departure
// for the chosen homes, and the one call that hands the village's visit pieces to the scene.
#include <algorithm>
#include <memory>

#include "core/GameManager.h"
#include "engine/Button.h"
#include "engine/Graphic.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "goods/GoodsLook.h"
#include "goods/SelectOneTypeGoodPanel.h"
#include "core/ClassEventManager.h"
#include "core/StudentInfo.h"
#include "students/StudentPanels.h"
#include "students/StudentTemplates.h"
#include "ui/SoundManager.h"
#include "ui/TextEffects.h"
#include "ui/UIAnimation.h"
#include "core/UITemplates.h"
#include "ui/Widgets.h"
#include "village/OutsideActivityPanel.h"
#include "village/VisitHomePanel.h"
#include "ui/BackButton.h"

namespace game {

using namespace eng;
namespace look = goodslook;
using ui::palette::Brass;
using ui::palette::Brick;
using ui::palette::Cream;
using ui::palette::Ink;
using ui::palette::Paper;
using ui::palette::Wood;

namespace {

// Builds the visit and outdoor screens as node trees and wires their components together, so that
// the panels find their texts, buttons and boxes already in place. Each template returns its root
// node, with the parts that appear later switched off. InstallHomeVisits registers the templates
// with the panel manager, and DepartForHomeVisit creates the visit screen through that
// registration and starts it. Button handlers hold their panels weakly, because a panel can be
// destroyed while a handler still exists.
const char* kEmptyHome = "ArtsResources/HomeVisit/Home3";
const char* kFamilyIndoors = "ArtsResources/HomeVisit/Visiting";

// Makes sure a CanvasGroup is there before the UIAnimation is added, and keeps one that the node
// already has. Call it once for a node, as the UIAnimation itself is added without such a check.
UIAnimation* Animated(Node* n) {
    if (!n->GetComponent<CanvasGroup>()) n->AddComponent<CanvasGroup>();
    return n->AddComponent<UIAnimation>();
}

// A sprite with a flat colour while the sprite is missing.
Image* Picture(Node* n, const std::string& sprite, Color fallback) {
    auto* img = n->AddComponent<Image>(sprite, Color::White());
    // White leaves the sprite's own colours alone. The fallback is used only if no sprite was
    // found when the picture is built.
    if (!img->sprite()) img->SetColor(fallback);
    return img;
}

// A typewriter text box.
TextManager* Typed(Node* parent, const std::string& name, int size, Color color, Vec2 anchor, Vec2 pos, Vec2 box) {
    Node* n = parent->AddChild(name);
    n->Place(anchor, pos, box);
    auto* t = n->AddComponent<eng::Text>("", size, color, TextAnchor::UpperLeft);
    // The text takes no pointer hits, so it does not get in the way of what lies under it.
    t->SetRaycastTarget(false);
    t->SetRichText(true);
    auto* tm = n->AddComponent<TextManager>();
    // The talk measures its line breaks against this text, so the manager must know it before the
    // first line is typed.
    tm->Content = t;
    return tm;
}

// A paper plate behind a text group.
Node* Plate(Node* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size, Color color) {
    Node* n = ui::Box(parent, name, color);
    n->Place(anchor, pos, size);
    // A plate is only a backdrop and must not catch taps.
    if (auto* img = n->GetComponent<Image>()) img->SetRaycastTarget(false);
    return n;
}

// The parents' trust: a warm fill over a dark groove, its value beside it.
DisplayBar* TrustBar(Node* parent) {
    Node* room = parent->AddChild("TrustBarDisplay");
    room->Place({0, 1}, {470, -320}, {440, 40});
    Node* groove = ui::Box(room, "Groove", Color{0.3f, 0.22f, 0.16f, 1});
    Node* clip = groove->AddChild("Clip");
    clip->Stretch(4, 4, 4, 4);
    // The fill is cut off at the clip's edge, 4 units inside the groove on each side, so a rim of
    // the groove stays visible around it.
    clip->SetClipsChildren(true);
    Node* fill = ui::Box(clip, "Fill", Color{0.95f, 0.66f, 0.3f, 1});
    fill->Stretch();
    eng::Text* value = ui::Label(room, "Value", "", 26, Ink);
    return BarWithValueBeside(room, groove, fill, value, 150, 4);
}

// The click-to-continue hint of the talk.
Node* Hint(Node* parent) {
    Node* n = parent->AddChild("ClickContinue");
    n->Place({1, 0}, {-40, 30}, {420, 56}, {1, 0});
    // The hint is not a button: VisitBox::Update reads the press from the input, anywhere on the
    // screen. The text therefore takes no hits itself.
    n->AddComponent<eng::Text>("点击屏幕继续 ▶", 32, Brick, TextAnchor::MiddleRight)->SetRaycastTarget(false);
    // The talk looks for this UIAnimation on the hint's node to fade it in. Without it the hint
    // would stay hidden, though a press would still count.
    Animated(n);
    n->SetActive(false);
    return n;
}

}  // namespace

// ---------------------------------------------------------------- the planning table

Node* VisitHomeTablePanelTemplate(Node* parent) {
    Node* n = parent->AddChild("VisitHomeTablePanel");
    n->Stretch();
    n->AddComponent<Image>(look::Shade);
    auto* panel = n->AddComponent<VisitHomeTablePanel>();
    Node* card = look::Card(n, "Board", {0.5f, 0.5f}, {0, 0}, {1800, 980});
    // The card alone is animated; the shade behind it belongs to the root node and stays out of
    // it.
    panel->Animator = Animated(card);
    look::Signboard(card, "家访安排", 460);
    look::Text(card, "ClassTitle", "全班同学（点选要去家访的学生）", 34, Wood, TextAnchor::MiddleLeft, {0, 1}, {50, -120}, {1100, 50}, {0, 0.5f});
    look::Text(card, "ChosenTitle", "今天的家访路线", 34, Wood, TextAnchor::MiddleLeft, {0, 1}, {1210, -120}, {560, 50}, {0, 0.5f});
    for (int i = 0; i < 6; ++i) {
        Node* e = studentui::SingleStudentSeleteDisplayTemplate(card);
        e->SetName("SingleStudentSeleteDisplay" + std::to_string(i + 1));
        // Two columns of three, filled row by row. For i = 3 the column is 1 and the row is 1,
        // which gives x = 50 + 580 = 630 and y = -160 - 172 = -332. Entries are 560 by 150,
        // leaving gaps of 20 and 22.
        e->Place({0, 1}, {50.0f + (i % 2) * 580, -160.0f - (i / 2) * 172}, {560, 150}, {0, 1});
        panel->singleStudentSeleteDisplays.push_back(e->GetComponent<SingleStudentSeleteDisplay>());
    }
    for (int i = 0; i < 3; ++i) {
        // The route is a third column on the same grid: 1210 is 50 + 2 * 580, and the rows at
        // -160, -332 and -504 line up with the students' rows.
        Vec2 at{1210, -160.0f - i * 172};
        Node* spot = Plate(card, "EmptySlot" + std::to_string(i + 1), {0, 1}, at, {560, 150}, Color{0.9f, 0.85f, 0.74f, 1});
        // Plate places its node without a pivot of its own, so the top left pivot is set
        // afterwards and the position given again. The empty slot then lies exactly under the
        // chosen student's entry, which is placed from the same corner.
        spot->SetPivot({0, 1});
        spot->SetAnchoredPosition(at);
        ui::Label(spot, "Text", "第" + std::string(i == 0 ? "一" : i == 1 ? "二" : "三") + "站：待选择", 32, Color{0.42f, 0.27f, 0.16f, 1});
        Node* e = studentui::SingleStudentSeleteDisplayTemplate(card);
        e->SetName("SelectStudent" + std::to_string(i + 1));
        e->Place({0, 1}, at, {560, 150}, {0, 1});
        if (auto* img = e->GetComponent<Image>()) img->SetRaycastTarget(false);
        // Hidden until a student is chosen for this stop; until then the slot beneath shows its
        // waiting text.
        e->SetActive(false);
        panel->SelectStudents.push_back(e->GetComponent<SingleStudentSeleteDisplay>());
    }
    panel->TotalConsum =
        look::Text(card, "TotalConsum", "总体力消耗：0", 40, Brick, TextAnchor::MiddleLeft, {0, 0}, {1210, 190}, {560, 60}, {0, 0.5f});
    Weak<VisitHomeTablePanel> w(panel);
    look::Button(card, "GoToVisit", "出发家访", true, {1, 0}, {-350, 80}, {260, 96}, [w] {
        if (w) w->GoToVisit();
    });
    PressedByBack(look::Button(card, "CancleThis", "取消", false, {1, 0}, {-120, 80}, {180, 96}, [w] {
        if (w) w->CancleThis();
    }));
    // Comes last, when both lists, the total and the animator are in place for the panel to fill.
    panel->SetVisitHomeTablePanel();
    return n;
}

// ---------------------------------------------------------------- the visit screen

namespace {

WaitingOptions* DoorButton(Node* parent, const std::string& name, Vec2 pos) {
    // Made with no text and no handler, as both depend on the event at the door and are set
    // through WaitingOptions.
    Node* b = look::Button(parent, name, "", false, {0.5f, 0}, pos, {560, 100}, nullptr);
    auto* o = b->AddComponent<WaitingOptions>();
    // The label is looked up before the badge is added. The badge brings a text of its own, and a
    // later search through the children could meet that one.
    o->Content = b->GetComponentInChildren<eng::Text>(true);
    o->btn = b->GetComponent<eng::Button>();
    Node* badge = ui::Box(b, "showActionConsumDisplay", Brick);
    badge->Place({1, 1}, {-10, -10}, {110, 48}, {0.5f, 0.5f});
    ui::Label(badge, "Value", "", 28, Cream)->SetWrap(false);
    o->showActionConsumDisplay = badge->AddComponent<ShowActionConsumDisplay>();
    // Starts hidden, so an option not used by the event does not show up as an empty button.
    b->SetActive(false);
    return o;
}

VisitBoxOption* AnswerButton(Node* parent, int index, Vec2 pos) {
    // Text and handler are left empty here and given by VisitBoxOption::Show for each question.
    Node* b = look::Button(parent, "VisitBoxOption" + std::to_string(index), "", false, {0.5f, 0}, pos, {760, 96}, nullptr);
    auto* o = b->AddComponent<VisitBoxOption>();
    o->Content = b->GetComponentInChildren<eng::Text>(true);
    // Answers come from the data and can be longer than one line of the button.
    o->Content->SetWrap(true);
    o->btn = b->GetComponent<eng::Button>();
    Node* mark = look::Outline(b, "SelectCircle", Brass, 6);
    mark->SetActive(false);
    o->SelectCircle = mark;
    // Show waits for the fade of this animator before it puts the tap handler on.
    o->animator = Animated(b);
    b->SetActive(false);
    return o;
}

}  // namespace

Node* VisitHomePanelTemplate(Node* parent) {
    Node* n = parent->AddChild("VisitHomePanel");
    n->Stretch();
    auto* panel = n->AddComponent<VisitHomePanel>();
    panel->EmptyBg = kEmptyHome;
    // A prefix and not a full sprite name: the number of the family look is added when the talk
    // begins.
    panel->VisitingBg = kFamilyIndoors;
    panel->VisitHomeBg = Picture(n, kEmptyHome, Color{0.55f, 0.62f, 0.5f, 1});

    // The family indoors: once the talk begins the teacher is in the family's main room, which
    // covers the screen from its top edge down, its shape kept (a wider or a taller screen than
    // the picture crops its sides or its floor, under the talk box). The family sits high in it,
    // above the talk box (which takes the lower two thirds) at every screen shape.
    const Vec2 screen = eng::Canvas::Size();
    // The larger of the two ratios is used, so that neither side falls short. On a screen 1.25
    // times the reference width and exactly its height, cover is 1.25 and the room is a quarter
    // taller than the screen. Being fixed at the top edge, it loses that excess at the bottom.
    const float cover = std::max(screen.x / eng::Canvas::kReferenceWidth, screen.y / eng::Canvas::kReferenceHeight);
    Node* visiting = n->AddChild("Visiting");
    visiting->Place({0.5f, 1}, {0, 0}, {eng::Canvas::kReferenceWidth * cover, eng::Canvas::kReferenceHeight * cover}, {0.5f, 1});
    // Look 0 is only the picture to start with; VisitBoxBeggin puts in the room of the family
    // being visited before it fades the node in.
    Picture(visiting, std::string(kFamilyIndoors) + "0", Color{0.5f, 0.38f, 0.28f, 1})->SetRaycastTarget(false);
    Animated(visiting);
    visiting->SetActive(false);
    panel->Visiting = visiting;

    // The teacher's standing, top left.
    Node* info = Plate(n, "TeacherInfo", {0, 1}, {30, -24}, {620, 76}, Color{0.16f, 0.11f, 0.08f, 0.92f});
    // As with the empty slots, the pivot moves to the top left after Plate has placed the node,
    // and the position is given again for that corner.
    info->SetPivot({0, 1});
    info->SetAnchoredPosition({30, -24});
    panel->ShowActionConsumText = look::Text(info, "ShowActionConsumText", "", 32, Cream, TextAnchor::MiddleLeft, {0, 0.5f}, {24, 0}, {180, 60}, {0, 0.5f});
    panel->ShowFameText = look::Text(info, "ShowFameText", "", 32, Brass, TextAnchor::MiddleLeft, {0, 0.5f}, {210, 0}, {190, 60}, {0, 0.5f});
    panel->ShowFameStat = look::Text(info, "ShowFameStat", "", 32, Cream, TextAnchor::MiddleLeft, {0, 0.5f}, {400, 0}, {210, 60}, {0, 0.5f});

    // The doorstep box, low on the screen over the home.
    Node* door = look::Card(n, "waitingBox", {0.5f, 0}, {0, 250}, {1500, 440});
    auto* wb = door->AddComponent<WaitingBox>();
    wb->uiAnimator = Animated(door);
    look::Signboard(door, "登门拜访", 380);
    wb->Content = Typed(door, "Content", 40, Ink, {0.5f, 1}, {0, -180}, {1340, 170});
    wb->LeftOption = DoorButton(door, "LeftOption", {-330, 80});
    wb->RightOption = DoorButton(door, "RightOption", {330, 80});
    // Lies across both side buttons: with a width of 560 the left one spans -610 to -50, the right
    // one 50 to 610 and this one -280 to 280. It must not be up together with either of them.
    wb->CenterOption = DoorButton(door, "CenterOption", {0, 80});
    // The way back to the screen, by which the doorstep box can reach the panel when the talk is
    // to begin.
    wb->visitHomePanel = panel;
    door->SetActive(false);
    // The panel opens the doorstep box through this pointer and skips it when it is null, so a
    // visit without it would stop at the house.
    panel->waitingBox = wb;

    // The talk box: the student and the trust on the left, the parents' words on the right,
    // the answers below.
    Node* talk = look::Card(n, "visitBox", {0.5f, 0}, {0, 360}, {1760, 700});
    auto* vb = talk->AddComponent<VisitBox>();
    vb->uiAnimator = Animated(talk);
    look::Signboard(talk, "家访谈话", 380);
    Node* left = talk->AddChild("StudentSide");
    left->Place({0, 1}, {40, -70}, {700, 380}, {0, 1});
    Node* row = studentui::SingleStudentDisplayTemplate(left);
    row->SetName("display");
    row->Place({0, 1}, {10, 0}, {680, 118}, {0, 1});
    // The row is rebuilt from the student after each answer, so that a change of mood becomes
    // visible.
    vb->display = row->GetComponent<SingleStudentDisplay>();
    vb->StudentText = look::Text(left, "StudentText", "", 30, Wood, TextAnchor::UpperLeft, {0, 1}, {10, -135}, {680, 90}, {0, 1});
    vb->TrustStat = look::Text(left, "TrustStat", "", 32, Ink, TextAnchor::UpperLeft, {0, 1}, {10, -230}, {680, 56}, {0, 1});
    look::Text(left, "TrustTitle", "家长信任度", 30, Wood, TextAnchor::MiddleLeft, {0, 1}, {10, -320}, {220, 52}, {0, 0.5f});
    vb->TrustBarDisplay = TrustBar(left);

    Node* words = Plate(talk, "ParentSide", {1, 1}, {-40, -70}, {960, 370}, Color{0.96f, 0.9f, 0.78f, 1});
    words->SetPivot({1, 1});
    words->SetAnchoredPosition({-40, -70});
    vb->ParentTitle = look::Text(words, "ParentTitle", "家长说：", 32, Wood, TextAnchor::MiddleLeft, {0, 1}, {24, -34}, {300, 56}, {0, 0.5f});
    vb->ParentContent = Typed(words, "ParentContent", 36, Ink, {0.5f, 1}, {0, -150}, {900, 160});
    vb->EffectContent = Typed(words, "EffectContent", 32, Brick, {0.5f, 0}, {0, 60}, {900, 90});
    // Shares its place with EffectContent, 60 above the bottom of the plate. The talk keeps this
    // one hidden until the advice is chosen and clears the effect text at that moment, so the two
    // are not read on top of each other.
    vb->ResultContent = Typed(words, "ResultContent", 32, Color{0.2f, 0.45f, 0.24f, 1}, {0.5f, 0}, {0, 60}, {900, 100});
    vb->ResultContent->node()->SetActive(false);
    Node* talking = words->AddChild("TalkingAni");
    talking->Place({0.5f, 0.5f}, {0, 0}, {500, 70});
    talking->AddComponent<eng::Text>("交谈中……", 40, Wood, TextAnchor::MiddleCenter)->SetRaycastTarget(false);
    // The talk waits for this text to fade in and out before each question and before the result,
    // as a pause between the exchanges.
    vb->TalkingAni = Animated(talking);
    talking->SetActive(false);

    // Two rows under the sides, the lower clear of the card's bottom edge.
    const Vec2 answers[] = {{-400, 182}, {400, 182}, {-400, 76}, {400, 76}};
    // The table above has four places, so kVisitAnswerSlots must not be larger than that. Centres
    // 800 apart with buttons 760 wide leave a gap of 40, and rows 106 apart with a height of 96
    // leave 10. The order of the list matters too: the closing advice takes the first three
    // places.
    for (int i = 0; i < kVisitAnswerSlots; ++i) vb->visitBoxOptionList.push_back(AnswerButton(talk, i + 1, answers[i]));
    vb->ClickContinue = Hint(talk);
    // Needed at the end of a talk, when the box calls VisitContinue on the panel to move on to the
    // next home.
    vb->visitHomePanel = panel;
    talk->SetActive(false);
    panel->visitBox = vb;
    return n;
}

// ---------------------------------------------------------------- the outdoor chooser

Node* OutsideActivityPanelTemplate(Node* parent) {
    Node* n = parent->AddChild("OutsideActivityPanel");
    n->Stretch();
    n->AddComponent<Image>(look::Shade);
    n->AddComponent<CanvasGroup>();
    auto* panel = n->AddComponent<OutsideActivityPanel>();
    Node* card = look::Card(n, "BG", {0.5f, 0.5f}, {0, 0}, {1640, 900});
    // Only the card gets the animation; the root has a CanvasGroup of its own but no UIAnimation.
    panel->BG = Animated(card);
    look::Signboard(card, "课外活动", 420);
    ClassEventManager* m = ClassEventManager::Instance.get();
    for (const auto& e : EnumTable<OutsideActivityType>::entries) {
        // The number of the enum value is the place in the row, so the values should run from 0
        // without gaps, or the row would have holes.
        const int i = static_cast<int>(e.value);
        const std::string name(e.name);
        // The added 180 and 230 are half the card's width and height, turning its left and top
        // edges into a centre. Value 1 gives x = 50 + 390 + 180 = 620. Value 3 ends at 1580,
        // within the board's 1640, so a fifth card would not fit.
        Node* cell = look::Card(card, name, {0, 1}, {50.0f + i * 390 + 180, -150.0f - 230}, {360, 460});
        auto* c = cell->AddComponent<SingelOutsideActivityDisplay>();
        c->activityType = e.value;
        c->OutsideActivityPanel = panel;
        Node* pic = cell->AddChild("Picture");
        pic->Place({0.5f, 1}, {0, -150}, {320, 240});
        // The entry's name does three jobs: it completes the sprite path, labels the card and is
        // the key for looking up the costs. Renaming an entry means changing the picture and the
        // table with it.
        Picture(pic, "ArtsResources/OutsideActivity/" + name, Color{0.5f, 0.7f, 0.45f, 1})->SetRaycastTarget(false);
        look::Text(cell, "Name", name, 38, Ink, TextAnchor::MiddleCenter, {0.5f, 0}, {0, 150}, {340, 66});
        // The question marks stay when there is no event manager or its table has no activity of
        // this name, so the card is still built.
        std::string cost = "体力-？  器材-？";
        if (const OutsideActivity* a = m ? m->GetOutsideActivity(name) : nullptr)
            cost = "体力-" + std::to_string(a->ActionConsum) + "  器材-" + std::to_string(a->MatetialConsum);
        look::Text(cell, "Cost", cost, 30, Brick, TextAnchor::MiddleCenter, {0.5f, 0}, {0, 80}, {330, 50});
        Node* mark = look::Outline(cell, "SelectCircle", Brass, 10);
        mark->SetActive(false);
        c->SelectCircle = mark;
        auto* b = cell->AddComponent<eng::Button>();
        Weak<SingelOutsideActivityDisplay> wc(c);
        // The card passes its own tap to ClickThis, which knows its activity and panel from the
        // fields set above.
        b->onClick.Add([wc] {
            if (wc) wc->ClickThis();
        });
        panel->singelOutsideActivityDisplays.push_back(c);
    }
    Node* good = ShowGoodTemplate(card);
    good->Place({0, 0}, {180, 150}, {220, 250});
    panel->showGood = good->GetComponent<ShowGood>();
    panel->ShowInventory =
        look::Text(card, "ShowInventory", "", 36, Wood, TextAnchor::MiddleLeft, {0, 0}, {330, 150}, {620, 60}, {0, 0.5f});
    Weak<OutsideActivityPanel> w(panel);
    look::Button(card, "Comfirm", "带大家出去玩", true, {1, 0}, {-420, 110}, {320, 100}, [w] {
        if (w) w->Comfirm();
    });
    PressedByBack(look::Button(card, "Cancle", "算了", false, {1, 0}, {-150, 110}, {180, 100}, [w] {
        if (w) w->Cancle();
    }));
    return n;
}

// ---------------------------------------------------------------- the departure

void DepartForHomeVisit(UIPanelManager& panels, std::vector<std::shared_ptr<StudentInfo>> students) {
    panels.ConfirmSound();
    // Marked at departure, before the journey, so a home counts as visited even if the talk there
    // is not finished. GetVisitSetting is used instead of the pointer, which elsewhere may be
    // null. Empty entries are skipped.
    for (auto& s : students)
        if (s) s->GetVisitSetting().HadVisitThis = true;
    // Both callbacks run later, during the journey, so the manager is held weakly and checked in
    // each. The student list is copied into each of them.
    Weak<UIPanelManager> self(&panels);
    panels.Travel(nullptr,
                  [self, students] {
                      if (!self) return;
                      // The planning table and whatever else is open goes away first, then a visit
                      // screen is created just for its picture. The list is set directly, with
                      // CurrentVisitNo still at 0, so SetHomeVisit shows the first house without
                      // opening the doorstep box.
                      self->DestroyAllPanel();
                      if (Node* p = self->Create(self->VisitHomePanelPrefabs, self->Root(), "VisitHomePanel"))
                          if (auto* v = p->GetComponent<VisitHomePanel>()) {
                              v->students = students;  // the first home is what the cover reveals
                              v->SetHomeVisit();
                          }
                  },
                  [self, students] {
                      if (!self) return;
                      // The screen made by the first callback is thrown away and a fresh one
                      // starts the visit. Nothing carries over between the two but the student
                      // list, so state set on the first screen would be lost.
                      self->DestroyAllPanel();
                      if (Node* p = self->Create(self->VisitHomePanelPrefabs, self->Root(), "VisitHomePanel"))
                          if (auto* v = p->GetComponent<VisitHomePanel>()) v->VisitBeggin(students);
                  });
}

// ---------------------------------------------------------------- the hook

void InstallHomeVisits(UIPanelManager* panels) {
    // The loaders are registered even when there is no panel manager, since the tables do not
    // depend on it. Only the templates below need one.
    ClassEventManager::SetHostedLoader(ClassEventManager::HostedTable::OutsideActivity,
                                       [](ClassEventManager& m) { m.LoadOutsideActivitySetting(); });
    ClassEventManager::SetHostedLoader(ClassEventManager::HostedTable::WaitingEvent, [](ClassEventManager& m) { m.LoadWaitingEvent(); });
    ClassEventManager::SetHostedLoader(ClassEventManager::HostedTable::VisitEvent, [](ClassEventManager& m) { m.LoadVisitEvent(); });
    if (!panels) return;
    // The manager gets the template functions, not finished screens, so each Create builds a new
    // tree with fresh state.
    panels->VisitHomeTablePanelPrefabs = &VisitHomeTablePanelTemplate;
    panels->VisitHomePanelPrefabs = &VisitHomePanelTemplate;
    panels->OutsideActivityPanelPrefabs = &OutsideActivityPanelTemplate;
}

}  // namespace game
