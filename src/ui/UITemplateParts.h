#pragma once
// What the interface's templates share: a sprite box with a plain colour where the sprite is
// missing, and the animation component with its canvas group.
#include <string>

#include "engine/Graphic.h"
#include "engine/Node.h"
#include "ui/UIAnimation.h"

namespace game::ui::parts {

using eng::CanvasGroup;
using eng::Color;
using eng::Image;
using eng::Node;

// A nine-slice sprite from the art manifest; a plain colour where the sprite is missing.
inline Node* SpriteBox(Node* parent, const std::string& name, const std::string& sprite, Color fallback) {
    Node* n = parent->AddChild(name);
    auto* img = n->AddComponent<Image>(sprite, Color::White());
    if (!img->sprite()) img->SetColor(fallback);
    return n;
}
inline UIAnimation* Animated(Node* n) {
    n->AddComponent<CanvasGroup>();
    return n->AddComponent<UIAnimation>();
}

}  // namespace game::ui::parts
