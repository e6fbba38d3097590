#pragma once
// Objects placed in the world layer (positions in world units, Canvas::kWorldUnit canvas units
// each): sprites at a fixed number of sprite pixels per world unit, texts sized in canvas units,
// and colliders for the ray casts of Physics2D.
#include <string>

#include "engine/Math.h"

namespace eng {

class Node;
class Text;

class WorldObjects {
public:
    // Sprite pixels per world unit: a 1920-pixel background spans the 1080-unit-high canvas's width.
    static constexpr float kPixelsPerUnit = 100;
    // A sprite at its native size centred at `position`; with a collider when `collider` is set.
    static Node* Sprite(Node* parent, const std::string& name, const std::string& spritePath, Vec2 position,
                        bool collider = false);
    // A text whose font size and rect are in canvas units, centred at `position`.
    static Text* Label(Node* parent, const std::string& name, const std::string& text, Vec2 position, Vec2 size,
                       int fontSize = 30);
};

}  // namespace eng
