#pragma once
// The lesson subsystem's pieces of the game scene: the card lesson's controller with its class
// atmosphere and notice box, and the before-class screen's template.
namespace eng {
class Node;
}

namespace game {

class UIPanelManager;

void AddLessonPieces(eng::Node* managers, UIPanelManager* panels);

}  // namespace game
