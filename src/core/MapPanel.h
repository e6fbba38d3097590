#pragma once
// The village map: the player picks a destination and pays the walk (or ride) in action points.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "core/UIPanelManager.h"

namespace eng {
class Node;
class Text;
}  // namespace eng

namespace game {

class PlaceIcon;
class UIAnimation;

class MapPanel : public eng::Behaviour, public IUIPanelOperater {
public:
    std::vector<eng::Weak<PlaceIcon>> PlaceIconList;
    eng::Weak<eng::Text> InfomationText;
    eng::Weak<eng::Node> ActionPointRequireText;
    eng::Weak<PlaceIcon> CurrentSelectPlaceIcon;
    eng::Weak<PlaceIcon> PlayerCurrentPlace;
    UIAnimation* MapOption = nullptr;
    int ActionPointConsum = 0;
    eng::Weak<eng::Text> CurrentTransportation;

    void SetMapPanel();
    void SelectPlaceIcon(PlaceIcon* icon);
    bool CheckPlaceIcon(PlaceIcon* icon) const;
    void GoThere();
    bool CheckGoThere();
    void CloseAndDestroy() override;
    void Destroythis();

    // The action points a trip costs: the distance times 4, less the travel bonus (up to 0.6),
    // in 32-bit reals and truncated toward zero.
    static int TravelCost(eng::Vec2 from, eng::Vec2 to, float travelBonus);
    static std::string TransportationText(float travelBonus);

    void Awake() override;

private:
    // Set once a trip has been paid: the map is on its way out and takes no second trip.
    bool travelStarted_ = false;
};

// The map's template: the map picture, one icon per place of the village, the cost line and the
// buttons.
eng::Node* MapPanelTemplate(eng::Node* parent);
// The pictures the map's first frame shows (its frame, its picture and the places' icons), to be decoded
// ahead while a way to the map is shown.
std::vector<std::string> MapPanelPictures();

}  // namespace game
