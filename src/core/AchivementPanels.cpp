/*
 * Builds the achievements panel and the completion toast in code and fills them. The static
 * Template methods make the node trees and store the widget pointers in the components; names and
 * rewards stay empty until SetAchivementPanel or ShowThis is called on the result. Filling goes
 * from the panel to its slots to their rows and reads AchivementManager::Instance; without a
 * manager the slots show no rows. The panel is destroyed after CancleThis has faded it out, the
 * toast at the end of its own timed routine.
 */
#include "core/AchivementPanels.h"

#include "core/AchivementManager.h"
#include "core/ScreenKit.h"
#include "engine/Button.h"
#include "engine/ScrollView.h"
#include "ui/UIAnimation.h"
#include "core/UITemplates.h"
#include "ui/BackButton.h"
#include "ui/Widgets.h"

using namespace eng;

namespace game {

namespace {
using namespace ui::palette;
constexpr Color kSlotGround{0.95f, 0.9f, 0.78f, 1};
constexpr Color kRowGround{1, 0.98f, 0.93f, 1};
constexpr Color kOpenInk{0.48f, 0.43f, 0.38f, 1};

void Set(Text* t, const std::string& s, Color c) {
    if (!t) return;
    t->SetText(s);
    t->SetColor(c);
}
}  // namespace

const char* const kOpenAchivementPicture = "ArtsResources/Achivement/Open";

std::string AchivementPicture(AchivementType type) { return "ArtsResources/Achivement/" + EnumString(type); }

// ---------------------------------------------------------------- a row

void SingleAchivement::SetSingleAchivement(const Achivement& a) {
    AchivementManager* m = AchivementManager::Instance.get();
    // Completion is tested before the category, so a hidden achievement is shown in full once it
    // is done. With no manager the row counts as open.
    bool done = m && m->CheckAchivementIsAchived(a.AchivementName);
    if (AchivementImg) AchivementImg->SetSprite(done ? AchiveImg : NoAchiveImg);
    if (done) {
        Set(AchivementName, a.AchivementName, Ink);
        Set(AchivementDiscript, a.AchivementDescript, Wood);
        Set(AchivementReward, a.AchivementRewardStr, Brick);
    } else if (a.achivementCatory == AchivementCatory::普通) {
        // An open 普通 achievement tells its name and description and masks only the reward; in any
        // other category all three lines are masked.
        Set(AchivementName, a.AchivementName, kOpenInk);
        Set(AchivementDiscript, a.AchivementDescript, kOpenInk);
        Set(AchivementReward, kMask, kOpenInk);
    } else {
        Set(AchivementName, kMask, kOpenInk);
        Set(AchivementDiscript, kMask, kOpenInk);
        Set(AchivementReward, kMask, kOpenInk);
    }
}

// ---------------------------------------------------------------- a slot

void AchivementSlot::SetThisAchivement() {
    // The rows are collected before any is hidden, since activeSelf decides which ones may be
    // used. A row switched off beforehand is left alone, so a second call has only the rows the
    // first one left visible.
    std::vector<SingleAchivement*> active;
    for (SingleAchivement* r : rows) {
        if (!r || !r->node()->activeSelf()) continue;
        active.push_back(r);
    }
    // Rows without an achievement stay hidden this way: with four rows and two achievements of the
    // kind, i ends at 2 and the third and fourth rows remain off.
    for (SingleAchivement* r : active) r->node()->SetActive(false);
    AchivementManager* m = AchivementManager::Instance.get();
    if (!m) return;
    size_t i = 0;
    for (const Achivement& a : m->AchivementList) {
        if (a.achivementType != achivementType) continue;
        if (i >= active.size()) break;  // more achievements than rows: the rest are not listed
        active[i]->node()->SetActive(true);
        active[i]->SetSingleAchivement(a);
        ++i;
    }
}

// ---------------------------------------------------------------- the panel

void AchivementPanel::SetAchivementPanel() {
    for (AchivementSlot* slot : node()->GetComponentsInChildren<AchivementSlot>())
        if (slot->node()->activeInHierarchy()) slot->SetThisAchivement();
    if (uianimator) uianimator->StartRoutine(uianimator->MoveInFixDistance(MoveInDerection::从下, 0.3f, 150));
}

// closing_ is not reset, because the routine ends with the node destroyed. Without the guard a
// second press during the fade would start the routine again.
void AchivementPanel::CancleThis() {
    if (closing_) return;
    closing_ = true;
    StartRoutine(DoCancle());
}

// The panel may be destroyed by something else during the fade, so the weak reference is taken
// before the wait and tested before node() is used again. Without an animator the panel goes at
// once.
Routine AchivementPanel::DoCancle() {
    Weak<AchivementPanel> self(this);
    if (uianimator) co_await uianimator->FadeOut(0.3f);
    if (self) Node::Destroy(node());
}

namespace {
// Builds row i of a slot, counted from 0 at the top. The 58 units above the first row hold the
// kind's picture and name. With a pitch of 150, row 2 starts at -58 - 300 = -358 and is 146 tall,
// which leaves 4 to the next.
SingleAchivement* Row(Node* slot, AchivementType type, int i) {
    Node* row = ui::Box(slot, "SingleAchivement" + std::to_string(i + 1), kRowGround);
    row->Place({0.5f, 1}, {0, -58.0f - i * AchivementPanel::kRowPitch}, {576, AchivementPanel::kRowPitch - 4}, {0.5f, 1});
    row->GetComponent<Image>()->SetRaycastTarget(false);
    auto* r = row->AddComponent<SingleAchivement>();
    r->AchiveImg = AchivementPicture(type);
    r->NoAchiveImg = kOpenAchivementPicture;
    Node* img = row->AddChild("AchivementImg");
    img->Place({0, 0.5f}, {8, 0}, {80, 80}, {0, 0.5f});
    r->AchivementImg = img->AddComponent<Image>(r->NoAchiveImg);
    r->AchivementImg->SetRaycastTarget(false);
    r->AchivementName = kit::Line(row, "AchivementName", "", 28, Ink, {0, 1}, {98, -2}, {240, 44});
    r->AchivementName->node()->SetPivot({0, 1});
    r->AchivementName->SetWrap(false);
    r->AchivementReward = kit::Line(row, "AchivementReward", "", 24, Brick, {1, 1}, {-10, -6}, {262, 38}, TextAnchor::MiddleRight);  // the longest reward line of the data
    r->AchivementReward->node()->SetPivot({1, 1});
    r->AchivementReward->SetWrap(false);
    // Two lines of a phone's reading size below the name.
    r->AchivementDiscript = kit::Line(row, "AchivementDiscript", "", 30, Wood, {0, 0}, {98, 6}, {470, 92}, TextAnchor::UpperLeft);
    r->AchivementDiscript->node()->SetPivot({0, 0});
    r->AchivementDiscript->SetLineSpacing(1.0f);
    return r;
}
}  // namespace

Node* AchivementPanel::Template(Node* parent) {
    Node* n = kit::DimmedScreen(parent, "AchivementPanel");
    auto* p = n->AddComponent<AchivementPanel>();
    Node* card = kit::AnimatedCard(n, "Bg", "成就", {1840, 1050}, &p->uianimator);
    if (Node* title = card->Find("Title")) title->Stretch(40, 40, 40, 28);  // above the slots, which would hide it
    // The slots scroll below the title: two lines of three are taller than the card.
    Node* view = card->AddChild("Slots");
    view->Stretch(0, 24, 0, 106);
    view->SetClipsChildren(true);
    view->AddComponent<Image>(Color::Clear());  // drags anywhere between the slots
    auto* scroll = view->AddComponent<ScrollView>();
    scroll->SetAxes(false, true);
    const float slotHeight = 58 + kRowsPerSlot * kRowPitch + 4;
    Node* content = view->AddChild("Content");
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    // Room for two lines of slots and the gap of 8: a slot is 58 + 4 * 150 + 4 = 662 tall, so 2 *
    // 662 + 8 = 1332. At three slots a line this holds six kinds.
    content->SetSizeDelta({0, 2 * slotHeight + 8});
    content->SetAnchoredPosition({0, 0});
    scroll->SetContent(content);
    for (int k = 0; k < EnumCount<AchivementType>(); ++k) {
        auto type = static_cast<AchivementType>(k);
        Node* slot = ui::Box(content, "AchivementSlot" + std::to_string(k + 1), kSlotGround);
        int col = k % 3, line = k / 3;
        slot->Place({0.5f, 1}, {-610.0f + static_cast<float>(col) * 610, -static_cast<float>(line) * (slotHeight + 8)}, {596, slotHeight},
                    {0.5f, 1});
        auto* s = slot->AddComponent<AchivementSlot>();
        s->achivementType = type;
        Node* head = kit::SpriteBox(slot, "Kind", AchivementPicture(type), Brass);
        head->Place({0, 1}, {14, -6}, {52, 52}, {0, 1});
        kit::Line(slot, "KindName", EnumString(type), 32, Wood, {0, 1}, {76, -4}, {300, 52})->node()->SetPivot({0, 1});
        for (int i = 0; i < kRowsPerSlot; ++i) s->rows.push_back(Row(slot, type, i));
    }
    // The button's handler keeps only a weak reference, so a press that arrives after the panel is
    // gone does nothing.
    Weak<AchivementPanel> w(p);
    Button* close = PressedByBack(kit::MakeButton(card, "CloseBtn", "关闭", {200, 84}, [w] {
        if (w) w->CancleThis();
    }));
    close->node()->Place({1, 1}, {-40, -24}, {200, 84}, {1, 1});
    // Where the lower line of slots runs past the card's edge, an arrow in the margin below says
    // the list goes on.
    p->slots = scroll;
    p->moreBelow = MoreToScroll::Build(scroll, card, Brass);
    p->moreBelow->Place({0.5f, 0}, {0, 0}, p->moreBelow->RectSize(), {0.5f, 0});
    return n;
}

// ---------------------------------------------------------------- the toast

void ShowAchivementDisplay::ShowThis(const Achivement& a) {
    if (AchivementName) AchivementName->SetText("达成成就：" + a.AchivementName);
    if (AchivementEffect) AchivementEffect->SetText("奖励：" + a.AchivementRewardStr);
    if (Node* icon = node()->FindInDescendants("Icon", true))
        if (auto* img = icon->GetComponent<Image>()) img->SetSprite(AchivementPicture(a.achivementType));
    // A toast that comes while another still shows sits below it.
    int before = 0;
    if (Node* up = node()->parent())
        for (size_t i = 0; i < up->childCount(); ++i)
            if (up->child(i) != node() && up->child(i)->GetComponent<ShowAchivementDisplay>()) ++before;
    Vec2 at = node()->anchoredPosition();
    // 170 is the toast's height of 150 and a gap of 20. The remainder limits the stack to four
    // places: with 5 others present, 5 % 4 = 1, so a toast at the template's -130 moves to -300.
    // The shift comes before Run, whose first step animates the position.
    node()->SetAnchoredPosition({at.x, at.y - 170.0f * static_cast<float>(before % 4)});
    StartRoutine(Run());
}

Routine ShowAchivementDisplay::Run() {
    if (!animator) co_return;
    co_await animator->MoveInFixDistance(MoveInDerection::从上, 0.3f, 100);
    co_await WaitSeconds(3.0f);
    co_await animator->FadeOutAndDestroy(0.5f);
}

Node* ShowAchivementDisplay::Template(Node* parent) {
    Node* n = kit::SpriteBox(parent, "ShowAchivementDisplay", "ArtsResources/Achivement/Ribbon", Board);
    n->Place({0.5f, 1}, {0, -130}, {860, 150}, {0.5f, 1});
    n->GetComponent<Image>()->SetRaycastTarget(false);
    auto* t = n->AddComponent<ShowAchivementDisplay>();
    t->animator = kit::Animated(n);
    if (auto* g = n->GetComponent<CanvasGroup>()) g->SetBlocksRaycasts(false);  // the game goes on under it
    // The kind given here only fills the place; ShowThis finds this node by the name Icon and sets
    // the picture of the actual kind.
    Node* icon = kit::SpriteBox(n, "Icon", AchivementPicture(AchivementType::终极), Brass);
    icon->Place({0, 0.5f}, {40, 0}, {110, 110}, {0, 0.5f});
    icon->GetComponent<Image>()->SetRaycastTarget(false);
    t->AchivementName = kit::Line(n, "AchivementName", "", 40, Brass, {0, 0.5f}, {170, 22}, {640, 56});
    t->AchivementName->node()->SetPivot({0, 0.5f});
    t->AchivementEffect = kit::Line(n, "AchivementEffect", "", 30, Cream, {0, 0.5f}, {170, -24}, {640, 48});
    t->AchivementEffect->node()->SetPivot({0, 0.5f});
    return n;
}

}  // namespace game
