#pragma once
// The place manager: builds places by key from its templates, moves the teacher between them with
// or without a cover, travels on the map, pans a place on narrow screens, and keeps today's rolls
// of the places' random labels so that a place built again later in the day looks the same.
#include <functional>
#include <string>
#include <vector>

#include "core/GameScean.h"
#include "core/LabelDisplayInfo.h"
#include "core/RandomEventInfo.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace eng {
class Button;
class Node;
class Text;
}  // namespace eng

namespace game {

// A place template: the place's key and the function that builds it under a parent.
struct SceanPrefab {
    std::string PlaceName;
    std::function<eng::Node*(eng::Node* parent)> build;
};


class GameSceanManager : public eng::Behaviour {
public:
    static inline eng::Weak<GameSceanManager> Instance;

    eng::Weak<GameScean> CurrentGameScean;
    eng::Weak<eng::Button> LeavePlaceBtn;
    eng::Weak<eng::Text> PlaceDisplayText;
    std::vector<RandomEventInfo> randomEventBtnList;
    std::vector<RandomLabelInfo> randomLabelList;
    float OriginX = 0;
    eng::Weak<eng::Node> ShowMoveGameSceanText;
    std::vector<SceanPrefab> SceanPrefabsList;

    // The swipe hint shows below this width-to-height ratio; wider screens show the whole place.
    static constexpr float kPanRatio = 1.3671875f;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void SetCurrentPlace(const std::string& placeName);
    void DestroyAllChildren();
    void DestroyCurrentPlace();
    void MovePlaceImmidiatly(const std::string& placeName);
    void MovePlace(const std::string& placeName);
    eng::Routine DoMovePlace(std::string placeName);
    void MovePlaceOutside(const std::string& placeName);
    eng::Routine DoMoveOutsidePlace(std::string placeName);
    void MoveToMorningOffice();
    void MoveToMorningClass();
    void OpenMap();
    void SetMapButton();
    void PanCurrentScean(float fromX, float toX);  // screen pixels
    // How far the current place pans either way, in world units: up to the edges of its picture.
    float PanLimit() const;

    void ClearPlaceRandomInfo();
    bool ContainRandomEvenInfo(const IRandomEventSpot& spot) const;
    RandomEventInfo* GetRandomEvenInfo(const IRandomEventSpot& spot);
    bool ContainRandomLabelInfo(const std::string& labelName) const;
    bool GetRandomLabelInfo(const std::string& labelName) const;

    // The shown name of a place key: every "早晨" removed.
    static std::string ShownName(const std::string& placeName);
    // Whether places pan on a screen of this size at this place.
    static bool CanPan(int width, int height, const std::string& placeName);

private:
    void SetLeaveButton(const std::string& label, std::function<void()> action);
    void OfficeExit();
    static bool RefuseForUnreadLetter();
    void FitToScreen(eng::Node* place);
    void SwipeStep();
};

}  // namespace game
