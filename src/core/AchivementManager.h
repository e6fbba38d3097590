#pragma once
// The achievements: their table and the one way to report an achievement event.
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

namespace game {

class AchivementManager : public eng::Behaviour {
public:
    static inline eng::Weak<AchivementManager> Instance;

    void Awake() override;
    void OnDestroy() override;

    void LoadAchivementSetting();
    void DoAchivement(const std::string& name);
};

}  // namespace game
