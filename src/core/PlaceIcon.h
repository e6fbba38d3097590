#pragma once
// One destination on the village map.
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace eng {
class Button;
class Node;
}  // namespace eng

namespace game {

class PlaceIcon : public eng::Behaviour {
public:
    std::string TargetPlaceName;
    eng::Vec2 PlaceLocation;  // map units; distances between icons price the travel
    eng::Weak<eng::Node> SelectIcon;
    eng::Weak<eng::Node> CharacterIcon;
    eng::Weak<eng::Button> btn;

    void SelectThis();
    void CancelThis();
    void ResetThis();
    void PlayerIsHere();
};

}  // namespace game
