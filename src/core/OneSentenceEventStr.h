#pragma once
// One summary line shown coloured by its tone on a transition cover.
#include <string>

#include "core/EventType.h"

namespace game {

struct OneSentenceEventStr {
    std::string Str;
    EventType eventType = EventType::一般;

    OneSentenceEventStr() = default;
    OneSentenceEventStr(std::string str, EventType type) : Str(std::move(str)), eventType(type) {}
};

}  // namespace game
