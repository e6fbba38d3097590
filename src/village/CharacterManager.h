#pragma once
// The villagers and their states for today.
#include "engine/Component.h"
#include "engine/Object.h"

namespace game {

class CharacterManager : public eng::Behaviour {
public:
    static inline eng::Weak<CharacterManager> Instance;

    void Awake() override;
    void OnDestroy() override;

    void LoadCharacter();
    void DetaimineTodayCharacterStat();
};

}  // namespace game
