#pragma once
// The kinds and callbacks shared by the shops, the goods lists, the picker and the kitchen.
#include <functional>
#include <memory>

#include "core/EnumTable.h"

namespace game {

class Inventory;

// Tabs of the goods list: three over the teacher's own goods, then the four shops.
enum class InventoryLabelType : int { 肉 = 0, 蔬菜 = 1, 物品 = 2, 肉铺 = 3, 菜摊 = 4, 杂货店 = 5, 印刷厂 = 6 };
// How the market buys; stored and passed on, it changes nothing.
enum class SellGoodType : int { 普通出售 = 0, 高价值出售 = 1 };
// Who the meal is for.
enum class CookingMode : int { 自己吃 = 0, 和同学们一起吃 = 1 };
// A meal's rating; its name is what the kitchen shows.
enum class FoodRateEnum : int { 清汤寡水 = 1, 样样俱全 = 2, 色味俱佳 = 3, 回味无穷 = 4, 美味佳肴 = 5 };
// What a row of the goods list stands for.
enum class ItemDisplayType : int { Inventory = 0, Store = 1, Sell = 2 };

// What a goods list's buttons run: the chosen row's entry and a number of units.
using OperateInventoryAction = std::function<void(std::shared_ptr<Inventory>, int)>;
// What the goods picker runs with the chosen entry.
using SelectGoodPanelDelegate = std::function<void(std::shared_ptr<Inventory>)>;

template <>
struct EnumTable<InventoryLabelType> {
    using C = InventoryLabelType;
    static constexpr EnumEntry<C> entries[] = {{"肉", C::肉},         {"蔬菜", C::蔬菜},     {"物品", C::物品},  {"肉铺", C::肉铺},
                                               {"菜摊", C::菜摊},     {"杂货店", C::杂货店}, {"印刷厂", C::印刷厂}};
};
template <>
struct EnumTable<FoodRateEnum> {
    using C = FoodRateEnum;
    static constexpr EnumEntry<C> entries[] = {
        {"清汤寡水", C::清汤寡水}, {"样样俱全", C::样样俱全}, {"色味俱佳", C::色味俱佳}, {"回味无穷", C::回味无穷}, {"美味佳肴", C::美味佳肴}};
};

}  // namespace game
