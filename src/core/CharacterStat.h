#pragma once
// A villager's state of the day: its name, where the villager is, and its mode.
#include <string>

#include "engine/nrbf/Bind.h"

namespace game {

class CharacterStat {
public:
    static constexpr const char* kRecordName = "CharacterStat";
    std::string StatName;
    std::string PlaceName;
    std::string statMode;

    template <class V>
    void Members(V& v) {
        v("StatName", StatName);
        v("PlaceName", PlaceName);
        v("statMode", statMode);
    }
};

}  // namespace game
