#pragma once
// The lesson subsystem's pieces of the game scene: the card lesson's controller with its class
// atmosphere and notice box, and the before-class screen's template.
namespace eng {
class Node;
}

namespace game {

class UIPanelManager;

void AddLessonPieces(eng::Node* managers, UIPanelManager* panels);
// The lesson's own screens in place of their stand-ins: the in-class panel with its board.
void UseLessonScreens(UIPanelManager& panels);

}  // namespace game
