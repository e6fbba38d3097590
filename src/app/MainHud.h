#pragma once
// The main screen's HUD: the top bar (date and part of the day, action points, money, fame, and
// the buttons for goods, class, skills and settings) on `NormalUI`, and the free-time group on
// `BottemLeft` (the map and the end of the day). In the office morning, before school work, the
// free-time group is hidden and the next step is the place's own leave button (去教室).
#include <string>

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Text.h"

namespace game {

class MainHud : public eng::Behaviour {
public:
    static inline eng::Weak<MainHud> Instance;
    eng::Text* DateText = nullptr;
    eng::Text* PhaseText = nullptr;
    eng::Text* ActionPointText = nullptr;
    eng::Text* MoneyText = nullptr;
    // Under the top bar (in its box "SaveFailedNotice") while the save cannot be written; hidden
    // once a save succeeds.
    eng::Text* SaveFailedText = nullptr;

    // The HUD's states.
    enum class State { OfficeMorning, School, FreeTime, Holiday };
    static State CurrentState();
    static const char* StateName(State s);

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // Fills the toolkit's HUD groups of the game scene.
    static MainHud* Build(eng::Node* normalUI, eng::Node* bottomLeft);
    // The floating button of the action-point video under the top bar, hidden until the free-time
    // screen offers it.
    static eng::Node* ActionPointAdsButton(eng::Node* normalUI);
};

}  // namespace game
