#pragma once
// A readable picture of the running game for tests and people: the class, the morning events,
// the calendar and the teacher, as JSON.
#include <string>

namespace game {

class StateDump {
public:
    // The current state ("{}" fields are empty when a manager is missing).
    static std::string ToJson();
    static bool WriteFile(const std::string& path, std::string* error = nullptr);
};

}  // namespace game
