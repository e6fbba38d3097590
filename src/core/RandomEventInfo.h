#pragma once
// Today's record of one random-find spot, kept by the place manager and never saved; and the two
// operations the places ask of a find spot.
#include <string>

namespace game {

struct RandomEventInfo {
    std::string EventName;         // the spot's key
    std::string TodayRandomEvent;  // the find drawn today
    bool IsAccurate = false;       // taken today
    bool IsAppear = false;         // shown today
    RandomEventInfo(std::string eventName, std::string todayRandomevent, bool isAccurate, bool isAppear)
        : EventName(std::move(eventName)),
          TodayRandomEvent(std::move(todayRandomevent)),
          IsAccurate(isAccurate),
          IsAppear(isAppear) {}
};

// A random-find spot on a place: readied whenever its place is set up, and run when tapped.
class IRandomEventSpot {
public:
    virtual ~IRandomEventSpot() = default;
    virtual const std::string& SpotEventName() const = 0;
    virtual void CheckTodayStat() = 0;
    virtual void ClickThis() = 0;
};

}  // namespace game
