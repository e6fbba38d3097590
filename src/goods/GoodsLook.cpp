/*
 * Builds the node trees that goods screens are put together from: cards, signs, buttons, text
 * boxes, cells and scroll lists. Each builder hangs its piece under the node it is given and
 * returns the node or text the caller goes on to fill. Pieces drawn from art go through Sprite,
 * and Cell combines Picture, Text and Outline. Those three turn their raycast targets off, so a
 * press on them lands on the cell's own image and button. No state is kept between calls.
 */
#include "goods/GoodsLook.h"

#include "core/GameManager.h"
#include "engine/Button.h"
#include "engine/Graphic.h"
#include "engine/LayoutGroup.h"
#include "engine/ScrollView.h"
#include "core/UITemplates.h"
#include "ui/Widgets.h"

using namespace eng;

namespace game::goodslook {

using namespace ui::palette;

namespace {
Node* Sprite(Node* parent, const std::string& name, const std::string& sprite, Color fallback) {
    Node* n = parent->AddChild(name);
    // White leaves the art in its own colours. The fallback paints the rect only when no sprite
    // was found, so the piece stays visible without its art.
    auto* img = n->AddComponent<Image>(sprite, Color::White());
    if (!img->sprite()) img->SetColor(fallback);
    return n;
}
}  // namespace

Node* Card(Node* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size) {
    Node* n = Sprite(parent, name, "ArtsResources/UI/DialogBoxMy", Paper);
    n->Place(anchor, pos, size);
    n->GetComponent<Image>()->SetBorderScale(1.25f);
    return n;
}

eng::Text* Signboard(Node* card, const std::string& text, float width) {
    Node* sign = Sprite(card, "Sign", "ArtsResources/UI/OptionButton", Brick);
    sign->Place({0.5f, 1}, {0, -4}, {width, 92});
    sign->GetComponent<Image>()->SetRaycastTarget(false);
    eng::Text* t = ui::Label(sign, "Title", text, 46, Ink);
    t->SetWrap(false);
    return t;
}

Node* Button(Node* parent, const std::string& name, const std::string& caption, bool main, Vec2 anchor, Vec2 pos, Vec2 size,
             std::function<void()> onClick) {
    Node* b = main ? Sprite(parent, name, "ArtsResources/UI/ContinueButton", Brick)
                   : Sprite(parent, name, "ArtsResources/Common/Button", Color{0.86f, 0.74f, 0.55f, 1});
    b->Place(anchor, pos, size);
    // The caption's size follows the button's height: 90 units or more gets 40, anything lower
    // gets 34. Wrapping is off, so a long caption stays on one line.
    eng::Text* t = ui::Label(b, "Text", caption, size.y >= 90 ? 40 : 34, Ink);
    t->SetWrap(false);
    auto* button = b->AddComponent<eng::Button>();
    // Calling an empty std::function throws, so a button built without a handler gets no listener.
    if (onClick) button->onClick.Add(std::move(onClick));
    return b;
}

eng::Text* Text(Node* parent, const std::string& name, const std::string& text, int size, Color color, TextAnchor align, Vec2 anchor,
                Vec2 pos, Vec2 sizeBox, Vec2 pivot) {
    Node* n = parent->AddChild(name);
    n->Place(anchor, pos, sizeBox, pivot);
    auto* t = n->AddComponent<eng::Text>(text, size, color, align);
    t->SetRaycastTarget(false);
    return t;
}

Node* Picture(Node* parent, const std::string& name, Vec2 anchor, Vec2 pos, float side) {
    Node* n = parent->AddChild(name);
    n->Place(anchor, pos, {side, side});
    n->AddComponent<Image>(Cream)->SetRaycastTarget(false);
    return n;
}

// Does nothing for a null node or one without an Image. The sprite and the colour are both set
// every time, because the same node can be given another good: a null sprite clears the previous
// tile, and the tint has to go back from Cream to white when a tile is found.
void ShowGoodPicture(Node* picture, const std::string& goodName) {
    if (!picture) return;
    auto* img = picture->GetComponent<Image>();
    if (!img) return;
    auto sprite = GameManager::GetGoodImg(goodName);
    img->SetSprite(sprite);
    img->SetColor(sprite ? Color::White() : Cream);
}

// The negative insets make the frame's rect k larger than the parent on every side. The bars fill
// just that rim, so they lie around the parent and not over its contents.
Node* Outline(Node* parent, const std::string& name, Color color, float k) {
    Node* n = parent->AddChild(name);
    n->Stretch(-k, -k, -k, -k);
    auto bar = [&](const char* side, Vec2 anchorMin, Vec2 anchorMax, Vec2 size) {
        Node* b = n->AddChild(side);
        b->SetAnchors(anchorMin, anchorMax);
        // The middle of the anchors puts the pivot on the bar's own edge, {0.5, 1} for Top and {0,
        // 0.5} for Left, so at position zero the bar lies flush with the rim and its thickness
        // goes inward. In the size, 0 means the full length of that edge.
        b->SetPivot({(anchorMin.x + anchorMax.x) / 2, (anchorMin.y + anchorMax.y) / 2});
        b->SetAnchoredPosition({0, 0});
        b->SetSizeDelta(size);
        b->AddComponent<Image>(color)->SetRaycastTarget(false);
    };
    bar("Top", {0, 1}, {1, 1}, {0, k});
    bar("Bottom", {0, 0}, {1, 0}, {0, k});
    bar("Left", {0, 0}, {0, 1}, {k, 0});
    bar("Right", {1, 0}, {1, 1}, {k, 0});
    return n;
}

CellParts Cell(Node* parent, const std::string& name, Vec2 size, const char* markName, std::function<void()> onPress) {
    Node* n = parent->AddChild(name);
    n->SetSizeDelta(size);
    n->AddComponent<Image>(RowPaper);
    Outline(n, "Edge", RowLine, 3);
    float side = size.x * 0.64f;
    // The values follow CellParts' field order: node, picture, name, amount, mark. The picture is
    // set half its side plus 12 down from the top, which keeps the gap above it at 12 for any
    // width: a cell 200 wide has a side of 128 and an offset of -76.
    CellParts c{n, Picture(n, "GoodImg", {0.5f, 1}, {0, -(12 + side / 2)}, side), nullptr, nullptr, nullptr};
    int font = size.x >= 210 ? 28 : 26;
    c.name = Text(n, "GoodName", "", font, Ink, TextAnchor::MiddleCenter, {0.5f, 0}, {0, 64}, {size.x - 8, 44});
    c.name->SetWrap(false);
    c.amount = Text(n, "Amout", "", font - 2, Wood, TextAnchor::MiddleCenter, {0.5f, 0}, {0, 23}, {size.x - 12, 40});
    // Starts hidden; the caller shows or hides it through the returned parts.
    c.mark = Outline(n, markName, Chosen, 7);
    c.mark->SetActive(false);
    // The callable is stored now, so an action that is set later must be looked up inside it.
    n->AddComponent<eng::Button>()->onClick.Add(std::move(onPress));
    return c;
}

Node* ScrollList(Node* parent, const std::string& name, bool vertical, float spacing, bool withGroup) {
    Node* view = parent->AddChild(name);
    view->Stretch();
    view->AddComponent<Image>(Color::Clear());  // drags anywhere in the viewport
    auto* scroll = view->AddComponent<ScrollView>();
    scroll->SetAxes(!vertical, vertical);
    Node* content = view->AddChild("Content");
    if (vertical) {
        // Anchored and pivoted at the top edge, so the content grows downward as its height
        // increases and the first row stays at the top. The horizontal branch does the same from
        // the left edge, growing to the right.
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 0});
        if (withGroup) {
            auto* group = content->AddComponent<VerticalLayoutGroup>();
            group->SetSpacing(spacing);
            group->SetChildAlignment(TextAnchor::UpperCenter);
        }
    } else {
        content->SetAnchors({0, 0}, {0, 1});
        content->SetPivot({0, 0.5f});
        content->SetSizeDelta({0, 0});
        if (withGroup) {
            auto* group = content->AddComponent<HorizontalLayoutGroup>();
            group->SetSpacing(spacing);
            group->SetChildAlignment(TextAnchor::MiddleLeft);
        }
    }
    content->SetAnchoredPosition({0, 0});
    scroll->SetContent(content);
    // The arrow that says the list goes on: under a list, in the margin below `parent`; beside a
    // row, in the margin to its right.
    Node* more = MoreToScroll::Build(scroll, parent, Header);
    // The pivot is the arrow's side nearest the list: its top hangs 2 units below `parent`, or its
    // left side stands 4 units to the right. The size it was built with is kept.
    if (vertical) more->Place({0.5f, 0}, {0, -2}, more->RectSize(), {0.5f, 1});
    else more->Place({1, 0.5f}, {4, 0}, more->RectSize(), {0, 0.5f});
    return content;
}

}  // namespace game::goodslook
