#pragma once
// Small builders shared by the screens of the game core (title, HUD, teacher and day panels):
// sprite boxes with a plain colour where the art is missing, buttons with a caption, cards with a
// title, and the animation component every shown-and-hidden element carries.
#include <functional>
#include <string>

#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Text.h"

namespace eng {
class Button;
}

namespace game {

class UIAnimation;

namespace kit {

// A node with a (nine-slice) sprite, or the fallback colour where the sprite is missing.
eng::Node* SpriteBox(eng::Node* parent, const std::string& name, const std::string& sprite, eng::Color fallback);
// A picture of the package that takes no taps, or the fallback colour where the sprite is missing.
eng::Node* Picture(eng::Node* parent, const std::string& name, const std::string& sprite, eng::Color fallback);
// A button with its caption (a child "Text"); `onClick` runs on a tap.
eng::Button* MakeButton(eng::Node* parent, const std::string& name, const std::string& caption, eng::Vec2 size,
                        std::function<void()> onClick, const std::string& sprite = "ArtsResources/Common/Button",
                        int fontSize = 40);
// A canvas group and the animation component.
UIAnimation* Animated(eng::Node* n);
// A panel card (the common panel frame) of a size, centred, with its title at the top.
eng::Node* Card(eng::Node* parent, const std::string& name, const std::string& title, eng::Vec2 size);
// The full-screen ground of a panel over the dimmed screen; it takes the taps meant for the screen below.
eng::Node* DimmedScreen(eng::Node* parent, const std::string& name);
// A panel card (see Card), animated: its animation component goes to `animation`.
eng::Node* AnimatedCard(eng::Node* parent, const std::string& name, const std::string& title, eng::Vec2 size,
                        UIAnimation** animation);
// A text line placed in a parent at a point.
eng::Text* Line(eng::Node* parent, const std::string& name, const std::string& text, int size, eng::Color color,
                eng::Vec2 anchor, eng::Vec2 pos, eng::Vec2 boxSize, eng::TextAnchor align = eng::TextAnchor::MiddleLeft);

}  // namespace kit
}  // namespace game
