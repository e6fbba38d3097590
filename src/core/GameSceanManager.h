#pragma once
// The place manager: builds places and moves the teacher between them.
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

namespace game {

class GameSceanManager : public eng::Behaviour {
public:
    static inline eng::Weak<GameSceanManager> Instance;

    void Awake() override;
    void OnDestroy() override;

    void MoveToMorningOffice();
    // The place moves and records the day flow calls (the places and the map fill them in).
    void SetCurrentPlace(const std::string& placeName);
    void DestroyAllChildren();
    void MovePlaceImmidiatly(const std::string& placeName);
    void ClearPlaceRandomInfo();
};

}  // namespace game
