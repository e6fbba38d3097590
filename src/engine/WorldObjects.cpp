/*
 * Builds sprite and text nodes under a given parent, giving back null when there is no parent, so
 * callers must check the result.
 */
#include "engine/WorldObjects.h"

#include "engine/Graphic.h"
#include "engine/Node.h"
#include "engine/Physics2D.h"
#include "engine/Resources.h"
#include "engine/Text.h"
#include "engine/World.h"

namespace eng {

Node* WorldObjects::Sprite(Node* parent, const std::string& name, const std::string& spritePath, Vec2 position,
                           bool collider) {
    if (!parent) return nullptr;
    Node* n = parent->AddChild(name);
    auto* img = n->AddComponent<Image>(spritePath);
    Vec2 size{1, 1};
    // A 1920-pixel-wide sprite becomes 19.2 units wide; with no sprite the node stays 1 x 1.
    if (auto& s = img->sprite()) size = {s->width / kPixelsPerUnit, s->height / kPixelsPerUnit};
    n->Place({0.5f, 0.5f}, position, size);
    // Borders shrink by the same factor as the size, so 20 border pixels take 0.2 units.
    img->SetBorderScale(1 / kPixelsPerUnit);
    if (collider) n->AddComponent<BoxCollider2D>();
    return n;
}

Text* WorldObjects::Label(Node* parent, const std::string& name, const std::string& text, Vec2 position, Vec2 size,
                          int fontSize) {
    if (!parent) return nullptr;
    Node* n = parent->AddChild(name);
    n->Place({0.5f, 0.5f}, position, size);
    // The scale shrinks the rect and font but not the position: a 300-wide rect covers 3 world
    // units.
    n->SetLocalScale({1 / Canvas::kWorldUnit, 1 / Canvas::kWorldUnit});
    auto* t = n->AddComponent<Text>(text, fontSize, Color::Black(), TextAnchor::MiddleCenter);
    t->SetRaycastTarget(false);
    return t;
}

}  // namespace eng
