#pragma once
// The card lesson's classroom: a scene object of the game scene, hidden until a card lesson
// starts. It holds the seats with their state cards, the teacher's desk, the atmosphere meter,
// the hand with its slots, the piles, the turn label and the two buttons, and hands its pieces to
// the card lesson's controller.
#include <string>
#include <vector>

namespace eng {
class Node;
}

namespace game {

class CardSystem;

// Builds the classroom under the layer and connects it to the controller. Returns its root node
// ("InClassItem"), hidden.
eng::Node* BuildCardClassroom(eng::Node* layer, CardSystem& cards);
// The pictures the classroom's first frame shows before its seats come in.
std::vector<std::string> CardClassroomPictures();
// A card widget of the hand.
eng::Node* CarDisplayTemplate(eng::Node* parent);

}  // namespace game
