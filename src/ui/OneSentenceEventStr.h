#pragma once
// One line of a per-student summary on the transition cover, and the outcome kind that colours it.
#include <string>

namespace game {

enum class EventType { 好 = 0, 坏 = 1, 一般 = 2 };

struct OneSentenceEventStr {
    std::string Str;
    EventType eventType = EventType::一般;
};

}  // namespace game
