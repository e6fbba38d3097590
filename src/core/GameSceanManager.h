#pragma once
// The place manager: builds places and moves the teacher between them.
#include "engine/Component.h"
#include "engine/Object.h"

namespace game {

class GameSceanManager : public eng::Behaviour {
public:
    static inline eng::Weak<GameSceanManager> Instance;

    void Awake() override;
    void OnDestroy() override;

    void MoveToMorningOffice();
};

}  // namespace game
