#pragma once
// The least screens of the school day: until a screen is built, its template is a titled card
// whose one button hands the day on to the next screen change, so that a day can be played from
// the morning to the night.
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Node.h"
#include "core/UIPanelManager.h"

namespace game {

class PassOnPanel : public eng::Behaviour {
public:
    std::function<void()> next;
    // Runs the hand-over once; later taps do nothing.
    void PassOn();

private:
    bool passed_ = false;
};

namespace ui {
// Puts the least school-day screens into the panel manager's templates.
void UseLeastSchoolDayScreens(UIPanelManager& m);
}  // namespace ui

}  // namespace game
