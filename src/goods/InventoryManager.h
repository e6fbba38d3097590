#pragma once
// The goods catalogue and the teacher's stock.
#include "engine/Component.h"
#include "engine/Object.h"

namespace game {

class InventoryManager : public eng::Behaviour {
public:
    static inline eng::Weak<InventoryManager> Instance;

    void Awake() override;
    void OnDestroy() override;

    void LoadGoods();
};

}  // namespace game
