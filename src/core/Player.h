#pragma once
// The teacher: action points, money, fame, name, skills and permanent bonuses. Every cost is paid
// through the three TryConsum operations and every gain through the gain operations.
#include <string>
#include <vector>

#include "core/BuffValue.h"
#include "core/PlayerProperty.h"
#include "engine/Component.h"
#include "engine/Object.h"

namespace game {

class Player : public eng::Behaviour {
public:
    static inline eng::Weak<Player> Instance;

    std::string PlayerName;
    int ActionPoint = 0;
    int Money = 0;
    int MoneyGainStatistic = 0;  // money gained since the last statistics update; never saved
    int Fame = 0;
    std::vector<PlayerProperty> playerProperties;
    BuffValue buffValue;

    void Awake() override;
    void OnDestroy() override;

    // Start values of a new scene: skills from the data, fresh bonuses, 500 money, full points.
    void SetPlayer();
    void LoadPlayerPropertise();

    // 100 + the bonus truncated toward zero.
    int MaxActionPoint() const;

    bool TryConsumAction(int cost);
    // The line that refuses a thing costing `cost` action points the teacher does not have.
    static std::string ShortOfActionPoints(int cost);
    bool TryConsumMoney(int cost);
    bool TryConsumActionAndMoney(int actionCost, int moneyCost);

    void ActionPointRecover(int amount);
    void ActionPointRecoverAll();
    void ActionPointRecoverAndDisplay(int amount);

    void GainFame(int amount);
    void GameFame(int amount);
    void GainFameAndDisplay(int amount);

    void GainMoney(int amount);
    void GainMoneyAndSound(int amount);
    void GainMoneyAndDisplay(int amount);

    PlayerProperty* GetPlayerProperty(PlayerPropertyType type);
    void GainPlayerPropertyExperience(PlayerPropertyType type, int amount, bool display);

private:
    void CheckFameAchivement();
    void CheckMoneyAchivement();
};

}  // namespace game
