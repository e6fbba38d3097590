/*
 * Builds the common screen elements out of nodes and components, each builder returning what its
 * caller goes on to adjust. MakeButton and Card both start from SpriteBox, and AnimatedCard adds
 * the parts from Animated to a Card.
 */
#include "core/ScreenKit.h"

#include <algorithm>

#include "engine/Button.h"
#include "engine/Graphic.h"
#include "ui/UIAnimation.h"
#include "core/UITemplates.h"

using namespace eng;

namespace game::kit {

// The tint stays white so that the art keeps its own colours; the fallback is applied only when no
// sprite was found, and the border scale only when one was.
Node* SpriteBox(Node* parent, const std::string& name, const std::string& sprite, Color fallback) {
    Node* n = parent->AddChild(name);
    auto* img = n->AddComponent<Image>(sprite, Color::White());
    if (!img->sprite()) img->SetColor(fallback);
    else img->SetBorderScale(1.25f);
    return n;
}

Node* Picture(Node* parent, const std::string& name, const std::string& sprite, Color fallback) {
    Node* n = parent->AddChild(name);
    auto* img = n->AddComponent<Image>(sprite, Color::White());
    if (!img->sprite()) img->SetColor(fallback);
    img->SetRaycastTarget(false);
    return n;
}

// The button sits on the same node as its image, and an empty onClick is not registered.
Button* MakeButton(Node* parent, const std::string& name, const std::string& caption, Vec2 size, std::function<void()> onClick,
                   const std::string& sprite, int fontSize) {
    Node* n = SpriteBox(parent, name, sprite, ui::palette::Brass);
    n->SetSizeDelta(size);
    Text* t = ui::Label(n, "Text", caption, fontSize, ui::palette::Ink);
    t->SetWrap(false);
    auto* b = n->AddComponent<Button>();
    if (onClick) b->onClick.Add(std::move(onClick));
    return b;
}

// Parts already on the node are reused, so a second call returns the same animation and adds
// nothing.
UIAnimation* Animated(Node* n) {
    if (!n->GetComponent<CanvasGroup>()) n->AddComponent<CanvasGroup>();
    if (auto* a = n->GetComponent<UIAnimation>()) return a;
    return n->AddComponent<UIAnimation>();
}

Node* Card(Node* parent, const std::string& name, const std::string& title, Vec2 size) {
    Node* card = SpriteBox(parent, name, "ArtsResources/Common/Panel", ui::palette::Paper);
    card->Place({0.5f, 0.5f}, {0, 0}, size);
    Text* t = ui::Label(card, "Title", title, 50, ui::palette::Ink, TextAnchor::UpperCenter);
    t->node()->Stretch(40, 40, 40, 48);
    return card;
}

// The image keeps its raycast target, unlike the one in Picture, because it has to catch taps.
Node* DimmedScreen(Node* parent, const std::string& name) {
    Node* n = parent->AddChild(name);
    n->Stretch();
    n->AddComponent<Image>(Color{0, 0, 0, 0.45f});
    return n;
}

// The animation pointer is written without a check, so it must not be null.
Node* AnimatedCard(Node* parent, const std::string& name, const std::string& title, Vec2 size, UIAnimation** animation) {
    Node* card = Card(parent, name, title, size);
    *animation = Animated(card);
    return card;
}

Text* Line(Node* parent, const std::string& name, const std::string& text, int size, Color color, Vec2 anchor, Vec2 pos,
           Vec2 boxSize, TextAnchor align) {
    Node* n = parent->AddChild(name);
    // At size 50 the least height is 80, so a box 60 high grows to 80 and one 100 high is kept.
    boxSize.y = std::max(boxSize.y, size * 1.6f);  // room for one line of this size
    n->Place(anchor, pos, boxSize);
    auto* t = n->AddComponent<Text>(text, size, color, align);
    t->SetRaycastTarget(false);
    return t;
}

}  // namespace game::kit
