#pragma once
// The game controller of "01-GameScene": the class, the calendar, today's counters and the
// start-up of the scene.
#include <memory>
#include <string>

#include <pugixml.hpp>

#include "core/GameBegginType.h"
#include "core/GlobalMemery.h"
#include "core/TimeSystem.h"
#include "engine/Component.h"
#include "engine/Object.h"

namespace game {

class GameManager : public eng::Behaviour {
public:
    static inline eng::Weak<GameManager> Instance;
    static inline GameBegginType CurrenGameBegginType = GameBegginType::NewGame;

    GlobalMemery globalMemery;
    TimeSystem Timer;
    bool IsGainGiftThisYear = false;

    void Awake() override;
    void OnDestroy() override;

    // The parsed data file "XmlSetting/<XmlName>", or none after one log line.
    static std::unique_ptr<pugi::xml_document> LoadXml(const std::string& XmlName);

    bool CheckGlobalTime(GlobalString key, int limit) const { return globalMemery.CheckOneDayCount(key, limit); }
    void AddGlobalTime(GlobalString key, int times) { globalMemery.OneDayCountAdd(key, times); }
};

}  // namespace game
