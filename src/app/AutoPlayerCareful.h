#pragma once
// The careful policy's choices, used by the seeded player's rows when it plays carefully.
#include <string>
#include <vector>

#include "app/AutoPlayer.h"
#include "core/TimeSystem.h"

namespace game::careful {

// The lesson board's taps: the periods, the popcorn, the small exam, the better option, the bell.
std::vector<std::string> LessonBoard(AutoPlayer::Context& c);

// After class: a talk with the saddest student, or extra lessons for the weakest, or free time.
struct AfterClassPlan {
    enum class Kind { Talk, Lessons, Free } kind = Kind::Free;
    std::vector<std::string> students;  // the cards to pick
};
AfterClassPlan PlanAfterClass(AutoPlayer::Context& c);

// The classes graduated before the careful player hunts a gloomy class (from the fourth on), and
// the last day of the hunt: the first school year's day before the exam.
constexpr int kGloomClasses = 3;
constexpr int kGloomLastDay = TimeSystem::kExamDay - 1;

// The repair panel's taps: the first area the money pays for, then away.
std::vector<std::string> Repairs(AutoPlayer::Context& c);
// Whether a repair is waiting that the money pays.
bool RepairAffordable();
// The money the careful player saves towards the cheapest repair still to be done, with what it
// keeps back after it (0 once the school is repaired): what can wait, the better bicycle first,
// is bought only from the money above it.
int RepairSavings();

// The snacks held (goods that are eaten for action points), and the teacher's own goods panel:
// while the points are low, the other goods' tab, a snack and 吃掉, then away.
int SnacksHeld();
constexpr int kLowPoints = 15;
std::vector<std::string> Snacks(AutoPlayer::Context& c);

}  // namespace game::careful
