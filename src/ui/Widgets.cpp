/*
 * Implements the small reusable pieces of the interface. The list displays adopt nodes into a
 * content node and then set the content's size again from what it holds. Bars show a ratio by
 * shifting a fill of constant width, and labels draw their number from a source function. The
 * scroll arrow and the waiting spinner check their state each frame but touch their nodes only
 * when it changes. The pointer helpers return the nodes hit under the current pointer position.
 */
#include "ui/Widgets.h"

#include <algorithm>
#include <cmath>

#include "engine/Format.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Physics2D.h"
#include "engine/Random.h"
#include "engine/ScrollView.h"
#include "engine/Time.h"

using namespace eng;

namespace game {

namespace {
// Scale, position and depth are set after the change of parent, so whatever the item carried over
// from its former place is gone.
void Adopt(Node* content, Node* item) {
    item->SetParent(content);
    item->SetLocalScale({1, 1});
    item->SetAnchoredPosition({0, 0});
    item->SetLocalZ(0);
}
void DestroyChildrenLastFirst(Node* content) {
    // Going from the last child to the first keeps the remaining indices valid while children
    // leave. The test comes before the decrement, so an empty content never wraps the unsigned
    // index.
    for (size_t i = content->childCount(); i-- > 0;) Node::Destroy(content->child(i));
}
// Sum of a dimension over the content's first n children (destroyed ones have already left).
float SumFirst(Node* content, size_t n, bool height) {
    float sum = 0;
    // The second bound covers a list that holds more entries than the content has children.
    for (size_t i = 0; i < n && i < content->childCount(); ++i) {
        Vec2 s = content->child(i)->RectSize();
        sum += height ? s.y : s.x;
    }
    return sum;
}
}  // namespace

// ---------------------------------------------------------------- vertical

void VerticalLayoutDisplay::Awake() {
    // A content node set beforehand wins over the group's. With neither, AddItem ignores its item
    // and leaves it under its old parent.
    if (group && !contentRectTra) contentRectTra = group->node();
}
void VerticalLayoutDisplay::AddItem(Node* item) {
    if (!item || !contentRectTra) return;
    Adopt(contentRectTra, item);
    items.push_back(item);
    // Must come after both the adoption and the push, because the height is worked out from the
    // content's children and the length of `items` together.
    AjustHeight();
}
void VerticalLayoutDisplay::RemoveItem(Node* item) {
    // Taken out of the list before it is destroyed, so no dead pointer stays behind. A node that
    // was not in the list is destroyed all the same, and null only causes a new measurement.
    std::erase(items, item);
    if (item) Node::Destroy(item);
    AjustHeight();
}
// Destroys each child of the content, including those that did not come in through AddItem.
void VerticalLayoutDisplay::ClearItem() {
    if (!contentRectTra || contentRectTra->childCount() == 0) return;
    DestroyChildrenLastFirst(contentRectTra);
    items.clear();
    AjustHeight();
}
void VerticalLayoutDisplay::AjustHeight() {
    if (!contentRectTra) return;
    float top = group ? group->padding().top : 0, spacing = group ? group->spacing() : 0;
    size_t n = items.size();
    // Three items of 40 with a top padding of 10 and a spacing of 5 give 120 + 10 + 5 * 2 = 140.
    // The count becomes a float before 1 is taken off, because an unsigned zero would wrap to a
    // huge number.
    float h = SumFirst(contentRectTra, n, true) + top + spacing * (static_cast<float>(n) - 1);
    contentRectTra->SetSizeDelta({contentRectTra->sizeDelta().x, h});
}

// ---------------------------------------------------------------- horizontal

void HorizontalLayoutDisplay::Awake() {
    // Same rule as in the vertical list: the group's node is only the fallback.
    if (group && !contentRectTra) contentRectTra = group->node();
}
void HorizontalLayoutDisplay::AddItem(Node* item) {
    if (!item || !contentRectTra) return;
    Adopt(contentRectTra, item);
    items.push_back(item);
    AjustWidth();
}
void HorizontalLayoutDisplay::RemoveItem(Node* item) {
    std::erase(items, item);
    if (item) Node::Destroy(item);
    AjustWidth();
}
void HorizontalLayoutDisplay::ClearItem() {
    if (!contentRectTra || contentRectTra->childCount() == 0) return;
    DestroyChildrenLastFirst(contentRectTra);
    items.clear();
    AjustWidth();
}
void HorizontalLayoutDisplay::AjustWidth() {
    if (!contentRectTra) return;
    float left = group ? group->padding().left : 0, spacing = group ? group->spacing() : 0;
    size_t n = items.size();
    // Two items of 100 with a left padding of 10 and a spacing of 20 give 200 + 10 + 20 = 230. The
    // height of the content is kept.
    float w = SumFirst(contentRectTra, n, false) + left + spacing * (static_cast<float>(n) - 1);
    contentRectTra->SetSizeDelta({w, contentRectTra->sizeDelta().y});
}

// ---------------------------------------------------------------- grid

void GridLayoutDisplay::Awake() {
    if (group && !contentRectTra) contentRectTra = group->node();
}
void GridLayoutDisplay::AddItem(Node* item) {
    if (!item || !contentRectTra) return;
    // Each added item brings the content back to y 0 and keeps its x, so a grid that was scrolled
    // down returns to its start.
    contentRectTra->SetAnchoredPosition({contentRectTra->anchoredPosition().x, 0});
    contentRectTra->SetLocalZ(0);
    Adopt(contentRectTra, item);
    items.push_back(item);
    AjustHeight();
}
void GridLayoutDisplay::RemoveItem(Node* item) {
    std::erase(items, item);
    if (item) Node::Destroy(item);
    AjustHeight();
}
void GridLayoutDisplay::ClearItem() {
    if (!contentRectTra || contentRectTra->childCount() == 0) return;
    DestroyChildrenLastFirst(contentRectTra);
    items.clear();
    AjustHeight();
}
void GridLayoutDisplay::AjustHeight() {
    if (!contentRectTra) return;
    // Six items a row and 120 units a row, whatever the grid's own cells.
    constexpr int kPerRow = 6;
    constexpr float kRowHeight = 120;
    // Counts the content's children and not `items`, so nodes placed there by other means also
    // take up room.
    int n = static_cast<int>(contentRectTra->childCount());
    float h = 0;
    if (n > 0) {
        int r = n / kPerRow;
        float top = group ? group->padding().top : 0, vspace = group ? group->spacing().y : 0;
        // `r` is the number of complete rows and one more row is added for the items after them.
        // Eight items with a spacing of 10 and no top padding give r = 1 and 120 + 120 + 10 = 250.
        h = top + kRowHeight * static_cast<float>(r) + kRowHeight + vspace * static_cast<float>(r);
        Log::Info("OneLineCapacity" + std::to_string(kPerRow) + "contentRectTra.transform.childCount" + std::to_string(n) + "line" +
                  std::to_string(r + 1));
    }
    contentRectTra->SetSizeDelta({contentRectTra->sizeDelta().x, h});
}

// ---------------------------------------------------------------- DisplayBar

void DisplayBar::Awake() {
    if (BarRect) TotalWidth = BarRect->RectSize().x;
}

// The fill is moved and not resized: with a width of 200, a fill of 1 puts it at 0 and a fill of
// 0.25 at -150.
void DisplayBar::Slide(float fill) {
    if (!BarRect) return;
    // A width that was still zero in Awake is measured at the first use, before the size delta
    // below is changed.
    if (TotalWidth == 0) TotalWidth = BarRect->RectSize().x;
    float shift = -(1 - fill) * TotalWidth;
    // Left and right edges both at `shift` from the anchors, bottom and top at 0.
    // (on a fill stretched over its frame this is a zero size delta at position (shift, 0))
    BarRect->SetSizeDelta({0, 0});
    BarRect->SetAnchoredPosition({shift, 0});
}

namespace {
// A zero maximum gives an empty fill instead of a division by zero.
float Ratio(float now, float max) { return max != 0 ? now / max : 0.0f; }
}  // namespace

// Only the bar is limited, not the text: 120 of 100 draws a full bar and shows 120.
void DisplayBar::MoveBar(float Nowvalue, float MaxValue) {
    Slide(std::clamp(Ratio(Nowvalue, MaxValue), 0.0f, 1.0f));
    if (ValueText) ValueText->SetText(FormatGeneral(Nowvalue));
}

// Limited at the top only, so a negative value moves the fill further left than an empty bar: -20
// of 100 on a width of 200 gives a shift of -240.
void DisplayBar::MoveBar(float Nowvalue, float MaxValue, const std::string& Str) {
    Slide(std::min(Ratio(Nowvalue, MaxValue), 1.0f));
    if (ValueText) ValueText->SetText(Str + "：" + FormatGeneral(Nowvalue));
}

// The bar follows Nowvalue while the text shows ValueChange. The ratio is used as it is, so a
// value above the maximum moves the fill to the right of its full position.
void DisplayBar::MoveBar(float Nowvalue, float MaxValue, float ValueChange) {
    Slide(Ratio(Nowvalue, MaxValue));
    if (ValueText) ValueText->SetText(FormatGeneral(ValueChange));
}

DisplayBar* BarWithValueBeside(Node* room, Node* track, Node* fill, Text* value, float valueWidth, float inset) {
    constexpr float kGap = 10;
    // A room 300 wide with a value width of 60 leaves 300 - 60 - 10 = 230 for the track. This is
    // worked out once, so the room must have its size by now, and a later change of it is not
    // followed.
    const float width = room->RectSize().x - valueWidth - kGap;
    // Pinned to the left edge and stretched from bottom to top, so the zero height below means the
    // full height of the room. The label is pinned to the right edge in the same way.
    track->SetAnchors({0, 0}, {0, 1});
    track->SetPivot({0, 0.5f});
    track->SetSizeDelta({width, 0});
    track->SetAnchoredPosition({0, 0});
    Node* label = value->node();
    label->SetAnchors({1, 0}, {1, 1});
    label->SetPivot({1, 0.5f});
    label->SetSizeDelta({valueWidth, 0});
    label->SetAnchoredPosition({0, 0});
    value->SetAlignment(TextAnchor::MiddleLeft);
    value->SetWrap(false);
    auto* bar = room->AddComponent<DisplayBar>();
    bar->BarRect = fill;
    bar->ValueText = value;
    // The fill lies inside the track by `inset` on both sides: 230 with an inset of 5 gives 220.
    // Setting a width here keeps Slide from measuring one.
    bar->TotalWidth = width - 2 * inset;
    return bar;
}

// ---------------------------------------------------------------- small widgets

std::string ActionCostText(int cost) { return "体力-" + std::to_string(cost); }

void DisplayLabel::Display() {
    if (!DisplayText || !Source) return;
    // A source without a value leaves the text that was shown before.
    if (std::optional<int> value = Source(displayType)) DisplayText->SetText(Prefix + std::to_string(*value));
}

Text* DisplayLabel::ActionPointsLeft(Node* parent, int size, Color color) {
    Node* n = parent->AddChild("ActionPointsLeft");
    auto* text = n->AddComponent<Text>("", size, color, TextAnchor::MiddleCenter);
    text->SetRaycastTarget(false);
    text->SetWrap(false);
    auto* label = n->AddComponent<DisplayLabel>();
    label->displayType = DisplayType::ActionPoint;
    label->DisplayText = text;
    label->Prefix = "体力：";
    // Comes last because Display reads the three fields set above. The label stays empty if there
    // is no source or value yet.
    label->Display();
    return text;
}

void ShowActionConsumDisplay::SetThis(int value) {
    if (Text* t = node()->GetComponentInChildren<Text>(true)) t->SetText(ActionCostText(value));
}

// ---------------------------------------------------------------- more to scroll

Node* MoreToScroll::Build(ScrollView* list, Node* parent, Color color) {
    if (!list || !parent) return nullptr;
    // A list that scrolls both ways counts as a vertical one, here and in More.
    const bool row = list->horizontal() && !list->vertical();
    Node* arrow = parent->AddChild(row ? "MoreToTheRight" : "MoreBelow");
    arrow->Place({0.5f, 0.5f}, {0, 0}, row ? Vec2{36, 60} : Vec2{60, 36});
    arrow->AddComponent<Text>(row ? "▶" : "▼", 24, color, TextAnchor::MiddleCenter)->SetRaycastTarget(false);
    arrow->SetActive(false);
    // The watcher sits on the list and not on the arrow, since it switches the arrow on and off
    // itself.
    auto* watch = list->node()->AddComponent<MoreToScroll>();
    watch->list_ = list;
    watch->arrow_.Reset(arrow);
    return arrow;
}

bool MoreToScroll::More(ScrollView* list) {
    Node* content = list ? list->content() : nullptr;
    if (!content || !content->activeInHierarchy()) return false;
    const Rect view = list->node()->ScreenRect(), c = content->ScreenRect();
    // Screen pixels, y down; a pixel's slack for the layout's rounding.
    if (list->horizontal() && !list->vertical()) return c.xMax() > view.xMax() + 1;
    // With the view's bottom edge at 500, content ending at 500.6 counts as fully shown and
    // content ending at 530 does not. Scrolled to its end, the content no longer reaches past the
    // view and the arrow goes.
    return c.yMax() > view.yMax() + 1;
}

void MoreToScroll::Update() {
    Node* arrow = arrow_.get();
    // The arrow can be destroyed before the list, and then there is nothing left to switch.
    if (!arrow) return;
    const bool more = More(list_);
    if (arrow->activeSelf() != more) arrow->SetActive(more);
}

void SelectIcon::Update() { bob_.Step(node(), floattingSpeed, floattingPeriod, time, isUP); }

// ---------------------------------------------------------------- waiting

WaitSpinner* WaitSpinner::Build(Node* parent, const std::string& name, float diameter, Color color) {
    Node* n = parent->AddChild(name);
    n->Place({0.5f, 0.5f}, {0, 0}, {diameter, diameter});
    auto* spinner = n->AddComponent<WaitSpinner>();
    spinner->color_ = color;
    // The ring is drawn in by half a dot so that the dots stay within the diameter: for 50, the
    // dots are 10 wide and their centres lie 20 out, which puts the outer edge at 25.
    const float dot = diameter * 0.2f, radius = (diameter - dot) / 2;
    for (int i = 0; i < kDots; ++i) {
        float a = 3.14159265f / 2 - i * 2 * 3.14159265f / kDots;  // clockwise from the top
        Node* d = n->AddChild("Dot" + std::to_string(i + 1));
        d->Place({0.5f, 0.5f}, {radius * std::cos(a), radius * std::sin(a)}, {dot, dot});
        auto* image = d->AddComponent<Image>("ArtsResources/Common/Box", color);
        image->SetRaycastTarget(false);
        spinner->dots_.push_back(image);
    }
    // Update repaints only when the leading dot changes, so the first colours have to be set here.
    spinner->Paint();
    return spinner;
}

void WaitSpinner::Update() {
    int before = lead();
    // The remainder keeps the phase below one full turn, even after a frame longer than a turn.
    phase_ = std::fmod(phase_ + Time::deltaTime(), kTurnSeconds);
    if (lead() != before) Paint();
}

// The leading dot whole, the three behind it fading, the rest faint.
void WaitSpinner::Paint() {
    for (int i = 0; i < kDots; ++i) {
        // Adding kDots keeps the remainder from going negative: a dot two places ahead of the lead
        // counts as kDots - 2 behind it.
        int behind = (lead() - i + kDots) % kDots;
        Color c = color_;
        // The factors are 1, 0.78, 0.56 and 0.34 for the lead and the three dots behind it, then
        // 0.25. They multiply the colour's own alpha, so a half-clear colour stays in proportion.
        c.a *= behind < 4 ? 1 - behind * 0.22f : 0.25f;
        dots_[i]->SetColor(c);
    }
}

// ---------------------------------------------------------------- tools

Node* MyTool::RayCaster::CheckKickCollider() {
    RaycastHit2D hit = Physics2D::RaycastScreen(Input::PointerPosition());
    return hit.node;
}

// Collects the nodes in the order the raycast reports them and skips hits without a node, so
// callers get no null entries. The list is empty when nothing is hit.
std::vector<Node*> MyTool::RayCaster::CheckAllCollider() {
    std::vector<Node*> out;
    for (auto& hit : Physics2D::RaycastAllScreen(Input::PointerPosition()))
        if (hit.node) out.push_back(hit.node);
    return out;
}

}  // namespace game
