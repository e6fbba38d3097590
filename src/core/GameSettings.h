#pragma once
// One named flag of the game save ("体力广告", "种植广告", "今年获得物资了").
#include <string>

#include "engine/nrbf/Bind.h"

namespace game {

class GameSettings {
public:
    static constexpr const char* kRecordName = "GameSettings";
    std::string SettingName;
    bool SettingBool = false;
    int SettingInt = 0;      // always 0
    float SettingFloat = 0;  // always 0

    GameSettings() = default;
    GameSettings(std::string name, bool value) : SettingName(std::move(name)), SettingBool(value) {}

    template <class V>
    void Members(V& v) {
        v("SettingName", SettingName);
        v("SettingBool", SettingBool);
        v("SettingInt", SettingInt);
        v("SettingFloat", SettingFloat);
    }
};

}  // namespace game
