#pragma once
// Small builders the lesson's code-built screens share: a placed label, a framed sprite with its
// colour when the sprite is missing, and a wooden button with its caption.
#include <functional>
#include <string>

#include "engine/Button.h"
#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Text.h"

namespace game::lessonui {

eng::Text* Line(eng::Node* parent, const std::string& name, const std::string& text, int size, eng::Color color,
                eng::Vec2 anchor, eng::Vec2 pos, eng::Vec2 box, eng::TextAnchor align = eng::TextAnchor::MiddleCenter);
eng::Node* Framed(eng::Node* parent, const std::string& name, const std::string& sprite, eng::Color fallback);
eng::Button* WoodButton(eng::Node* parent, const std::string& name, const std::string& caption, eng::Vec2 anchor, eng::Vec2 pos,
                        eng::Vec2 size, std::function<void()> tap, int textSize = 40);

}  // namespace game::lessonui
