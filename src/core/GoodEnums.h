#pragma once
// The kinds of goods. The data names a member by its Chinese name; saves store the number.
#include "core/EnumTable.h"
#include "engine/nrbf/Bind.h"

namespace game {

enum class GoodType : int { 农产品 = 0, 物品 = 1, 消耗品 = 2, 可使用品 = 3, 收藏品 = 4 };
enum class FarmProduceType : int { 肉类 = 0, 蔬菜 = 1, 鱼类 = 2 };
enum class ConsumableType : int { 试卷 = 0, 种子 = 1, 肥料 = 2, 鱼饵 = 3, 其它 = 4 };
// A stock entry: a plain good with an amount, or one caught fish.
enum class InventoryType : int { 物品 = 0, 鱼 = 1 };
CHALKDUST_NRBF_ENUM(InventoryType, "InventoryType");

template <>
struct EnumTable<GoodType> {
    using C = GoodType;
    static constexpr EnumEntry<C> entries[] = {
        {"农产品", C::农产品}, {"物品", C::物品}, {"消耗品", C::消耗品}, {"可使用品", C::可使用品}, {"收藏品", C::收藏品}};
};
template <>
struct EnumTable<FarmProduceType> {
    using C = FarmProduceType;
    static constexpr EnumEntry<C> entries[] = {{"肉类", C::肉类}, {"蔬菜", C::蔬菜}, {"鱼类", C::鱼类}};
};
template <>
struct EnumTable<ConsumableType> {
    using C = ConsumableType;
    static constexpr EnumEntry<C> entries[] = {
        {"试卷", C::试卷}, {"种子", C::种子}, {"肥料", C::肥料}, {"鱼饵", C::鱼饵}, {"其它", C::其它}};
};
template <>
struct EnumTable<InventoryType> {
    using C = InventoryType;
    static constexpr EnumEntry<C> entries[] = {{"物品", C::物品}, {"鱼", C::鱼}};
};

}  // namespace game
