/*
 * Builds the node trees of the student screens in code and points the fields of each behaviour at
 * the nodes it works with. A builder returns the root of its tree, while the behaviour on that
 * root does the work later, when buttons or callers reach it. Larger builders call smaller ones
 * for the detail card, the rows and the seats, then find the parts they need by component or node
 * name, so those names matter. InstallStudentTemplates gives four of the builders to the panel
 * manager. SeatClass and StartMorningEvents go further and put live students or events into what
 * was built.
 */
#include "students/StudentTemplates.h"

#include <algorithm>
#include <cmath>

#include "core/GameManager.h"
#include "engine/Button.h"
#include "engine/Graphic.h"
#include "engine/LayoutGroup.h"
#include "core/ClassEventManager.h"
#include "students/ShowStudentAtBegginingPanel.h"
#include "core/StudentInfo.h"
#include "students/StudentPanels.h"
#include "students/StudentSit.h"
#include "students/StudentTemplateParts.h"
#include "ui/Induction.h"
#include "ui/SoundManager.h"
#include "ui/TextEffects.h"
#include "ui/UIAnimation.h"
#include "core/UITemplates.h"
#include "ui/Widgets.h"
#include "ui/BackButton.h"

using namespace eng;

namespace game {
namespace studentui {

using namespace ui::palette;
using ui::Box;
using ui::Label;

using namespace parts;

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
    // Hung from its top left corner. It spans 60 to 760 across the 1840 wide content, and the
    // details on the right, centred at 1840 - 560 = 1280 and 1040 wide, begin exactly at 760.
    // Widening one side means narrowing the other.
    list->Place({0, 1}, {60, -120}, {700, 740}, {0, 1});
    auto* group = list->AddComponent<VerticalLayoutGroup>();
    group->SetSpacing(6);
    auto* vld = list->AddComponent<VerticalLayoutDisplay>();
    // The display needs both the layout group and the rectangle that holds the rows; here one node
    // serves as both.
    vld->group = group;
    vld->contentRectTra = list;
    p->StudentListDisplay = vld;
    p->SingleStudentDisplayPrefabs = &SingleStudentDisplayTemplate;
    Node* right = content->AddChild("Right");
    right->Place({1, 0.5f}, {-560, -30}, {1040, 760});
    Node* detail = NewStudentInfoDetailTemplate(right);
    detail->Place({0.5f, 0.5f}, {0, 0}, {1040, 760});
    p->infoDetail = detail->GetComponent<NewStudentInfoDetail>();
    // Starts hidden so that the hint shows in its place while no student is picked.
    right->SetActive(false);
    p->Right = right;
    Text* hint = At(content, "Hint", "点击学生查看详细信息", 36, Wood, {1, 0.5f}, {-540, 0}, {600, 60}, TextAnchor::MiddleCenter);
    hint->node()->SetAsFirstSibling();
    p->Hint = hint->node();
    // PressedByBack returns the button it was given, so the click handler below belongs to the
    // same button that the back action presses.
    Button* close = PressedByBack(Btn(content, "CloseBtn", "关闭", {1, 1}, {-130, -60}, {200, 80}));
    p->CloseBtn = Animated(close->node());
    // The handler holds the panel weakly: a press that arrives after the panel is gone still plays
    // the sound but calls nothing on it.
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
    // The animation sits on the root, so it covers the dim background together with the card.
    d->Uianimatior = Animated(n);
    Node* detail = NewStudentInfoDetailTemplate(n);
    detail->Place({0.5f, 0.5f}, {0, 20}, {1100, 720});
    d->infoDetail = detail->GetComponent<NewStudentInfoDetail>();
    // Made a child of the detail card rather than of the root, so it keeps its corner if the card
    // is moved or resized.
    Button* close = PressedByBack(Btn(detail, "CloseBtn", "关闭", {1, 1}, {-120, -60}, {180, 76}));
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
    // Sized to fit six entries exactly: three columns of 520 with two gaps of 30 make 1620, and
    // two rows of 300 with one gap of 20 make 620. A seventh entry would start a row below this
    // box, so the cell size, the spacing and the box must change together.
    grid->Place({0.5f, 1}, {0, -120}, {1620, 620}, {0.5f, 1});
    auto* g = grid->AddComponent<GridLayoutGroup>();
    g->SetCellSize({520, 300});
    g->SetSpacing({30, 20});
    g->SetColumns(3);
    p->layoutDisplay = grid;
    p->SingleSelectStudentPrefabs = &SingleSelectStudentTemplate;
    // Copied into both handlers below, so neither button keeps the panel alive or calls into it
    // once it is destroyed.
    Weak<SelectStduentPanel> w(p);
    Btn(card, "Comfirm", "确定", {0.5f, 0}, {-180, 80}, {260, 90})->onClick.Set([w] {
        if (SoundManager* s = SoundManager::Instance()) s->PlayComfirmSound();
        if (w) w->Comfirm();
    });
    // Back counts as cancelling here, never as confirming the current choice.
    PressedByBack(Btn(card, "Cancel", "取消", {0.5f, 0}, {180, 80}, {260, 90}))->onClick.Set([w] {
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
    // The parts of this card are looked up by node name below, and the order of that list becomes
    // their order in ContentAnimator. A name that is not found is skipped silently, so renaming a
    // node in the detail template drops it from the sequence. PortraitFrame adds "Frame" to the
    // name it is given, which is why the portrait's entry ends that way: it picks the frame with
    // the picture inside.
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
    // Btn hands its caption out through the last argument, which lets the panel keep the text as
    // well as the button.
    Text* caption = nullptr;
    p->button = Btn(holder, "button", "下一位", {0.5f, 0}, {0, 50}, {300, 96}, &caption);
    p->buttonCaption = caption;
    p->button->onClick.Set([w = Weak<ShowStudentAtBegginingPanel>(p)] {
        if (w) w->Continue();
    });
    // Only the holder is switched off; the panel and its dim background stay active, and so does
    // the guide added next.
    holder->SetActive(false);
    // The guide box.
    Node* guide = ui::InductionPanelTemplate(n);
    guide->SetName("inductionBox");
    // The guide reads presses itself; once it has gone, the card below takes the taps.
    if (auto* dim = guide->GetComponent<Image>()) {
        dim->SetColor(Color::Clear());
        dim->SetRaycastTarget(false);
    }
    // The shared guide template brings its own InductionPanel. That behaviour is removed and an
    // InductionBox takes over the same nodes, so the look is shared while the control is not.
    Node::Destroy(guide->GetComponent<InductionPanel>());
    auto* box = guide->AddComponent<InductionBox>();
    // These paths must match the nodes that InductionPanelTemplate builds, as the results are used
    // directly; a rename there has to be repeated here.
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
    // Cuts off whatever part of a row lies outside this 1000 by 180 strip, for instance while a
    // row is moving.
    rows->SetClipsChildren(true);
    for (int i = 0; i < 2; ++i) {
        Node* row = SingleStudentResultDisplayTemplate(rows);
        row->SetName(i == 0 ? "studentDisplay" : "NagtiveStudentDisplay");
        // Both rows lie on the same spot, so the second one starts hidden to keep them from being
        // drawn over each other.
        row->Place({0.5f, 0.5f}, {0, 0}, {960, 170});
        (i == 0 ? p->studentDisplay : p->NagtiveStudentDisplay) = row->GetComponent<SingleStudentResultDisplay>();
        if (i == 1) row->SetActive(false);
    }
    const char* names[] = {"Content1", "Content2", "Content3", "Content4"};
    Text** fields[] = {&p->Content1, &p->Content2, &p->Content3, &p->Content4};
    for (int i = 0; i < 4; ++i) {
        // Lines are 62 apart and 60 tall, with centres at -250, -312, -374 and -436 from the top.
        // The third one, Content3, is set off in Brick.
        Text* t = At(n, names[i], "", 36, i == 2 ? Brick : Ink, {0.5f, 1}, {0, -250.0f - i * 62}, {1240, 60}, TextAnchor::MiddleLeft);
        t->SetLineSpacing(1.2f);
        Animated(t->node());
        *fields[i] = t;
    }
    // Makes one hidden button and returns it with its caption and animation. Captions start empty,
    // so text has to be set before a button is shown.
    auto button = [&](const char* name, Vec2 pos) {
        MorningButton b;
        b.button = Btn(n, name, "", {0.5f, 0}, pos, {280, 96}, &b.text);
        b.anim = Animated(b.button->node());
        b.button->node()->SetActive(false);
        return b;
    };
    p->LeftBtn = button("LeftBtn", {-200, 66});
    p->RightBtn = button("RightBtn", {200, 66});
    PressedByBack(p->RightBtn.button);  // 算了: the student let go
    // At 280 wide this covers -140 to 140, while the left button covers -340 to -60 and the right
    // one 60 to 340. They overlap, so the middle button and the side pair are alternatives and
    // should not show together.
    p->MiddleBtn = button("MiddleBtn", {0, 66});
    PressedByBack(p->MiddleBtn.button);  // 继续: the card's only way on
    n->SetActive(false);
    return n;
}

Node* MorningStudentRowTemplate(Node* parent) {
    Node* row = parent->AddChild("StudentCards");
    row->Place({0.5f, 0.5f}, {0, 0}, {1860, 380});
    auto* sits = row->AddComponent<NewStudentSits>();
    // The centres run from -775 to 775 in steps of 310, which leaves 20 between cards of 290 and
    // fills 1840 of the row's 1860.
    for (int i = 0; i < 6; ++i) {
        Node* card = MorningStudentDisplayTemplate(row);
        card->SetName("MorningStudentDisplay" + std::to_string(i + 1));
        card->Place({0.5f, 0.5f}, {-775.0f + i * 310, 0}, {290, 360});
        // Hidden here because NewStudentSits switches each card on when its turn to slide in
        // comes. It first reads the list after a 0.2 second wait, which leaves time to fill it
        // here.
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
        // Fills three columns, then a second row, using integer division for the row: i = 4 gives
        // x = -590 + 1 * 590 = 0 and y = 140 - 1 * 280 = -140, the middle of the lower row.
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
    // The true includes inactive nodes, which is needed because ClassroomSeatsTemplate leaves its
    // seats switched off until they slide in.
    std::vector<StudentSit*> seats = seatsPanel->GetComponentsInChildren<StudentSit>(true);
    // All seats are emptied first, so with fewer students than seats the remaining ones stay
    // blank.
    for (StudentSit* s : seats) s->ClearStudent();
    // Cleared before refilling, otherwise seating the class a second time would list the same
    // seats twice.
    if (cem) cem->NoEmptySit.clear();
    // Stops at the shorter of the two lists: eight students and six seats place the first six.
    // Without a ClassEventManager the students still sit down, but no list of taken seats is kept.
    for (size_t k = 0; k < gm->StudentList.size() && k < seats.size(); ++k) {
        seats[k]->SitStudentImmidiatly(gm->StudentList[k]);
        if (cem) cem->NoEmptySit.push_back(seats[k]);
    }
}

// ---------------------------------------------------------------- the morning events

void StartMorningEvents(Node* screen, NewBeforeClassEntries& entries) {
    Node* panel = StudentEventPanelTemplate(screen, &entries);
    // Replaces the placement the template chose. The centre drops from 345 to 290 and the height
    // from 620 to 520, so the top edge comes down from 655 to 550 above the bottom of the screen.
    panel->Place({0.5f, 0}, {0, 290}, {1400, 520});  // below the row of cards
    if (auto* p = panel->GetComponent<StudentEventPanel>()) p->SetStudentEventPanel();
}

}  // namespace studentui

void InstallStudentTemplates(UIPanelManager& m) {
    using namespace studentui;
    // Only the addresses of the builders are stored, so nothing is created here.
    // StudentEventPanelTemplate needs a host as its second argument and is therefore called
    // directly by StartMorningEvents.
    m.StudentInfoPanelPrefabs = &StudentInfoPanelTemplate;
    m.detailDisplayPrefabs = &SingleStudentDetailDisplayTemplate;
    m.selectStduentPanelPrefabs = &SelectStduentPanelTemplate;
    m.begginingInduction = &ShowStudentAtBegginingPanelTemplate;
}

}  // namespace game
