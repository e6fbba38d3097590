#pragma once
// One stock entry: a plain good with its amount, or one caught fish named "fish：weight".
#include <memory>
#include <string>
#include <vector>

#include "core/GoodEnums.h"
#include "engine/nrbf/Bind.h"

namespace game {

class Fish;
class Inventory;
// A list of stock entries. Each entry is an object of its own: whoever holds one keeps that very
// entry (the same good, the same amount as the stock sees it) while the list grows and shrinks.
using InventoryList = std::vector<std::shared_ptr<Inventory>>;

class Inventory {
public:
    static constexpr const char* kRecordName = "Inventory";
    InventoryType inventoryType = InventoryType::物品;
    std::string GoodName;  // stored name; a fish carries its weight: "鲫鱼：1.05"
    int Amout = 0;

    Inventory() = default;
    Inventory(std::string goodName, int amout) : GoodName(std::move(goodName)), Amout(amout) {}
    Inventory(InventoryType type, std::string goodName, int amout)
        : inventoryType(type), GoodName(std::move(goodName)), Amout(amout) {}

    // The display name: the good's name, or the fish's name for a fish entry.
    std::string GetGoodName() const;
    std::string GetGoodDescript() const;
    // A fish entry's weight and nutrition alone ("重1.3公斤，营养+37。"), for the rows below the
    // first of its kind in a list; the whole description for any other entry.
    std::string GetFishFigures() const;
    // The amount, or the weight in kilograms for a fish entry ("1.3公斤").
    std::string GetGoodAmountStr() const;

    // Moves units between entries of the same stored name.
    static void TakeGoods(Inventory& TakeFrom, int amout, Inventory& TakeTo);
    static void TakeGoodsToInventory(Inventory& TakeFrom, int amout, InventoryList& TakeTo);
    static void GetGoodsToInventory(const std::string& GetGoodName, int amout, InventoryList& TakeTo);

    // The saved members, in the file's order.
    template <class V>
    void Members(V& v) {
        v("inventoryType", inventoryType);
        v("GoodName", GoodName);
        v("Amout", Amout);
    }
};

// The parts of a fish string "name：weight".
std::string FishDisplayName(const std::string& fishString);
std::string FishWeightText(const std::string& fishString);
// A weight as it is shown: kilograms to one decimal, "1.25" gives "1.3公斤".
std::string ShownWeight(const std::string& weightText);
// The line a fish of this weight is told by: its kind's lines in turn by the day, offset by the
// weight in hundredths so that two fish of a kind in the bag seldom tell the same.
const std::string& FishDescriptOf(const Fish& fish, const std::string& weightText, int day);
// The same on today's day (day 0 when the game is not running).
const std::string& FishDescriptOf(const Fish& fish, const std::string& weightText);

}  // namespace game
