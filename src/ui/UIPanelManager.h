#pragma once
// The panel manager of the game scene: panels by kind, the floating global message and the
// screen changes of the school day.
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

namespace game {

class UIPanelManager : public eng::Behaviour {
public:
    static inline eng::Weak<UIPanelManager> Instantce;

    void Awake() override;
    void OnDestroy() override;

    // The floating message of shortages and refusals.
    void ShowGlobalMessage(const std::string& message);
    // The office in the morning, before school work.
    void SetOfficeMorning();
    // The day banner with the opening line; `action` runs when the banner is done.
    void ShowDayInformPanel(const std::string& line, std::function<void()> action);
    // The introduction of a new class.
    void ShowBegginingInduction();
};

}  // namespace game
