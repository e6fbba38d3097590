#pragma once
// The records of the goods catalogue. The record's class comes from the data's category, its
// goodType from the good's own attribute; the queries by kind test goodType first and then look
// for the class they need.
#include <string>
#include <vector>

#include "core/GoodEnums.h"

namespace game {

class Good {
public:
    game::GoodType goodType = game::GoodType::物品;
    std::string GoodName;
    int Price = 0;
    std::string Descript;

    Good() = default;
    Good(game::GoodType type, std::string name, int price, std::string descript)
        : goodType(type), GoodName(std::move(name)), Price(price), Descript(std::move(descript)) {}
    virtual ~Good() = default;  // held through the base in the catalogue
};

class Consumable : public Good {
public:
    game::ConsumableType consumableType = game::ConsumableType::其它;
    int EffectValue = 0;

    Consumable() = default;
    Consumable(game::GoodType type, std::string name, int price, std::string descript, game::ConsumableType kind,
               int effectValue)
        : Good(type, std::move(name), price, std::move(descript)), consumableType(kind), EffectValue(effectValue) {}
};

class Seed : public Consumable {
public:
    std::string TargetVegetable;
    int HealthNeed = 0;
    int MaxHealthIncrease = 0;

    Seed() = default;
    Seed(game::GoodType type, std::string name, int price, std::string descript, int effectValue,
         std::string target, int healthNeed, int maxHealthIncrease)
        : Consumable(type, std::move(name), price, std::move(descript), game::ConsumableType::种子, effectValue),
          TargetVegetable(std::move(target)), HealthNeed(healthNeed), MaxHealthIncrease(maxHealthIncrease) {}
};

class FarmProduce : public Good {
public:
    game::FarmProduceType produceType = game::FarmProduceType::蔬菜;
    int NutritiveValue = 0;
    int CookingValue = 0;

    FarmProduce() = default;
    FarmProduce(game::GoodType type, std::string name, int price, std::string descript, game::FarmProduceType kind,
                int nutritive, int cooking)
        : Good(type, std::move(name), price, std::move(descript)), produceType(kind), NutritiveValue(nutritive),
          CookingValue(cooking) {}
};

class Fish : public FarmProduce {
public:
    int MinGetValue = 0;   // the open window of fishing values that catch this fish
    int MaxGetValue = 0;
    float MinWeight = 0;   // kilograms, mapped linearly onto the window
    float MaxWeight = 0;
    // The lines a caught fish of this kind is told by (the first is Descript); shown in turn.
    std::vector<std::string> Descripts;

    // The line of a turn (any integer; the lines go round). Descript when the list is empty.
    const std::string& DescriptAt(long long turn) const {
        if (Descripts.empty()) return Descript;
        const long long n = static_cast<long long>(Descripts.size());
        return Descripts[static_cast<size_t>(((turn % n) + n) % n)];
    }

    Fish() = default;
    Fish(game::GoodType type, std::string name, int price, std::string descript, int nutritive, int cooking,
         int minGet, int maxGet, float minWeight, float maxWeight)
        : FarmProduce(type, std::move(name), price, std::move(descript), game::FarmProduceType::鱼类, nutritive, cooking),
          MinGetValue(minGet), MaxGetValue(maxGet), MinWeight(minWeight), MaxWeight(maxWeight) {}
};

class Colection : public Good {
public:
    std::string ColectionEffect;  // "bonus key：number", applied once when first gained

    Colection() = default;
    Colection(game::GoodType type, std::string name, int price, std::string descript, std::string effect)
        : Good(type, std::move(name), price, std::move(descript)), ColectionEffect(std::move(effect)) {}
};

class UsableProduct : public Good {
public:
    std::string UseEffect;  // "体力：n" restores n action points

    UsableProduct() = default;
    UsableProduct(game::GoodType type, std::string name, int price, std::string descript, std::string effect)
        : Good(type, std::move(name), price, std::move(descript)), UseEffect(std::move(effect)) {}
};

// A plain good with nothing of its own; the catalogue never makes one.
class Item : public Good {
public:
    using Good::Good;
};

}  // namespace game
